// What the data module needs of the account maintenance window (`TD_I1`).
//
// The window lives above the ledger core, so the core cannot include it. When an account that a
// booking names can be taken neither from the chart nor from the Trevo link, the data module
// hands the number to the window through this interface and the user creates the account there.
// The window registers itself while it can be opened; without one nothing is opened. Tests
// register a small implementation of their own.
#pragma once

#include <QString>

namespace zelto::datamodule {

class AccountMaintenance {
public:
    virtual ~AccountMaintenance() = default;
    // Shows the window modally on a new account numbered `ktonr`, proposing the balance position
    // `standardbilpos` (-1: none); restores and stores its geometry and frees it afterwards. No
    // result: the caller looks the account up again.
    virtual void neuesKonto(int ktonr, int standardbilpos) = 0;
    // Shows the window modally on a new account with the first statement position of standard
    // group `standardbilpos`, or with the E-Bilanz position `standardnewbilpos` when that has ten
    // characters, asking for its number with `hinweis` and `neueskontoname`. The number of the
    // account created; 0 when none was saved.
    virtual int kapitalkonto(int /*standardbilpos*/, const QString & /*standardnewbilpos*/,
                             const QString & /*hinweis*/, const QString & /*neueskontoname*/)
    {
        return 0;
    }
};

// The registered window; empty while it cannot be opened. The registrant keeps ownership.
inline AccountMaintenance *accountMaintenance = nullptr;

} // namespace zelto::datamodule
