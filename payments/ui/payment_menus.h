// The items of the main window that open the open-item, dunning and payment windows, and the
// open-item choice behind "Auswahl &OP".
#pragma once

namespace zelto::payments {

// Registers the handlers; called once at start-up.
void registerPaymentMenus();

} // namespace zelto::payments
