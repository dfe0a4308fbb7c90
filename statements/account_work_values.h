// The work columns `Aanfang`, `Asoll`, `Ahaben`, `Aende` of the accounts, which the statement
// engines fill and their reports read right after the run.
//
// The figures of an account for a period are its opening balance, debit and credit turnover and
// closing balance in the stored currency, without the closing entries booked within the period
// (`TD_C1::getumsdata` with `inkl` and `wu` false). An account without a booking on or after the
// period start takes its stored balance as opening and closing balance, without reading turnovers.
#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::statements {

struct Arbeitswerte {
    double anfang = 0;
    double soll = 0;
    double haben = 0;
    double ende = 0;
};

// The figures of account `konto` (last booked on `letztebuchung`, stored balance `saldo`) for
// `von`..`bis`.
Arbeitswerte arbeitswerte(datamodule::TD_C1 &c1, int konto, double letztebuchung, double saldo,
                          double von, double bis);

// Which work column of `K` each figure goes to; an empty name leaves the figure unwritten.
struct Arbeitsspalten {
    QString anfang;
    QString soll;
    QString haben;
    QString ende;
};
// Opening, turnovers and closing into their own columns.
Arbeitsspalten alleArbeitsspalten();
// The debit turnover into `Aanfang`, the credit turnover into `Aende` (comparison turnovers).
Arbeitsspalten umsaetzeInAnfangUndEnde();

// Writes the figures of `von`..`bis` of every account of `K` that `bedingung` (a condition on the
// columns of `K`, with the parameters `parameter`) selects into the columns `spalten`, each
// rounded by `rundebetragdatum` at `rundungsdatum` when one is given. Returns the accounts that
// could not be written back (no longer in `K`).
QList<int> arbeitswerteschreiben(datamodule::TD_C1 &c1, const QString &bedingung,
                                 const QVariantMap &parameter, double von, double bis,
                                 const Arbeitsspalten &spalten,
                                 std::optional<double> rundungsdatum);

} // namespace zelto::statements
