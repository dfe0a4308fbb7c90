/*
 * Hands control to each subsystem's own registration functions in turn and keeps no state itself;
 * a subsystem with several groups of menus is called once for each.
 */
#include "app/menu_registration.h"

#include "accounts/ui/account_menus.h"
#include "accounts/ui/ebilanz_position_viewer.h"
#include "assets/ui/asset_register.h"
#include "ebilanz/ui/ebilanz_window.h"
#include "euer/ui/menu_registration.h"
#include "exchange/ui/exchange_menus.h"
#include "loans/ui/loan_menus.h"
#include "payments/ui/payment_menus.h"
#include "shell/ui/booking_aid_menus.h"
#include "shell/ui/list_and_reorganisation_menus.h"
#include "shell/ui/settings_menus.h"
#include "statements/ui/cost_analysis_menus.h"
#include "statements/ui/menu_registration.h"
#include "vat/ui/menu_registration.h"

namespace zelto::app {

void registerSubsystemMenus(bool brennervorhanden)
{
    accounts::registerAccountMenus();
    statements::registerStatementMenus();
    statements::registerCostAnalysisMenus();
    shell::registerSettingsMenus();
    shell::registerListAndReorganisationMenus();
    shell::registerBookingAidMenus();
    vat::registerVatMenus();
    payments::registerPaymentMenus();
    assets::registerAssetMenus();
    accounts::registerPositionViewerMenu();
    ebilanz::registerEbilanzMenu();
    loans::registerLoanMenus();
    euer::registerEuerMenus();
    // The one registration that needs a fact found at start. The flag is passed through unchanged,
    // and the window test gives false, so its menu is built as on a machine without a recorder.
    exchange::registerExchangeMenus(brennervorhanden);
}

} // namespace zelto::app
