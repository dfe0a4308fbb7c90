// The main window's item "Buchungen abholen (Trevo)" (`BuchungenabholenTrevo1`).
#pragma once

namespace zelto::shell {

class TrevoLink;

// Registers the item's handler; `link` outlives every main window.
void registerTrevoMenu(TrevoLink &link);

} // namespace zelto::shell
