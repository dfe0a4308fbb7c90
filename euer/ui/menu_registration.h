// The main window's menu item "(τ) Anlage EÜR": the dialog `TD_G3` inside the filing frame, its
// geometry restored before and stored after its modal run.
#pragma once

class QWidget;

namespace zelto::euer {

// Called once at start-up.
void registerEuerMenus();

// The menu item's handler.
void anlageEuerOeffnen(QWidget &hauptfenster);

} // namespace zelto::euer
