/*
 * Ties the payment items of the main menu to their modal windows. Each handler receives the main
 * window and builds its dialog as a child of it; one template brackets exec() with coreui::sset
 * and coreui::sstore. The dunning and SEPA handlers first test whether there is anything to work
 * on, show a message instead of the window if not, and turn a DbError into a message box. The
 * open-item choice is registered as a factory whose caller receives and owns the dialog.
 */
#include "payments/ui/payment_menus.h"

#include "core/datamodule/journal_data_module.h"
#include "core/routines/dates.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_geometry.h"
#include "payments/ui/dtaus_window.h"
#include "payments/ui/dunning_settings_window.h"
#include "payments/ui/dunning_window.h"
#include "payments/ui/open_item_choice.h"
#include "payments/ui/open_item_list_window.h"
#include "payments/ui/sepa_window.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

// The window sits on the stack, so sstore still finds it alive after exec(), and it is destroyed
// on return. The result of exec() is not passed on.
template <typename Fenster> void modal(QWidget &hauptfenster)
{
    Fenster fenster(&hauptfenster);
    coreui::sset(fenster);
    fenster.exec();
    coreui::sstore(fenster);
}

// The dunning list brought up to date now; with nothing to dun a notice, otherwise the dunning
// window over the due and open rows.
void mahnwesen(QWidget &hauptfenster)
{
    try {
        if (!datamodule::D_C1->makemahnliste(routines::jetzt())) {
            ui::showInformation(u"Es gibt nichts zu mahnen. Herzlichen Glückwunsch."_s);
            return;
        }
        db::Table &mahn = datamodule::D_B1->MAHN;
        // The filter is in place before open(), and the window works on this shared table while it
        // is open, so close() has to wait until modal() has returned.
        mahn.setFilter(u"FAELLIG AND NOT ERLEDIGT"_s);
        mahn.setFiltered(true);
        mahn.open();
        modal<TD_Y2>(hauptfenster);
        mahn.setFiltered(false);
        mahn.close();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// Without an own bank with an IBAN there is nothing the SEPA window could write.
void sepaZahlungsverkehr(QWidget &hauptfenster)
{
    try {
        if (sepaBankverfuegbarkeit(*datamodule::D_C1) <= 0) {
            ui::showError(u"Richten Sie bitte unter \"Einstellungen - Mandant\" eine "
                          u"Bankverbindung ein."_s);
            return;
        }
        modal<TSEPA>(hauptfenster);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

} // namespace

void registerPaymentMenus()
{
    using namespace coreui::menu;
    coreui::registerMenuHandler(OffenePosten1, [](QWidget &h) { modal<TD_Y1>(h); });
    coreui::registerMenuHandler(Mahnwesen1, mahnwesen);
    coreui::registerMenuHandler(Mahnwesen2, [](QWidget &h) { modal<TD_Y4>(h); });
    coreui::registerMenuHandler(ZahlungsverkehrSEPA1, sepaZahlungsverkehr);
    coreui::registerMenuHandler(ZahlungsverkehrDTA1, [](QWidget &h) { modal<TD_Y5>(h); });
    coreui::registerOpenItemChoice([](QWidget &h) -> std::unique_ptr<coreui::OpenItemChoice> {
        auto wahl = std::make_unique<TD_A9>(&h);
        coreui::sset(*wahl);
        return wahl;
    });
}

} // namespace zelto::payments
