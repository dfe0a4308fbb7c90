#include "exchange/ui/exchange_menus.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/client_selection.h"
#include "core/datamodule/menu_prefills.h"
#include "core/routines/dates.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_geometry.h"
#include "exchange/ui/changeover_menus.h"
#include "exchange/ui/datev_export_dialog.h"
#include "exchange/ui/disc_burner_dialog.h"
#include "exchange/ui/tax_audit_dialog.h"
#include "exchange/ui/text_export_dialog.h"
#include "exchange/ui/text_import_dialog.h"
#include "platform/db/db_error.h"
#include "platform/os/program_folder.h"
#include "platform/ui/message_box.h"

namespace zelto::exchange {

namespace {

// "Datev...": the main window has shown "Das Journal ist leer. Abbruch!" for an empty journal
// already; the dialog opens with the fields of the client's settings of today.
void datev(QWidget &hauptfenster)
{
    try {
        datamodule::TD_C1 &c1 = *datamodule::D_C1;
        const QString programmordner = os::programFolder();
        TD_X1 dialog(&hauptfenster, c1,
                     datamodule::datevVorbelegung(c1, routines::heute(), programmordner),
                     programmordner);
        coreui::sset(dialog);
        dialog.exec();
        coreui::sstore(dialog);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// "Allgemein..." and "Buchungen, Konten...": the text export and import of the open client.
template <typename Dialog> void zeigen(QWidget &hauptfenster)
{
    try {
        Dialog dialog(&hauptfenster, *datamodule::D_C1);
        coreui::sset(dialog);
        dialog.exec();
        coreui::sstore(dialog);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// "Prüf-CD..." and "Prüf-CD erstellen...": the tax-audit export with the twelve months before the
// open fiscal year.
void pruefcd(QWidget &hauptfenster, bool brennervorhanden)
{
    try {
        datamodule::TD_C1 &c1 = *datamodule::D_C1;
        TD_X6 dialog(&hauptfenster, c1, datamodule::clientSelection().tempvz(),
                     datamodule::pruefzeitraum(int(c1.getwjstart()), routines::heute()),
                     brennervorhanden);
        dialog.setBrennfenster([](QWidget &eigner, const QString &ordner, const QString &volumen) {
            TBurner brenner(&eigner);
            brenner.setupFolderMode(ordner, volumen);
            if (!brenner.recorderPresent())
                return false;
            brenner.exec();
            return true;
        });
        coreui::sset(dialog);
        dialog.exec();
        coreui::sstore(dialog);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

} // namespace

void registerExchangeMenus(bool brennervorhanden)
{
    coreui::registerMenuHandler(coreui::menu::Datev1, datev);
    coreui::registerMenuHandler(coreui::menu::Allgemein1, zeigen<TD_X2>);
    coreui::registerMenuHandler(coreui::menu::BuchungenKonten1, zeigen<TD_X4>);
    registerChangeoverMenus();
    coreui::registerMenuHandler(coreui::menu::PruefCD1, [brennervorhanden](QWidget &hauptfenster) {
        pruefcd(hauptfenster, brennervorhanden);
    });
}

} // namespace zelto::exchange
