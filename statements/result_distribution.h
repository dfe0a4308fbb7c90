// How the result of the year-end closing is split over several capital accounts: the rule the
// distribution dialog applies after the user changed one amount.
#pragma once

#include <QList>

namespace zelto::statements {

// Rounds every amount of `betraege` to the currency's decimals and makes it positive, caps the
// amount in row `bearbeitet` at `summe`, then makes the rows add up to `summe`: the edited amount
// keeps its value, the rows after it come next (trimmed from the last upwards when they would
// exceed the total), the rows above it give way, and the last row takes the remainder. No amount
// becomes negative. `summe` is the rounded absolute result.
void ergebnisverteilung(QList<double> &betraege, int bearbeitet, double summe);

} // namespace zelto::statements
