// Budget tags, Y-value groups and taxonomy lookups (see position_services.h).

#include "statements/position_services.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

// The year's own tag wins over the year-independent one; only the first occurrence counts.
double getetatansatz(int J, const QString &s)
{
    if (s.isEmpty())
        return 0;
    QString rest;
    const QString jahresTag = u"[ETAT"_s + QString::number(J) + u']';
    const QString allgemeinTag = u"[ETAT]"_s;
    if (const qsizetype at = s.indexOf(jahresTag); at >= 0)
        rest = s.mid(at + jahresTag.size());
    else if (const qsizetype at2 = s.indexOf(allgemeinTag); at2 >= 0)
        rest = s.mid(at2 + allgemeinTag.size());
    else
        return 0;
    if (const qsizetype klammer = rest.indexOf(u'['); klammer >= 0)
        rest = rest.left(klammer);
    return routines::zahlaustext(rest.trimmed()).value_or(0);
}

void setywerteliste(datamodule::TD_C1 &c1, QList<YWertEintrag> &liste)
{
    liste.clear();
    liste.append({u"Alle Positionen"_s, TYWERT{-1}});
    db::Query q(c1.books(), u"SELECT DISTINCT Ywert FROM K WHERE Abp > 41 ORDER BY Ywert"_s);
    q.open();
    for (; !q.eof(); q.next()) {
        const auto value = qint16(q.field(0).asInteger());
        liste.append({c1.getkostenstellekontenname(value, false), TYWERT{value}});
    }
}

QString gettaxotag(datamodule::TD_C1 &c1, const QString &bp)
{
    return c1.books()
        .selectValue(u"SELECT Name FROM Taxonomie WHERE BilPos = ? ORDER BY Taxoversions"
                     u" LIMIT 1"_s,
                     QVariantList{bp})
        .toString();
}

bool isergverw(datamodule::TD_C1 &c1)
{
    const QVariant summe =
        c1.books().selectValue(u"SELECT Summe FROM Taxonomie WHERE BilPos = '3700000000'"
                               u" ORDER BY Taxoversions LIMIT 1"_s);
    return summe.isValid() && summe.toDouble() != 0;
}

} // namespace zelto::statements
