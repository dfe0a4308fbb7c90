// The statement engine `makebilanzsalden`: the values of the balance-sheet, profit-and-loss and
// cash-basis positions of `BIL` for one report period, computed from the books of the open client.
//
// Per position it leaves the value of the period (`Summe`), a comparison value (`Vergleich`: the
// opening balance of balance positions; the comparison period's value, possibly weighted, or the
// pro-rated budget of profit-and-loss positions), the split of loan balances by remaining term
// (`F1` to `F3`) and a used mark (`Benutzt`), all rolled up the position tree. On the way every
// selected account gets its opening balance, turnovers and closing balance in the work columns of
// `K` (account_work_values.h), which the reports read right after the run.
//
// One run is one transaction: the reset, the work columns and every position value commit
// together; a failure (db::DbError) leaves the values of the previous run and reaches the caller.
// The engine shows nothing: it returns its fault lines, which the caller shows.
#pragma once

#include <QStringList>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::statements {

struct Bilanzlauf {
    // The report period, first and last day.
    double von = 0;
    double bis = 0;
    // The comparison period; equal values (both 0) mean none: the profit-and-loss comparison is
    // then the budget pro-rated to the report period.
    double vvon = 0;
    double vbis = 0;
    // The caller's display-currency factor; the engine works in the stored currency.
    double wf = 1;
    bool bilanzmachen = true;
    bool guvmachen = true;
    // With imputed values: accounts with `Kalkulation` 0 or 2; without: 0 or 1.
    bool kalkulatorischmachen = false;
    // Only the accounts of this Y-value group; negative: all accounts.
    qint16 ywert = -1;
    // Comparison values as they are, never weighted to the report period.
    bool absolut = false;
    // Cash-basis mode of the Anlage EÜR: accounts of standard group 24 (private accounts) count
    // with their turnovers in the profit-and-loss part and stay out of the closing balances.
    bool anlageeuer = false;
};

// Computes the positions for `lauf`. The lines returned name accounts that could not be written
// back ("<n> nicht gefunden!") and amounts that no position shows because the account's position
// is missing from `BIL` ("Konto <n>: Position <p> fehlt in der Bilanzgliederung, <amount> nicht
// ausgewiesen").
QStringList makebilanzsalden(datamodule::TD_C1 &c1, const Bilanzlauf &lauf);

// "davon d.m.yy-d.m.yy": the text of the thereof line of the result for the period.
QString davontext(double von, double bis);

} // namespace zelto::statements
