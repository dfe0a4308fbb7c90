// The journal rows the cost-type by cost-centre evaluation counts, read in one pass for the matrix
// and for its detail list alike: document date within the period (both ends included), a
// cost-object text that is not empty, and exactly one of the two accounts a result account
// (kind 2). A row between two result accounts or two balance accounts moves no result.
//
// Rows come by document date, then journal counter; the kind of each account is looked up once.
// With `auchOhneText` the rows without a cost-object text come as well (for what is left without
// an assignment), except the year-end closing's transfers to the profit-and-loss account 9999.
#pragma once

#include <QString>

#include <functional>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::statements {

struct Kostenbuchung {
    int zaehler = 0;
    int datum = 0;
    QString beleg;
    int soll = 0;
    int haben = 0;
    double netto = 0;
    QString schluessel; // the cost-object text
    QString kommentar;
    // True when the result account is the debit account (an expense), false for the credit one.
    bool ergebnisImSoll = false;
};

void kostenbuchungenLesen(datamodule::TD_C1 &c1, int von, int bis,
                          const std::function<void(const Kostenbuchung &)> &zeile,
                          bool auchOhneText = false);

} // namespace zelto::statements
