// The E-Bilanz values `makenewbilanzsalden`: the positions of `Taxonomie` for one taxonomy
// version, filled from the books of the open client (balance sheet, profit and loss, profit
// appropriation, capital development, thereof amounts towards affiliated companies and partners,
// remaining terms, each for the fiscal year and the comparison year), the list of accounts whose
// E-Bilanz positions are missing, not admissible or only a heading, and the partners' capital.
//
// A position takes its amounts on the row valid for the version (after the position's
// alternative for versions it does not belong to), in every step, so versions that share a
// position never receive each other's values. One run is one transaction, like the statement
// engine's.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::statements {

using dim1 = std::vector<double>;
using dim2 = std::vector<dim1>;

struct NeuerBilanzlauf {
    // The taxonomy version as a single bit; 0 takes every row as valid.
    quint32 tv = 0;
    // The fiscal year and the comparison year.
    double von = 0;
    double bis = 0;
    double vvon = 0;
    double vbis = 0;
    // The caller's display-currency factor; the engine works in the stored currency.
    double wf = 1;
    // Opening balance sheet instead of the annual statements.
    bool eroeffnung = false;
    // The amount attributed to the limited partners (from the partner array of a first run).
    double komm = 0;
};

// Fills `Taxonomie` for `lauf`. `fl` receives the problem list (cleared first); `kkearray` holds
// one array of 8 cells per partner (partner n at n - 1), of which the run changes cells 0, 1, 2,
// 3, 5 and 7 by the partners' capital accounts.
void makenewbilanzsalden(datamodule::TD_C1 &c1, const NeuerBilanzlauf &lauf, QStringList &fl,
                         dim2 &kkearray);

// Whether E-Bilanz position `bp` is admissible for the client's legal form (`BpFlag` of its first
// row: bit value 1 for groups 1 and 4, 2 for group 2, 4 for group 3). A position missing from
// `Taxonomie` or a group outside 1 to 4 counts as admissible.
bool ebpzulaessig(datamodule::TD_C1 &c1, const QString &bp);
// Whether `bp` takes amounts (`Darstellung` of its first row below 10: no heading). A position
// missing from `Taxonomie` counts as taking amounts.
bool ebpzulaessig2(datamodule::TD_C1 &c1, const QString &bp);

} // namespace zelto::statements
