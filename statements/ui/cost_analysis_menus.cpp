/*
 * Ties the menu item Erfolgsrechnung1 to erfolgsrechnungZeigen, which receives the main window;
 * nothing opens until the registered handler is called.
 */
#include "statements/ui/cost_analysis_menus.h"

#include "statements/ui/cost_matrix_window.h"

#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"

namespace zelto::statements {

void registerCostAnalysisMenus()
{
    coreui::registerMenuHandler(coreui::menu::Erfolgsrechnung1,
                                [](QWidget &hauptfenster) { erfolgsrechnungZeigen(hauptfenster); });
}

} // namespace zelto::statements
