/*
 * Lays out the open-item list in `RW` and shows one page of it in the preview pane. `makeopliste`
 * serves both preview and print, and the destination set in `RW` decides which of the two happens.
 * A change of currency, order or page goes through `vorschau`, which lays the list out again. The
 * destination is the preview at all times except during `drucken`, which must set it back.
 */
#include "payments/ui/open_item_print_window.h"

#include "accounts/ui/list_window_parts.h"
#include "accounts/ui/print_preview_pane.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "payments/open_item_list_print.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

// Used both for the hint and for the print itself, so that the button names the printer kind that
// is then used.
constexpr int druckartListen = 4;
constexpr int tagFaelligkeit = 2;

} // namespace

TD_Y3::TD_Y3(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_Y3"_s);
    setWindowTitle(u"Offene Posten"_s);
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName(u"ComboBox4"_s);
    SpeedButton1 = accounts::knopf(this, u"SpeedButton1"_s, u"Konto"_s, true);
    SpeedButton2 = accounts::knopf(this, u"SpeedButton2"_s, u"Fälligkeit"_s, true);
    auto *sortierung = new QButtonGroup(this);
    sortierung->addButton(SpeedButton1);
    sortierung->addButton(SpeedButton2);
    // Gives `makeopliste` a valid order even before `showEvent` has read the tag.
    SpeedButton1->setChecked(true);
    BitBtn2 = accounts::knopf(this, u"BitBtn2"_s, u"Drucken"_s);
    auto *BitBtn3 = accounts::knopf(this, u"BitBtn3"_s, u"Schließen"_s);
    vorschau_ = new accounts::PrintPreviewPane(RW, u"RW"_s, this);

    auto *leiste = new QHBoxLayout;
    leiste->addWidget(new QLabel(u"Währung"_s, this));
    leiste->addWidget(ComboBox4);
    leiste->addWidget(new QLabel(u"Sortierung"_s, this));
    leiste->addWidget(SpeedButton1);
    leiste->addWidget(SpeedButton2);
    leiste->addWidget(BitBtn2);
    leiste->addWidget(vorschau_->seitenzaehler());
    leiste->addStretch(1);
    leiste->addWidget(BitBtn3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(leiste);
    layout->addWidget(vorschau_, 1);

    connect(ComboBox4, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || i >= waehrungen_.size())
            return;
        waehrung = waehrungen_[i].name;
        waehrungsfaktor = waehrungen_[i].faktor;
        vorschau();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, &TD_Y3::vorschau);
    connect(SpeedButton2, &QPushButton::clicked, this, &TD_Y3::vorschau);
    connect(vorschau_, &accounts::PrintPreviewPane::seiteGewaehlt, this, &TD_Y3::vorschau);
    connect(BitBtn2, &QPushButton::clicked, this, &TD_Y3::drucken);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // Must be set before the first layout, which would otherwise go wherever `RW` points by
    // default.
    RW.setDestination(report::dPreview);
    resize(1000, 700);
}

// Show: the window colour, the currency valid today, the order from `Tag`, the printer of lists
// in the hint of "Drucken", the preview.
void TD_Y3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    // The currency and the order have to be settled before `vorschau` below, since the layout uses
    // both. Without a currency the previous name and factor remain.
    if (const auto w = accounts::waehrungenFuellen(*ComboBox4, waehrungen_)) {
        waehrung = w->name;
        waehrungsfaktor = w->faktor;
    }
    (coreui::formTag(*this) == tagFaelligkeit ? SpeedButton2 : SpeedButton1)->setChecked(true);
    coreui::druckerzeigen(*BitBtn2, druckartListen);
    vorschau();
}

void TD_Y3::done(int result)
{
    // Stores 2 for due date and 1 for account. On showing, any value other than 2, including an
    // unset 0, selects the account order.
    coreui::setFormTag(*this, SpeedButton2->isChecked() ? tagFaelligkeit : 1);
    QDialog::done(result);
}

void TD_Y3::makeopliste()
{
    // Errors are shown and not passed on, so `drucken` reaches the line that returns the
    // destination to the preview even after a failed print.
    try {
        offenePostenListeDrucken(RW, *datamodule::D_C1, SpeedButton2->isChecked(),
                                 {waehrung, waehrungsfaktor});
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// The page of the counter; a counter beyond the last page moves to it.
void TD_Y3::vorschau()
{
    // The number of pages is known only after a layout. If the counter stands at 5 and the list
    // now has 3 pages, the first pass yields the total, the counter moves to 3, and a second pass
    // lays out that page.
    RW.setCurrentPage(vorschau_->seite());
    makeopliste();
    if (!vorschau_->setSeitenzahl(RW.PageTotal())) {
        RW.setCurrentPage(vorschau_->seite());
        makeopliste();
    }
}

void TD_Y3::drucken()
{
    // Leaving here happens before the destination changes, so a cancelled print does not disturb
    // the preview.
    if (!coreui::druckvorbereiten(*BitBtn2, druckartListen))
        return;
    RW.setDestination(report::dPrinter);
    makeopliste();
    // Reset before `vorschau`, which would otherwise send the list to the printer a second time.
    // The new layout then fills the preview again.
    RW.setDestination(report::dPreview);
    vorschau();
}

} // namespace zelto::payments
