// The account-sheet print: the sheets of a selection of accounts for a period on A4 portrait,
// either one sheet per box of a whole, half or third of a page, or continuously, sheet after
// sheet. A sheet longer than its box or page continues in the next one after an "Übertrag" line
// with the balance carried; the rest of a comment cut off at the bottom follows that line.
//
// Positions are centimetres (`uMM`) from the top left margin (left 1.5, top 0); the columns
// share 18 cm by their relative widths. On the preview the layout ends where it would go on to a
// second page, so the preview of "alle" costs one page; printer and PDF get every page.
#pragma once

#include "accounts/account_sheets.h"

#include <QString>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::accounts {

struct Kontoblattdruck {
    Kontoblattauswahl auswahl;
    QString vonstring; // the period as the header shows it
    QString bisstring;
    bool erfolgsspalte = false; // the cost-object column
    bool ustspalte = false;     // the VAT-rate column
    double waehrungsfaktor = 1;
    QString waehrung;
    int maxkasten = 3; // boxes per page: 1, 2 or 3; 0 = continuous
    bool klein = false;
    int randMm = 11; // the top and bottom margin of a box or page
};

// Lays the sheets out on `rw` (destination, current page and printer as the caller set them).
// Returns the number of sheets begun.
int kontoblaetterDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1,
                         const Kontoblattdruck &druck);

// The dialog's `Tag`, as the geometry store keeps it: `maxkasten` + 8 × `klein` + 16 × margin.
int kontoblattdruckTag(const Kontoblattdruck &druck);
// The layout settings out of a stored `Tag`; a margin of 0 reads as 11 mm.
void kontoblattdruckAusTag(int tag, Kontoblattdruck &druck);

} // namespace zelto::accounts
