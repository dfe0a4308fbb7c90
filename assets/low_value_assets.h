// The limits of low-value assets by acquisition date (§ 6 (2) and (2a) EStG) and the check of an
// asset kind against them: immediate write-off (kind 0) or the pool of the year (kind 10).
#pragma once

#include <QString>

namespace zelto::assets {

// The limits in euros of the net acquisition cost: immediate write-off up to `sofort`; the pool
// takes an asset above `sammelUeber` up to `sammelBis` (no pool when `sammelBis` is 0).
struct GwgGrenzen {
    double sofort = 0;
    double sammelUeber = 0;
    double sammelBis = 0;
};

// The limits for an asset acquired on `anschaffung` (day number).
GwgGrenzen gwgGrenzen(int anschaffung);

enum class GwgPruefung {
    Zulaessig,
    ZuTeuer,           // above the limit of the kind
    UnterSammelposten, // not above the pool's lower limit: written off at once instead
    KeinSammelposten,  // acquired before the pool existed
};

// Whether an asset of kind `wgart` (0 immediate, 10 pool; any other kind is admissible) acquired
// on `anschaffung` at `nettoEuro` may stay of that kind. `sofortEuro` is the immediate write-off
// limit in force (the register's parameter, in euros).
GwgPruefung gwgPruefen(int wgart, int anschaffung, double nettoEuro, double sofortEuro);

// The message for a refused kind; empty for `Zulaessig`.
QString gwgMeldung(GwgPruefung ergebnis, const GwgGrenzen &grenzen);

// The kind a refused asset changes to: 0 when it may be written off at once, else 1 (a movable
// asset depreciated over its life).
int gwgErsatzart(double nettoEuro, double sofortEuro);

} // namespace zelto::assets
