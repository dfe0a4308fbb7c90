#include "statements/ui/menu_registration.h"

#include "statements/ui/balance_sheet_window.h"
#include "statements/ui/key_figures_window.h"
#include "statements/ui/year_end_closing_dialog.h"

#include "core/datamodule/client_data_module.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"

#include <QAction>
#include <QWidget>

namespace zelto::statements {

namespace {

void ankreuzen(QWidget &hauptfenster, coreui::menu::Name punkt)
{
    if (auto *aktion = hauptfenster.findChild<QAction *>(QString(punkt))) {
        aktion->setCheckable(true);
        aktion->setChecked(true);
    }
}

} // namespace

void registerStatementMenus()
{
    coreui::registerMenuHandler(coreui::menu::Bilanz1,
                                [](QWidget &hauptfenster) { bilanzZeigen(hauptfenster); });
    coreui::registerMenuHandler(coreui::menu::Kennzahlen1,
                                [](QWidget &hauptfenster) { kennzahlenZeigen(hauptfenster); });
    coreui::registerMenuHandler(coreui::menu::Jahresabschluss1,
                                [](QWidget &hauptfenster) { jahresabschlussZeigen(hauptfenster); });
    coreui::registerMenuHandler(coreui::menu::AlteBilPos1, [](QWidget &hauptfenster) {
        ankreuzen(hauptfenster, coreui::menu::AlteBilPos1);
        datamodule::D_C1->ea_old();
    });
    coreui::registerMenuHandler(coreui::menu::NeueBilPos1, [](QWidget &hauptfenster) {
        ankreuzen(hauptfenster, coreui::menu::NeueBilPos1);
        datamodule::D_C1->ea_new();
    });
}

} // namespace zelto::statements
