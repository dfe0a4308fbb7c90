#include "exchange/ui/changeover_menus.h"

#include "exchange/ui/currency_changeover_dialog.h"

#include "core/datamodule/client_data_module.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_geometry.h"
#include "platform/ui/window_messages.h"

namespace zelto::exchange {

namespace {

// The main window's "Speichern und neu starten" after a changeover that booked rows.
constexpr int WM_UMSTELLUNGNEUSTART = ui::WM_USER + 704;

void waehrungsumstellung(QWidget &hauptfenster)
{
    if (!datamodule::D_C1)
        return;
    bool neustart = false;
    {
        TUMSTELL dialog(&hauptfenster, *datamodule::D_C1);
        coreui::sset(dialog);
        dialog.exec();
        coreui::sstore(dialog);
        neustart = dialog.geaendert;
    }
    // Posted once the dialog has closed: the client is saved and opened again.
    if (neustart)
        ui::postWindowMessage(&hauptfenster, WM_UMSTELLUNGNEUSTART);
}

void betraegeGlaetten(QWidget &hauptfenster)
{
    if (!datamodule::D_C1)
        return;
    TUMSTELL dialog(&hauptfenster, *datamodule::D_C1);
    dialog.glaetten();
}

} // namespace

void registerChangeoverMenus()
{
    coreui::registerMenuHandler(coreui::menu::Waehrungsumstellung1, waehrungsumstellung);
    coreui::registerMenuHandler(coreui::menu::Betraegeglaetten1, betraegeGlaetten);
}

} // namespace zelto::exchange
