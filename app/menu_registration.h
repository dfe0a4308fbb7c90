// The subsystems hang their windows into the main window's menu before any client opens. One
// list for the program and for the test that opens every window of the menu, so the test sees
// the menu the user sees.
#pragma once

namespace zelto::app {

// Registers the menu handlers of every subsystem. `brennervorhanden`: a disc recorder was found
// at start, which enables the burning of the tax-audit disc.
void registerSubsystemMenus(bool brennervorhanden);

} // namespace zelto::app
