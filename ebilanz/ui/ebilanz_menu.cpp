#include "core/datamodule/client_data_module.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_geometry.h"
#include "ebilanz/ui/ebilanz_window.h"
#include "vat/elster/filing_frame.h"

namespace zelto::ebilanz {

// The window works without the filing library too (figures, visualisation, document); only
// its send panel needs it.
void registerEbilanzMenu()
{
    coreui::registerMenuHandler(coreui::menu::EBilanz1, [](QWidget &hauptfenster) {
        if (!datamodule::D_C1)
            return;
        elster::filingFrame(elster::Bibliotheksbedarf::Wahlweise, [&](bool uebermittlung) {
            TD_G5 fenster(*datamodule::D_C1, &hauptfenster);
            fenster.setUebermittlung(uebermittlung);
            coreui::sset(fenster);
            fenster.exec();
            coreui::sstore(fenster);
        });
    });
}

} // namespace zelto::ebilanz
