// The asset schedule ("Anlagenspiegel") of one asset, derived from its plan: first the plan's
// amounts are normalised (rounded in the currency of their date; the book value never drops
// below the residual or memorial value, and a complete disposal leaves exactly 0), then one
// schedule row per fiscal year is computed, named by the calendar year in which the fiscal year
// starts.
#pragma once

#include <functional>
#include <vector>

namespace zelto::db {
class Database;
}

namespace zelto::assets {

class Anlagenplan;
class Wirtschaftsjahre;

struct Spiegelzeile {
    int jahr = 0;
    double aVortrag = 0;     // acquisition cost brought forward
    double aZugang = 0;      // additions
    double aAbgang = 0;      // disposals at cost
    double aSumme = 0;       // acquisition cost at the end of the year
    double abVortrag = 0;    // accumulated depreciation brought forward
    double abDiesesJahr = 0; // depreciation of the year (a write-up counts negative)
    double abAbgang = 0;     // depreciation leaving with disposals
    double abSumme = 0;      // accumulated depreciation at the end of the year
    double restVortrag = 0;  // book value at the start
    double rest = 0;         // book value at the end
};

// Rounds every amount with the currency factor of its date (`faktor`) and keeps the book value
// from falling below `untergrenze` (the larger of the asset's residual and memorial value); a
// complete disposal takes the book value to exactly 0. Sets `Restwert` of the rows with amounts.
void planNormalisieren(Anlagenplan &plan, double untergrenze,
                       const std::function<double(int datum)> &faktor);

// The schedule rows of the plan; sets `Restwert` of every row to the book value after it. Years
// without movements follow the last one while the cost total is positive, up to `bisJahr`; gaps
// from the acquisition year on are filled with the totals carried forward.
std::vector<Spiegelzeile> spiegelBerechnen(Anlagenplan &plan, const Wirtschaftsjahre &wj,
                                           int bisJahr);

// Replaces the `AnlSpieg` rows of asset `kto` by `zeilen`.
void spiegelSchreiben(db::Database &books, int kto, const std::vector<Spiegelzeile> &zeilen);

} // namespace zelto::assets
