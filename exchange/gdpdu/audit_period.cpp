/*
 * Derives the bounds, windows and texts of an audit period from its four numbers. A start month
 * other than January moves the start of a window into the year before its label; jahre, fensterVon
 * and fenstertext each apply this rule and have to change together.
 */
#include "exchange/gdpdu/audit_period.h"

#include "core/routines/dates.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::gdpdu {

using routines::monatsende;
using routines::sicheresdatum;

int Pruefperiode::beginn() const
{
    return sicheresdatum(vonJahr, vonMonat, 1);
}

int Pruefperiode::ende() const
{
    return monatsende(sicheresdatum(bisJahr, bisMonat, 1));
}

QList<int> Pruefperiode::jahre() const
{
    QList<int> labels;
    // For 7/2022 to 6/2024 the first window ends in 2023, so the labels are 2023 and 2024.
    for (int jahr = vonMonat == 1 ? vonJahr : vonJahr + 1; jahr <= bisJahr; ++jahr)
        labels << jahr;
    return labels;
}

int Pruefperiode::fensterVon(int jahr) const
{
    return sicheresdatum(vonMonat == 1 ? jahr : jahr - 1, vonMonat, 1);
}

int Pruefperiode::fensterBis(int jahr) const
{
    return monatsende(sicheresdatum(jahr, bisMonat, 1));
}

QString Pruefperiode::fenstertext(int jahr) const
{
    return u"%1/%2 bis %3/%4"_s.arg(vonMonat)
        .arg(vonMonat == 1 ? jahr : jahr - 1)
        .arg(bisMonat)
        .arg(jahr);
}

QString Pruefperiode::periodentext() const
{
    return u"%1/%2 bis %3/%4"_s.arg(vonMonat).arg(vonJahr).arg(bisMonat).arg(bisJahr);
}

} // namespace zelto::exchange::gdpdu
