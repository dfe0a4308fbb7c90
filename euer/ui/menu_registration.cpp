/*
 * Connects two main-menu items to modal dialogs that work on the global client data module. Both
 * handlers return silently while `D_C1` is empty, and both build their dialog on the stack, so its
 * state lasts for one modal run.
 */
#include "euer/ui/menu_registration.h"

#include "core/datamodule/client_data_module.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_geometry.h"
#include "euer/ui/anlage_euer_window.h"
#include "euer/ui/position_converter_dialog.h"
#include "vat/elster/filing_frame.h"

namespace zelto::euer {

void registerEuerMenus()
{
    coreui::registerMenuHandler(coreui::menu::AnlageEUER1, &anlageEuerOeffnen);
    // "Umstellhilfe...": the current layout first, then the accounts one by one; the dialog's
    // geometry is not kept.
    coreui::registerMenuHandler(coreui::menu::Umstellhilfe1, [](QWidget &hauptfenster) {
        if (!datamodule::D_C1)
            return;
        datamodule::D_C1->ea_new();
        TD_G9 fenster(*datamodule::D_C1, &hauptfenster);
        fenster.exec();
    });
}

void anlageEuerOeffnen(QWidget &hauptfenster)
{
    if (!datamodule::D_C1)
        return;
    // The frame hands the callback `uebermittlung`, so the dialog is built in there and given the
    // flag before `exec` shows it.
    elster::filingFrame(elster::Bibliotheksbedarf::Wahlweise, [&](bool uebermittlung) {
        TD_G3 fenster(*datamodule::D_C1, &hauptfenster);
        fenster.setUebermittlung(uebermittlung);
        coreui::sset(fenster);
        fenster.exec();
        coreui::sstore(fenster);
    });
}

} // namespace zelto::euer
