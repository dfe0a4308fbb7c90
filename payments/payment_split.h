// Spreading a payment over the open items of one account: the proposal (oldest item first, the
// rest to the running account) and the redistribution after the user changed one amount.
//
// The amounts are those of the grid, in the display currency and without sign. The last entry is
// always the running account ("lfd. Verrechnung"); the entries before it are the items in due
// order, each with its open amount.
#pragma once

#include <QString>

#include <vector>

namespace zelto::payments {

// `s` reduced to the digits and the decimal comma (sign and thousands points dropped).
QString expunkt(const QString &s);
// The amount of a grid text read as a German amount; 0 when it is none.
double gezahltBetrag(const QString &s);

// The proposal for a payment of `zahlung` over items with the open amounts `offen` (the running
// account's entry included, its open amount not used): each item takes what is left, up to its
// open amount; the running account takes the rest.
std::vector<double> zahlungVorschlagen(double zahlung, const std::vector<double> &offen);

// Row `zeile` was changed: the rows above keep their amounts, row `zeile` counts with `aktwert`
// (its amount when its editing began) and keeps its text, the rows below it are spread again from
// what is left, and the running account takes the rest (unless `zeile` is the running account).
void zahlungVerteilen(double zahlung, const std::vector<double> &offen, int zeile, double aktwert,
                      std::vector<double> &gezahlt);

} // namespace zelto::payments
