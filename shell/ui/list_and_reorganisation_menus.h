// The main window's items for the lists of the client's settings store ("Kurse" and
// "Systemwährung", which restarts the client unless it is only viewed, "Textmakros...",
// "Erfolgsstellen/-arten...", "Kontenklassen/-gruppen...") and for the bulk changes of
// "Dienste / Reorganisation" ("Verdichtungskonten zuweisen...", `TD_S1`, and
// "DataReset...", `TD_S2`).
#pragma once

namespace zelto::shell {

// Called once at start-up.
void registerListAndReorganisationMenus();

} // namespace zelto::shell
