/*
 * Stateless helpers for month arithmetic on day numbers and for German display texts; the amount
 * texts all run through `betragohnewaehrung`, so they share one format.
 */
#include "assets/asset_routines.h"

#include "core/routines/amounts.h"
#include "core/routines/dates.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

void monatsnameoderkeine(int monat, QString &text)
{
    if (monat == 0)
        text = u"keine Angabe"_s;
    else if (monat >= 1 && monat <= 12)
        text = routines::monatsname(monat);
}

bool betragfastgleich(double a, double b)
{
    return std::fabs(b - a) < 0.004;
}

int naechstermonatsanfang(int datum)
{
    return routines::monatsende(datum) + 1;
}

int monatsendeplus(int n, int datum)
{
    // Counts months from year 0 with January as 0, so year changes fall out of the division:
    // December 2023 plus 13 gives 24276 + 11 + 13 = 24300, hence year 2025, month 1.
    const int monate = routines::jahrvon(datum) * 12 + routines::monatvon(datum) - 1 + n;
    const int jahr = monate / 12;
    const int monat = monate % 12 + 1;
    return routines::sicheresdatum(jahr, monat, routines::tageimmonat(jahr, monat));
}

QString betragohnewaehrung(double betrag)
{
    return routines::betragtext(betrag);
}

QString betragmiteinheit(const QString &einheit, double betrag)
{
    return betragohnewaehrung(betrag) + u' ' + einheit;
}

QString produktbetrag(double betrag, double faktor)
{
    return betragohnewaehrung(betrag * faktor);
}

QString prozenttext(double zahl)
{
    return routines::zahltrenner(u","_s, 1, zahl);
}

} // namespace zelto::assets
