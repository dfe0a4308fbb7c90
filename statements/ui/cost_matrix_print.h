// The print of the cost-type by cost-centre matrix (`matrixdrucken`): the grid's columns in blocks
// of seven (the used cost centres, then "Gesamt"), every block with all cost-type rows, each block
// from a new page with its heading. Portrait up to three used cost centres, landscape beyond.
// Values are printed negated: revenues positive, expenses negative. After the last block the
// amount without an assignment and the period's result (`ohneZuordnungText`), so that the print
// reconciles with the profit and loss.
#pragma once

#include "statements/cost_matrix.h"

#include <QString>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::statements {

struct Matrixdruck {
    const Kostenmatrix *matrix = nullptr;
    const Kostennamen *namen = nullptr;
    QString vonText; // the period as the edits show it
    QString bisText;
    int jahr = 0;      // the year of the to date
    QString waehrung;  // the display currency
    QString kopfzeile; // the client's report header line
    QString name1;     // the client's first name line
};

// "ohne Zuordnung: <amount>     Periodenergebnis: <grand total with it>", negated as the
// print: what the cells leave out and the period's result.
QString ohneZuordnungText(const Kostenmatrix &matrix);

// Renders the whole document to the component's destination; the page count.
int matrixdrucken(report::TReportWorks &rw, const Matrixdruck &druck);

} // namespace zelto::statements
