#include "vat/ui/menu_registration.h"

#include "core/datamodule/td_b1.h"
#include "core/datamodule/td_c1.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_geometry.h"
#include "vat/elster/filing_frame.h"
#include "vat/elster/ui/filing_proofs_dialog.h"
#include "vat/ui/vat_workbench_window.h"

namespace zelto::vat {

void registerVatMenus()
{
    coreui::registerMenuHandler(coreui::menu::Umsatzsteuer1, &umsatzsteuerOeffnen);
    coreui::registerMenuHandler(coreui::menu::ElStER1, &nachweiseOeffnen);
}

void umsatzsteuerOeffnen(QWidget &hauptfenster)
{
    if (!datamodule::D_C1)
        return;
    elster::filingFrame(elster::Bibliotheksbedarf::Wahlweise, [&](bool uebermittlung) {
        TD_M1 fenster(*datamodule::D_C1, &hauptfenster);
        fenster.setUebermittlung(uebermittlung);
        coreui::sset(fenster);
        fenster.exec();
        coreui::sstore(fenster);
    });
}

void nachweiseOeffnen(QWidget &hauptfenster)
{
    if (!datamodule::D_B1)
        return;
    elsterui::Tnachweise fenster(*datamodule::D_B1, &hauptfenster);
    coreui::sset(fenster);
    fenster.exec();
    coreui::sstore(fenster);
}

} // namespace zelto::vat
