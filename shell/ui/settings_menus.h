// The main window's settings items: "Mandant..." (the client master data `TD_V1`), "Benutzung..."
// (the user settings `TD_H9`), "Wirtschaftsjahr etc...." (`TD_H10`) and "&Druckerauswahl..." with
// its twin on Ctrl+D (the printer dialog `TDrucker`).
#pragma once

namespace zelto::shell {

// Called once at start-up.
void registerSettingsMenus();

} // namespace zelto::shell
