/*
 * Lays list items out as one row of equal cells and maps a pixel position back to a cell. The
 * column count and the viewport width together fix the grid, which is rebuilt when either changes.
 */
#include "assets/ui/row_list.h"

#include <QSignalBlocker>

namespace zelto::assets {

Zeilenliste::Zeilenliste(const QString &name, QWidget *parent) : QListWidget(parent)
{
    setObjectName(name);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setFixedHeight(fontMetrics().height() + 10);
}

void Zeilenliste::setSpalten(int spalten)
{
    // At least 1, because spalteBei and rasterSetzen divide by it.
    spalten_ = std::max(1, spalten);
    rasterSetzen();
}

int Zeilenliste::spalteBei(int x) const
{
    const int breite = viewport()->width() / spalten_;
    return breite > 0 ? x / breite : 0;
}

QList<bool> Zeilenliste::auswahl() const
{
    QList<bool> a;
    for (int i = 0; i < count(); ++i)
        a.append(item(i)->isSelected());
    return a;
}

void Zeilenliste::setAuswahl(const QList<bool> &auswahl)
{
    // Keeps restoring a selection from emitting the list's signals; items past the end of the
    // passed list stay as they are.
    const QSignalBlocker still(this);
    for (int i = 0; i < count() && i < auswahl.size(); ++i)
        item(i)->setSelected(auswahl[i]);
}

void Zeilenliste::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    rasterSetzen();
}

void Zeilenliste::rasterSetzen()
{
    setGridSize(QSize(std::max(1, viewport()->width() / spalten_), viewport()->height()));
}

} // namespace zelto::assets
