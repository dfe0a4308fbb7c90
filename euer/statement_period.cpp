/*
 * Derives the months, days and captions of a fiscal year from its start month and the calendar
 * year it begins in. setvonbis takes only the month from the client's start date, so one stored
 * date serves for whichever statement year is asked for.
 */
#include "euer/statement_period.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

vjahrtype wirtschaftsjahr(int startmonat, int jahr)
{
    vjahrtype v;
    v.beginn.monat = quint16(startmonat);
    v.beginn.jahr = quint16(jahr);
    // A start in July 2023 ends in month 6 of 2024, one in January 2023 in month 12 of 2023.
    v.ende.monat = quint16(startmonat == 1 ? 12 : startmonat - 1);
    v.ende.jahr = quint16(startmonat == 1 ? jahr : jahr + 1);
    return v;
}

QStringList jahresbeschriftungen(int startmonat, int heutigesJahr)
{
    QStringList texte;
    for (int jahr = heutigesJahr - 4; jahr <= heutigesJahr; ++jahr) {
        QString text = QString::number(jahr);
        if (startmonat != 1)
            text += u'/' + QString::number(jahr + 1);
        texte << text;
    }
    return texte;
}

int jahrausbeschriftung(const QString &beschriftung)
{
    return beschriftung.left(4).toInt();
}

Euerzeitraum setvonbis(datamodule::TD_C1 &c1, int jahr)
{
    const int monat = routines::monatvon(int(c1.getwjstart()));
    Euerzeitraum z;
    z.vjahr = wirtschaftsjahr(monat, jahr);
    z.von = routines::sicheresdatum(jahr, monat, 1);
    z.vvon = routines::sicheresdatum(jahr - 1, monat, 1);
    // One day before the next start, so month lengths need no care: 1 July 2024 less one is 30
    // June 2024.
    z.bis = routines::sicheresdatum(jahr + 1, monat, 1) - 1;
    z.vbis = z.von - 1;
    z.waehrungsfaktor = c1.wf(z.von);
    return z;
}

} // namespace zelto::euer
