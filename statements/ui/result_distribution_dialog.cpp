#include "statements/ui/result_distribution_dialog.h"

#include "statements/result_distribution.h"
#include "statements/ui/closing_question_frame.h"

#include "core/routines/amounts.h"
#include "core/ui/window_colour.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>

#include <cmath>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int spalteBetrag = 2;

} // namespace

TD_C7::TD_C7(QWidget *parent)
    : QDialog(parent, frageFensterflags()), Label1(new QLabel(this)),
      HG(new QTableWidget(0, 3, this)), Button1(new QPushButton(this)),
      Button2(new QPushButton(this))
{
    setObjectName(u"TD_C7"_s);
    frageRahmen(*this, Label1, HG, Button1, Button2);
    HG->setHorizontalHeaderLabels({u"Kontonummer"_s, u"Bezeichnung"_s, u"Betrag"_s});
    HG->setColumnWidth(spalteBetrag, HG->fontMetrics().horizontalAdvance(u"999.999,00"_s) + 2 + 16);
    HG->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    HG->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
    resize(560, 320);

    connect(HG, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_verteilen && item->column() == spalteBetrag)
            HGCellEdited(item->row());
    });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TD_C7::showEvent(QShowEvent *event)
{
    coreui::applyFensterfarbe(*this);
    FormShow();
    QDialog::showEvent(event);
}

// One row per line of `sl`; the amounts in the currency of the closing date.
void TD_C7::FormShow()
{
    const QScopedValueRollback<bool> sperre(m_verteilen, true);
    HG->setRowCount(int(sl.size()));
    for (int i = 0; i < sl.size(); ++i) {
        const QStringList felder = sl[i].split(u'\t');
        for (int spalte = 0; spalte < 2; ++spalte) {
            auto *item = new QTableWidgetItem(felder.value(spalte));
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (spalte == 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            HG->setItem(i, spalte, item);
        }
        auto *item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        HG->setItem(i, spalteBetrag, item);
        const double wert = felder.last().toDouble();
        setBetrag(i, routines::rundebetrag(routines::currencyDecimals, wert * wfaktor, 1));
    }
    if (!sl.isEmpty())
        HG->setCurrentCell(0, spalteBetrag);
    HG->setFocus();
}

double TD_C7::betrag(int zeile) const
{
    const QTableWidgetItem *item = HG->item(zeile, spalteBetrag);
    return item ? routines::zahlaustext(item->text()).value_or(0) : 0;
}

void TD_C7::setBetrag(int zeile, double betrag)
{
    HG->item(zeile, spalteBetrag)->setText(routines::betragkomma(betrag));
}

void TD_C7::HGCellEdited(int zeile)
{
    const QScopedValueRollback<bool> sperre(m_verteilen, true);
    QList<double> betraege;
    for (int i = 0; i < HG->rowCount(); ++i)
        betraege << betrag(i);
    ergebnisverteilung(betraege, zeile, std::abs(guvsaldo * wfaktor));
    for (int i = 0; i < HG->rowCount(); ++i)
        setBetrag(i, betraege[i]);
}

void TD_C7::done(int result)
{
    sl.clear();
    for (int i = 0; i < HG->rowCount(); ++i) {
        const double wert = betrag(i);
        if (!routines::betraggleich(wert, 0))
            sl << HG->item(i, 0)->text() + u'\t' + QString::number(wert / wfaktor, 'g', 15);
    }
    QDialog::done(result);
}

} // namespace zelto::statements
