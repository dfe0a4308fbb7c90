/*
 * Checks how accounts come into being, either asked for directly through `kontoAnlegen` or as a
 * side effect of posting a journal row through `WriteKtn`. The fixture empties the ledger's
 * accounts and plants three chart rows, so a number either has a chart row made here or takes the
 * caller's data. Results are read back from the database by SQL, independent of where the cursor
 * of `K` stands.
 */
#include "core/datamodule/account_opening.h"

#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// A client of chart 3 with a bank account 1800 (group 13), a revenue account 4400 and a capital
// account 2020 that the chart does not admit for sole traders.
class AccountOpeningTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        // The base class comes first, because the lines below already work on its `module`.
        OpenClientTest::SetUp();
        db::Database &books = module->books();
        // `kontoAnlegen` refuses a number the ledger already has, so the tests need `K` to start
        // empty.
        books.exec(u"DELETE FROM K"_s);
        books.exec(u"DELETE FROM BIL"_s);
        books.exec(u"INSERT INTO BIL (Bilpos, Standard) VALUES (130101, 13), (210101, 30),"
                   u" (310101, 50), (130201, 13), (130206, 16), (240005, 36), (240009, 40)"_s);
        books.exec(u"DELETE FROM Rahmen WHERE Art = 1"_s);
        openingChartRow(1800, u"Bank"_s, 130101, 1, u"1424000101"_s);
        openingChartRow(4400, u"Erlöse 19 % USt"_s, 310101, 1, u"3111310204"_s);
        openingChartRow(2020, u"Kapital der Gesellschaft"_s, 210101, 0, u"2114000201"_s);
        // The rows were changed by SQL past the open table, so `K` has to be read again before a
        // test uses it.
        module->K.refresh();
        module->holeglobalwerte();
        module->gesellschaftsform = 101;
    }

    // One position `bp` fills `Akt`, `Pass` and `BP` alike, so a profit-and-loss account, whose
    // `Bilpos` comes from `Akt`, still ends up with `bp`. The VAT status is 2 in every row made
    // here.
    void openingChartRow(int nr, const QString &text, int bp, int soleTraders, const QString &newbp)
    {
        module->books().exec(
            u"INSERT INTO Rahmen (KR, Art, Nr, Text, Akt, ABP, Pass, PBP, BP, Klasse, Ust, VG,"
            u" GF1, GF2, GF3, GF4, DATEV, Kalk, EA, NewBP, NewAkt, NewPass, BPFlag) VALUES"
            u" (3, 1, :nr, :text, :bp, 0, :bp, 0, :bp, 4, 2, 1, :gf1, 1, 1, 1, '', 0, 0,"
            u" :newbp, '', '', 0)"_s,
            QVariantMap{{u"nr"_s, nr},
                        {u"text"_s, text},
                        {u"bp"_s, bp},
                        {u"gf1"_s, soleTraders},
                        {u"newbp"_s, newbp}});
    }

    // For an account that does not exist the value is invalid and converts to 0 or an empty text,
    // so an expected 0 alone does not prove that the row is there.
    QVariant openingField(int kto, const QString &name)
    {
        return module->books().selectValue(u"SELECT "_s + name + u" FROM K WHERE Ktonr = :k"_s,
                                           QVariantMap{{u"k"_s, kto}});
    }
};

TEST_F(AccountOpeningTest, ChartNumbersTakeTheChartsDataWhateverTheCallerAsks)
{
    // The asked kind differs from the expected one in each case. The expected kind follows from
    // the position: 310101 lies above 299999 and makes 4400 a profit-and-loss account, while
    // 130101 and 210101 stay balance accounts.
    const struct {
        int nr;
        int askedKind;
        int kind;
        QString name;
        int bilpos;
        QString eBilanz;
    } cases[] = {
        {1800, kontoart::kontokorrent, 1, u"Bank"_s, 130101, u"1424000101"_s},
        {4400, kontoart::bilanz, 2, u"Erlöse 19 % USt"_s, 310101, u"3111310204"_s},
        // Not admitted for the client's legal form, but the chart still names it; a sole
        // trader's capital takes the owner's position.
        {2020, kontoart::guv, 1, u"Kapital der Gesellschaft"_s, 210101, u"2113000201"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nr);
        EXPECT_TRUE(kontoAnlegen(*module, {c.nr, c.askedKind, u"Vom Aufrufer"_s}));
        EXPECT_EQ(openingField(c.nr, u"Ktoart"_s).toInt(), c.kind);
        EXPECT_EQ(openingField(c.nr, u"Bezeichnung"_s).toString(), c.name);
        EXPECT_EQ(openingField(c.nr, u"Bilpos"_s).toInt(), c.bilpos);
        EXPECT_EQ(openingField(c.nr, u"NewBilpos"_s).toString(), c.eBilanz);
        EXPECT_EQ(openingField(c.nr, u"Ustart"_s).toInt(), 2);
    }
    // 130101 belongs to group 13 in `BIL`, one of the payment groups, and 1800 is no tax account.
    EXPECT_TRUE(openingField(1800, u"Zahlung"_s).toBool());
}

TEST_F(AccountOpeningTest, OtherNumbersTakeTheCallersKindAndAName)
{
    EXPECT_TRUE(kontoAnlegen(*module, {1360, kontoart::bilanz, {}}));
    EXPECT_EQ(openingField(1360, u"Ktoart"_s).toInt(), 1);
    EXPECT_EQ(openingField(1360, u"Bezeichnung"_s).toString(),
              u"Konto 1360 (automatisch angelegt)"_s);
    EXPECT_EQ(openingField(1360, u"Bilpos"_s).toInt(), 0);
    // The class is the number divided by 100 without remainder: 1360 gives 13.
    EXPECT_EQ(openingField(1360, u"Klasse"_s).toInt(), 13);

    EXPECT_TRUE(kontoAnlegen(*module, {4830, kontoart::guv, u"Abschreibungen"_s}));
    EXPECT_EQ(openingField(4830, u"Ktoart"_s).toInt(), 2);
    EXPECT_EQ(openingField(4830, u"Bezeichnung"_s).toString(), u"Abschreibungen"_s);
    EXPECT_EQ(openingField(4830, u"Matchcode"_s).toString(), u"ABSCHREIBUNGEN"_s);

    // Personal accounts: customer below 70000, supplier above, the VAT automatic admitted.
    const struct {
        int nr;
        int bilpos;
        // Personal accounts get a fixed class instead of one by number, which would be 700 for
        // 70001.
        int klasse;
    } personal[] = {{10000, 130201, 100}, {70001, 240005, 101}};
    for (const auto &p : personal) {
        SCOPED_TRACE(p.nr);
        EXPECT_TRUE(kontoAnlegen(*module, {p.nr, kontoart::kontokorrent, {}}));
        EXPECT_EQ(openingField(p.nr, u"Ktoart"_s).toInt(), 3);
        EXPECT_EQ(openingField(p.nr, u"Ustart"_s).toInt(), 1);
        EXPECT_EQ(openingField(p.nr, u"Bilpos"_s).toInt(), p.bilpos);
        EXPECT_EQ(openingField(p.nr, u"Klasse"_s).toInt(), p.klasse);
    }

    // An account the ledger has stays as it is.
    EXPECT_FALSE(kontoAnlegen(*module, {4830, kontoart::bilanz, u"Anders"_s}));
    EXPECT_EQ(openingField(4830, u"Bezeichnung"_s).toString(), u"Abschreibungen"_s);
}

TEST_F(AccountOpeningTest, APostedRowCreatesTheAccountsItNamesFromTheChart)
{
    TJournalsatz js;
    js.belegdatum = js.buchungsdatum = routines::sicheresdatum(2026, 3, 1);
    js.soll = 1800;
    js.haben = 4400;
    js.netto = js.brutto = 100;
    // Neither account exists at this point, so posting has to create both before it can change
    // their balances.
    module->WriteKtn(js, 1);

    EXPECT_EQ(openingField(1800, u"Bezeichnung"_s).toString(), u"Bank"_s);
    EXPECT_EQ(openingField(4400, u"Ktoart"_s).toInt(), 2);
    // The debit side rises by the amount and the credit side falls by it.
    EXPECT_DOUBLE_EQ(openingField(1800, u"Saldo"_s).toDouble(), 100);
    EXPECT_DOUBLE_EQ(openingField(4400, u"Saldo"_s).toDouble(), -100);
}

} // namespace
} // namespace zelto::datamodule
