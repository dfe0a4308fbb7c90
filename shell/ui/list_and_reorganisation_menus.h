// The main window's items for the lists of the client's settings store ("Kurse" and
// "Systemwährung", which restarts the client unless it is only viewed, "Textmakros...",
// "Erfolgsstellen/-arten...", "Kontenklassen/-gruppen..."), the balance-position editor
// ("Bilanzpositionen...", `TD_W1`) and the bulk changes of
// "Dienste / Reorganisation" ("Verdichtungskonten zuweisen...", `TD_S1`, and
// "DataReset...", `TD_S2`).
#pragma once

class QWidget;

namespace zelto::shell {

// Called once at start-up.
void registerListAndReorganisationMenus();

// "Systemwährung": the dialog of the system currencies; afterwards the main window saves the
// client and opens it again unless it is only viewed.
void systemwaehrungBearbeiten(QWidget &hauptfenster);

} // namespace zelto::shell
