// The statutory rates the depreciation engine applies: the declining-balance windows by
// acquisition date and the yearly rates of buildings by series.
#pragma once

namespace zelto::assets {

// The monthly declining-balance rate of an asset acquired on `anschaffung` with a useful life of
// `nutzungsdauer` months: factor / useful life, capped at the window's yearly cap / 12; 0 when the
// acquisition date lies in no window or the useful life is 0.
double degressiverMonatssatz(int anschaffung, int nutzungsdauer);

// The series of building depreciation; None: no series applies (the whole base in one year).
enum class Gebaeudereihe { Keine, A, B, C, D };

struct Gebaeudedaten {
    int wgart = 0;     // 2 business building, 3 residential building
    int bauantrag = 0; // date of the building application
    int fertig = 0;    // construction date
    int anschaffung = 0;
};

// The deciding date: the building application for an own construction (acquired on its
// construction date), else the acquisition date.
int entscheidungsdatum(const Gebaeudedaten &g);
Gebaeudereihe gebaeudereihe(const Gebaeudedaten &g);

// The yearly depreciation (positive) of a building in year of use `jahr` (1 = the first):
// `basis` is the depreciation base; for series D after the first year `buchwert` is the book
// value the 5 % apply to. A business building in series D gets 0; no series gives the whole base.
double gebaeudesatz(const Gebaeudedaten &g, int jahr, double basis, double buchwert);

} // namespace zelto::assets
