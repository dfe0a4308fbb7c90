// Amounts and rates as other programs write them into a text file: "1234,56", "1.234,56",
// "1,234.56", "119.00", "-5".
#pragma once

#include <QString>

#include <optional>

namespace zelto::routines {

// The amount of `text`:
//   1. an empty text is 0;
//   2. its last point is taken for the decimal sign;
//   3. of several decimal signs the last one stays, the earlier ones separate thousands;
//   4. every character but the digits, "-" and the decimal sign is dropped;
//   5. the rest is read as a number, 0 when it is none.
// None when the text is ambiguous: its last point is followed by exactly three digits and it
// holds no comma ("1.000" is a thousand to some programs and one to others).
std::optional<double> textbetrag(const QString &text);

// Amounts of a thousand billion and more are no bookkeeping amounts but a damaged or misread
// file (a date or an account number in the amount column); imports refuse them.
inline constexpr double unplausiblerBetrag = 1e12;
inline bool plausiblerBetrag(double betrag)
{
    return betrag > -unplausiblerBetrag && betrag < unplausiblerBetrag;
}

} // namespace zelto::routines
