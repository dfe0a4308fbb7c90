// Statement positions of the accounts: texts and lists of the legacy positions (`BIL`) and the
// E-Bilanz positions (`Taxonomie`), the counts of filled sub-positions for the statement print,
// the fixed mapping of legacy to E-Bilanz positions, the chart-frame positions of an account, and
// the one-time step of the opening that gives existing accounts their E-Bilanz positions.
// Everything reads and writes by statements, so no cursor of a window moves.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"

#include "core/datamodule/legal_forms.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QHash>

#include <initializer_list>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// A table name cannot be a bound parameter, so it is quoted and joined into the statement; the
// values are bound instead.
QString tableOf(const db::Table &table)
{
    return db::quoteIdentifier(table.tableName());
}

// Positions whose mapping does not depend on the legal form.
const QHash<int, QString> &fixedMapping()
{
    // Built at the first call and kept for the life of the program, so the reference returned
    // stays valid.
    static const QHash<int, QString> map = [] {
        // Several old positions may share one new position (210301 and 210302 both give
        // 2112000171), so the mapping cannot be reversed. If an old position were listed twice,
        // the later row would win.
        static const std::pair<int, const char *> rows[] = {
            {110001, "1100000001"}, {120101, "1211000001"}, {120103, "1213000001"},
            {120104, "1214000001"}, {120105, "1215000001"}, {120201, "1221000501"},
            {120202, "1223000701"}, {120203, "1225000101"}, {120204, "1228000101"},
            {120205, "1228000201"}, {120210, "1225000501"}, {120301, "1231000301"},
            {120302, "1233000401"}, {120303, "1234000401"}, {120304, "1235000301"},
            {120305, "1236000801"}, {120306, "1237000201"}, {120307, "1238000301"},
            {130101, "1411000101"}, {130102, "1412000101"}, {130103, "1412000401"},
            {130105, "1413000201"}, {130106, "1415000001"}, {130201, "1421000001"},
            {130202, "1425000001"}, {130203, "1426000001"}, {130204, "1423000601"},
            {130205, "1424000101"}, {130206, "1429001701"}, {130301, "1431000001"},
            {130302, "1432000001"}, {130303, "1433000901"}, {130401, "1440000201"},
            {130402, "1440000401"}, {130403, "1440000501"}, {130404, "1440000101"},
            {140001, "1500000601"}, {210103, "2481000201"}, {210203, "2481000301"},
            {210301, "2112000171"}, {210302, "2112000171"}, {210401, "2150000171"},
            {210501, "2171000171"}, {210502, "2173000001"}, {210503, "2174000171"},
            {210504, "2176000171"}, {210601, "2183000171"}, {220001, "2210010801"},
            {230001, "2310000301"}, {230002, "2320000301"}, {230003, "2330000601"},
            {240001, "2410000001"}, {240003, "2430000001"}, {240004, "2440000001"},
            {240005, "2450000001"}, {240006, "2470000001"}, {240007, "2482000001"},
            {240008, "2483000001"}, {240009, "2490000901"}, {240010, "2490000901"},
            {240011, "2490000201"}, {250001, "2500000001"}, {310101, "3111120112"},
            {310201, "3111140101"}, {310301, "3111150101"}, {310401, "3111202201"},
            {310501, "3111310204"}, {310502, "3111320501"}, {310601, "3112010401"},
            {310602, "3112020401"}, {310701, "3113010701"}, {310702, "3113020201"},
            {310703, "3113010391"}, {310801, "3114002901"}, {310901, "3121100301"},
            {310902, "3121100301"}, {311001, "3121300301"}, {311002, "3121300301"},
            {311101, "3122100601"}, {311102, "3122100601"}, {311201, "3400000101"},
            {311202, "3121200101"}, {311203, "3121200201"}, {311301, "3121400701"},
            {311401, "3122200801"}, {311402, "3122200601"}, {311501, "3121500101"},
            {311502, "3400000401"}, {311503, "3400000402"}, {320001, "3210000601"},
            {320002, "3220000601"}, {330001, "3300001001"}, {330002, "3300001105"},
            {340002, "3741000001"}, {340003, "3742000101"}, {340004, "3742000201"},
            {340005, "3742000401"}, {340006, "3743000001"}, {340007, "3744000001"},
            {340008, "3751000001"}, {340009, "3752000101"}, {340010, "3752000201"},
            {340011, "3752000401"}, {340012, "3753000001"}, {340013, "3810000001"},
            {340014, "3773000001"}};
        QHash<int, QString> m;
        for (const auto &[oldPos, newPos] : rows)
            m.insert(oldPos, QString::fromLatin1(newPos));
        return m;
    }();
    return map;
}

// The capital accounts by legal-form group: groups 1 and 4 (sole traders and others), group 2
// (partnerships), group 3 (corporations).
QString capitalPosition(int oldPos, int group)
{
    // Group 3 has no column because its target is the same for each row.
    struct Row {
        std::initializer_list<int> oldPositions;
        const char *soleTrader;
        const char *partnership;
    };
    static const Row rows[] = {{{210101, 210102}, "2113000171", "2114000171"},
                               {{210104, 210105}, "2113000501", "2114000501"},
                               {{210106}, "2113000401", "2114000401"},
                               {{210201, 210202}, "2113000171", "2115000171"},
                               {{210204, 210205}, "2113000501", "2115000501"},
                               {{210206}, "2113000401", "2115000401"}};
    // For example, 210104 gives 2113000501 in group 1, 2114000501 in group 2 and 2140000001 in
    // group 3. An unlisted position or another group gives an empty string, which `bp2ebp` stores
    // as unset.
    for (const Row &row : rows) {
        for (int p : row.oldPositions) {
            if (p != oldPos)
                continue;
            switch (group) {
            case 1:
            case 4:
                return QString::fromLatin1(row.soleTrader);
            case 2:
                return QString::fromLatin1(row.partnership);
            case 3:
                return u"2140000001"_s;
            default:
                return {};
            }
        }
    }
    return {};
}

bool oneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

// The flag of an account by its legacy position: 1 affiliated companies, 2 partners or
// shareholders (wins over 1), else 0.
int bilposFlagOf(int bilpos)
{
    // The range takes in both ends and also numbers that have no mapping. No position is in both
    // conditions now; one added to both would get 2 because this test comes first.
    if (bilpos == 130204 || bilpos == 130205 || (bilpos >= 210101 && bilpos <= 210399))
        return 2;
    if (oneOf(bilpos, {120301, 120302, 130202, 130301, 240007, 310902, 311002, 311102, 311201,
                       311202, 311203, 311402, 311501, 311502, 311503}))
        return 1;
    return 0;
}

// A position left empty stays unset for the user to choose in the account maintenance.
QVariant orNull(const QString &position)
{
    // An invalid QVariant is bound as SQL NULL, which `bp2ebp` reads back as an empty string
    // through COALESCE.
    return position.isEmpty() ? QVariant() : QVariant(position);
}

} // namespace

// Works on a copy because QString::replace changes the string in place.
QString rautezuparagraph(const QString &text)
{
    QString s = text;
    return s.replace(u'#', u'§');
}

// Counts only the rows directly under `bp` that come after `akt`. The two amounts are tested
// separately and not added, so a row with 5 and -5 still counts; a missing amount is taken as
// zero.
int TD_C1::stehtuntercount(int bp, int akt)
{
    return BIL.database()
        .selectValue(u"SELECT COUNT(*) FROM "_s + tableOf(BIL) +
                         u" WHERE StehtUnter = :bp AND Bilpos > :akt"
                         u" AND (COALESCE(Summe, 0) <> 0 OR COALESCE(Vergleich, 0) <> 0)"_s,
                     QVariantMap{{u"bp"_s, bp}, {u"akt"_s, akt}})
        .toInt();
}

// The same count for the E-Bilanz positions, whose keys are passed as text. Where the column is
// text as well, "after `akt`" means string order, which agrees with numeric order only for codes
// of equal length: "9" sorts after "10".
int TD_C1::newstehtuntercount(const QString &bp, const QString &akt)
{
    return Taxonomie.database()
        .selectValue(u"SELECT COUNT(*) FROM "_s + tableOf(Taxonomie) +
                         u" WHERE StehtUnter = :bp AND BilPos > :akt"
                         u" AND (COALESCE(Summe, 0) <> 0 OR COALESCE(Vergleich, 0) <> 0)"_s,
                     QVariantMap{{u"bp"_s, bp}, {u"akt"_s, akt}})
        .toInt();
}

// The length alone picks the table: "120101" with six characters is looked up in `BIL`,
// "1211000001" in `Taxonomie`. An unknown position gives an empty text.
QString TD_C1::getbilposbezeichnung(const QString &bp)
{
    QVariant text;
    if (bp.size() == 6) {
        bool ok = false;
        const int nr = bp.toInt(&ok);
        // The keys of `BIL` are bound as integers, so six characters that are not a number end
        // here without a query.
        if (!ok)
            return {};
        text = BIL.database().selectValue(u"SELECT Text FROM "_s + tableOf(BIL) +
                                              u" WHERE Bilpos = :bp"_s,
                                          QVariantMap{{u"bp"_s, nr}});
    } else {
        text = Taxonomie.database().selectValue(u"SELECT standardDe FROM "_s + tableOf(Taxonomie) +
                                                    u" WHERE BilPos = :bp LIMIT 1"_s,
                                                QVariantMap{{u"bp"_s, bp}});
    }
    return rautezuparagraph(text.toString());
}

// Offers the positions an account of kind `ktoart` may take, in ascending order. `bilposart`
// matters for kinds 1, 3 and 4 only, and there a value other than 1 or 2 admits nothing. The list
// is emptied before anything is added, so an unknown kind leaves it empty and not with old
// entries.
void TD_C1::getbilposlist(int ktoart, int bilposart, QList<BilposItem> *liste)
{
    if (!liste)
        return;
    liste->clear();
    // Both flags can be true for kind 2 only; the left side is tested first, so other kinds do not
    // ask for profit method or chart.
    const bool ea = ktoart == 2 && isEA();
    const bool chart13 = ktoart == 2 && getkr() == 13;
    // `s` is the row's `Standard` value and `p` its position number. A missing `Standard` arrives
    // as 0, which passes only where a condition tests `p` alone.
    const auto admissible = [&](int s, int p) {
        switch (ktoart) {
        case 1:
            // `bilposart` 1 admits 1 to 32 and 41, `bilposart` 2 admits 1 to 41, both without 28,
            // so the first choice is a subset of the second.
            if (bilposart == 1)
                return (s > 0 && s < 33 && s != 28) || s == 41;
            return bilposart == 2 && s > 0 && s < 42 && s != 28;
        case 2:
            // The combination must be tested before the two single cases, or the `ea` branch would
            // catch it. It is the chart 13 selection below plus four positions admitted whatever
            // their `Standard` value is.
            if (ea && chart13)
                return (s >= 61 && s <= 66) || oneOf(p, {441001, 441002, 440401, 440402}) ||
                       (s >= 42 && s <= 49 && p >= 400000 && p < 500000);
            // Positions 210111 to 210115 are admitted by number alone; the others need both a
            // `Standard` of at least 67 and a number from 500000.
            if (ea)
                return (s >= 67 && p >= 500000) || (p >= 210111 && p <= 210115);
            if (chart13)
                return (s >= 61 && s <= 66) || (s >= 42 && s <= 49 && p >= 400000 && p < 500000);
            // Leaves `Standard` 42 to 60; the limit on `p` keeps out the 400000 range, which the
            // chart 13 branch above uses with 42 to 49.
            return s > 41 && s < 61 && p < 400000;
        case 3:
            if (bilposart == 1)
                return oneOf(s, {12, 13, 14, 15, 16, 20});
            return bilposart == 2 && oneOf(s, {22, 23, 26, 34, 35, 36, 37, 38, 39, 40});
        case 4:
            if (bilposart == 1)
                return oneOf(s, {8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20});
            return bilposart == 2 && oneOf(s, {22, 23, 24, 33, 34, 35, 36, 37, 38, 39, 40});
        case 5:
            return s >= 1 && s <= 10;
        default:
            return false;
        }
    };
    db::Query q(BIL.database(),
                u"SELECT Bilpos, COALESCE(Standard, 0), COALESCE(Kurz, '') FROM "_s + tableOf(BIL) +
                    u" ORDER BY Bilpos"_s);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const int p = q.field(0).asInteger();
        if (!admissible(q.field(1).asInteger(), p))
            continue;
        // The label begins with the number for the reader, while the item carries the number
        // itself, so nobody has to parse the label.
        liste->append(
            {QString::number(p) + u' ' + rautezuparagraph(q.field(2).asString()), TBilpos{p}});
    }
}

QString TD_C1::getbilposkurz(int bp)
{
    // COALESCE separates the two cases: a position without short text gives an empty string, and
    // only a missing row gives an invalid value. So 110001 without `Kurz` returns its number and a
    // blank, an unknown position nothing.
    const QVariant kurz = BIL.database().selectValue(u"SELECT COALESCE(Kurz, '') FROM "_s +
                                                         tableOf(BIL) + u" WHERE Bilpos = :bp"_s,
                                                     QVariantMap{{u"bp"_s, bp}});
    if (!kurz.isValid())
        return {};
    return QString::number(bp) + u' ' + kurz.toString();
}

QString TD_C1::getbilposterse(const QString &s)
{
    db::Database &database = Taxonomie.database();
    const QVariantMap params{{u"bp"_s, s}};
    const int rows =
        database
            .selectValue(u"SELECT COUNT(*) FROM "_s + tableOf(Taxonomie) + u" WHERE BilPos = :bp"_s,
                         params)
            .toInt();
    // The text is added only when the code stands in exactly one row. With no row there is no
    // text, and with several there is no telling which one applies, so the code comes back alone.
    if (rows != 1)
        return s;
    const QString terse = database
                              .selectValue(u"SELECT COALESCE(terseDe, '') FROM "_s +
                                               tableOf(Taxonomie) + u" WHERE BilPos = :bp"_s,
                                           params)
                              .toString();
    return s + u' ' + terse;
}

// Looks in the fixed table first and asks for the legal form only when that has no entry: 120101
// gives 1211000001 for any legal form, 210101 gives 2113000171 in group 1 but 2140000001 in group
// 3. A position in neither table, such as 240002, gives an empty string.
QString TD_C1::konvbp(int oldbilpos)
{
    const auto it = fixedMapping().constFind(oldbilpos);
    if (it != fixedMapping().constEnd())
        return *it;
    return capitalPosition(oldbilpos, rechtsformgruppe(getgsform()));
}

void TD_C1::getebpfromrahmen(int konto, QString &bp, QString &abp, QString &pbp)
{
    // Cleared before any test, so each early return leaves all three empty; callers recognise "not
    // in the chart" by an empty `bp`.
    bp.clear();
    abp.clear();
    pbp.clear();
    const int kr = getkr();
    // Only numbers 1 to 9999 are looked up in the chart. An account such as 10001 ends here, and
    // `bp2ebp` then converts its legacy positions instead.
    if (konto < 1 || konto > 9999 || kr == 0)
        return;
    db::Query q(Rahmen.database(),
                u"SELECT COALESCE(NewBP, ''), COALESCE(NewAkt, ''), COALESCE(NewPass, '') FROM "_s +
                    tableOf(Rahmen) + u" WHERE Art = 1 AND KR = :kr AND Nr = :nr LIMIT 1"_s);
    q.setParam(u"kr"_s, kr);
    q.setParam(u"nr"_s, konto);
    q.open();
    q.first();
    if (q.eof())
        return;
    bp = q.field(0).asString();
    const QString akt = q.field(1).asString();
    const QString pass = q.field(2).asString();
    // A chart row may name separate positions for the two sides; where one is empty the general
    // position stands in. So whenever `bp` is filled, `abp` and `pbp` are filled too.
    abp = akt.isEmpty() ? bp : akt;
    pbp = pass.isEmpty() ? bp : pass;
}

// Runs once per client, at the end of the opening that added the E-Bilanz fields to `K`.
void TD_C1::bp2ebp()
{
    // A named object, so that the wait cursor lasts until the method returns.
    const WaitCursor wait;
    db::Database &database = K.database();
    // When this is false, no positions are derived, but the loop below still writes the flag.
    const bool fromChart = !isEA() && getkr() < 13;
    struct Account {
        int nr;
        int bilpos, aktivbilpos, passivbilpos;
        QString newBilpos, newAktiv, newPassiv;
    };
    // The accounts are read completely before the first update, and the block ends the query, so
    // no cursor is open on `K` while its rows change.
    QList<Account> accounts;
    {
        db::Query q(database,
                    u"SELECT Ktonr, COALESCE(Bilpos, 0), COALESCE(Aktivbilpos, 0),"
                    u" COALESCE(Passivbilpos, 0), COALESCE(NewBilpos, ''),"
                    u" COALESCE(NewAktivbilpos, ''), COALESCE(NewPassivbilpos, '') FROM "_s +
                        tableOf(K) + u" ORDER BY Ktonr"_s);
        q.open();
        for (q.first(); !q.eof(); q.next())
            accounts.append({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asInteger(),
                             q.field(3).asInteger(), q.field(4).asString(), q.field(5).asString(),
                             q.field(6).asString()});
    }
    for (Account &a : accounts) {
        // An account with all three positions set is left alone entirely, its flag included.
        if (!a.newBilpos.isEmpty() && !a.newAktiv.isEmpty() && !a.newPassiv.isEmpty())
            continue;
        if (fromChart) {
            QString bp, abp, pbp;
            getebpfromrahmen(a.nr, bp, abp, pbp);
            // Decides for the three fields together: either all come from the chart row or each is
            // converted from its own legacy position.
            const bool inChart = !bp.isEmpty();
            // Fills gaps only, so a position already there is kept. For account 10001 with legacy
            // position 120201 and an empty field the result is 1221000501; a legacy position of 0
            // has no mapping and leaves the field empty.
            const auto fill = [&](QString &field, const QString &chartPos, int oldPos) {
                if (field.isEmpty())
                    field = inChart ? chartPos : konvbp(oldPos);
            };
            fill(a.newBilpos, bp, a.bilpos);
            fill(a.newAktiv, abp, a.aktivbilpos);
            fill(a.newPassiv, pbp, a.passivbilpos);
        }
        // Writes all three positions back, the unchanged ones with the value read before. The flag
        // comes from the general legacy position only, not from the two side positions.
        database.exec(u"UPDATE "_s + tableOf(K) +
                          u" SET BilposFlag = :flag, NewBilpos = :bp, NewAktivbilpos = :abp,"
                          u" NewPassivbilpos = :pbp WHERE Ktonr = :nr"_s,
                      QVariantMap{{u"flag"_s, bilposFlagOf(a.bilpos)},
                                  {u"bp"_s, orNull(a.newBilpos)},
                                  {u"abp"_s, orNull(a.newAktiv)},
                                  {u"pbp"_s, orNull(a.newPassiv)},
                                  {u"nr"_s, a.nr}});
    }
}

} // namespace zelto::datamodule
