#include "shell/ui/settings_menus.h"

#include "core/datamodule/client_data_module.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_geometry.h"
#include "shell/ui/client_settings_dialog.h"
#include "shell/ui/fiscal_year_dialog.h"
#include "shell/ui/main_window.h"
#include "shell/ui/printer_settings_dialog.h"
#include "shell/ui/user_settings_dialog.h"

namespace zelto::shell {

namespace {

// Creates the dialog, restores its geometry, lets `vorher` fill it, shows it modally and stores
// its geometry; `nachher` reads it before it goes.
template <typename Dialog>
void modal(QWidget &hauptfenster, const std::function<void(Dialog &)> &vorher,
           const std::function<void(Dialog &)> &nachher)
{
    Dialog dialog(&hauptfenster);
    coreui::sset(dialog);
    if (vorher)
        vorher(dialog);
    dialog.exec();
    coreui::sstore(dialog);
    if (nachher)
        nachher(dialog);
}

// After the user settings: the display settings and font colours read again, the window
// repainted, the menu items of the hiding flags and the Trevo link shaped again.
void benutzung(QWidget &hauptfenster)
{
    auto *a1 = qobject_cast<TD_A1 *>(&hauptfenster);
    modal<TD_H9>(
        hauptfenster, [a1](TD_H9 &dialog) { dialog.fuellen(a1 ? a1->PromptvordemDruck : false); },
        [a1](TD_H9 &dialog) {
            const bool prompt = dialog.speichern();
            if (a1)
                a1->PromptvordemDruck = prompt;
        });
    datamodule::D_C1->holeglobalwerte();
    if (a1) {
        a1->farbenLaden();
        a1->menueFormen();
    }
}

void wirtschaftsjahr(QWidget &hauptfenster)
{
    modal<TD_H10>(hauptfenster, [](TD_H10 &dialog) { dialog.fuellen(); }, {});
    // The legal form decides on some items.
    if (auto *a1 = qobject_cast<TD_A1 *>(&hauptfenster))
        a1->menueFormen();
}

} // namespace

void registerSettingsMenus()
{
    coreui::registerMenuHandler(coreui::menu::Mandant1,
                                [](QWidget &hauptfenster) { modal<TD_V1>(hauptfenster, {}, {}); });
    coreui::registerMenuHandler(coreui::menu::Benutzung1, benutzung);
    coreui::registerMenuHandler(coreui::menu::Wirtschaftsjahr1, wirtschaftsjahr);
    coreui::registerMenuHandler(coreui::menu::Druckerauswahl1,
                                [](QWidget &hauptfenster) { druckerauswahl(&hauptfenster); });
}

} // namespace zelto::shell
