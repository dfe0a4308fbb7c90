/*
 * Picks the taxonomy rows that fit an account and links them into a tree held in one flat vector.
 * ebilanzbaum reads the table once in stored order and passes each row through positionAngeboten,
 * which checks standard group, number range, legal form and finally the leading digits for the
 * account kind. Accepted rows refer to their parent by its index in the vector.
 */
#include "accounts/ebilanz_positions.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/legal_forms.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QHash>

#include <array>
#include <span>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

bool beginntMit(const QString &bilpos, std::span<const char16_t *const> anfaenge)
{
    for (const char16_t *a : anfaenge) {
        if (bilpos.startsWith(QString::fromUtf16(a)))
            return true;
    }
    return false;
}

bool passtZurArt(const QString &bp, int ktoart)
{
    static constexpr std::array<const char16_t *, 5> kontokorrent = {u"142", u"140", u"100", u"24",
                                                                     u"20"};
    static constexpr std::array<const char16_t *, 12> laengerfristig = {
        u"142",  u"140",  u"100",  u"1200", u"1230", u"1232",
        u"1233", u"1235", u"1237", u"20",   u"23",   u"24"};
    static constexpr std::array<const char16_t *, 5> anlage = {u"120", u"1210", u"1211", u"1213",
                                                               u"1214"};
    switch (ktoart) {
    case 1:
        return bp.startsWith(u'1') || bp.startsWith(u'2');
    case 2:
        return bp.startsWith(u'3');
    case 3:
        return beginntMit(bp, kontokorrent);
    case 4:
        return beginntMit(bp, laengerfristig);
    case 5:
        // Of the numbers starting with 122, those starting with 1228 are taken out again:
        // 1221000001 fits, 1228000001 does not.
        return beginntMit(bp, anlage) || (bp.startsWith(u"122"_s) && !bp.startsWith(u"1228"_s));
    default:
        return false;
    }
}

} // namespace

bool positionAngeboten(const QString &bilpos, int standard, int bpflag, int gsformGruppe,
                       int ktoart)
{
    if (standard > 99)
        return false;
    // The comparison is by text. It agrees with numeric order as long as the numbers have the same
    // count of digits, as these ten-digit bounds do. 1612000000 falls into the range and is
    // refused, 1614100000 is kept.
    if (bilpos >= u"1600000000"_s && bilpos < u"1700000000"_s) {
        const bool behalten = (bilpos >= u"1614100000"_s && bilpos < u"1615000000"_s) ||
                              (bilpos >= u"1615100000"_s && bilpos < u"1616000000"_s) ||
                              bilpos == u"1610000000"_s || bilpos == u"1614000000"_s ||
                              bilpos == u"1615000000"_s;
        if (!behalten)
            return false;
    }
    int bit = 0;
    switch (gsformGruppe) {
    case 1:
    case 4:
        bit = 1;
        break;
    case 2:
        bit = 2;
        break;
    case 3:
        bit = 4;
        break;
    default:
        return false;
    }
    // The flag is a bit mask: 3 admits groups 1, 2 and 4, but not group 3, whose bit is 4.
    if (!(bpflag & bit))
        return false;
    return passtZurArt(bilpos, ktoart);
}

std::vector<EBilanzKnoten> ebilanzbaum(datamodule::TD_C1 &c1, int ktoart)
{
    const int gruppe = datamodule::rechtsformgruppe(c1.getgsform());
    db::Query q(c1.books(), u"SELECT BilPos, Standard, StehtUnter, Darstellung, standardDe, BpFlag"
                            u" FROM Taxonomie ORDER BY rowid"_s);
    q.open();
    std::vector<EBilanzKnoten> knoten;
    QHash<QString, int> erster;
    for (q.first(); !q.eof(); q.next()) {
        const QString bp = q.fieldByName(u"BilPos"_s).asString();
        if (!positionAngeboten(bp, q.fieldByName(u"Standard"_s).asInteger(),
                               q.fieldByName(u"BpFlag"_s).asInteger(), gruppe, ktoart))
            continue;
        const int darstellung = q.fieldByName(u"Darstellung"_s).asInteger();
        // The parent is looked up among the nodes added so far, so a parent that was refused or is
        // stored later leaves the row at the top with -1. The lookup comes before the row's own
        // entry, which keeps a row from becoming its own parent.
        EBilanzKnoten k{bp, q.fieldByName(u"standardDe"_s).asString(),
                        darstellung < 10 ? darstellung : 0,
                        erster.value(q.fieldByName(u"StehtUnter"_s).asString(), -1)};
        // The first node of a position stays the one its children and the preset find.
        if (!erster.contains(bp))
            erster.insert(bp, int(knoten.size()));
        knoten.push_back(k);
    }
    return knoten;
}

} // namespace zelto::accounts
