// The data reset: journal rows deleted (all, from a document date, from a journal counter, or up
// to a document date with every opening-balance row), the opening values of the accounts set
// (to 0, left, or to the balances at a date, the profit-and-loss balances and the rounding
// differences carried into the capital account), and balances, turnovers and open items rebuilt.
//
// A deletion from a date or from a journal counter that removes the entries of a year-end closing
// opens that year again: the fiscal year moves back to the start of the year closed, so the
// remaining bookings are in the open fiscal year and their profit-and-loss accounts unclosed.
//
// Everything from the opening values to the rebuilds is one transaction: a failure anywhere
// leaves journal, accounts, turnovers, open items and the fiscal year as they were.
#pragma once

#include <QString>

#include <functional>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::shell {

enum class Journalloeschung { Alle, AbBelegdatum, AbBuchungsnummer, BisBelegdatum };
enum class Eroeffnungswerte { Null, Belassen, SaldoAm };

struct Datareset {
    Journalloeschung journal = Journalloeschung::AbBelegdatum;
    Eroeffnungswerte eroeffnung = Eroeffnungswerte::Belassen;
    int datum = 0;          // the from-date or the up-to date (day number)
    int buchungsnummer = 0; // the first journal counter deleted
    int saldoAm = 0;        // the date of the balances that become the opening values
};

// The capital account that takes the results of a date on; 0 when there is none.
using Kapitalkonto = std::function<int(double datum)>;

// Runs the reset. An empty text when it was done; otherwise the German reason nothing changed.
// The opening values are set to the balances only with "Alle" or "BisBelegdatum".
QString dataresetDurchfuehren(datamodule::TD_C1 &c1, const Datareset &auftrag,
                              const Kapitalkonto &kapitalkonto,
                              const std::function<void(const QString &)> &fortschritt = {});

} // namespace zelto::shell
