// Comparison weighting and budget shares (see comparison.h).

#include "statements/comparison.h"

#include "core/routines/dates.h"

#include <cmath>

namespace zelto::statements {

namespace {

bool vollesJahr(double tage)
{
    return tage >= 360 && tage <= 366;
}

} // namespace

double vergleichgewichtet(double wert, double von, double bis, double vvon, double vbis,
                          bool absolut)
{
    // std::nearbyint rounds halves to even in the default rounding mode.
    const double B = std::nearbyint(vbis - vvon);
    const double D = absolut ? 365.0 : std::nearbyint(bis - von);
    if (vollesJahr(B) && !vollesJahr(D))
        return wert * D / B;
    return wert;
}

double etatanteil(double etat, double von, double bis)
{
    return etat * (bis - von + 1) / (365 + routines::schalttage(int(von), int(bis)));
}

} // namespace zelto::statements
