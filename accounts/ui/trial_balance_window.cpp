/*
 * Builds the print window and lays the account list out again whenever a choice changes. A single
 * layout routine serves both preview and paper; the destination set on `rw_` decides where its
 * result goes. The toggles and the page counter lead to the preview, while the print button
 * switches the destination to the printer for one layout and then back. The toggles are read
 * afresh at every layout, so their state overrides what `druck` held for those two choices.
 */
#include "accounts/ui/trial_balance_window.h"

#include "accounts/ui/list_window_parts.h"
#include "accounts/ui/print_preview_pane.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

constexpr int druckartListen = 4;

} // namespace

TD_J3::TD_J3(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_J3"_s);
    setWindowTitle(u"Kontenliste"_s);
    auto *layout = new QVBoxLayout(this);
    auto *leiste = new QHBoxLayout;
    SpeedButton1 = knopf(this, u"SpeedButton1"_s, u"mit Summen"_s, true);
    SpeedButton1->setToolTip(u"Druckt Zwischensummen"_s);
    // Set before the signals are connected, so building the window starts no layout; the first one
    // comes with the show event.
    SpeedButton1->setChecked(true);
    SpeedButton2 = knopf(this, u"SpeedButton2"_s, u"kleine Schrift"_s, true);
    SpeedButton3 = knopf(this, u"SpeedButton3"_s, u"große Schrift"_s, true);
    // A button group is exclusive by default: pressing one font size releases the other.
    auto *schrift = new QButtonGroup(this);
    schrift->addButton(SpeedButton2);
    schrift->addButton(SpeedButton3);
    SpeedButton2->setChecked(true);
    Button1 = knopf(this, u"Button1"_s, u"Drucken"_s, false);
    auto *Button2 = knopf(this, u"Button2"_s, u"Schließen"_s, false);
    vorschau_ = new PrintPreviewPane(rw_, u"RW"_s, this);
    for (QWidget *w : {static_cast<QWidget *>(SpeedButton1), static_cast<QWidget *>(SpeedButton2),
                       static_cast<QWidget *>(SpeedButton3), static_cast<QWidget *>(Button1),
                       static_cast<QWidget *>(vorschau_->seitenzaehler())})
        leiste->addWidget(w);
    leiste->addStretch(1);
    leiste->addWidget(Button2);
    layout->addLayout(leiste);
    layout->addWidget(vorschau_, 1);

    connect(SpeedButton1, &QPushButton::toggled, this, &TD_J3::vorschau);
    // Changing the font size toggles both buttons, one on and one off. Reacting to the one
    // switched on lays the list out once instead of twice.
    connect(SpeedButton2, &QPushButton::toggled, this, [this](bool an) {
        if (an)
            vorschau();
    });
    connect(SpeedButton3, &QPushButton::toggled, this, [this](bool an) {
        if (an)
            vorschau();
    });
    connect(vorschau_, &PrintPreviewPane::seiteGewaehlt, this, &TD_J3::vorschau);
    connect(Button1, &QPushButton::clicked, this, &TD_J3::drucken);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    rw_.setDestination(report::dPreview);
    resize(1100, 700);
}

void TD_J3::setSummenMoeglich(bool moeglich)
{
    SpeedButton1->setEnabled(moeglich);
}

void TD_J3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    coreui::druckerzeigen(*Button1, druckartListen);
    // Laid out here and not in the constructor, because the caller fills `druck` between creating
    // the window and showing it.
    vorschau();
}

int TD_J3::auslegen()
{
    druck.summenbilden = SpeedButton1->isChecked();
    druck.klein = SpeedButton2->isChecked();
    try {
        return kontenlisteDrucken(rw_, *datamodule::D_C1, datamodule::D_B1->KTNLISTE1, druck);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    // Reached after a database error has been shown: the page counter then gets one page.
    return 1;
}

// The page of the counter; a counter beyond the last page goes to the last page.
void TD_J3::vorschau()
{
    rw_.setCurrentPage(vorschau_->seite());
    // The number of pages is known only after a layout. If the counter stands on 5 and the small
    // font leaves 3 pages, the first pass finds this out, the counter is corrected, and a second
    // pass lays out page 3.
    if (!vorschau_->setSeitenzahl(auslegen())) {
        rw_.setCurrentPage(vorschau_->seite());
        auslegen();
    }
}

// The print-button convention, then the list laid out on the printer and the preview again.
void TD_J3::drucken()
{
    if (!coreui::druckvorbereiten(*Button1, druckartListen))
        return;
    rw_.setDestination(report::dPrinter);
    auslegen();
    // `auslegen()` catches database errors, so this line is reached after them too. Without it the
    // next toggle would print instead of refreshing the preview.
    rw_.setDestination(report::dPreview);
    vorschau();
}

} // namespace zelto::accounts
