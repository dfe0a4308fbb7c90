#include "shell/compound_range.h"

#include "core/datamodule/journal_row.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <optional>

namespace zelto::shell {

using namespace Qt::Literals::StringLiterals;
namespace art = datamodule::art;

namespace {

struct Zeile {
    int zaehler = 0;
    int art = 0;
};

std::optional<Zeile> nachbar(db::Database &books, int zaehler, bool vorwaerts)
{
    db::Query q(books, vorwaerts ? u"SELECT Zaehler, Art FROM J WHERE Zaehler > :z ORDER BY Zaehler"
                                   u" LIMIT 1"_s
                                 : u"SELECT Zaehler, Art FROM J WHERE Zaehler < :z ORDER BY"
                                   u" Zaehler DESC LIMIT 1"_s);
    q.setParam(u"z"_s, zaehler);
    q.open();
    if (q.eof())
        return std::nullopt;
    return Zeile{q.field(0).asInteger(), q.field(1).asInteger()};
}

} // namespace

std::pair<int, int> sammelbereich(db::Database &books, int zaehler)
{
    int letzter = zaehler;
    while (const std::optional<Zeile> n = nachbar(books, letzter, true)) {
        if (!(n->art & art::sammelfolge))
            break;
        letzter = n->zaehler;
    }
    int erster = letzter;
    int art =
        books.selectValue(u"SELECT Art FROM J WHERE Zaehler = ?"_s, QVariantList{letzter}).toInt();
    while (!(art & art::sammelanfang)) {
        const std::optional<Zeile> v = nachbar(books, erster, false);
        if (!v || !(v->art & (art::sammelanfang | art::sammelfolge)))
            break;
        erster = v->zaehler;
        art = v->art;
    }
    return {erster, letzter};
}

QList<int> zaehlerZwischen(db::Database &books, int von, int bis)
{
    QList<int> result;
    db::Query q(books,
                u"SELECT Zaehler FROM J WHERE Zaehler BETWEEN :von AND :bis ORDER BY Zaehler"_s);
    q.setParam(u"von"_s, von);
    q.setParam(u"bis"_s, bis);
    q.open();
    for (; !q.eof(); q.next())
        result << q.field(0).asInteger();
    return result;
}

} // namespace zelto::shell
