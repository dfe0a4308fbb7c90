#include "accounts/ui/list_window_parts.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace zelto::accounts {

QPushButton *knopf(QWidget *parent, const QString &name, const QString &text, bool umschalter)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    if (umschalter) {
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    return button;
}

void listenraster(QTableView &grid, QAbstractItemModel *model,
                  QAbstractItemView::SelectionMode auswahl)
{
    grid.setModel(model);
    grid.verticalHeader()->hide();
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(auswahl);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setWordWrap(false);
    grid.horizontalHeader()->setSectionsMovable(false);
}

void titelInFensterfarbe(QTableView &grid, const QWidget &fenster)
{
    QPalette kopf = grid.horizontalHeader()->palette();
    kopf.setColor(QPalette::Button, fenster.palette().color(QPalette::Window));
    grid.horizontalHeader()->setPalette(kopf);
}

void nebenHauptfenster(QWidget &fenster, QWidget &hauptfenster)
{
    if (fenster.parentWidget() != &hauptfenster)
        fenster.setParent(&hauptfenster, fenster.windowFlags() | Qt::Window);
}

} // namespace zelto::accounts
