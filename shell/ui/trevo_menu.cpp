/*
 * Connects a main menu item to the fetching of posting batches from Trevo and turns the outcome
 * into message boxes. `buchungenAbholen` does the work and calls `stapelMelden` along the way, so
 * those messages appear during the fetch, while empty batches are named together at the end.
 */
#include "shell/ui/trevo_menu.h"

#include "core/datamodule/journal_data_module.h"
#include "core/ui/integrity_check_run.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/db/db_error.h"
#include "platform/net/net_client.h"
#include "platform/ui/message_box.h"
#include "shell/trevo_fetch.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// After each posted batch: the refused lines, or that all were taken.
void stapelMelden(int, const datamodule::TrevoUebernahme &uebernahme)
{
    if (uebernahme.abgewiesen.isEmpty())
        ui::showInformation(u"Die Buchungen wurden eingelesen."_s);
    else
        coreui::zeigeFehlerprotokoll(u"Protokoll zurückgewiesener Buchungen aus Trevo Übernahme"_s,
                                     uebernahme.abgewiesen);
}

// Does nothing when no journal data module is present.
void abholen(TrevoLink &link)
{
    datamodule::TD_B1 *b1 = datamodule::D_B1;
    if (!b1)
        return;
    try {
        const TrevoAbholung abholung = buchungenAbholen(link, *b1, stapelMelden);
        // Ends here, as without a named business there are no empty batches to report.
        if (!abholung.betriebBenannt) {
            ui::showError(u"Es ist kein korrespondierer Trevo Betrieb benannt"_s);
            return;
        }
        if (!abholung.leer.isEmpty()) {
            QStringList nummern;
            for (int stapel : abholung.leer)
                nummern << QString::number(stapel);
            // Batches 12 and 15 give "Die Buchungsstapel 12, 15 von Trevo waren leer."; a single
            // one takes the singular sentence.
            ui::showInformation((abholung.leer.size() == 1
                                     ? u"Der Buchungsstapel %1 von Trevo war leer."_s
                                     : u"Die Buchungsstapel %1 von Trevo waren leer."_s)
                                    .arg(nummern.join(u", "_s)));
        }
    } catch (const net::NetError &f) {
        // Network and database errors stop the fetch and are shown here; batches already reported
        // keep their message.
        ui::showError(f.message());
    } catch (const db::DbError &f) {
        ui::showError(f.message());
    }
}

} // namespace

void registerTrevoMenu(TrevoLink &link)
{
    // The handler holds a reference to `link`, not a copy, and uses it at each click; the window
    // passed to it is not needed.
    coreui::registerMenuHandler(coreui::menu::BuchungenabholenTrevo1,
                                [&link](QWidget &) { abholen(link); });
}

} // namespace zelto::shell
