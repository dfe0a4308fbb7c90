// What the data module needs of the account maintenance window (`TD_I1`).
//
// The window lives above the ledger core, so the core cannot include it. When an account that a
// booking names can be taken neither from the chart nor from the Trevo link, the data module
// hands the number to the window through this interface and the user creates the account there.
// The window registers itself while it can be opened; without one nothing is opened. Tests
// register a small implementation of their own.
#pragma once

namespace zelto::datamodule {

class AccountMaintenance {
public:
    virtual ~AccountMaintenance() = default;
    // Shows the window modally on a new account numbered `ktonr`, proposing the balance position
    // `standardbilpos` (-1: none); restores and stores its geometry and frees it afterwards. No
    // result: the caller looks the account up again.
    virtual void neuesKonto(int ktonr, int standardbilpos) = 0;
};

// The registered window; empty while it cannot be opened. The registrant keeps ownership.
inline AccountMaintenance *accountMaintenance = nullptr;

} // namespace zelto::datamodule
