/*
 * Shows a posting list and lays it out again on each choice of year or months. A click handler
 * first brings the month selection into its final form, then calls buchungslistedrucken, which
 * reads the state of both lists, collects the entries and hands everything to the layout function
 * in one Buchungsliste. Nothing is cached between calls, so the lists on screen are the state. On
 * opening, the years and months must be set before the first layout, since that layout already
 * reads them.
 */
#include "assets/ui/posting_list_window.h"

#include "assets/asset_data_module.h"
#include "assets/depreciation_module.h"
#include "assets/posting_list_print.h"
#include "assets/ui/row_list.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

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

constexpr int listendruckart = 4;

} // namespace

Zeilenliste *monatsliste(QWidget *parent)
{
    auto *liste = new Zeilenliste(u"ListBox2"_s, parent);
    liste->setSelectionMode(QAbstractItemView::MultiSelection);
    liste->addItems({u"Jan"_s, u"Feb"_s, u"März"_s, u"April"_s, u"Mai"_s, u"Juni"_s, u"Juli"_s,
                     u"Aug"_s, u"Sep"_s, u"Okt"_s, u"Nov"_s, u"Dez"_s});
    liste->setSpalten(12);
    return liste;
}

std::array<bool, 12> monatsauswahl(const Zeilenliste &liste)
{
    std::array<bool, 12> a{};
    const QList<bool> b = liste.auswahl();
    // Index 0 is January. Both bounds matter: a list with fewer rows leaves the remaining months
    // false, and rows past the twelfth are ignored.
    for (int i = 0; i < 12 && i < b.size(); ++i)
        a[std::size_t(i)] = b[i];
    return a;
}

void monatsauswahlSetzen(Zeilenliste &liste, const std::array<bool, 12> &auswahl)
{
    liste.setAuswahl(QList<bool>(auswahl.begin(), auswahl.end()));
}

TL1::TL1(QWidget *parent) : Druckfenster(parent, u"TL1"_s, listendruckart)
{
    setWindowTitle(u"Buchungsliste"_s);
    ListBox2 = monatsliste(this);
    ListBox1 = new Zeilenliste(u"ListBox1"_s, this);
    ListBox1->setSortingEnabled(true);
    auto *unten = new QHBoxLayout;
    unten->addWidget(LabelWaehrung);
    unten->addWidget(ComboBox4);
    unten->addStretch();
    unten->addWidget(BitBtn1);
    unten->addWidget(Schliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListBox2);
    layout->addWidget(ListBox1);
    layout->addWidget(ScrollBox1, 1);
    layout->addLayout(unten);
    resize(800, 700);
    setWhatsThis(u"115"_s);
    connect(ListBox1, &QListWidget::itemClicked, this, &TL1::buchungslistedrucken);
    // Rows count from 0 while the month handlers count from 1, so row 2 ("März") arrives as month
    // 3.
    connect(ListBox2, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { monatGeklickt(ListBox2->row(item) + 1); });
    connect(ListBox2, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { monatDoppelklick(ListBox2->row(item) + 1); });
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { drucken(*BitBtn1, [this] { buchungslistedrucken(); }); });
}

// Steps: 1. the window colour and the currencies; 2. the years eight back to three ahead, the
// current one selected; 3. all months; 4. the printer of print kind 4; 5. the list.
void TL1::showEvent(QShowEvent *event)
{
    Druckfenster::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Going on would reset the year and months the user has chosen.
    if (event->spontaneous())
        return;
    // Step 1:
    coreui::applyFensterfarbe(*this);
    waehrungenFuellen();
    // Step 2:
    jahreFuellen(*ListBox1);
    // Step 3:
    std::array<bool, 12> alle{};
    alle.fill(true);
    monatsauswahlSetzen(*ListBox2, alle);
    // Step 4:
    druckerZeigen();
    // Step 5:
    buchungslistedrucken();
}

int TL1::jahr() const
{
    const QListWidgetItem *item = ListBox1->currentItem();
    return item ? item->text().toInt() : routines::jahrvon(routines::heute());
}

void TL1::monatGeklickt(int monat)
{
    // The list has already toggled the clicked row when this runs, so monatsklick gets the
    // selection after the click together with the month that caused it.
    monatsauswahlSetzen(*ListBox2, monatsklick(monatsauswahl(*ListBox2), monat));
    buchungslistedrucken();
}

void TL1::monatDoppelklick(int monat)
{
    // Starts from no months, so whatever the first click of the pair selected is dropped. A month
    // outside 1 to 12 leaves the selection empty.
    std::array<bool, 12> einer{};
    if (monat >= 1 && monat <= 12)
        einer[std::size_t(monat - 1)] = true;
    monatsauswahlSetzen(*ListBox2, einer);
    buchungslistedrucken();
}

void TL1::buchungslistedrucken()
{
    BitBtn1->setEnabled(false);
    const datamodule::WaitCursor warten;
    try {
        Buchungsliste l;
        l.jahr = jahr();
        l.eintraege =
            buchungseintraege(*C1, l.jahr, routines::monatvon(int(datamodule::D_C1->getwjstart())),
                              routines::heute());
        l.monate = monatsauswahl(*ListBox2);
        l.waehrung = waehrung;
        l.faktor = waehrungsfaktor;
        l.kopfzeile = datamodule::D_C1->getkopfzeile();
        l.name1 = datamodule::D_C1->getname1();
        // The qualification is needed: the member of the same name would otherwise hide the free
        // function.
        assets::buchungslistedrucken(RW, l);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    // Reached after a database error too, because the handler above only reports it.
    BitBtn1->setEnabled(true);
}

void buchungslisteZeigen(QWidget *besitzer)
{
    druckfensterZeigen<TL1>(besitzer);
}

} // namespace zelto::assets
