// The fixed-asset register as a whole while it is open: the data modules `TC1` (`C1`) and `TB1`
// (`B1`), the register window `TA1` and the asset picker `TF1`, created together by the opener
// and freed together after the register window has closed (`WM_ANLAGENFREIGEBEN` to the main
// window, or at once when there is no main window). The main window's auto-save timer is off
// while the register window is shown. Closing the main window closes an open register.
#pragma once

#include "platform/ui/window_messages.h"

class QWidget;

namespace zelto::assets {

class TA1;
class TF1;

// Posted to the main window by the closing register window: the register is released.
inline constexpr int WM_ANLAGENFREIGEBEN = ui::WM_USER + 303;

// True while the register exists (from opening until the register window closes).
bool anlagenverwaltungaktiv();
// The register's windows; empty while it is closed.
TA1 *registerfenster();
TF1 *anlagenauswahl();

// "&Anlagenverwaltung..." and the account window's asset button: creates what does not exist
// (owner: `owner`), restores the windows' geometry and shows the register window modally. A
// database error while opening is shown and nothing stays open.
void anlagenverwaltung(QWidget &owner);
// The first half of it: the register created and marked active, its window not yet shown; empty
// after a database error (shown).
TA1 *anlagenverwaltungOeffnen(QWidget &owner);
// The register window is closing: the register is no longer active and is released afterwards.
void registerSchliesst();
// Stores the geometry of the picker and the register window, frees both windows and both data
// modules. Does nothing when nothing is open.
void anlagenverwaltungFreigeben();

// The menu item, the account window's opener, the release message and the closing hook of the
// main window.
void registerAssetMenus();

} // namespace zelto::assets
