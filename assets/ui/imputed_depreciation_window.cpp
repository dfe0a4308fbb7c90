#include "assets/ui/imputed_depreciation_window.h"

#include "assets/asset_data_module.h"
#include "assets/depreciation_module.h"
#include "assets/imputed_depreciation_list.h"
#include "assets/ui/posting_list_window.h"
#include "assets/ui/row_list.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

constexpr int kalkdruckart = 4;

} // namespace

TL2::TL2(QWidget *parent) : Druckfenster(parent, u"TL2"_s, kalkdruckart)
{
    setWindowTitle(u"Buchungsliste (Kalulatorische Abschreibungen)"_s);
    ListBox1 = new Zeilenliste(u"ListBox1"_s, this);
    ListBox1->setSortingEnabled(true);
    ListBox2 = monatsliste(this);
    CheckBox1 = new QCheckBox(u"Einzelne Buchungen für  jedes Anlagegut"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    auto *unten = new QHBoxLayout;
    unten->addWidget(CheckBox1);
    unten->addSpacing(16);
    unten->addWidget(LabelWaehrung);
    unten->addWidget(ComboBox4);
    unten->addStretch();
    unten->addWidget(BitBtn1);
    unten->addWidget(Schliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
    layout->addWidget(ListBox2);
    layout->addWidget(ScrollBox1, 1);
    layout->addLayout(unten);
    resize(800, 700);
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { kalkliste(false); });
    connect(ListBox2, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { monatGeklickt(ListBox2->row(item) + 1); });
    connect(ListBox2, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { monatDoppelklick(ListBox2->row(item) + 1); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { kalkliste(true); });
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { drucken(*BitBtn1, [this] { kalkliste(false); }); });
}

// Steps: 1. the window colour and the currencies; 2. the years eight back to three ahead, the
// current one selected; 3. the current month; 4. the printer of print kind 4; 5. the figures
// computed and the list laid out.
void TL2::showEvent(QShowEvent *event)
{
    Druckfenster::showEvent(event);
    if (event->spontaneous())
        return;
    // Step 1:
    coreui::applyFensterfarbe(*this);
    waehrungenFuellen();
    // Step 2:
    jahreFuellen(*ListBox1);
    // Step 3:
    Monatsauswahl aktuell{};
    aktuell[std::size_t(routines::monatvon(routines::heute()) - 1)] = true;
    monatsauswahlSetzen(*ListBox2, aktuell);
    // Step 4:
    druckerZeigen();
    // Step 5:
    kalkliste(true);
}

int TL2::jahr() const
{
    const QListWidgetItem *item = ListBox1->currentItem();
    return item ? item->text().toInt() : routines::jahrvon(routines::heute());
}

void TL2::monatGeklickt(int monat)
{
    monatsauswahlSetzen(*ListBox2, monatsklick(monatsauswahl(*ListBox2), monat));
    kalkliste(false);
}

void TL2::monatDoppelklick(int monat)
{
    Monatsauswahl einer{};
    if (monat >= 1 && monat <= 12)
        einer[std::size_t(monat - 1)] = true;
    monatsauswahlSetzen(*ListBox2, einer);
    kalkliste(false);
}

void TL2::kalkliste(bool neu)
{
    BitBtn1->setEnabled(false);
    try {
        if (neu) {
            const datamodule::WaitCursor warten;
            C1->makekalk(CheckBox1->isChecked());
        }
        Kalkliste l;
        l.jahr = jahr();
        l.zeilen = kalkzeilen(*C1, l.jahr, CheckBox1->isChecked());
        l.monate = monatsauswahl(*ListBox2);
        l.waehrung = waehrung;
        l.faktor = waehrungsfaktor;
        l.kopfzeile = datamodule::D_C1->getkopfzeile();
        l.name1 = datamodule::D_C1->getname1();
        kalklistedrucken(RW, l);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    BitBtn1->setEnabled(true);
}

void kalkulatorischeBuchungslisteZeigen(QWidget *besitzer)
{
    druckfensterZeigen<TL2>(besitzer);
}

} // namespace zelto::assets
