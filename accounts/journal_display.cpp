/*
 * Turns raw journal values into display text; the three functions are independent of each other
 * and keep no state.
 */
#include "accounts/journal_display.h"

#include "core/routines/amounts.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

QString journalbetragText(double betrag, double faktor)
{
    const double wert = betrag * faktor;
    if (!std::isfinite(wert))
        return u"Fehler"_s;
    // The product decides, not the stored amount. With two decimals 0.004 would read as zero, so
    // it becomes "0,00400".
    if (wert != 0 && std::fabs(wert) <= 0.009)
        return routines::zahltrenner(u","_s, 5, wert);
    return routines::betragtext(wert);
}

QString journalbelegText(const QString &beleg)
{
    qsizetype start = 0;
    while (start < beleg.size() && beleg.at(start) == u' ')
        ++start;
    return beleg.mid(start);
}

QString journalsatzText(double satz, bool ohneUstArt)
{
    if (satz == 0 && ohneUstArt)
        return u"entfällt"_s;
    // The sign moves into the prefix: -0.07 gives "LE 7,00".
    const QString text = routines::betragtext(std::fabs(satz) * 100);
    return satz < 0 ? u"LE "_s + text : text;
}

} // namespace zelto::accounts
