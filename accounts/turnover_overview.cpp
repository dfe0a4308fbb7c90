/*
 * Turns the row and column numbers of a turnover grid into cell texts. `umsatzzelle` first has
 * `umsatzzeile` classify the row through the `bloecke` table, then reads the matrix at the month
 * offset found there and formats the amount. Only constant tables outlive a call. The table and
 * the row counts of `umsatzzeilen` must change together: each step of 13 rows is twelve months and
 * their closing row.
 */
#include "accounts/turnover_overview.h"

#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "core/routines/fiscal_periods.h"

#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// The first row of each fiscal year's twelve months, the year's number, and the offset of its
// first month.
struct Jahresblock {
    int ersteZeile;
    int jahr;
    int ersterMonat;
};
constexpr std::array<Jahresblock, 6> bloecke = {{
    {2, -3, -36},
    {15, -2, -24},
    {28, -1, -12},
    {41, 1, 1},
    {54, 2, 13},
    {67, 3, 25},
}};

double wert(const datamodule::TUMSMATRIX &um, int zeile, int monat)
{
    return um[size_t(zeile)][size_t(monat + 36)];
}

} // namespace

int umsatzzeilen(int heute, int wjstart)
{
    const int tage = heute - wjstart;
    if (tage <= 0)
        return 41;
    if (tage <= 365)
        return 54;
    if (tage <= 730)
        return 67;
    return 80;
}

Umsatzzeile umsatzzeile(int row)
{
    if (row <= 0)
        return {Umsatzzeilenart::Titel, 0, 0};
    if (row == 1)
        return {Umsatzzeilenart::Vortrag, 0, 0};
    for (const Jahresblock &b : bloecke) {
        const int i = row - b.ersteZeile;
        if (i >= 0 && i < 12)
            return {Umsatzzeilenart::Monat, b.ersterMonat + i, 0};
        if (i == 12)
            return {Umsatzzeilenart::Jahr, b.ersterMonat + 11, b.jahr};
    }
    return {Umsatzzeilenart::Titel, 0, 0};
}

int umsatzstichtag(int wjstart)
{
    // Three fiscal years are 1095 or 1096 days, so going back 1099 lands 3 or 4 days before month
    // -36 begins, and `monatsende` moves on to the last day of that month: 1.1.2025 gives
    // 29.12.2021 and then 31.12.2021. This counts on a fiscal year that starts on the first of a
    // month.
    return routines::monatsende(wjstart - 1099);
}

QString umsatzsaldotext(double betrag)
{
    if (routines::betraggleich(betrag, 0))
        return u"  "_s;
    return routines::betragtext(std::fabs(betrag)) + (betrag > 0 ? u" S"_s : u" H"_s);
}

QString umsatzzelle(const datamodule::TUMSMATRIX &um, int row, int column, double faktor,
                    int wjstart)
{
    static const std::array<QString, umsatzspalten> titel = {
        u"Zeitraum"_s, u"Sollumsätze"_s, u"Habenumsätze"_s, u"Umsatzsaldo"_s, u"Kontensaldo"_s};
    const Umsatzzeile z = umsatzzeile(row);
    if (z.art == Umsatzzeilenart::Titel)
        return column >= 0 && column < umsatzspalten ? titel[size_t(column)] : QString();

    // The three turnovers of the row and the balance at its end.
    double soll = 0;
    double haben = 0;
    double netto = 0;
    if (z.art == Umsatzzeilenart::Jahr) {
        // Closing row 53 has month 12 and adds months 1 to 12; row 40 has month -1 and adds -12 to
        // -1. No block holds both signs, so offset 0, the slot of the carried-forward balance,
        // never enters a sum.
        for (int m = z.monat - 11; m <= z.monat; ++m) {
            soll += wert(um, 0, m);
            haben += wert(um, 1, m);
            netto += wert(um, 2, m);
        }
    } else {
        soll = wert(um, 0, z.monat);
        haben = wert(um, 1, z.monat);
        netto = wert(um, 2, z.monat);
    }
    switch (column) {
    case 0:
        if (z.art == Umsatzzeilenart::Jahr)
            return routines::jahresperiode(z.jahr, wjstart);
        if (z.art == Umsatzzeilenart::Vortrag)
            return routines::jahresperiode(0, wjstart);
        return routines::monatsperiode(z.monat, wjstart);
    case 1:
        return routines::absbetragtext(soll * faktor);
    case 2:
        return routines::absbetragtext(haben * faktor);
    case 3:
        return umsatzsaldotext(netto * faktor);
    case 4:
        // The balance is not summed: a closing row shows the one of its last month.
        return umsatzsaldotext(wert(um, 3, z.monat) * faktor);
    default:
        return {};
    }
}

} // namespace zelto::accounts
