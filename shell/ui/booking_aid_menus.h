// The main window's booking aids, hung into its menus: reversal, booking macros (recording,
// playing, the editor, the import of macro files), the cost-object dialog, the text-macro picker
// and the auto-save interval.
#pragma once

namespace zelto::shell {

// Registers the items' handlers with the main window; called once at start-up.
void registerBookingAidMenus();

} // namespace zelto::shell
