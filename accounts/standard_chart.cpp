#include "accounts/standard_chart.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

QString kontenrahmenname(int kr)
{
    static const std::array<QString, 14> namen = {u"Selbstdefinierter Kontenrahmen"_s,
                                                  u"Kontenrahmen 01"_s,
                                                  u"Kontenrahmen 03"_s,
                                                  u"Kontenrahmen 04"_s,
                                                  u"Industriekontenrahmen (IKR)"_s,
                                                  u"Kontenrahmen der Wohnungswirtschaft"_s,
                                                  u"Kontenrahmen für Groß- und Außenhandel (BGA)"_s,
                                                  u"Kontenrahmen für das dt. Handwerk"_s,
                                                  u"Kontenrahmen für den Einzelhandel"_s,
                                                  u"Kontenrahmen für den Autohandel"_s,
                                                  u"Kontenrahmen für Gastronomiebetriebe"_s,
                                                  u"Kontenrahmen für Zahnärzte"_s,
                                                  u"Kontenrahmen Arztpraxen"_s,
                                                  u"Kontenrahmen für Vereine"_s};
    return kr >= 0 && kr < int(namen.size()) ? namen[size_t(kr)] : QString();
}

void standardkontenAbfragen(db::Query &query, int kr, bool ea, Kontenplanordnung ordnung)
{
    // Fixed clause texts only; the chart number is a parameter.
    QString sql = u"SELECT nr, text, bp, ust, ea FROM Rahmen WHERE kr = :kr AND art = 1"_s;
    sql += ea ? u" AND ea > 0"_s : u" AND bp > 0"_s;
    switch (ordnung) {
    case Kontenplanordnung::Kontonr:
        sql += u" ORDER BY nr, text"_s;
        break;
    case Kontenplanordnung::Bezeichnung:
        sql += u" ORDER BY text COLLATE ZELTO_NOCASE, nr"_s;
        break;
    case Kontenplanordnung::Bilanzpos:
        sql += ea ? u" ORDER BY ea, nr"_s : u" ORDER BY bp, nr"_s;
        break;
    case Kontenplanordnung::Ohne:
        break;
    }
    query.close();
    query.setSql(sql);
    query.setParam(u"kr"_s, kr);
    query.open();
}

int zeileZurNummer(const std::vector<qint64> &schluessel, qint64 wert)
{
    for (int i = int(schluessel.size()) - 1; i >= 0; --i) {
        if (schluessel[size_t(i)] <= wert)
            return i;
    }
    return 0;
}

int zeileZumNamen(const QStringList &namen, const QString &text)
{
    const QString gesucht = routines::grossumlaut(text);
    const auto passt = [&](int i) { return routines::grossumlaut(namen[i]).startsWith(gesucht); };
    int i = int(namen.size()) - 1;
    while (i >= 0 && !passt(i))
        --i;
    if (i < 0)
        return 0;
    while (i > 0 && passt(i - 1))
        --i;
    return i;
}

int standardkontenEinrichten(datamodule::TD_C1 &c1, const QList<int> &nummern)
{
    db::Transaction tx(c1.K.database());
    int angelegt = 0;
    for (const int nr : nummern) {
        if (c1.Ktoexists(nr))
            continue;
        c1.ktonew(nr, true);
        if (c1.Ktoexists(nr))
            ++angelegt;
    }
    tx.commit();
    return angelegt;
}

} // namespace zelto::accounts
