// The items "Währungsumstellung..." and "Beträge glätten (€ Umstellung)" of the main window.
#pragma once

namespace zelto::exchange {

// Registers their handlers; part of `registerExchangeMenus`.
void registerChangeoverMenus();

} // namespace zelto::exchange
