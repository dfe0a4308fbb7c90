// The comparison figures of profit-and-loss positions: a full-year comparison period weighted to
// a shorter report period, and an annual budget pro-rated to the report period.
#pragma once

namespace zelto::statements {

// `wert` of the comparison period `vvon`..`vbis` as it stands beside the report period
// `von`..`bis`. With B and D the days of the two periods, both ends counted (the difference
// rounded halves to even, plus one; D = 365 when `absolut`), a full-year comparison
// (361 <= B <= 367) beside a report period that is no full year (D outside 361..367) becomes
// wert × D / B; anything else stays as it is.
double vergleichgewichtet(double wert, double von, double bis, double vvon, double vbis,
                          bool absolut);

// The share of the annual `etat` that falls on the days `von` to `bis`:
// etat × (bis - von + 1) / (365 + the 29 Februaries in the period).
double etatanteil(double etat, double von, double bis);

} // namespace zelto::statements
