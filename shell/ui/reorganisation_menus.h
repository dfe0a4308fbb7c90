// The main window's items of "Dienste / Reorganisation" that change the books in bulk:
// "Verdichtungskonten zuweisen..." (`TD_S1`).
#pragma once

namespace zelto::shell {

// Called once at start-up.
void registerReorganisationMenus();

} // namespace zelto::shell
