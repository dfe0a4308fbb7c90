// The lines of a statement for accounts that carry amounts but have no position in it: an
// account created without positions, one whose position is not in the client's statement
// layout (`BIL`), a profit-and-loss account without a position. Their amounts are shown under a
// line that says so, never dropped, so the statement's totals and its result stay complete.
//
// The lines are rows of `BIL` like any position, created the first time a statement needs them,
// at the end of their statement part. Every statement engine that sums accounts by position
// uses them: the balance sheet, the profit and loss, and the cash-basis statement.
#pragma once

#include <QString>

namespace zelto::db {
class Database;
}

namespace zelto::statements {

struct OhnePositionZeile {
    int bilpos = 0;
    int stehtUnter = 0;
    QString text;
};

// The lines of the assets side, the liabilities side, the profit and loss and the cash-basis
// statement.
const OhnePositionZeile &ohnePositionAktiva();
const OhnePositionZeile &ohnePositionPassiva();
const OhnePositionZeile &ohnePositionGuv();
const OhnePositionZeile &ohnePositionEuer();

// Creates the line's row in `BIL` of `books` unless it is there.
void ohnePositionAnlegen(db::Database &books, const OhnePositionZeile &zeile);

// An SQL condition on `K`: the position named by the expression `position` is no row of `BIL`
// (no position at all included).
QString ohneStatementposition(const QString &position);

// An SQL condition on `K`: the account takes part in the statements; the opening-balance and the
// profit-and-loss account do not, they only carry the other accounts' amounts.
QString statementkonto();

// An SQL condition on `K`: a profit-and-loss account without a position, which belongs to the
// result whatever standard group its empty position gives it.
QString guvkontoOhnePosition();

// The fault line for account `konto` whose position `position` (0: none) is missing from the
// layout, with `betrag` shown under `zeile`.
QString ohnePositionMeldung(int konto, int position, double betrag, const OhnePositionZeile &zeile);

} // namespace zelto::statements
