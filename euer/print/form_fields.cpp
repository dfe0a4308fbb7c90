#include "euer/print/form_fields.h"

#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "euer/year_values.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

QString postext(const Jahreswerte &w, int position)
{
    if (w.positionen.getbilsumme(position) == 0)
        return {};
    return routines::betragtext(w.formwert(position));
}

QString postextneg(const Jahreswerte &w, int position)
{
    if (w.positionen.getbilsumme(position) == 0)
        return {};
    return routines::betragtext(-w.formwert(position));
}

QString betragfeld(const Jahreswerte &w, double betrag)
{
    return routines::betragtext(betrag * w.waehrungsfaktor());
}

// Steps:
//   1. "01000000" with the year in places 5 to 8 and the month in places 3 and 4;
//   2. for the last day, its two digits in places 1 and 2;
//   3. the characters separated by blanks.
QString datumkaestchen(const vdattype &monat, bool letzter)
{
    // Step 1.
    QString s = u"01"_s + u"%1"_s.arg(int(monat.monat), 2, 10, QChar(u'0')).right(2) +
                u"%1"_s.arg(int(monat.jahr), 4, 10, QChar(u'0')).right(4);
    // Step 2.
    if (letzter) {
        const int tage = routines::tageimmonat(monat.jahr, monat.monat);
        s.replace(0, 2, u"%1"_s.arg(tage, 2, 10, QChar(u'0')));
    }
    // Step 3.
    QStringList zeichen;
    for (const QChar c : std::as_const(s))
        zeichen << QString(c);
    return zeichen.join(u' ');
}

double uebertrag(const Jahreswerte &w)
{
    double summe = 0;
    for (int p : {524001, 524101, 520100, 521000, 522000, 525301, 525401, 525501})
        summe += w.positionen.getbilsumme(p);
    return summe;
}

QString rechtsformtext(int rechtsform)
{
    switch (rechtsform) {
    case 100:
        return u"Einzelunternehmen"_s;
    case 101:
        return u"Einzelkauffrau"_s;
    case 102:
        return u"Einzelkaufmann"_s;
    case 103:
        return u"Land- oder Forstwirt"_s;
    case 104:
        return u"Sonstiges/ ausländisches Einzelunternehmen"_s;
    case 400:
        return u"Verein"_s;
    default:
        return {};
    }
}

// The items run through the three kinds of income for the husband or sole taxpayer, the wife,
// then both: index 0 to 5 in pairs, 6 to 8 one kind each.
QString einkunftsart(int zuordnung)
{
    if (zuordnung < 0 || zuordnung > 8)
        return {};
    return QString::number(zuordnung < 6 ? zuordnung / 2 + 1 : zuordnung - 5);
}

QString betriebsinhaber(int zuordnung)
{
    if (zuordnung < 0 || zuordnung > 8)
        return {};
    return QString::number(zuordnung < 6 ? zuordnung % 2 + 1 : 3);
}

} // namespace zelto::euer
