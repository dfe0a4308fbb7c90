// The cost-type by cost-centre evaluation in the main window: "&Erfolgsrechnung" (F8) opens
// `TD_U1`.
#pragma once

namespace zelto::statements {

// Called once at start-up.
void registerCostAnalysisMenus();

} // namespace zelto::statements
