// What the law lets an asset choose: the depreciation methods of its kind at its acquisition
// date, the start rules of a method, and the statutory useful life of a building with whether it
// may be written off by declining balance. The register window offers these in its boxes and
// recomputes an asset's parameters from them. Dates are day numbers.
#pragma once

#include <QString>

#include <vector>

namespace zelto::assets {

// The methods (codes 0 to 5, in code order) of asset kind `wgart` at `datum`; a date before
// 1900 counts as today.
std::vector<int> verfahrenswahl(int wgart, int datum);

// The start rules (0 to 3, in code order) of method `verfahren` for an asset of kind `wgart`
// acquired at `datum`; `plz` is the client's postal code (foreign clients, "A" or "CH", keep the
// half-year rule).
std::vector<int> beginnwahl(int verfahren, int wgart, int datum, const QString &plz);

// The kind whose methods a building offers: a business building (2) built by the owner with the
// application up to 1993 offers those of a residential building (3); a residential building
// offers its own only when completed and acquired in the same year and not applied for and
// acquired after 2005. Other kinds offer their own.
int verfahrensartFuerAnzeige(int wgart, int fertig, int bauantrag, int anschaffung);
// The same rule as the recomputation applies it (without the 2005 exception).
int verfahrensartFuerNeuberechnung(int wgart, int fertig, int bauantrag, int anschaffung);

struct Gebaeudeabschreibung {
    int jahre = 0;          // statutory useful life in years
    bool degressiv = false; // declining balance admissible
    int stichtag = 0;       // the reference date of the rules
};
// A building of kind 2 or 3 completed at `fertig`, applied for at `bauantrag`, acquired at
// `anschaffung`.
Gebaeudeabschreibung gebaeudeabschreibung(int wgart, int fertig, int bauantrag, int anschaffung);

// Months of a useful life of `jahre` years: 33 years (3 %) are 400 months.
int gesetzlicheMonate(int jahre);

} // namespace zelto::assets
