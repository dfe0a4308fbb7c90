// IBAN check digits (ISO 7064 MOD 97-10 as ISO 13616 uses it) and the German IBAN built from
// a bank code and an account number: "DE", two check digits, the 8-digit bank code and the
// account number as 10 digits with leading zeros (22 characters).
#pragma once

#include <QString>

namespace zelto::routines {

// The two check digits (98 - remainder, zero-padded) of a digit text under `modulus`. The
// remainder is computed digit by digit, so texts of any length work; non-digits are skipped.
QString ibanpruefziffer(const QString &digits, int modulus);
// The German IBAN of the bank code and account number (only their digits count), or empty when
// the bank code is not 8 digits, is "00000000", or the account number has no digit or more than
// 10 (it would give no valid German IBAN).
QString germanIban(const QString &bankCode, const QString &accountNumber);
// Whether the text is a valid IBAN of any country: blanks ignored, letters of either case,
// 15 to 34 characters, the country code two letters, and the check digits right.
bool isValidIban(const QString &iban);

} // namespace zelto::routines
