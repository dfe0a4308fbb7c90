#include "shell/ui/list_and_reorganisation_menus.h"

#include "core/datamodule/client_data_module.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_geometry.h"
#include "shell/close_codes.h"
#include "shell/ui/balance_position_editor.h"
#include "shell/ui/data_reset_dialog.h"
#include "shell/ui/main_window.h"
#include "shell/ui/settings_list_dialog.h"
#include "shell/ui/summary_account_dialog.h"
#include "statements/capital_accounts.h"

namespace zelto::shell {

namespace {

// Its geometry restored, shown modally, its geometry stored.
void modal(QDialog &dialog)
{
    coreui::sset(dialog);
    dialog.exec();
    coreui::sstore(dialog);
}

template <auto erzeugen> void liste(QWidget &hauptfenster)
{
    modal(*erzeugen(&hauptfenster));
}

} // namespace

// A new system currency takes effect when the client is opened again.
void systemwaehrungBearbeiten(QWidget &hauptfenster)
{
    liste<systemwaehrung>(hauptfenster);
    auto *a1 = qobject_cast<TD_A1 *>(&hauptfenster);
    if (a1 && a1->condition != codeAnsehen)
        ui::postWindowMessage(a1, TD_A1::WM_SOFORTNEUSTART);
}

void registerListAndReorganisationMenus()
{
    using namespace coreui::menu;
    coreui::registerMenuHandler(Kurse1, [](QWidget &hauptfenster) {
        liste<kurse>(hauptfenster);
        if (auto *a1 = qobject_cast<TD_A1 *>(&hauptfenster))
            a1->waehrungenNeuFuellen();
    });
    coreui::registerMenuHandler(Systemwaehrung1, systemwaehrungBearbeiten);
    coreui::registerMenuHandler(Textmakros1, liste<textmakros>);
    coreui::registerMenuHandler(Erfolgsstellen1, liste<erfolgsstellen>);
    coreui::registerMenuHandler(Kontenklassen1, liste<kontenklassen>);
    coreui::registerMenuHandler(Bilanzpositionen1, [](QWidget &hauptfenster) {
        TD_W1 dialog(&hauptfenster);
        modal(dialog);
    });
    coreui::registerMenuHandler(Verdichtungskontenzuweisen1, [](QWidget &hauptfenster) {
        TD_S1 dialog(&hauptfenster);
        modal(dialog);
    });
    coreui::registerMenuHandler(DataReset1, [](QWidget &hauptfenster) {
        TD_S2 dialog([](double datum) { return statements::getkapkonto(*datamodule::D_C1, datum); },
                     &hauptfenster);
        modal(dialog);
    });
}

} // namespace zelto::shell
