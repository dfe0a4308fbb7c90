// The distribution rule of the year-end closing (see result_distribution.h).

#include "statements/result_distribution.h"

#include "core/routines/amounts.h"

#include <algorithm>
#include <cmath>

namespace zelto::statements {

namespace {

double gerundet(double betrag)
{
    return routines::rundebetrag(routines::currencyDecimals, std::abs(betrag), 1);
}

// Whether `h` lies above `summe` by at least a cent.
bool darueber(double h, double summe)
{
    return h > summe && !routines::betraggleich(h, summe);
}

} // namespace

void ergebnisverteilung(QList<double> &betraege, int bearbeitet, double summe)
{
    const int n = int(betraege.size());
    if (n == 0 || bearbeitet < 0 || bearbeitet >= n)
        return;
    summe = gerundet(summe);
    for (double &betrag : betraege)
        betrag = gerundet(betrag);
    betraege[bearbeitet] = std::min(betraege[bearbeitet], summe);

    // The edited row and the rows after it: what exceeds the total is taken from the last row
    // upwards, so the rows right below the edited one keep theirs as long as possible.
    double h = 0;
    for (int i = bearbeitet; i < n; ++i)
        h += betraege[i];
    for (int i = n - 1; i > bearbeitet && darueber(h, summe); --i) {
        const double weg = gerundet(std::min(betraege[i], h - summe));
        betraege[i] = gerundet(betraege[i] - weg);
        h -= weg;
    }
    h = std::min(h, summe);
    // The rows above give way.
    for (int i = 0; i < bearbeitet; ++i) {
        h += betraege[i];
        if (darueber(h, summe)) {
            betraege[i] = gerundet(std::max(0.0, betraege[i] - (h - summe)));
            h = summe;
        }
    }
    double davor = 0;
    for (int i = 0; i < n - 1; ++i)
        davor += betraege[i];
    betraege[n - 1] = gerundet(std::max(0.0, summe - davor));
}

} // namespace zelto::statements
