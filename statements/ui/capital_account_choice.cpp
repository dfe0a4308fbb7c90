#include "statements/ui/capital_account_choice.h"

#include "statements/capital_accounts.h"

#include "core/ui/window_colour.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

TD_C6::TD_C6(datamodule::TD_C1 &c1, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      Label1(new QLabel(this)), HG(new QTableWidget(0, 2, this)), Button1(new QPushButton(this)),
      Button2(new QPushButton(this)), m_c1(c1)
{
    setObjectName(u"TD_C6"_s);
    setWindowTitle(u"Jahresabschluss"_s);
    Label1->setObjectName(u"Label1"_s);
    Label1->setWordWrap(true);
    HG->setObjectName(u"HG"_s);
    HG->setHorizontalHeaderLabels({u"Kontonummer"_s, u"Bezeichnung"_s});
    HG->verticalHeader()->hide();
    HG->setSelectionBehavior(QAbstractItemView::SelectRows);
    HG->setSelectionMode(QAbstractItemView::SingleSelection);
    HG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    HG->setColumnWidth(0, HG->fontMetrics().horizontalAdvance(u"Kontonummer"_s) + 2 + 16);
    HG->horizontalHeader()->setStretchLastSection(true);
    Button1->setObjectName(u"Button1"_s);
    Button1->setText(u"OK"_s);
    Button1->setDefault(true);
    Button2->setObjectName(u"Button2"_s);
    Button2->setText(u"Abbrechen"_s);
    Button2->setAutoDefault(false);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(HG, 1);
    layout->addLayout(knoepfe);
    resize(460, 300);

    connect(HG, &QTableWidget::cellClicked, this, &TD_C6::HGClick);
    connect(Button1, &QPushButton::clicked, this, &TD_C6::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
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
        if (!kandidaten.isEmpty())
            HG->setCurrentCell(0, 0);
    }
    Label1->setText(kapitalkontoFrage(m_c1, unterkonto));
    if (ergebnis > 0)
        abzurechnen_ueber = ergebnis;
    return ergebnis;
}

// A row without an account number leaves the choice to the account the user creates.
void TD_C6::HGClick()
{
    const QTableWidgetItem *item = HG->item(HG->currentRow(), 0);
    bool zahl = false;
    const int konto = item ? item->text().toInt(&zahl) : 0;
    abzurechnen_ueber = zahl ? konto : kapitalkontoAnlegen(m_c1, {art, kto_abzurechnen, ebp});
}

void TD_C6::Button1Click()
{
    HGClick();
    accept();
}

} // namespace zelto::statements
