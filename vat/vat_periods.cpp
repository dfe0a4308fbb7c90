/*
 * Turns a year and a period code into a window of day numbers and months, and builds the print
 * titles from it. The two titles that name a period go through zeitraumfenster and monate, so a
 * title and a date window made from the same code agree. The sheet count at the end stands apart
 * and depends on the number of lines alone.
 */
#include "vat/vat_periods.h"

#include "core/routines/dates.h"

namespace zelto::vat {

using namespace Qt::Literals::StringLiterals;

Zeitraumfenster zeitraumfenster(int jahr, int code)
{
    // The whole year is the fallback: code 0 and any code outside the ranges below keep months 1
    // to 12.
    int erster = 1;
    int letzter = 12;
    if (code >= 1 && code <= 12) {
        erster = letzter = code;
    } else if ((code >= 41 && code <= 44) || (code >= 13 && code <= 16)) {
        // Both quarter ranges map to 1..4. Code 44 gives quarter 4 and months 10 to 12; code 14
        // gives quarter 2 and months 4 to 6.
        const int quartal = code >= 41 ? code - 40 : code - 12;
        erster = 3 * quartal - 2;
        letzter = 3 * quartal;
    }
    const int von = routines::sicheresdatum(jahr, erster, 1);
    // Taken from the first of the last month, so the length of the month, leap years included, is
    // left to monatsende.
    const int bis = routines::monatsende(routines::sicheresdatum(jahr, letzter, 1));
    return {von, bis, erster, letzter};
}

QString monatskuerzel(int monat)
{
    static const char *const kuerzel[] = {"JAN", "FEB", "MRZ", "APR", "MAI", "JUN",
                                          "JUL", "AUG", "SEP", "OKT", "NOV", "DEZ"};
    if (monat < 1 || monat > 12)
        return u"  "_s;
    return QString::fromLatin1(kuerzel[monat - 1]);
}

namespace {

QString monate(const Zeitraumfenster &f)
{
    // A window of one month names it once; code 0 reads "JAN bis DEZ".
    QString text = monatskuerzel(f.ersterMonat);
    if (f.letzterMonat != f.ersterMonat)
        text += u" bis "_s + monatskuerzel(f.letzterMonat);
    return text;
}

} // namespace

QString voranmeldungstitel(int jahr, int code, const QString &name)
{
    return u"Umsatzsteuervoranmeldung "_s + monate(zeitraumfenster(jahr, code)) + u' ' +
           QString::number(jahr) + u' ' + name;
}

QString erklaerungstitel(int jahr, const QString &name)
{
    return u"Umsatzsteuererklärung "_s + QString::number(jahr) + u' ' + name;
}

QString zmtitel(int jahr, int code, const QString &name)
{
    return u"Zusammenfassende Meldung "_s + monate(zeitraumfenster(jahr, code)) + u' ' +
           QString::number(jahr) + u' ' + name;
}

int einlagebogen(int zms)
{
    if (zms <= zmZeilenOhneEinlage)
        return 0;
    // Division rounded up: 175 lines give (66 + 65) / 66 = 1 sheet, 176 give (67 + 65) / 66 = 2.
    return (zms - zmZeilenOhneEinlage + zmZeilenJeEinlage - 1) / zmZeilenJeEinlage;
}

} // namespace zelto::vat
