// The default cost object of a result account (`K.Kostenstelle`) as the account window shows it:
// five rows of cost types and five rows of cost centres, each a number and a whole percentage.
// The text format, its writing and the balancing of the percentages are the shared ones of
// core/datamodule/cost_object_text.h.
#pragma once

#include "core/datamodule/cost_object_text.h"

#include <array>

namespace zelto::accounts {

inline constexpr int costRowCount = 5;

struct CostRows {
    std::array<datamodule::KostenEintrag, costRowCount> types;
    std::array<datamodule::KostenEintrag, costRowCount> centres;
};

// The rows of a cost-object text; an empty text is "A0S0" (type 0 and centre 0 at 100 %). Pairs
// beyond the fifth are left out; rows the text does not reach hold number 0 with 0 %.
CostRows readCostRows(const QString &text);

} // namespace zelto::accounts
