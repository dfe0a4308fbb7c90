// Money amounts and the text forms of numbers: the one rounding rule of the program, the
// tolerance under which two amounts are equal, the amount texts of screens, queries, tax files and
// forms, the cleaning of numbers typed or imported as text, the invoice number of a booking
// comment, and the German upper-case transliteration.
//
// Policy:
// - Amounts are doubles in the client's book currency. Nothing else in the program compares
//   amounts with `==`: balances are tested for zero and amounts for equality with `betraggleich`
//   (|a - b| < 0.0049).
// - Rounding (`rundebetrag`) works on the amount in the currency of the date (amount × factor):
//   a value below 0.006 stays unrounded; otherwise amount × factor × 10^decimals is rounded to a
//   whole number on the stored double, a value exactly halfway going to the even neighbour
//   (2.5 → 2, 3.5 → 4; 1.005 × 100 lies just below 100.5 and gives 100). The whole number is
//   64-bit, so no amount of a ledger overflows; beyond 2^52 a double carries no fraction and is
//   returned as it is.
// - The factor of a date comes from the open client's currency table through
//   `setCurrencyFactorSource`; without a source (no client open) the factor is 1.
// - Texts are German whatever the process locale: comma decimals, "." as thousands separator,
//   a leading "-", 2 currency decimals. Only `betragpunkt` and `betragsql` use a decimal point.
#pragma once

#include <QString>

#include <optional>

namespace zelto::routines {

// The number of currency decimals of every amount text and rounding by date.
inline constexpr int currencyDecimals = 2;

// The factor of the system currency valid at a day number (below 1: today).
using CurrencyFactorSource = double (*)(double datum);
// Installs the source of `rundebetragdatum` and `rundebetragheute`; null: factor 1.
void setCurrencyFactorSource(CurrencyFactorSource source);

// `betrag` rounded so that `betrag` × `faktor` has `dezimalen` decimals.
double rundebetrag(int dezimalen, double betrag, double faktor);
// With the currency decimals and the factor valid at the day number `datum`, or today.
double rundebetragdatum(double betrag, double datum);
double rundebetragheute(double betrag);
// True when `a` and `b` differ by less than 0.0049.
bool betraggleich(double a, double b);

// "1.234,56", "-0,50": thousands separators, the sign in front, no currency symbol. The value is
// taken with 15 significant digits and its decimals rounded half away from zero; a value within
// 0.0001 of zero is "0,00" without sign.
QString betragtext(double betrag);
// "ausgeglichen" for a zero balance, else the absolute amount text with " S" (debit, ≥ 0) or
// " H" (credit).
QString saldotext(double betrag);
// The amount text of the absolute value, empty for zero.
QString absbetragtext(double betrag);
// The amount text, empty for zero.
QString betragtextleer(double betrag);
QString negbetragtext(double betrag);
// Two decimals with "." and no thousands separator (ELSTER XML).
QString betragpunkt(double betrag);
// Two decimals with "," and no thousands separator (form fields).
QString betragkomma(double betrag);
// The currency decimals with "." and no thousands separator (number literals of query texts).
QString betragsql(double betrag);
// The integer part without decimals or separators.
QString ganzzahltext(double zahl);
// As many decimals as the value needs, with "," and no thousands separator ("0,07", "1234,5").
QString zahlkomma(double zahl);
// A number text as stored or typed: German ("0,07", "1.234,5") whatever the process locale, or
// with a decimal point; surrounding blanks ignored. None for an empty text or anything else.
std::optional<double> zahlaustext(const QString &text);
// `zahl` with `dezimalen` decimals, the decimal point replaced by `trenner` (removed when empty).
QString zahltrenner(const QString &trenner, int dezimalen, double zahl);
// The part of an amount text before its last ",", each "," in it made "."; "--" for "0" when the
// decimals are "--" as well.
QString vorkommatext(const QString &text);
// The two characters after the last "," ("5" becomes "50"); "--" for none or "00".
QString nachkommatext(const QString &text);
// One blank between consecutive characters.
QString gesperrttext(const QString &text);

// Only "-", the digits and ",", in their order.
QString nurzahlzeichen(const QString &text);
QString nurziffern(const QString &text);
// The digits, left-padded with "0" to ten characters.
QString ziffernzehnstellig(const QString &text);

// The invoice number of a booking comment and the word it was read from; -1 and an empty word
// when no word has a digit.
struct InvoiceNumber {
    int number = -1;
    QString word;
};
InvoiceNumber rechnungsnummeraustext(const QString &text);

// The integer part of a / b × c; 0 when `b` is 0.
int anteilganz(int a, int b, int c);
// The position (from 1) of the last occurrence of `teil` in `text`; 0 when absent or empty.
int letzteposition(const QString &teil, const QString &text);
// "Ä"/"ä" → "AE", "Ö"/"ö" → "OE", "Ü"/"ü" → "UE", "ß" → "SS", "a"-"z" upper case; every other
// character stays.
QString grossumlaut(const QString &text);

} // namespace zelto::routines
