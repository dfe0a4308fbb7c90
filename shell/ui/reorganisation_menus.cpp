#include "shell/ui/reorganisation_menus.h"

#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_geometry.h"
#include "shell/ui/summary_account_dialog.h"

namespace zelto::shell {

namespace {

// Created, its geometry restored, shown modally, its geometry stored.
template <typename Dialog> void modal(QWidget &hauptfenster)
{
    Dialog dialog(&hauptfenster);
    coreui::sset(dialog);
    dialog.exec();
    coreui::sstore(dialog);
}

} // namespace

void registerReorganisationMenus()
{
    coreui::registerMenuHandler(coreui::menu::Verdichtungskontenzuweisen1, modal<TD_S1>);
}

} // namespace zelto::shell
