/*
 * Checks how accounts are created and proposed, against an open test client whose chart, position
 * and VAT case rows are replaced by a small known set. Tests adjust the legal form or the
 * accounting method, call ktonew or findstandardkonto, and compare the result. Created accounts
 * are read back from `K` by SQL, independently of the table component's cursor. Rows deleted by
 * SQL therefore need a K.refresh() before the component is used again. The maintenance window is
 * replaced by a recorder in the one test that reaches it.
 */
#include "core/datamodule/client_data_module.h"

#include "core/datamodule/account_maintenance.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// Records the numbers the account maintenance was opened on, and whether the module marked the
// creation as running meanwhile.
class FakeMaintenance : public AccountMaintenance {
public:
    // Installs itself in the global hook that ktonew calls, and the destructor empties it again,
    // so a later test does not call a dead object. Two instances at once would disturb each other.
    FakeMaintenance() { accountMaintenance = this; }
    ~FakeMaintenance() override { accountMaintenance = nullptr; }
    void neuesKonto(int ktonr, int standardbilpos) override
    {
        calls.append({ktonr, standardbilpos});
        // The flag has to be sampled during the call: ktonew clears it before returning, so a test
        // could not see it afterwards.
        markedAsNew = D_C1 && D_C1->neueskonto;
    }
    QList<QPair<int, int>> calls;
    bool markedAsNew = false;
};

class AccountCreationTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        db::Database &books = module->books();
        books.exec(u"DELETE FROM BIL"_s);
        // Standard is the group from which the payment, cash and asset flags are expected to
        // follow. The chart rows below refer to these positions: 1800 has 130101 and thus group
        // 13, 1600 has 130401 and thus group 20.
        books.exec(u"INSERT INTO BIL (Bilpos, Standard) VALUES (130101, 13), (120101, 5),"
                   u" (130401, 20), (210101, 30), (310101, 50)"_s);
        books.exec(u"DELETE FROM Rahmen WHERE Art = 1"_s);
        // Kr 3: bank (group 13), cash (group 20), tax account, fixed asset, capital, revenue.
        chartRow(1800, u"Bank"_s, 130101, 130101, u"1424000101"_s, u""_s, true);
        chartRow(1600, u"Kasse"_s, 130401, 130401, u""_s, u""_s, true);
        // Shares position 130101 with the bank, so the group alone cannot tell the two apart. The
        // ustcases row naming 3806 makes the difference, and the account is expected without the
        // payment flag.
        chartRow(3806, u"Umsatzsteuer 19 %"_s, 130101, 130101, u""_s, u""_s, true);
        chartRow(440, u"Maschinen"_s, 120101, 120101, u""_s, u""_s, true);
        chartRow(2010, u"Kapital"_s, 210101, 210101, u"2114000201"_s, u""_s, true);
        chartRow(4400, u"Erlöse 19 % USt"_s, 310101, 310101, u"3111310204"_s, u"3111310299"_s,
                 true);
        // The only row closed to sole traders; it serves the test in which the chart has the
        // number but does not supply the account.
        chartRow(2020, u"Nur für Gesellschaften"_s, 210101, 210101, u""_s, u""_s, false);
        books.exec(u"DELETE FROM ustcases"_s);
        books.exec(u"INSERT INTO ustcases (Schl, Satz, UStKonto) VALUES (3, 1, 3806)"_s);
        module->holeglobalwerte();
        module->gesellschaftsform = 201;
    }

    // A chart row of kind 1; GF1 (sole traders) as given, GF2 to GF4 admitted.
    void chartRow(int nr, const QString &text, int akt, int bp, const QString &newbp,
                  const QString &newakt, bool soleTraders)
    {
        // `:akt` is bound to both Akt and Pass, so the two sides start out equal. The constants
        // return in the expectations: Ust 1, VG 2, Kalk 1, DATEV 'A', BPFlag 2. NewPass stays
        // empty to exercise the fallback on NewBP. KR 3 must be the client's chart, or ktonew
        // finds none of these rows.
        module->books().exec(
            u"INSERT INTO Rahmen (KR, Art, Nr, Text, Akt, ABP, Pass, PBP, BP, Klasse, Ust, VG,"
            u" GF1, GF2, GF3, GF4, DATEV, Kalk, EA, NewBP, NewAkt, NewPass, BPFlag) VALUES"
            u" (3, 1, :nr, :text, :akt, 7, :akt, 8, :bp, 4, 1, 2, :gf1, 1, 1, 1, 'A', 1, 0,"
            u" :newbp, :newakt, '', 2)"_s,
            QVariantMap{{u"nr"_s, nr},
                        {u"text"_s, text},
                        {u"akt"_s, akt},
                        {u"bp"_s, bp},
                        {u"gf1"_s, soleTraders},
                        {u"newbp"_s, newbp},
                        {u"newakt"_s, newakt}});
    }

    // The name is pasted into the statement, so an expression such as COUNT(*) works as well as a
    // column. A missing account gives a value that converts to 0, false or an empty string, so
    // absence can look like a default.
    QVariant field(int kto, const QString &name)
    {
        return module->books().selectValue(u"SELECT "_s + name + u" FROM K WHERE Ktonr = :k"_s,
                                           QVariantMap{{u"k"_s, kto}});
    }
    // Demands exactly one row, so an account created twice fails as well.
    bool exists(int kto) { return field(kto, u"COUNT(*)"_s).toInt() == 1; }
    // The order is assets side, liabilities side, general position; expectations with differing
    // texts depend on it.
    QStringList eBilanz(int kto)
    {
        return {field(kto, u"NewAktivbilpos"_s).toString(),
                field(kto, u"NewPassivbilpos"_s).toString(), field(kto, u"NewBilpos"_s).toString()};
    }
};

TEST_F(AccountCreationTest, SystemAccounts)
{
    // The forms differ in their last two digits: 303 % 100 is 3 and brings the E-Bilanz position,
    // 300 % 100 is 0 and brings none. The third case shows that 9000 gets none even with 303.
    const struct {
        int kto;
        int gsform;
        QString matchcode;
        QString bezeichnung;
        QString eBilanz;
    } cases[] = {
        {9999, 303, u"GEWINN- UND VERLUST"_s, u"Gewinn- und Verlustrechnungskonto"_s,
         u"2194000171"_s},
        {9999, 300, u"GEWINN- UND VERLUST"_s, u"Gewinn- und Verlustrechnungskonto"_s, u""_s},
        {9000, 303, u"EROEFFUNGSBILANZKON"_s, u"Eröffnungsbilanzkonto"_s, u""_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gsform);
        // Account 9999 occurs in two cases, so the first one has to go before the second is
        // created.
        module->books().exec(u"DELETE FROM K"_s);
        module->K.refresh();
        module->gesellschaftsform = qint16(c.gsform);
        module->ktonew(c.kto, false);
        EXPECT_EQ(field(c.kto, u"Ktoart"_s).toInt(), 0);
        EXPECT_EQ(field(c.kto, u"Klasse"_s).toInt(), 99);
        EXPECT_TRUE(field(c.kto, u"Matchcode"_s).toString().startsWith(c.matchcode));
        EXPECT_EQ(field(c.kto, u"Matchcode"_s).toString().size(), 20);
        EXPECT_EQ(field(c.kto, u"Bezeichnung"_s).toString(), c.bezeichnung);
        // QStringList(3, x) is a list of three equal entries: all three positions must match.
        EXPECT_EQ(eBilanz(c.kto), QStringList(3, c.eBilanz));
    }
}

TEST_F(AccountCreationTest, ChartAccountsGetTheirFlagsByStandardGroup)
{
    // The kind follows from the chart position: only 310101 lies above 299999, so 4400 is of kind
    // 2 and the rest are of kind 1.
    const struct {
        int kto;
        int kind;
        bool barzahlung;
        bool zahlung;
        bool anlage;
        int passivbilpos;
        int bilpos;
    } cases[] = {
        {1800, 1, false, true, false, 130101, 130101},  // bank, group 13
        {1600, 1, true, true, false, 130401, 130401},   // cash, group 20
        {3806, 1, false, false, false, 130101, 130101}, // tax account of a VAT case
        {440, 1, false, false, true, 120101, 120101},   // fixed asset, group 5
        {4400, 2, false, false, false, 310101, 310101}, // revenue: liabilities side = assets
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kto);
        module->ktonew(c.kto, true);
        ASSERT_TRUE(exists(c.kto));
        EXPECT_EQ(field(c.kto, u"Ktoart"_s).toInt(), c.kind);
        EXPECT_EQ(field(c.kto, u"Barzahlung"_s).toBool(), c.barzahlung);
        EXPECT_EQ(field(c.kto, u"Zahlung"_s).toBool(), c.zahlung);
        EXPECT_EQ(field(c.kto, u"Anlage"_s).toBool(), c.anlage);
        EXPECT_EQ(field(c.kto, u"Passivbilpos"_s).toInt(), c.passivbilpos);
        EXPECT_EQ(field(c.kto, u"Bilpos"_s).toInt(), c.bilpos);
        EXPECT_EQ(field(c.kto, u"Ustart"_s).toInt(), 1);
        EXPECT_EQ(field(c.kto, u"Ustvorgabe"_s).toInt(), 2);
        EXPECT_EQ(field(c.kto, u"Datev"_s).toString(), u"A"_s);
        EXPECT_EQ(field(c.kto, u"Kalkulation"_s).toInt(), 1);
        EXPECT_EQ(field(c.kto, u"BilposFlag"_s).toInt(), 2);
    }
    // The matchcode is the name in capitals with the umlaut spelled out; at 16 characters it stays
    // below the limit of 20.
    EXPECT_EQ(field(4400, u"Matchcode"_s).toString(), u"ERLOESE 19 % UST"_s);
    // The assets side has its own text from NewAkt, while the empty NewPass falls back on NewBP.
    // For 1800 only NewBP is filled, so it appears three times.
    EXPECT_EQ(eBilanz(4400), (QStringList{u"3111310299"_s, u"3111310204"_s, u"3111310204"_s}));
    EXPECT_EQ(eBilanz(1800), QStringList(3, u"1424000101"_s));
}

TEST_F(AccountCreationTest, CashBasisClientsTakeTheCashBasisPosition)
{
    // The setting row and Fea have to be in place before the first ktonew, since the chart lookup
    // asks isEA() each time.
    module->books().exec(u"DELETE FROM emd WHERE art = 121"_s);
    module->books().exec(u"INSERT INTO emd (art, ab, texta) VALUES (121, 0, '1')"_s);
    module->Fea = 0;
    module->books().exec(u"INSERT INTO BIL (Bilpos, Standard) VALUES (440001, 45)"_s);
    module->books().exec(u"UPDATE Rahmen SET EA = 440001 WHERE Nr = 4400"_s);
    module->books().exec(u"UPDATE Rahmen SET EA = 130401 WHERE Nr = 1800"_s);
    module->ktonew(4400, true);
    module->ktonew(1800, true);

    EXPECT_EQ(field(4400, u"Ktoart"_s).toInt(), 2);
    for (const QString &position : {u"Aktivbilpos"_s, u"Passivbilpos"_s, u"Bilpos"_s})
        EXPECT_EQ(field(4400, position).toInt(), 440001) << position.toStdString();
    // 45 is the group of position 440001 inserted above; it replaces the 7 and 8 that the chart
    // row carries for the two sides.
    EXPECT_EQ(field(4400, u"Abp"_s).toInt(), 45);
    EXPECT_EQ(field(4400, u"Pbp"_s).toInt(), 45);
    // The chart row does have E-Bilanz texts, but the lookup skips them for cash-basis clients.
    EXPECT_EQ(eBilanz(4400), QStringList(3, QString()));

    // A balance account keeps its chart positions, is filed under its cash-basis position and
    // gets the flags of that position's group (20: cash).
    EXPECT_EQ(field(1800, u"Ktoart"_s).toInt(), 1);
    EXPECT_EQ(field(1800, u"Aktivbilpos"_s).toInt(), 130101);
    EXPECT_EQ(field(1800, u"Bilpos"_s).toInt(), 130401);
    EXPECT_TRUE(field(1800, u"Barzahlung"_s).toBool());
    EXPECT_EQ(eBilanz(1800), QStringList(3, QString()));
}

TEST_F(AccountCreationTest, SoleTradersGetTheOwnersCapitalPositions)
{
    // Form 101 turns the chart's 2114000201 into 2113000201. The row admits sole traders, so the
    // account is created at all.
    module->gesellschaftsform = 101;
    module->ktonew(2010, true);
    EXPECT_EQ(eBilanz(2010), QStringList(3, u"2113000201"_s));

    module->gesellschaftsform = 201; // a partnership keeps the chart's position
    module->ktonew(2011, true);      // not in the chart: nothing
    EXPECT_FALSE(exists(2011));
    // 2010 still exists from the first half with the sole trader's position and would satisfy
    // neither the new creation nor the comparison.
    module->books().exec(u"DELETE FROM K WHERE Ktonr = 2010"_s);
    module->K.refresh();
    module->ktonew(2010, true);
    EXPECT_EQ(eBilanz(2010), QStringList(3, u"2114000201"_s));
}

TEST_F(AccountCreationTest, WithoutChartRowTheUserCreatesTheAccount)
{
    FakeMaintenance maintenance;
    module->gesellschaftsform = 101;
    module->ktonew(2020, true); // not admitted for sole traders; standards only: nothing
    EXPECT_FALSE(exists(2020));
    EXPECT_TRUE(maintenance.calls.isEmpty());

    // The same refusal by the chart now leads on to the window, because `standards` is off. The
    // recorder creates nothing, so 2020 is still absent afterwards.
    module->ktonew(2020, false);
    EXPECT_FALSE(exists(2020));
    ASSERT_EQ(maintenance.calls.size(), 1);
    EXPECT_EQ(maintenance.calls[0], qMakePair(2020, -1));
    EXPECT_TRUE(maintenance.markedAsNew);
    EXPECT_FALSE(module->neueskonto);
}

TEST_F(AccountCreationTest, ProposalsForANewNumber)
{
    // The neighbour from which the proposal for 70001 is taken; the chart has no row that high.
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Aktivbilpos, Bilpos, Ustart, Klasse,"
                         u" NewBilpos) VALUES (70000, 3, 130201, 130201, 1, 100, '1421000001')"_s);
    TD_C1::StandardKonto k;
    // 1800 is the highest chart number below 1810. Its kind is 1, so the search among existing
    // accounts is skipped although 70000 is there.
    EXPECT_TRUE(module->findstandardkonto(true, 1810, k));
    EXPECT_EQ(k.bez, u"[Bank]"_s);
    EXPECT_EQ(k.art, 1);

    TD_C1::StandardKonto personal;
    // Above 9999 without a chart row the kind becomes 3, which opens the search in `K`; 70000 is
    // the nearest number below.
    EXPECT_TRUE(module->findstandardkonto(true, 70001, personal));
    EXPECT_EQ(personal.art, 3);
    EXPECT_EQ(personal.bp, 130201);
    // No cash-basis position was inserted: the value is the copy of Bilpos.
    EXPECT_EQ(personal.ea, 130201);
    EXPECT_EQ(personal.klasse, 100);
    EXPECT_EQ(personal.newbp, u"1421000001"_s);

    TD_C1::StandardKonto exact;
    // Without the smart search 1810 has no row and leaves nothing but empty E-Bilanz texts, so the
    // same object can serve the next call.
    EXPECT_FALSE(module->findstandardkonto(false, 1810, exact));
    EXPECT_TRUE(module->findstandardkonto(false, 1800, exact));
    EXPECT_EQ(exact.bez, u"Bank"_s);
}

} // namespace
} // namespace zelto::datamodule
