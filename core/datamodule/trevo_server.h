// What the data module needs of the shell's link to the Trevo server
// (`TD_O1.holetrevokontodaten`).
//
// The HTTPS client belongs to the shell, above the ledger core; the shell registers it here.
// Without a registered link every answer is empty, as with a link that fails.
#pragma once

#include <QString>

namespace zelto::datamodule {

class TrevoServer {
public:
    virtual ~TrevoServer() = default;
    // The server's line of ";"-separated fields for account `nr` (1 match code, 2 salutation code
    // as first character, 3 name 1, 4 name 2, 5 street, 6 postcode, 7 town, 8 phone, 9 fax,
    // 10 bank account number, 11 bank code, 12 bank name, 13 VAT ID, 15 remark, 16 dunning
    // condition ("K" = none), 18 "KUNDE" for a customer, 19 e-mail, 20 land status). Empty when
    // the link is not the server link, the server does not know the account or the request
    // failed; it raises no error.
    virtual QString holetrevokontodaten(int nr) = 0;
};

// The registered link; empty while there is none. The registrant keeps ownership.
inline TrevoServer *trevoServer = nullptr;

} // namespace zelto::datamodule
