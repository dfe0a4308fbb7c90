// IBAN check digits (ISO 7064 MOD 97-10 as ISO 13616 uses it) and the German IBAN built from
// a bank code and an account number: "DE", two check digits, the 8-digit bank code and the
// account number as 10 digits with leading zeros (22 characters).
#pragma once

#include <QList>
#include <QString>

namespace zelto::routines {

// The two check digits (98 - remainder, zero-padded) of a digit text under `modulus`. The
// remainder is computed digit by digit, so texts of any length work; non-digits are skipped.
QString ibanpruefziffer(const QString &digits, int modulus);
// The German IBAN of the bank code and account number (only their digits count), or empty when
// the bank code is not 8 digits, is "00000000", or the account number has no digit or more than
// 10 (it would give no valid German IBAN).
QString germanIban(const QString &bankCode, const QString &accountNumber);
// Whether the text is a valid IBAN: blanks ignored, letters of either case; the country is one
// of the IBAN registry (data/iban_registry.csv), the length is that country's, the account part
// has the registry's letters and digits in their places, and the check digits are right (02 to
// 98). Payment files and the IBAN completion use this check.
bool isValidIban(const QString &iban);

// Whether the text is a valid SEPA creditor identifier: blanks ignored, letters of either case;
// a country code of two letters, two check digits, a three-character business code and a national
// identifier of letters and digits, at most 35 characters in all; the check digits are those of
// the national identifier followed by the country code and "00" (the business code does not
// count), by ISO 7064 MOD 97-10 as for the IBAN. The German form has 18 characters.
bool isValidCreditorId(const QString &id);

// A country of the IBAN registry: its IBAN length and the format of the account part in the
// registry's notation ("8!n10!n": 8 digits, then 10 digits; "a" upper-case letters, "c" letters
// or digits).
struct IbanCountry {
    QString code;
    int length = 0;
    QString format;
};
// The registry's countries in code order.
const QList<IbanCountry> &ibanCountries();

} // namespace zelto::routines
