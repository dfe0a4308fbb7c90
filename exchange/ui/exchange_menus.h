// The items of the main window that open the data-exchange dialogs.
#pragma once

namespace zelto::exchange {

// Registers the handlers; called once at start-up.
void registerExchangeMenus();

} // namespace zelto::exchange
