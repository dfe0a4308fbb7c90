// The profit-and-loss layout of § 275 (2) HGB by fiscal year. The statement positions of `BIL`
// keep the older layout (results of ordinary activities and extraordinary items); for fiscal
// years beginning after 31 December 2015 (BilRUG) the printed statement has neither: the
// extraordinary income and expenses count as other operating income and expenses, and the
// taxes on income are followed by "Ergebnis nach Steuern" before the other taxes.
#pragma once

#include <QString>

#include <vector>

namespace zelto::statements {

// A printed statement row.
struct Gliederungszeile {
    int bilpos = 0;
    QString text;
    double summe = 0;
    double vergleich = 0;
    int ebene = 0;
    bool detailausweis = false;
    int stehtUnter = 0;
    int darstellung = 0;
    // A total that no position of `BIL` holds ("Ergebnis nach Steuern").
    bool zwischensumme = false;
};

// Whether a fiscal year whose first calendar year is `jahr` has the layout of BilRUG.
bool bilrugGliederung(int jahr);

// The rows of `zeilen` (every position in position order, with or without a value) as the fiscal
// year's layout prints them, those without a value left out. Rows outside the P&L (below 300000
// or from 400000 on) stay as they are.
std::vector<Gliederungszeile> gliederung(std::vector<Gliederungszeile> zeilen, int jahr);

} // namespace zelto::statements
