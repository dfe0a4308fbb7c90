// The description of an account as lists and VAT figures show it.
#pragma once

#include <QString>

namespace zelto::datamodule {

class TD_C1;

// `K.Bezeichnung` of account `konto`, or else the text of the account in the client's chart;
// empty for 0 and for an account known to neither. Reads without moving the cursor of `K`.
QString kontobezeichnung(TD_C1 &c1, int konto);

} // namespace zelto::datamodule
