// The hand-adjusted depreciation rates of one asset ("Raten anpassen"): its movement and
// depreciation rows (kinds 10 to 35) in plan order, of which the planned rates may be changed.
// Changing a rate recomputes the book values below it; no planned rate takes the book value below
// zero, and the last one ends at zero, or at the amount a final disposal takes out. Amounts are
// in the stored currency.
//
// Storing writes only the rows that changed (a changed amount becomes an individual rate, kind
// 25), rebuilds the schedule and the input-tax corrections, all in one transaction; every other
// row keeps its stored amount exactly.
#pragma once

#include <vector>

namespace zelto::assets {

class TC1;

struct Rate {
    int indexdummy = 0;
    int termin = 0;
    int art = 0;
    double betrag = 0;
    double rest = 0;
    // As stored.
    double betragGespeichert = 0;
    double restGespeichert = 0;
};

class Ratenplan {
public:
    // The rows of asset `kto` from the engine's plan.
    Ratenplan(TC1 &c1, int kto);

    const std::vector<Rate> &zeilen() const { return zeilen_; }
    static bool planmaessig(int art) { return art >= 22 && art <= 25; }
    // Whether any row is a planned rate.
    bool anpassbar() const;
    // The rate of row `zeile` becomes `betrag` (a positive amount is taken as its negative) and the
    // rows from there are recomputed. A row that is no planned rate is left alone (false).
    bool setzen(int zeile, double betrag);
    // Whether the row differs from what is stored.
    bool geaendert(int zeile) const;
    // Writes the changed rows, rebuilds the schedule and the corrections; one transaction.
    void speichern();

private:
    void neuRechnen(int ab);

    TC1 &c1_;
    int kto_;
    std::vector<Rate> zeilen_;
};

} // namespace zelto::assets
