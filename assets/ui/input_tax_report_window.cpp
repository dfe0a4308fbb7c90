/*
 * Shows the report of input-tax corrections of one calendar year in a print window and sends it to
 * the printer. Opening the window fills the currencies and the years and then lays the report out.
 * A click on a year and the print button go through the same layout, which reads the figures
 * afresh from the client's books, so a changed posting shows at the next layout. The currency and
 * its factor come from the base window.
 */
#include "assets/ui/input_tax_report_window.h"

#include "assets/asset_data_module.h"
#include "assets/depreciation_module.h"
#include "assets/input_tax_report.h"
#include "assets/ui/row_list.h"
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

constexpr int berichtdruckart = 4;

} // namespace

TK1::TK1(QWidget *parent) : Druckfenster(parent, u"TK1"_s, berichtdruckart)
{
    setWindowTitle(u"Berichtigung der Vorsteuer nach §15a UStG"_s);
    ListBox1 = new Zeilenliste(u"ListBox1"_s, this);
    ListBox1->setSortingEnabled(true);
    auto *unten = new QHBoxLayout;
    unten->addWidget(LabelWaehrung);
    unten->addWidget(ComboBox4);
    unten->addStretch();
    unten->addWidget(BitBtn1);
    unten->addWidget(Schliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
    layout->addWidget(ScrollBox1, 1);
    layout->addLayout(unten);
    resize(800, 700);
    setWhatsThis(u"114"_s);
    connect(ListBox1, &QListWidget::itemClicked, this, &TK1::berichtdrucken);
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { drucken(*BitBtn1, [this] { berichtdrucken(); }); });
}

// Steps: 1. the window colour and the currencies; 2. the years eight back to three ahead, the
// current one selected; 3. the printer of print kind 4; 4. the report.
void TK1::showEvent(QShowEvent *event)
{
    Druckfenster::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; filling the years again would lose the chosen one.
    if (event->spontaneous())
        return;
    // Step 1:
    coreui::applyFensterfarbe(*this);
    waehrungenFuellen();
    // Step 2:
    jahreFuellen(*ListBox1);
    // Step 3:
    druckerZeigen();
    // Step 4:
    berichtdrucken();
}

int TK1::jahr() const
{
    // Without a current row the year of today's date is used.
    const QListWidgetItem *item = ListBox1->currentItem();
    return item ? item->text().toInt() : routines::jahrvon(routines::heute());
}

void TK1::berichtdrucken()
{
    // A failed read throws before the layout starts, so the user gets the message and no
    // half-filled report.
    try {
        Vorsteuerbericht b = vorsteuerberichtLesen(C1->books(), jahr());
        b.waehrung = waehrung;
        b.faktor = waehrungsfaktor;
        b.kopfzeile = datamodule::D_C1->getkopfzeile();
        b.name1 = datamodule::D_C1->getname1();
        assets::berichtdrucken(RW, b);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

void vorsteuerberichtigungenZeigen(QWidget *besitzer)
{
    druckfensterZeigen<TK1>(besitzer);
}

} // namespace zelto::assets
