// The pages of the key figures (`TD_G2.printkennzahlen`): landscape pages in up to five sections,
// "Bilanzentwicklung", "Bilanzstruktur", "Bilanzanalyse", "Erfolgsentwicklung/-struktur" and
// "Erfolgsanalyse", four columns to a page.
//
// The balance sections show the period columns, the earnings sections every column with the
// total (a single period alone). Amounts are the stored values times the display currency's
// factor; a sum of positions adds each position rounded to the display currency first. Position
// 28 (the result) is always the balancing figure of the column, whatever the books hold for it,
// so both sides of the balance agree. Shares and ratios are whole percentages, halves to even.
// The annualising factor of a column is 1200 divided by its months, the total column's by the
// months of the whole range.
//
// The whole document is laid out on every call; the component draws only the current page in the
// preview, every page on the printer.
#pragma once

#include "statements/key_figures.h"

#include <QString>

#include <vector>

namespace zelto::datamodule {
class TD_C1;
}
namespace zelto::report {
class TReportWorks;
}

namespace zelto::statements {

struct Kennzahlabschnitte {
    bool bilanzentwicklung = true;
    bool bilanzstruktur = true;
    bool bilanzanalyse = true;
    bool erfolgsentwicklung = true;
    bool erfolgsanalyse = true;
};

struct Kennzahlbericht {
    // The range of the report.
    double von = 0;
    double bis = 0;
    QString waehrung;
    double waehrungsfaktor = 1;
    // The period columns, then the total column; empty before the first computation.
    std::vector<Kennzahlspalte> spalten;
    Kennzahlabschnitte abschnitte;
    // The year in the document title.
    QString jahrtext;
};

// Renders the document to the component's destination; the number of pages (0 without columns).
// `kopie` above 1 is added to the document title.
int printkennzahlen(report::TReportWorks &RW, datamodule::TD_C1 &c1, const Kennzahlbericht &b,
                    int kopie);

// Whether every column holds exactly 0 at `pos`.
bool isposleer(const std::vector<Kennzahlspalte> &spalten, int pos);

// The sum of positions `startpos` to `endpos` of column `spalte` (0-based), each rounded to the
// display currency of factor `waehrungsfaktor`, in the book currency; 0 when `endpos` is below
// `startpos`.
double getspaltensumme(const Kennzahlspalte &spalte, double waehrungsfaktor, int startpos,
                       int endpos);

} // namespace zelto::statements
