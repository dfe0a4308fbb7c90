/*
 * Connects four items of the main menu with the functions that open the VAT dialogs. Each function
 * first checks that the data modules it dereferences exist and returns without a window if one is
 * missing. The dialogs live on the stack and run modally, so they are gone when the function
 * returns; where geometry is kept, it is restored before exec() and stored after it.
 */
#include "vat/ui/menu_registration.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_geometry.h"
#include "vat/elster/filing_frame.h"
#include "vat/elster/ui/filing_proofs_dialog.h"
#include "vat/ui/eu_rates_window.h"
#include "vat/ui/vat_settings_window.h"
#include "vat/ui/vat_workbench_window.h"

namespace zelto::vat {

void registerVatMenus()
{
    coreui::registerMenuHandler(coreui::menu::Umsatzsteuer1, &umsatzsteuerOeffnen);
    coreui::registerMenuHandler(coreui::menu::ElStER1, &nachweiseOeffnen);
    coreui::registerMenuHandler(coreui::menu::Umsatzsteuer2, &umsatzsteuereinstellungenOeffnen);
    coreui::registerMenuHandler(coreui::menu::EUSteuersaetze1, &euSteuersaetzeOeffnen);
}

void umsatzsteuerOeffnen(QWidget &hauptfenster)
{
    if (!datamodule::D_C1)
        return;
    QString grund;
    // The callback captures grund by reference, so the window gets the text as it stands when the
    // frame runs the callback.
    elster::filingFrame(
        elster::Bibliotheksbedarf::Wahlweise,
        [&](bool uebermittlung) {
            TD_M1 fenster(*datamodule::D_C1, &hauptfenster);
            fenster.setUebermittlung(uebermittlung, grund);
            coreui::sset(fenster);
            fenster.exec();
            coreui::sstore(fenster);
        },
        grund);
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

void umsatzsteuereinstellungenOeffnen(QWidget &hauptfenster)
{
    if (!datamodule::D_C1 || !datamodule::D_B1)
        return;
    const int kennung = datamodule::D_C1->getlkennung();
    // The choice below turns every code other than 1 and 2 into Germany, so other codes have to be
    // turned away first: a code of 3 would otherwise open the German dialog.
    if (kennung < 0 || kennung > 2)
        return;
    const TD_H2::Land land = kennung == 1   ? TD_H2::Land::Oesterreich
                             : kennung == 2 ? TD_H2::Land::Schweiz
                                            : TD_H2::Land::Deutschland;
    TD_H2 fenster(land, *datamodule::D_C1, *datamodule::D_B1, &hauptfenster);
    coreui::sset(fenster);
    fenster.exec();
    coreui::sstore(fenster);
}

void euSteuersaetzeOeffnen(QWidget &hauptfenster)
{
    if (!datamodule::D_C1)
        return;
    TEUSteuer fenster(*datamodule::D_C1, &hauptfenster);
    fenster.exec();
}

} // namespace zelto::vat
