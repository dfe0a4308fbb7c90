// The periods of the VAT workbench: period codes as date windows, the month abbreviations of
// the print titles, the titles, and the page count of the EC sales list.
//
// Period codes: months 1..12; quarters 41..44 (advance return) and 13..16 (EC sales list,
// one-stop-shop summary); 0 the calendar year.
#pragma once

#include <QString>

namespace zelto::vat {

// First and last day (day numbers) of a period.
struct Zeitraumfenster {
    int von = 0;
    int bis = 0;
    int ersterMonat = 1;
    int letzterMonat = 12;
};
Zeitraumfenster zeitraumfenster(int jahr, int code);

// "JAN" .. "DEZ" for 1..12; two blanks for any other number.
QString monatskuerzel(int monat);

// "Umsatzsteuervoranmeldung APR 2025 <name>", "... OKT bis DEZ 2025 <name>".
QString voranmeldungstitel(int jahr, int code, const QString &name);
// "Umsatzsteuererklärung 2024 <name>".
QString erklaerungstitel(int jahr, const QString &name);
// "Zusammenfassende Meldung FEB 2024 <name>", "... JAN bis MRZ 2025 <name>".
QString zmtitel(int jahr, int code, const QString &name);

// Lines of the EC sales list form: pages 1 to 4 carry 109, each continuation sheet 66.
inline constexpr int zmZeilenOhneEinlage = 109;
inline constexpr int zmZeilenJeEinlage = 66;
// Continuation sheets for `zms` lines.
int einlagebogen(int zms);
// Pages of the EC sales list form with `ebs` continuation sheets.
inline int zmSeiten(int ebs)
{
    return 4 + 2 * ebs;
}

} // namespace zelto::vat
