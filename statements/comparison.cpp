// Comparison weighting and budget shares (see comparison.h).

#include "statements/comparison.h"

#include "core/routines/dates.h"

#include <cmath>

namespace zelto::statements {

namespace {

// A period of 361 to 367 days, both ends counted, is taken for a full year.
bool vollesJahr(double tage)
{
    return tage >= 361 && tage <= 367;
}

// The days from `von` to `bis`, both counted (a quarter January to March has 90, not 89).
// std::nearbyint rounds halves to even in the default rounding mode.
double tage(double von, double bis)
{
    return std::nearbyint(bis - von) + 1;
}

} // namespace

double vergleichgewichtet(double wert, double von, double bis, double vvon, double vbis,
                          bool absolut)
{
    const double B = tage(vvon, vbis);
    const double D = absolut ? 365.0 : tage(von, bis);
    if (vollesJahr(B) && !vollesJahr(D))
        return wert * D / B;
    return wert;
}

double etatanteil(double etat, double von, double bis)
{
    return etat * (bis - von + 1) / (365 + routines::schalttage(int(von), int(bis)));
}

} // namespace zelto::statements
