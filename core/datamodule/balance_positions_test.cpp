/*
 * Runs the balance position code of the data module against a real client database, in two groups.
 * The first fixture opens a ready client and empties BIL and Taxonomie, so its tests see just the
 * rows they insert themselves and can expect exact texts, lists and counts. The second builds a
 * client file with an older account table before anything is opened, because what it tests happens
 * while the module opens. Legacy positions are six-digit integers, E-Bilanz positions ten-digit
 * strings, and most checks follow a value from the one form to the other.
 */
#include "core/datamodule/client_data_module.h"

#include "core/datamodule/ledger_schema.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

class BalancePositionsTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as `module` and its books are used on the next line.
        OpenClientTest::SetUp();
        db::Database &database = module->books();
        // Rows already in the tables would turn up in the lists and counts below, which are
        // compared exactly.
        database.exec(u"DELETE FROM BIL"_s);
        database.exec(u"DELETE FROM Taxonomie"_s);
    }

    // `stehtUnter` is the parent position, 0 for none. `summe` and `vergleich` are the two amounts
    // that decide whether a position counts as filled.
    void addBil(int bp, int standard, const QString &kurz, const QString &text = {},
                int stehtUnter = 0, double summe = 0, double vergleich = 0)
    {
        module->books().exec(
            u"INSERT INTO BIL (Bilpos, Standard, Kurz, Text, StehtUnter, Summe, Vergleich)"
            u" VALUES (:bp, :s, :k, :t, :u, :sum, :vgl)"_s,
            QVariantMap{{u"bp"_s, bp},
                        {u"s"_s, standard},
                        {u"k"_s, kurz},
                        {u"t"_s, text},
                        {u"u"_s, stehtUnter},
                        {u"sum"_s, summe},
                        {u"vgl"_s, vergleich}});
    }

    // The position is bound twice and so also becomes the `Name`. The parent is a string here,
    // empty for a position without one.
    void addTaxonomie(const QString &bp, int version, const QString &standardDe,
                      const QString &terseDe, const QString &stehtUnter = {}, double summe = 0)
    {
        module->books().exec(
            u"INSERT INTO Taxonomie (BilPos, Taxoversions, Name, standardDe, terseDe, StehtUnter,"
            u" Summe) VALUES (:bp, :v, :bp, :l, :t, :u, :s)"_s,
            QVariantMap{{u"bp"_s, bp},
                        {u"v"_s, version},
                        {u"l"_s, standardDe},
                        {u"t"_s, terseDe},
                        {u"u"_s, stehtUnter},
                        {u"s"_s, summe}});
    }
};

TEST_F(BalancePositionsTest, LegacyMappingByTableAndLegalForm)
{
    struct Case {
        int gsform;
        int oldPos;
        QString expected;
    };
    // The capital position 210101 depends on the legal form: 2113000171 for 110, 2114000171 for
    // 210, 2140000001 for 310 and nothing for 510. 999999 has no mapping and gives an empty
    // string.
    const Case cases[] = {
        {110, 110001, u"1100000001"_s}, {110, 340014, u"3773000001"_s},
        {110, 240010, u"2490000901"_s}, {110, 999999, QString()},
        {110, 210101, u"2113000171"_s}, {210, 210101, u"2114000171"_s},
        {310, 210101, u"2140000001"_s}, {410, 210102, u"2113000171"_s},
        {510, 210101, QString()},       {210, 210205, u"2115000501"_s},
        {110, 210206, u"2113000401"_s}, {210, 210104, u"2114000501"_s},
    };
    for (const Case &c : cases) {
        // `konvbp` takes just the position; the legal form reaches it through this member, so it
        // is set anew before each call.
        module->gesellschaftsform = qint16(c.gsform);
        EXPECT_EQ(module->konvbp(c.oldPos), c.expected) << c.gsform << " " << c.oldPos;
    }
}

TEST_F(BalancePositionsTest, TextsOfLegacyAndEBilanzPositions)
{
    addBil(110001, 1, u"Kurz #4"_s, u"Ausstehende Einlagen #272"_s);
    addTaxonomie(u"1100000001"_s, 1, u"Lang #266"_s, u"Knapp"_s);
    addTaxonomie(u"1200000001"_s, 1, u"Zweimal"_s, u"Eins"_s);
    // A second taxonomy version of the same position with another terse text makes the terse
    // lookup ambiguous.
    addTaxonomie(u"1200000001"_s, 2, u"Zweimal"_s, u"Zwei"_s);

    // The stored '#' stands for the paragraph sign and is replaced when the long text is read.
    EXPECT_EQ(module->getbilposbezeichnung(u"110001"_s), u"Ausstehende Einlagen §272"_s);
    EXPECT_EQ(module->getbilposbezeichnung(u"1100000001"_s), u"Lang §266"_s);
    EXPECT_EQ(module->getbilposbezeichnung(u"120000"_s), QString());
    // The short text keeps its '#', unlike the long one, and gets the number in front. Without a
    // row the result is empty, not the bare number.
    EXPECT_EQ(module->getbilposkurz(110001), u"110001 Kurz #4"_s);
    EXPECT_EQ(module->getbilposkurz(120000), QString());
    EXPECT_EQ(module->getbilposterse(u"1100000001"_s), u"1100000001 Knapp"_s);
    // Two rows match, so neither text is chosen and the bare number comes back, just as for
    // 1300000001, which has no row.
    EXPECT_EQ(module->getbilposterse(u"1200000001"_s), u"1200000001"_s);
    EXPECT_EQ(module->getbilposterse(u"1300000001"_s), u"1300000001"_s);
}

TEST_F(BalancePositionsTest, ListsOfAdmissiblePositions)
{
    addBil(110001, 1, u"Anlage #1"_s);
    addBil(120301, 12, u"Ford"_s);
    // Standard 28 belongs to none of the lists expected below, so this row shows that positions
    // are filtered out.
    addBil(130101, 28, u"Kasse"_s);
    addBil(140001, 41, u"RAP"_s);
    addBil(210101, 34, u"Kapital"_s);
    addBil(310101, 50, u"Erlöse"_s);

    struct Case {
        int ktoart;
        int side;
        QList<int> expected;
    };
    // The side matters: account type 3 gets 120301 on side 1 but 210101 on side 2, and type 1
    // gains 210101 on side 2. An unknown side (3) or account type (6) gives an empty list.
    const Case cases[] = {
        {1, 1, {110001, 120301, 140001}},
        {1, 2, {110001, 120301, 140001, 210101}},
        {3, 1, {120301}},
        {3, 2, {210101}},
        {5, 2, {110001}},
        {2, 7, {310101}},
        {1, 3, {}},
        {6, 1, {}},
    };
    for (const Case &c : cases) {
        // The list starts with a stale entry. The expected numbers never contain its 1, so the
        // call has to replace the content, even when it finds nothing.
        QList<TD_C1::BilposItem> list{{u"alt"_s, TBilpos{1}}};
        module->getbilposlist(c.ktoart, c.side, &list);
        QList<int> numbers;
        for (const TD_C1::BilposItem &item : list) {
            EXPECT_TRUE(item.text.startsWith(QString::number(item.bilpos.value) + u' '));
            numbers << item.bilpos.value;
        }
        EXPECT_EQ(numbers, c.expected) << c.ktoart << "/" << c.side;
    }
    QList<TD_C1::BilposItem> list;
    module->getbilposlist(5, 1, &list);
    // An assertion, since `list[0]` would be out of range if the list were empty.
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].text, u"110001 Anlage §1"_s);
    // A null list has to be accepted; there is no result to compare, the call just has to return.
    module->getbilposlist(1, 1, nullptr);
}

TEST_F(BalancePositionsTest, CountsOnlyFilledPositionsAfterTheCurrentOne)
{
    addBil(120000, 12, u"Summe"_s);
    addBil(120101, 12, u"a"_s, {}, 120000, 5);
    // A negative comparison amount with a sum of 0 still counts as filled: the test is for
    // non-zero, not for positive.
    addBil(120102, 12, u"b"_s, {}, 120000, 0, -1);
    addBil(120103, 12, u"c"_s, {}, 120000, 0, 0);
    addBil(120104, 12, u"d"_s, {}, 130000, 7);
    // From 0 on, 120101 (sum 5) and 120102 (comparison -1) count. 120103 has no amounts and 120104
    // has another parent. Starting after 120101 leaves one, after 120102 none.
    EXPECT_EQ(module->stehtuntercount(120000, 0), 2);
    EXPECT_EQ(module->stehtuntercount(120000, 120101), 1);
    EXPECT_EQ(module->stehtuntercount(120000, 120102), 0);

    addTaxonomie(u"1200000000"_s, 1, u"S"_s, u"S"_s);
    addTaxonomie(u"1200000001"_s, 1, u"a"_s, u"a"_s, u"1200000000"_s, 3);
    addTaxonomie(u"1200000002"_s, 1, u"b"_s, u"b"_s, u"1200000000"_s, 0);
    // Of the two children just 1200000001 has a sum. The start is exclusive, so beginning at that
    // position gives 0.
    EXPECT_EQ(module->newstehtuntercount(u"1200000000"_s, u"1000000000"_s), 1);
    EXPECT_EQ(module->newstehtuntercount(u"1200000000"_s, u"1200000001"_s), 0);
}

TEST_F(BalancePositionsTest, ChartFramePositions)
{
    module->books().exec(u"INSERT INTO Rahmen (KR, Art, Nr, Text, Akt, NewBP, NewAkt, NewPass)"
                         u" VALUES (3, 1, 1800, 'Privat', 0, '2113000171', '', '2114000171')"_s);
    // Preset to a value no lookup returns, so an output left untouched is noticed.
    QString bp = u"x"_s, abp = u"x"_s, pbp = u"x"_s;
    module->getebpfromrahmen(8400, bp, abp, pbp);
    EXPECT_EQ(bp, u"3111310204"_s);
    EXPECT_EQ(abp, u"3111310204"_s);
    EXPECT_EQ(pbp, u"3111310204"_s);
    module->getebpfromrahmen(1800, bp, abp, pbp);
    EXPECT_EQ(bp, u"2113000171"_s);
    // `NewAkt` is empty in the inserted row, so the asset side falls back to `NewBP`, while the
    // liability side has its own value.
    EXPECT_EQ(abp, u"2113000171"_s);
    EXPECT_EQ(pbp, u"2114000171"_s);
    // The outputs still hold the positions of 1800 here; an account without a frame row must clear
    // all three.
    for (int konto : {1000, 4711, 0, 10000}) {
        module->getebpfromrahmen(konto, bp, abp, pbp);
        EXPECT_TRUE(bp.isEmpty() && abp.isEmpty() && pbp.isEmpty()) << konto;
    }
}

// An older client file whose accounts have no E-Bilanz fields yet gets them at the opening.
class EBilanzUpgradeTest : public OpenClientTest {
protected:
    // Keeps the base class from opening a client: the old file has to be written first, which
    // `openOldClient` does.
    void SetUp() override {}

    struct Row {
        int nr;
        int bilpos, aktiv, passiv;
    };

    void openOldClient(const QList<Row> &rows, int gsform, bool cashBasis)
    {
        prepareFile(client.clientFile(), [&](db::Database &database) {
            db::TableDef old = schema::K();
            // The current definition is cut back to the old one by dropping the last four fields
            // and the last index. This relies on the E-Bilanz fields standing at the end of
            // `schema::K()`; a field appended after them would need this number changed.
            old.fields.resize(old.fields.size() - 4);
            old.indexes.removeLast();
            database.createTable(old);
            for (const Row &r : rows)
                database.exec(u"INSERT INTO K (Ktonr, Bilpos, Aktivbilpos, Passivbilpos)"
                              u" VALUES (:nr, :bp, :a, :p)"_s,
                              QVariantMap{{u"nr"_s, r.nr},
                                          {u"bp"_s, r.bilpos},
                                          {u"a"_s, r.aktiv},
                                          {u"p"_s, r.passiv}});
        });
        module = std::make_unique<TD_C1>();
        // The settings must stand before `oeffnen()`, which runs the upgrade: chart frame, legal
        // form and accounting method decide what it writes.
        module->kontenrahmen = 3;
        module->gesellschaftsform = qint16(gsform);
        module->neu = true;
        module->abrechnung = cashBasis ? 1 : 0;
        module->oeffnen();
    }

    QVariant value(int nr, const QString &field)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; the account
        // number is bound.
        return module->books().selectValue(u"SELECT "_s + field + u" FROM K WHERE Ktonr = :nr"_s,
                                           QVariantMap{{u"nr"_s, nr}});
    }
};

TEST_F(EBilanzUpgradeTest, AccrualClientGetsFlagsAndPositions)
{
    openOldClient({{8400, 310101, 0, 0},
                   {880, 210201, 0, 210201},
                   {1500, 120301, 120301, 240007},
                   {1600, 999999, 0, 0}},
                  210, false);
    // Asserted because the queries below read columns that exist only after the upgrade.
    ASSERT_TRUE(module->eBilanzFieldsAdded());
    ASSERT_FALSE(module->isEA());
    // From the chart frame, not from the mapping of 310101.
    EXPECT_EQ(value(8400, u"NewBilpos"_s).toString(), u"3111310204"_s);
    // The old asset position was 0, yet this one is filled, because the frame supplies all three.
    EXPECT_EQ(value(8400, u"NewAktivbilpos"_s).toString(), u"3111310204"_s);
    EXPECT_EQ(value(8400, u"BilposFlag"_s).toInt(), 0);
    // Not in the frame: by the mapping, capital accounts by legal form (partnership).
    EXPECT_EQ(value(880, u"BilposFlag"_s).toInt(), 2);
    EXPECT_EQ(value(880, u"NewBilpos"_s).toString(), u"2115000171"_s);
    EXPECT_EQ(value(880, u"NewPassivbilpos"_s).toString(), u"2115000171"_s);
    // Without a frame row an old position of 0 stays empty.
    EXPECT_EQ(value(880, u"NewAktivbilpos"_s).toString(), QString());
    EXPECT_EQ(value(1500, u"BilposFlag"_s).toInt(), 1);
    EXPECT_EQ(value(1500, u"NewBilpos"_s).toString(), u"1231000301"_s);
    EXPECT_EQ(value(1500, u"NewPassivbilpos"_s).toString(), u"2482000001"_s);
    // 999999 has no mapping, so the account keeps an empty position and flag 0 while the others
    // are upgraded.
    EXPECT_EQ(value(1600, u"NewBilpos"_s).toString(), QString());
    EXPECT_EQ(value(1600, u"BilposFlag"_s).toInt(), 0);
}

TEST_F(EBilanzUpgradeTest, CashBasisClientGetsOnlyTheFlag)
{
    openOldClient({{880, 210201, 0, 0}, {1500, 120301, 0, 0}}, 110, true);
    ASSERT_TRUE(module->isEA());
    // The flags are those of the accrual client, 2 for 210201 and 1 for 120301, though the
    // positions stay empty.
    EXPECT_EQ(value(880, u"BilposFlag"_s).toInt(), 2);
    EXPECT_EQ(value(1500, u"BilposFlag"_s).toInt(), 1);
    EXPECT_EQ(value(880, u"NewBilpos"_s).toString(), QString());
    EXPECT_EQ(value(1500, u"NewBilpos"_s).toString(), QString());
}

TEST_F(EBilanzUpgradeTest, AnAccountWithAllPositionsIsLeftAlone)
{
    // Opened without accounts, so the upgrade at the opening has nothing to change and `bp2ebp()`
    // meets the rows inserted afterwards.
    openOldClient({}, 110, false);
    ASSERT_FALSE(module->isEA());
    module->books().exec(
        u"INSERT INTO K (Ktonr, Bilpos, NewBilpos, NewAktivbilpos, NewPassivbilpos, BilposFlag)"
        u" VALUES (1500, 120301, 'a', 'b', 'c', 7)"_s);
    module->books().exec(u"INSERT INTO K (Ktonr, Bilpos, Aktivbilpos, NewBilpos, BilposFlag)"
                         u" VALUES (1501, 120301, 120301, 'a', 7)"_s);
    module->bp2ebp();
    const auto flag = [&](int nr) {
        return module->books()
            .selectValue(u"SELECT BilposFlag FROM K WHERE Ktonr = :nr"_s,
                         QVariantMap{{u"nr"_s, nr}})
            .toInt();
    };
    EXPECT_EQ(flag(1500), 7);
    // Two of the three positions were missing, so the account is processed and its 7 becomes 1,
    // the flag for 120301.
    EXPECT_EQ(flag(1501), 1);
    // The existing 'a' is kept and just the gap is filled from 120301. In SQL a NULL on either
    // side would make the whole concatenation NULL.
    EXPECT_EQ(module->books()
                  .selectValue(u"SELECT NewBilpos || NewAktivbilpos FROM K WHERE Ktonr = 1501"_s)
                  .toString(),
              u"a1231000301"_s);
}

} // namespace
} // namespace zelto::datamodule
