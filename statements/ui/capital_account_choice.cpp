/*
 * Asks which capital account an account is settled over and keeps the answer in abzurechnen_ueber.
 * setstartwerte either stores an evident account or fills the grid and the question for the user.
 * HGClick turns the current row into the answer, and the OK button repeats that step before it
 * accepts.
 */
#include "statements/ui/capital_account_choice.h"

#include "statements/capital_accounts.h"
#include "statements/ui/closing_question_frame.h"

#include "core/ui/window_colour.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

TD_C6::TD_C6(datamodule::TD_C1 &c1, QWidget *parent)
    : QDialog(parent, frageFensterflags()), Label1(new QLabel(this)),
      HG(new QTableWidget(0, 2, this)), Button1(new QPushButton(this)),
      Button2(new QPushButton(this)), m_c1(c1)
{
    setObjectName(u"TD_C6"_s);
    frageRahmen(*this, Label1, HG, Button1, Button2);
    HG->setHorizontalHeaderLabels({u"Kontonummer"_s, u"Bezeichnung"_s});
    HG->setSelectionBehavior(QAbstractItemView::SelectRows);
    HG->setSelectionMode(QAbstractItemView::SingleSelection);
    HG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    HG->horizontalHeader()->setStretchLastSection(true);
    resize(460, 300);

    connect(HG, &QTableWidget::cellClicked, this, &TD_C6::HGClick);
    connect(Button1, &QPushButton::clicked, this, &TD_C6::Button1Click);
    coreui::applyFensterfarbe(*this);
}

int TD_C6::setstartwerte()
{
    const Unterkonto unterkonto{art, kto_abzurechnen, ebp};
    QList<Kapitalkandidat> kandidaten;
    const int ergebnis = kapitalkontoStartwert(m_c1, unterkonto, kandidaten);
    HG->setRowCount(0);
    if (ergebnis == 0) {
        HG->setRowCount(int(kandidaten.size()));
        for (int i = 0; i < kandidaten.size(); ++i) {
            auto *nummer = new QTableWidgetItem(QString::number(kandidaten[i].konto));
            nummer->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            HG->setItem(i, 0, nummer);
            HG->setItem(i, 1, new QTableWidgetItem(kandidaten[i].bezeichnung));
        }
        // Setting the current cell emits no cellClicked, so abzurechnen_ueber stays as it was
        // until a click or OK.
        if (!kandidaten.isEmpty())
            HG->setCurrentCell(0, 0);
    }
    Label1->setText(kapitalkontoFrage(m_c1, unterkonto));
    // A negative result is only returned: it neither fills the grid nor touches abzurechnen_ueber.
    if (ergebnis > 0)
        abzurechnen_ueber = ergebnis;
    return ergebnis;
}

// A row without an account number leaves the choice to the account the user creates.
void TD_C6::HGClick()
{
    // An empty grid has current row -1, so item is null and zahl stays false.
    const QTableWidgetItem *item = HG->item(HG->currentRow(), 0);
    bool zahl = false;
    const int konto = item ? item->text().toInt(&zahl) : 0;
    abzurechnen_ueber = zahl ? konto : kapitalkontoAnlegen(m_c1, {art, kto_abzurechnen, ebp});
}

void TD_C6::Button1Click()
{
    // The arrow keys move the current row without a cellClicked, so the row is read again here.
    HGClick();
    accept();
}

} // namespace zelto::statements
