/*
 * Picks statutory depreciation rates from dates, without any state of its own. The
 * declining-balance rate comes from a table of acquisition windows. For buildings, the deciding
 * date and the kind of building select a series, and gebaeudesatz turns the series and the year of
 * use into an amount. Dates are compared as plain integers, so they must come in the form that
 * sicheresdatum returns.
 */
#include "assets/depreciation_rates.h"

#include "core/routines/dates.h"

namespace zelto::assets {

namespace {

int tag(int jahr, int monat, int t)
{
    return routines::sicheresdatum(jahr, monat, t);
}

struct Fenster {
    int bis; // last day of the window
    double faktor;
    double kappe; // per year; 0: no declining balance in the window
};

} // namespace

double degressiverMonatssatz(int anschaffung, int nutzungsdauer)
{
    if (nutzungsdauer <= 0)
        return 0;
    // The rows must stay in ascending order, since the first one whose last day is not passed wins
    // and each window starts the day after the previous one ends. Rows with 0 are needed too:
    // without the one ending in 2008, an acquisition in that year would take the 2.5 of the next
    // window.
    const Fenster fenster[] = {
        {tag(2000, 12, 31), 3, 0.30},   {tag(2005, 12, 31), 2, 0.20},
        {tag(2007, 12, 31), 3, 0.30},   {tag(2008, 12, 31), 0, 0},
        {tag(2010, 12, 31), 2.5, 0.25}, {tag(2019, 12, 31), 0, 0},
        {tag(2022, 12, 31), 2.5, 0.25}, {tag(2024, 3, 31), 0, 0},
        {tag(2024, 12, 31), 2, 0.20},   {tag(2025, 6, 30), 0, 0},
        {tag(2027, 12, 31), 3, 0.30},
    };
    for (const Fenster &f : fenster) {
        if (anschaffung > f.bis)
            continue;
        if (f.kappe == 0)
            return 0;
        // For an acquisition in 2021, 120 months give 12 * 2.5 / 120 = 0.25, which does not exceed
        // the cap, so the rate is 2.5 / 120. With 60 months it would be 0.5 a year, and the cap
        // gives 0.25 / 12.
        if (12 * f.faktor / nutzungsdauer > f.kappe)
            return f.kappe / 12;
        return f.faktor / nutzungsdauer;
    }
    return 0;
}

int entscheidungsdatum(const Gebaeudedaten &g)
{
    return g.anschaffung == g.fertig ? g.bauantrag : g.anschaffung;
}

Gebaeudereihe gebaeudereihe(const Gebaeudedaten &g)
{
    const int u = entscheidungsdatum(g);
    if (g.wgart == 2) {
        if (g.bauantrag > tag(1985, 3, 31) && u < tag(1994, 1, 1))
            return Gebaeudereihe::A;
        if (g.fertig > tag(1924, 12, 31) && g.bauantrag < tag(1985, 4, 1) && u > tag(2000, 12, 31))
            return Gebaeudereihe::B;
        if (g.bauantrag <= tag(1985, 3, 31) && u < tag(1995, 1, 1))
            return Gebaeudereihe::C;
        if (g.bauantrag > tag(1985, 3, 31) && u > tag(2000, 12, 31))
            return Gebaeudereihe::D;
        return Gebaeudereihe::Keine;
    }
    // The upper bounds ascend, so each test starts where the one before ended. Series C appears
    // twice, and a deciding date from 2006 to September 2023 gets no series.
    if (g.wgart == 3) {
        if (u <= tag(1989, 2, 28))
            return Gebaeudereihe::C;
        if (u <= tag(1995, 12, 31))
            return Gebaeudereihe::B;
        if (u <= tag(2005, 12, 31))
            return Gebaeudereihe::C;
        if (u >= tag(2023, 10, 1) && u <= tag(2029, 9, 30))
            return Gebaeudereihe::D;
    }
    return Gebaeudereihe::Keine;
}

double gebaeudesatz(const Gebaeudedaten &g, int jahr, double basis, double buchwert)
{
    // A series with fewer steps repeats its second step as the third, which is then never reached.
    // The rates add up to the whole base: series A gives 4 * 10 % + 3 * 5 % + 18 * 2.5 % = 100 %
    // after 25 years.
    const auto stufen = [jahr](int bis1, double satz1, int bis2, double satz2, int bis3,
                               double satz3, double danach) {
        if (jahr <= bis1)
            return satz1;
        if (jahr <= bis2)
            return satz2;
        if (jahr <= bis3)
            return satz3;
        return danach;
    };
    switch (gebaeudereihe(g)) {
    case Gebaeudereihe::A:
        return basis * stufen(4, 0.10, 7, 0.05, 7, 0.05, 0.025);
    case Gebaeudereihe::B:
        return basis * stufen(4, 0.07, 10, 0.05, 16, 0.02, 0.0125);
    case Gebaeudereihe::C:
        if (entscheidungsdatum(g) > tag(2003, 12, 31))
            return basis * stufen(10, 0.04, 18, 0.025, 18, 0.025, 0.0125);
        return basis * stufen(8, 0.05, 14, 0.025, 14, 0.025, 0.0125);
    case Gebaeudereihe::D: {
        if (g.wgart != 3)
            return 0;
        if (jahr > 1)
            return 0.05 * buchwert;
        // The first year counts from the starting month inclusive: October gives 13 - 10 = 3
        // months, so 5 % * 3 / 12 = 1.25 % of the base.
        const int monat = routines::monatvon(g.fertig > 0 ? g.fertig : g.anschaffung);
        return 0.05 * basis * (13 - monat) / 12;
    }
    case Gebaeudereihe::Keine:
        break;
    }
    return basis;
}

} // namespace zelto::assets
