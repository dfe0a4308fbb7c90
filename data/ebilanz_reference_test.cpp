// The shipped E-Bilanz reference data: the taxonomy positions ("Taxonomie.txt"), the company-data
// items ("Unternehmensangaben.txt") and the E-Bilanz columns of the chart rows ("Rahmen.txt"),
// loaded from the staged files of the template client through the program's reference loader.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/sole_trader_positions.h"

#include "core/datamodule/test_client.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// One bit per taxonomy version, fiscal years up to 2014 to 2026.
constexpr int kVersions[] = {4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384};
// Legal-form bits of `BpFlag` by legal-form group 1 to 4.
constexpr int kGroupBit[] = {0, 1, 2, 4, 1};

// One taxonomy row without its own number, which is the key of the fixture's map. SetUp fills it
// by position in a braced list, so a new or moved member needs the same change there.
struct Position {
    QString parent;
    QString name;
    QString text;
    // The low three bits tell the legal forms: 1 for groups 1 and 4, 2 for group 2, 4 for group 3.
    // So 7 admits all four groups, 6 only groups 2 and 3. Bit 64 is the proof mark, read by a
    // query of its own.
    int flag = 0;
    int weight = 0;
    // Values from 10 up mark a heading, which no chart account may point to.
    int darstellung = 0;
    // A sum of bits from kVersions; read it through validFor, because structural rows keep the
    // bits 16 places higher.
    int versions = 0;
    // The position that takes over in the versions this one lacks.
    QString alternative;
};

// A structural row (fixed-asset schedule, partners' capital table) carries its versions in the
// high 16 bits.
bool structural(const QString &bp)
{
    // This compares strings, not numbers: a ten-digit key with a leading 0 sorts below the bound.
    // The length test is needed besides, since a seven-digit key such as 2113000 sorts above it.
    return bp < u"1000000000"_s || bp.size() == 7;
}

// Expects `version` to be a single bit of kVersions. A normal row with versions 12 (4 + 8) is
// valid for 8 but not for 16; a structural row valid for 8 holds 524288, which the shift by 16
// brings back to 8. The largest bit, 16384, shifted up is 2 to the power of 30 and still fits a
// signed int.
bool validFor(const QString &bp, const Position &p, int version)
{
    return ((structural(bp) ? p.versions >> 16 : p.versions) & version) != 0;
}

// Loads the three reference tables into a fresh client database and mirrors the taxonomy in maps,
// so that the tests can walk the tree without a query per step. Tests on the other two tables
// query the database themselves.
class EBilanzReferenceTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        // The database file is only created and opened, without the full opening of a client, so
        // the tests see the rows as the loader delivers them.
        module = std::make_unique<TD_C1>();
        module->zeltov23->createFile();
        module->zeltov23->open();
        // The tables have to be loaded before the query below, which would otherwise leave both
        // maps empty.
        module->hole(u"Taxonomie"_s, module->Taxonomie);
        module->hole(u"Unternehmensangaben"_s, module->Unternehmensangaben);
        module->hole(u"Rahmen"_s, module->Rahmen);
        db::Query q(*module->zeltov23, u"SELECT * FROM taxonomie"_s);
        q.open();
        for (; !q.eof(); q.next()) {
            const QString bp = q.fieldByName(u"BilPos"_s).asString();
            // Counted apart from the map, because the assignment below overwrites an earlier row
            // of the same number and would hide a duplicate.
            ++rowsOf[bp];
            // The order of the values is the order of the members of Position; the three
            // neighbouring integers after the flag could be swapped without a compiler error.
            positions[bp] = {q.fieldByName(u"StehtUnter"_s).asString(),
                             q.fieldByName(u"Name"_s).asString(),
                             q.fieldByName(u"standardDe"_s).asString(),
                             q.fieldByName(u"BpFlag"_s).asInteger(),
                             q.fieldByName(u"Weight"_s).asInteger(),
                             q.fieldByName(u"Darstellung"_s).asInteger(),
                             q.fieldByName(u"Taxoversions"_s).asInteger(),
                             q.fieldByName(u"AlternativeBilpos"_s).asString()};
        }
    }
    // The module is closed and destroyed before the base class cleans up, so it no longer holds
    // the client's files at that point.
    void TearDown() override
    {
        module->schliessen();
        module->schliessen2();
        module.reset();
        DataModuleTest::TearDown();
    }

    // Returns nullptr for an unknown number and, unlike operator[], adds no empty entry. The
    // pointer stays good for the whole test, since the map is not changed after SetUp.
    const Position *find(const QString &bp) const
    {
        const auto it = positions.find(bp);
        return it == positions.end() ? nullptr : &it->second;
    }

    std::unique_ptr<TD_C1> module;
    std::map<QString, Position> positions;
    // Rows read per number; anything above 1 is a duplicate that `positions` cannot show.
    std::map<QString, int> rowsOf;
};

TEST_F(EBilanzReferenceTest, EveryPositionHasOneRowAndTenDigits)
{
    // A lower bound, so that a failed or cut-off load does not pass simply because the loop has
    // nothing to check.
    EXPECT_GE(positions.size(), 400u);
    for (const auto &[bp, count] : rowsOf) {
        EXPECT_EQ(count, 1) << bp.toStdString();
        EXPECT_EQ(bp.size(), 10) << bp.toStdString();
        // The lookup by operator[] adds nothing here, because SetUp fills both maps from the same
        // rows.
        EXPECT_FALSE(positions[bp].name.isEmpty()) << bp.toStdString();
        EXPECT_FALSE(positions[bp].text.contains(u'#')) << bp.toStdString();
    }
}

// Climbs from every position of a version to its root. Each parent on the way has to exist and be
// valid in that same version, so a parent that is dropped from a version while its children stay
// is found.
TEST_F(EBilanzReferenceTest, TheTreeIsOnePerVersionWithoutOrphans)
{
    // Compared as a whole set: a missing statement root fails just like an additional row without
    // a parent.
    const std::set<QString> statementRoots = {u"1000000000"_s, u"2000000000"_s, u"3000000000"_s,
                                              u"3700000000"_s};
    for (const int version : kVersions) {
        std::set<QString> roots;
        for (const auto &[bp, p] : positions) {
            if (!validFor(bp, p, version))
                continue;
            QString at = bp;
            // The step limit ends the walk if parents form a ring. 2110000000 needs two steps, by
            // 2100000000 to 2000000000. A branch more than 20 levels deep would also be reported
            // as a cycle, so raise the limit if the tree grows that far.
            for (int steps = 0; steps < 20 && !positions.at(at).parent.isEmpty(); ++steps) {
                const Position *up = find(positions.at(at).parent);
                ASSERT_NE(up, nullptr) << "orphan " << bp.toStdString() << " in " << version;
                // The parent is tested with its own number, because child and parent may keep
                // their version bits in different halves.
                ASSERT_TRUE(validFor(positions.at(at).parent, *up, version))
                    << bp.toStdString() << " has no parent in " << version;
                at = positions.at(at).parent;
            }
            ASSERT_TRUE(positions.at(at).parent.isEmpty()) << "cycle at " << bp.toStdString();
            // Structural rows are walked and checked like the others, but their roots lie outside
            // the four statement roots and are not compared.
            if (!structural(bp))
                roots.insert(at);
        }
        EXPECT_EQ(roots, statementRoots) << version;
    }
}

// For each version a position lacks, its alternative must exist and be valid in that very version.
// Only one hop is followed, so one alternative has to cover all the gaps of its position.
TEST_F(EBilanzReferenceTest, APositionMissingFromAVersionNamesItsAlternative)
{
    int restricted = 0;
    for (const auto &[bp, p] : positions) {
        if (structural(bp))
            continue;
        for (const int version : kVersions) {
            if (validFor(bp, p, version))
                continue;
            // Counts pairs of position and version, not positions: a row missing from three
            // versions adds three.
            ++restricted;
            ASSERT_EQ(p.alternative.size(), 10) << bp.toStdString();
            const Position *alt = find(p.alternative);
            ASSERT_NE(alt, nullptr) << bp.toStdString();
            EXPECT_TRUE(validFor(p.alternative, *alt, version)) << bp.toStdString();
        }
    }
    // Without a single gap in the data the checks above would never have run.
    EXPECT_GT(restricted, 0);
}

TEST_F(EBilanzReferenceTest, FixedNumbersHaveTheirMeaning)
{
    // One expected row; `bp` has to exist, the other members are compared with it.
    struct Case {
        const char16_t *bp;
        const char16_t *parent; // nullptr: any parent
        // Only the end of the taxonomy name is compared, so the longer path in front of it does
        // not have to be repeated.
        const char16_t *nameEnd;
        // The exact value of the three legal-form bits, not a minimum: a row expected with 2 fails
        // if it also admits sole traders.
        int flag;
        bool heading;
    };
    const Case cases[] = {
        {u"1000000000", u"", u"bs.ass", 7, true},
        {u"2000000000", u"", u"bs.eqLiab", 7, true},
        {u"2100000000", u"2000000000", u".equity", 7, true},
        {u"2110000000", u"2100000000", u".equity.subscribed", 7, true},
        {u"3000000000", u"", u"is.netIncome", 7, true},
        {u"3700000000", u"", u"incomeUse.gainLoss", 6, true},
        {u"3710000001", u"3700000000", u".netIncome", 6, false},
        {u"2113000171", u"2113000000", u"soleProprietor.beginning", 1, false},
        {u"2113000701", u"2113000000", u"soleProprietor.netIncome", 1, false},
        {u"2114000171", u"2114000000", u"unlimitedPartners.beginning", 2, false},
        {u"2114000701", u"2114000000", u"unlimitedPartners.netIncome", 2, false},
        {u"2115000171", u"2115000000", u"limitedPartners.beginning", 2, false},
        {u"2115000701", u"2115000000", u"limitedPartners.netIncome", 2, false},
        {u"2192000201", nullptr, u"profitLoss.partnerships", 2, false},
        {u"2182000001", nullptr, u"retainedEarnings.partnerships", 2, false},
        {u"2183000171", nullptr, u"retainedEarnings", 6, false},
        {u"2194000171", u"2194000000", u"profitLoss.retainedEarnings", 4, false},
        {u"2194000401", u"2194000000", u"equity.netIncome", 4, false},
        {u"2140000001", u"2100000000", u"otherEquity", 4, false},
        {u"1610000000", u"1000000000", u"deficitNotCoveredByCapital", 3, true},
        {u"1613000171", u"1613000000", u"soleProprietor.beginning", 1, false},
        {u"1613000701", u"1613000000", u"soleProprietor.netIncome", 1, false},
        {u"1614000171", u"1614000000", u"unlimitedPartners.beginning", 2, false},
        {u"1614000701", u"1614000000", u"unlimitedPartners.netIncome", 2, false},
        {u"1615000701", u"1615000000", u"limitedPartners.netIncome", 2, false},
        {u"3111310204", u"3111310000", u"material.purchased.unknownVAT", 7, false},
        {u"1421000001", u"1420000000", u"receiv.trade", 7, false},
        {u"1429001701", u"1429000000", u"receiv.other.other", 7, false},
        {u"2450000001", u"2400000000", u"liab.trade", 7, false},
        {u"2490000901", u"2490000000", u"liab.other.other", 7, false},
    };
    for (const Case &c : cases) {
        const QString bp = QString::fromUtf16(c.bp);
        SCOPED_TRACE(bp.toStdString());
        // The assertion stops the test at an unknown number, because the lines below read through
        // the pointer.
        const Position *p = find(bp);
        ASSERT_NE(p, nullptr);
        // An empty string is a real expectation, namely that the position is a root; only nullptr
        // skips the comparison.
        if (c.parent) {
            EXPECT_EQ(p->parent, QString::fromUtf16(c.parent));
        }
        EXPECT_TRUE(p->name.endsWith(QString::fromUtf16(c.nameEnd))) << p->name.toStdString();
        // The mask leaves out higher bits such as the proof bit 64, which vary independently of
        // the legal form.
        EXPECT_EQ(p->flag & 7, c.flag);
        EXPECT_EQ(p->darstellung >= 10, c.heading);
    }

    // Every assets-side counterpart of the capital of sole traders and partnerships.
    for (const auto &[bp, p] : positions) {
        // The range takes the numbers starting with 2113, 2114 and 2115; for strings of equal
        // length the order is the numeric one. Replacing the first three digits gives the
        // counterpart: 2113000171 keeps 3000171 and becomes 1613000171.
        if (bp >= u"2113000000"_s && bp < u"2116000000"_s) {
            EXPECT_NE(find(u"161"_s + bp.mid(3)), nullptr) << bp.toStdString();
        }
    }

    // The lines shown by sign: the line ending in 1 for a credit, in 2 for a debit.
    for (const QString &stem : {u"311114010"_s, u"311114020"_s, u"311114030"_s}) {
        // Both lines are asserted first, since the expectations below dereference the results of
        // find directly.
        ASSERT_NE(find(stem + u"1"_s), nullptr) << stem.toStdString();
        ASSERT_NE(find(stem + u"2"_s), nullptr) << stem.toStdString();
        EXPECT_TRUE(find(stem + u"1"_s)->name.endsWith(u".increase"_s));
        EXPECT_TRUE(find(stem + u"2"_s)->name.endsWith(u".decrease"_s));
    }
}

// The visualisation lists the accounts of exactly the positions that want account proofs.
TEST_F(EBilanzReferenceTest, TheProofBitMarksThePositionsThatWantAccountProofs)
{
    // The fields are read by index further down, so the order of the selected columns matters.
    db::Query q(*module->zeltov23, u"SELECT BilPos, BpFlag, fiscalRequirement FROM taxonomie"_s);
    q.open();
    int markiert = 0;
    for (; !q.eof(); q.next()) {
        const bool bit = (q.field(1).asInteger() & 64) != 0;
        // Checks both directions: a bit without requirement 2 fails, and so does requirement 2
        // without the bit.
        EXPECT_EQ(bit, q.field(2).asInteger() == 2) << q.field(0).asString().toStdString();
        markiert += bit;
    }
    EXPECT_GT(markiert, 0);
}

// Only existence is checked here, not the versions or legal forms. A number that is added to the
// mapping has to be added to this list as well, since the list is a copy and not read from the
// mapping.
TEST_F(EBilanzReferenceTest, EveryMappedLegacyPositionExists)
{
    // The positions the fixed mapping of legacy positions and the capital conversion name.
    const char16_t *named[] = {
        u"1100000001", u"1211000001", u"1213000001", u"1214000001", u"1215000001", u"1221000501",
        u"1223000701", u"1225000101", u"1225000501", u"1228000101", u"1228000201", u"1231000301",
        u"1233000401", u"1234000401", u"1235000301", u"1236000801", u"1237000201", u"1238000301",
        u"1411000101", u"1412000101", u"1412000401", u"1413000201", u"1415000001", u"1421000001",
        u"1423000601", u"1424000101", u"1425000001", u"1426000001", u"1429001701", u"1431000001",
        u"1432000001", u"1433000901", u"1440000101", u"1440000201", u"1440000401", u"1440000501",
        u"1500000601", u"2112000171", u"2113000171", u"2113000201", u"2113000301", u"2113000401",
        u"2113000492", u"2113000493", u"2113000501", u"2113000591", u"2113000593", u"2113000594",
        u"2113000595", u"2113000601", u"2114000171", u"2114000090", u"2114000091", u"2114000092",
        u"2114000093", u"2114000094", u"2114000201", u"2114000301", u"2114000401", u"2114000490",
        u"2114000491", u"2114000501", u"2114000590", u"2114000591", u"2114000592", u"2114000593",
        u"2114000601", u"2114000801", u"2115000171", u"2115000301", u"2115000401", u"2115000501",
        u"2115000601", u"2115000801", u"2116000171", u"2117000171", u"2140000001", u"2150000171",
        u"2160000171", u"2171000171", u"2172000171", u"2173000001", u"2174000171", u"2175100171",
        u"2175200171", u"2175300171", u"2175400171", u"2175500171", u"2175600171", u"2175700171",
        u"2176000171", u"2177000171", u"2194000000", u"2210010801", u"2310000301", u"2320000301",
        u"2330000601", u"2410000001", u"2430000001", u"2440000001", u"2450000001", u"2470000001",
        u"2481000201", u"2481000301", u"2482000001", u"2483000001", u"2490000201", u"2490000901",
        u"2500000001", u"3111120112", u"3111140101", u"3111150101", u"3111202201", u"3111310204",
        u"3111320501", u"3112010401", u"3112020401", u"3113010391", u"3113010701", u"3113020201",
        u"3114002901", u"3121100301", u"3121200101", u"3121200201", u"3121300301", u"3121400701",
        u"3121500101", u"3122100601", u"3122200601", u"3122200801", u"3210000601", u"3220000601",
        u"3300001001", u"3300001105", u"3400000101", u"3400000401", u"3400000402", u"3741000001",
        u"3742000101", u"3742000201", u"3742000401", u"3743000001", u"3744000001", u"3751000001",
        u"3752000101", u"3752000201", u"3752000401", u"3753000001", u"3773000001", u"3810000001",
    };
    for (const char16_t *bp : named)
        EXPECT_NE(find(QString::fromUtf16(bp)), nullptr) << QString::fromUtf16(bp).toStdString();
}

// Follows the positions of each chart account for each legal-form group it is enabled for, and
// requires one that exists, admits the group and is no heading.
TEST_F(EBilanzReferenceTest, EveryChartAccountHasAnAdmissiblePosition)
{
    db::Query q(*module->zeltov23, u"SELECT * FROM rahmen WHERE art = 1"_s);
    q.open();
    int checked = 0;
    for (; !q.eof(); q.next()) {
        const int nr = q.fieldByName(u"Nr"_s).asInteger();
        const int bp = q.fieldByName(u"BP"_s).asInteger();
        const QString newBP = q.fieldByName(u"NewBP"_s).asString();
        QString newAkt = q.fieldByName(u"NewAkt"_s).asString();
        QString newPass = q.fieldByName(u"NewPass"_s).asString();
        SCOPED_TRACE(QString(u"chart %1 account %2"_s)
                         .arg(q.fieldByName(u"KR"_s).asInteger())
                         .arg(nr)
                         .toStdString());
        // An account without a legacy position must not carry new ones either; it ends here and is
        // not counted in `checked`.
        if (bp == 0) {
            EXPECT_TRUE(newBP.isEmpty() && newAkt.isEmpty() && newPass.isEmpty());
            continue;
        }
        ASSERT_FALSE(newBP.isEmpty());
        // A legacy number above 299999 demands a first digit 3. Otherwise 1 and 2 are both
        // accepted: for a leading 1 the expected value is 1 itself, for anything else it is 2, so
        // a 3 fails.
        EXPECT_EQ(newBP.front(), bp > 299999 ? u'3' : newBP.front() == u'1' ? u'1' : u'2');
        // An empty column means that the side has no position of its own. Account 800 of chart 2
        // has only 2112000171, which then stands for all three.
        if (newAkt.isEmpty())
            newAkt = newBP;
        if (newPass.isEmpty())
            newPass = newBP;
        // Index 0 is a filler, so that the group numbers 1 to 4 index the array directly, as in
        // kGroupBit.
        const bool gf[] = {false, q.fieldByName(u"GF1"_s).asBoolean(),
                           q.fieldByName(u"GF2"_s).asBoolean(), q.fieldByName(u"GF3"_s).asBoolean(),
                           q.fieldByName(u"GF4"_s).asBoolean()};
        // An account enabled for no group would slip through the loop below unchecked.
        EXPECT_TRUE(gf[1] || gf[2] || gf[3] || gf[4]);
        for (int group = 1; group <= 4; ++group) {
            if (!gf[group])
                continue;
            // The loop variable is a copy, so the replacement for groups 1 and 4 does not carry
            // over to the next group.
            for (QString position : {newBP, newAkt, newPass}) {
                if (group == 1 || group == 4)
                    position = soleTraderPosition(position);
                const Position *p = find(position);
                ASSERT_NE(p, nullptr) << position.toStdString();
                EXPECT_TRUE(p->flag & kGroupBit[group])
                    << position.toStdString() << " group " << group;
                EXPECT_LT(p->darstellung, 10) << position.toStdString() << " is a heading";
            }
        }
        ++checked;
    }
    // The accounts without a position do not count, so this also fails if many accounts lose
    // theirs.
    EXPECT_GE(checked, 1800);
}

TEST_F(EBilanzReferenceTest, ChartAccountsCarryTheirPositions)
{
    struct Case {
        int kr;
        int nr;
        // The columns exactly as stored: an empty string expects an empty column, without the
        // fallback to NewBP used in the test above.
        const char16_t *newBP, *newAkt, *newPass;
        int flag;
    };
    const Case cases[] = {
        {2, 1000, u"1440000201", u"1440000201", u"2490000901", 0}, // Kasse
        {2, 1200, u"1440000401", u"1440000401", u"2430000001", 0}, // Bank
        {2, 800, u"2112000171", u"", u"", 2},                      // Gezeichnetes Kapital
        {2, 8400, u"3111120101", u"", u"", 0},                     // Erlöse 19 % USt
        {3, 4400, u"3111120101", u"", u"", 0},                     // Erlöse 19 % USt
        {3, 2900, u"2112000171", u"", u"", 2},                     // Gezeichnetes Kapital
        {3, 1200, u"1421000001", u"1421000001", u"2490000901", 0}, // Forderungen aus L+L
    };
    for (const Case &c : cases) {
        // Chart and number are needed together: 1200 is the bank in chart 2 but the receivables in
        // chart 3.
        SCOPED_TRACE(c.nr);
        db::Query q(*module->zeltov23,
                    u"SELECT * FROM rahmen WHERE art = 1 AND kr = :kr AND nr = :nr"_s);
        q.setParam(u"kr"_s, c.kr);
        q.setParam(u"nr"_s, c.nr);
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.fieldByName(u"NewBP"_s).asString(), QString::fromUtf16(c.newBP));
        EXPECT_EQ(q.fieldByName(u"NewAkt"_s).asString(), QString::fromUtf16(c.newAkt));
        EXPECT_EQ(q.fieldByName(u"NewPass"_s).asString(), QString::fromUtf16(c.newPass));
        EXPECT_EQ(q.fieldByName(u"BPFlag"_s).asInteger(), c.flag);
    }
}

TEST_F(EBilanzReferenceTest, TheCompanyDataItemsOfTheDocumentExist)
{
    // XML tag and version bits by item number.
    std::map<int, std::pair<QString, int>> items;
    std::map<int, QString> alternatives;
    db::Query q(*module->zeltov23, u"SELECT * FROM unternehmensangaben"_s);
    q.open();
    for (; !q.eof(); q.next()) {
        const QString nr = q.fieldByName(u"Nr"_s).asString();
        // The number is stored as text of four characters, while the map uses its integer value:
        // 0048 becomes 48. The fixed length keeps two spellings of one number apart from a real
        // duplicate, which the next check catches before it overwrites the first row.
        ASSERT_EQ(nr.size(), 4) << nr.toStdString();
        ASSERT_EQ(items.count(nr.toInt()), 0u) << nr.toStdString();
        items[nr.toInt()] = {q.fieldByName(u"XMLTag"_s).asString(),
                             q.fieldByName(u"Taxoversion"_s).asInteger()};
        alternatives[nr.toInt()] = q.fieldByName(u"AlternativeNr"_s).asString();
    }
    // Item, first and last version bit in which the document writes it.
    struct Case {
        // Both bounds are single version bits. They can be compared as numbers, since a later
        // version has a larger bit.
        int nr, from, to;
    };
    const Case written[] = {
        {4, 4, 16384},       {37, 4, 8192},        {43, 4, 8192},     {48, 4, 8192},
        {54, 4, 16384},      {56, 4, 16384},       {57, 4, 16384},    {58, 4, 16384},
        {59, 4, 16384},      {63, 4, 16384},       {65, 4, 16384},    {66, 4, 16384},
        {70, 4, 16384},      {3010, 512, 16384},   {73, 128, 16384},  {76, 4, 16384},
        {79, 4, 16384},      {80, 4, 16384},       {83, 4, 16384},    {84, 4, 16384},
        {86, 4, 16384},      {6185, 16384, 16384}, {112, 4, 16384},   {113, 4, 16384},
        {117, 4, 16384},     {131, 4, 16384},      {132, 4, 16384},   {136, 4, 16384},
        {137, 4, 16384},     {140, 4, 16384},      {151, 4, 16384},   {152, 4, 16384},
        {196, 4, 16384},     {197, 4, 16384},      {201, 4, 16384},   {202, 4, 16384},
        {216, 4, 16384},     {217, 4, 16384},      {218, 4, 16384},   {221, 4, 16384},
        {223, 4, 16384},     {231, 4, 16384},      {1765, 16, 16384}, {1767, 16, 16384},
        {1769, 16, 16384},   {235, 4, 16384},      {236, 4, 16384},   {237, 4, 16384},
        {238, 4, 16384},     {239, 4, 16384},      {240, 4, 16384},   {305, 4, 16384},
        {308, 4, 16384},     {474, 4, 16384},      {475, 4, 16384},   {476, 4, 16384},
        {477, 4, 16384},     {478, 4, 16384},      {508, 32, 16384},  {487, 4, 16384},
        {491, 4, 16384},     {222, 4, 16384},      {542, 4, 16384},   {543, 4, 16384},
        {546, 4, 16384},     {556, 4, 16384},      {1169, 8, 16384},  {1170, 8, 16384},
        {1172, 8, 16384},    {570, 4, 16384},      {571, 4, 16384},   {572, 4, 16384},
        {573, 8, 16384},     {574, 8, 64},         {575, 8, 64},      {3566, 128, 16384},
        {3569, 128, 16384},  {576, 4, 16384},      {577, 4, 16384},   {578, 4, 16384},
        {579, 4, 16384},     {580, 4, 16384},      {584, 4, 16384},   {585, 4, 16384},
        {586, 4, 16384},     {587, 4, 16384},      {588, 4, 16384},   {590, 4, 16384},
        {591, 4, 16384},     {592, 4, 16384},      {593, 4, 16384},   {594, 4, 16384},
        {1180, 8, 16384},    {1181, 8, 16384},     {1188, 8, 16384},  {1190, 8, 16384},
        {5500, 2048, 16384},
    };
    for (const Case &c : written) {
        SCOPED_TRACE(c.nr);
        // Asserted before operator[] is used, which would add an empty item for an unknown number.
        ASSERT_EQ(items.count(c.nr), 1u);
        EXPECT_TRUE(items[c.nr].first.startsWith(u"gen"_s)) << items[c.nr].first.toStdString();
        for (const int version : kVersions) {
            // Bit 16 is left out for every item. So {574, 8, 64} is checked for 8, 32 and 64, and
            // an item starting at 16 is in effect checked from 32 on. Bits outside the range are
            // not looked at, so an item may be valid for longer than stated.
            if (version >= c.from && version <= c.to && version != 16) {
                EXPECT_TRUE(items[c.nr].second & version) << version;
            }
        }
    }
    // The legal forms of the legal-form dialog, each a marker item inside item 308.
    for (const int nr : {312, 310, 311, 316, 320, 367, 363, 358, 364, 362, 357, 365, 361, 359, 360,
                         368, 370, 331, 354, 348, 333, 324, 328, 325, 336, 347, 334, 332, 349, 329})
        EXPECT_TRUE(items[nr].first.startsWith(items[308].first + u".legalStatus."_s)) << nr;
    // An alternative only has to exist; unlike with the positions, its versions are not compared.
    for (const auto &[nr, alt] : alternatives) {
        if (!alt.isEmpty()) {
            EXPECT_EQ(items.count(alt.toInt()), 1u) << nr;
        }
    }
}

} // namespace
} // namespace zelto::datamodule
