// The items of the main window that open the data-exchange dialogs.
#pragma once

namespace zelto::exchange {

// Registers the handlers; called once at start-up with the answer of the recorder probe, which
// decides whether the tax-audit export offers to burn its folder.
void registerExchangeMenus(bool brennervorhanden = false);

} // namespace zelto::exchange
