// The register window's menu "&Auswertungen": the schedule, the asset cards, the input-tax
// corrections, the posting lists and the asset list. Each item first saves what is being edited
// in the register, then shows its window modally with its stored geometry.
#pragma once

class QMenuBar;
class QWidget;

namespace zelto::assets {

void auswertungenAnhaengen(QMenuBar &menue, QWidget &fenster);

} // namespace zelto::assets
