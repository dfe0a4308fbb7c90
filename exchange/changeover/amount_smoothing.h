// The amount smoothing after a currency changeover: net, gross and tax of every journal row
// re-rounded with the currency of the row's date, then the balances rebuilt. One transaction: a
// row that cannot be stored stops the run and leaves the journal and the balances as they were.
#pragma once

#include <QString>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::exchange {

// Where the smoothing shows its progress; every call is to be shown at once.
class Glaettungsanzeige {
public:
    virtual ~Glaettungsanzeige() = default;
    virtual void zeigen() = 0;
    // The journal row being worked on.
    virtual void buchung(int zaehler) = 0;
    // The balances are being rebuilt.
    virtual void neubuchen() = 0;
    virtual void verbergen() = 0;
};

struct Glaettungsergebnis {
    // The rows whose amounts changed.
    int geaendert = 0;
    // Why nothing was changed; empty after a run.
    QString fehler;
};

// Rows whose net is below 0.005 keep their amounts; every other row gets its amounts from
// `gerundet` (journal_rerounding.h). The account sheet is hidden while it runs.
Glaettungsergebnis glaetten(datamodule::TD_C1 &c1, Glaettungsanzeige *anzeige);

} // namespace zelto::exchange
