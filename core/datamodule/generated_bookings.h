// Generated bookings as a text or Trevo import brings them in: customer invoices with output tax
// at 19 % and 7 % and their payments, supplier invoices with input tax and their payments, and
// expenses paid from the bank, with invoice numbers in the booking texts that open and settle
// open items. Each row is appended to the journal data set `J` and posted the way a bulk writer
// does it (`einlesen` set), through the posting rules, the VAT automatic and `WriteKtn`.
//
// Shared by the test of the import path and its benchmark.
#pragma once

namespace zelto::datamodule {

class TD_B1;
class TD_C1;

namespace generated {

inline constexpr int kunden = 200;
inline constexpr int lieferanten = 50;

// The accounts, VAT rates, VAT cases and VAT procedure the rows need, on an opened client; the
// journal and the ledger are emptied. The open fiscal year starts on 1 January of `jahr`.
void kontenplan(TD_C1 &c1, int jahr);

// Empties the journal, the turnovers and the open items and sets every balance and booking date
// back, keeping the accounts: the books before an import.
void leeren(TD_C1 &c1);

// Appends row `i` (0, 1, 2, ...) of the year `jahr` to `b1.J` with `einlesen` set and posts it;
// false when the posting rules refused it.
bool einlesen(TD_B1 &b1, int i, int jahr);

} // namespace generated
} // namespace zelto::datamodule
