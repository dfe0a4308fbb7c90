/*
 * Pins down how the client module classifies a pair of debit and credit accounts for VAT, which
 * journal columns it locks as a result, and how country codes map to member-state numbers. The
 * fixture replaces the account table K with a small known chart, and the table-driven tests run
 * postings against it. A VAT procedure has to be set through `verfahren` before a pair is
 * classified, and K has to be refreshed after rows are inserted by SQL. The country-code test
 * needs neither client nor database.
 */
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/vat_type.h"

#include "core/datamodule/test_client.h"
#include "platform/db/database.h"
#include "platform/testing/test_days.h"

#include <QDate>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

using zelto::testing::dateValue;

// One row of K. The defaults describe an account with Ustart 1 and nothing else set, so each entry
// in the chart names just the columns in which it departs from that.
struct Konto {
    int nr;
    int ktoart;
    int ustart = 1;
    int ustvorgabe = 0;
    int landstatus = 0;
    QString ustidnr = {};
    int vkto = 0;
    bool barzahlung = false;
    bool zahlung = false;
    bool vstanzahlung = false;
    bool anlage = false;
    int abzugsverfahren = 0;
    int bilpos = 0;
    QString kostenstelle = {};
};

// Gives each test its own freshly filled chart, so a test may add accounts, as the summary-account
// test does, without affecting the others.
class VatTypeTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        // The old chart has to go: the cases rely on 4711 being absent and on the numbers below
        // being free.
        module->books().exec(u"DELETE FROM K"_s);
        // The accounts differ in the column a case turns on. 10002, 10003 and 10004, for example,
        // are alike except for the country code, and 70000 and 70001 except for the deduction
        // procedure.
        const Konto konten[] = {
            {.nr = 8400, .ktoart = 2, .ustart = 2, .ustvorgabe = 1},
            {.nr = 4400, .ktoart = 2, .ustart = 1, .ustvorgabe = 2},
            {.nr = 1000, .ktoart = 1, .barzahlung = true, .zahlung = true},
            {.nr = 1600, .ktoart = 1, .zahlung = true, .bilpos = 300000},
            {.nr = 10000, .ktoart = 3, .zahlung = true, .bilpos = 100000},
            {.nr = 10001, .ktoart = 3, .landstatus = 2, .kostenstelle = u"A3S7"_s},
            {.nr = 10002, .ktoart = 3, .ustidnr = u"AT"_s},
            {.nr = 10003, .ktoart = 3, .ustidnr = u"FR"_s},
            {.nr = 10004, .ktoart = 3, .ustidnr = u"XX"_s},
            // A customer under a summary account that is not admitted to the VAT automatic.
            {.nr = 19999, .ktoart = 3, .ustart = 0},
            {.nr = 12000, .ktoart = 3, .vkto = 19999},
            {.nr = 70000, .ktoart = 3, .abzugsverfahren = 2, .bilpos = 300000},
            {.nr = 70001, .ktoart = 3, .abzugsverfahren = 1, .bilpos = 300000},
            {.nr = 200, .ktoart = 5, .anlage = true},
            {.nr = 1510, .ktoart = 1, .vstanzahlung = true},
            {.nr = 9000, .ktoart = 0},
        };
        for (const Konto &k : konten)
            module->books().exec(
                u"INSERT INTO K (Ktonr, Ktoart, Ustart, Ustvorgabe, Landstatus, Ustidnr, Vkto, "
                "Barzahlung, Zahlung, Vstanzahlung, Anlage, Abzugsverfahren, Bilpos, "
                "Kostenstelle) VALUES (:nr, :art, :ust, :vg, :land, :id, :vkto, :bar, :zahl, "
                ":vst, :anl, :abz, :bp, :ks)"_s,
                {{u"nr"_s, k.nr},
                 {u"art"_s, k.ktoart},
                 {u"ust"_s, k.ustart},
                 {u"vg"_s, k.ustvorgabe},
                 {u"land"_s, k.landstatus},
                 {u"id"_s, k.ustidnr},
                 {u"vkto"_s, k.vkto},
                 {u"bar"_s, k.barzahlung},
                 {u"zahl"_s, k.zahlung},
                 {u"vst"_s, k.vstanzahlung},
                 {u"anl"_s, k.anlage},
                 {u"abz"_s, k.abzugsverfahren},
                 {u"bp"_s, k.bilpos},
                 {u"ks"_s, k.kostenstelle}});
        // The rows went in by SQL, past the data set K, so it is read again before a test looks up
        // accounts in it.
        module->K.refresh();
    }
    // The client's procedure from 1990 on.
    void verfahren(int code)
    {
        // The setting is a list of "day number;code" entries. One entry starting in 1990 covers
        // every posting date used here, the earliest being the end of 1992.
        module->setUStVerfahren(
            {QString::number(dateValue(1990, 1, 1)) + u';' + QString::number(code)});
    }
};

// Runs each pair through `getkombiustart` and compares the returned type and all four output
// arguments, since a change may leave the type right and still break the rate or the sign.
TEST_F(VatTypeTest, ClassifiesAccountPairs)
{
    // The expected types hold for a client for which `isEA` is false, so the test stops here if
    // the fixture delivers another kind.
    ASSERT_FALSE(module->isEA());
    const double d2016 = dateValue(2016, 5, 10);
    // k1 is the debit and k2 the credit account. Two results pack a second number above the low
    // byte: typ 4 + 2 * 256 = 516 is type 4 with variant 2, and vg 1 + 20 * 256 = 5121 is rate 1
    // with member state 20, AT. bmimhaben is 1 for the sale to 8400 on the credit side and -1 for
    // the expense 4400 on the debit side.
    const struct {
        const char *what;
        int verfahren;
        double datum;
        int k1, k2;
        int typ;
        int vg;
        int bmimhaben;
        int erfart;
        QString erfvg;
    } cases[] = {
        {"empty debit side: an admitted settlement account", 1, d2016, 0, 8400, 4, 1, 1, 0, u""_s},
        {"empty debit side under cash basis", 2, d2016, 0, 8400, 3, 1, 1, 0, u""_s},
        {"sale to a customer", 1, d2016, 10000, 8400, 4, 1, 1, 1, u"A0S0"_s},
        {"cash basis: sale on account is due on payment", 2, d2016, 10000, 8400, 3, 1, 1, 1,
         u"A0S0"_s},
        {"cash basis: cash sale", 2, d2016, 1000, 8400, 4, 1, 1, 0, u""_s},
        {"expense with input tax", 1, d2016, 4400, 1000, 2, 2, -1, 0, u""_s},
        {"flat rate: no input tax", 3, d2016, 4400, 1000, 0, 0, -1, 0, u""_s},
        {"flat rate: output tax stays", 3, d2016, 10000, 8400, 4, 1, 1, 1, u"A0S0"_s},
        {"no procedure", 0, d2016, 10000, 8400, 0, 0, 0, 1, u"A0S0"_s},
        {"summary account not admitted", 1, d2016, 12000, 8400, 0, 0, 0, 0, u"A0S0"_s},
        {"two profit-and-loss accounts", 1, d2016, 4400, 8400, 0, 0, 0, 0, u""_s},
        {"two personal accounts: the credit account's cost object", 1, d2016, 10000, 10001, 0, 0, 0,
         0, u"A3S7"_s},
        {"system account", 1, d2016, 9000, 8400, 0, 0, 0, 0, u""_s},
        {"missing account", 1, d2016, 4711, 8400, 0, 0, 0, 0, u""_s},
        {"EU customer before 1993 counts as abroad", 1, dateValue(1992, 12, 31), 10001, 8400,
         4 + 3 * 256, 1, 1, 1, u"A3S7"_s},
        {"EU customer from 1993 on", 1, dateValue(1993, 1, 1), 10001, 8400, 4 + 2 * 256, 1, 1, 1,
         u"A3S7"_s},
        {"consumer in AT from 2015 on", 1, dateValue(2015, 1, 1), 10002, 8400, 4, 1 + 20 * 256, 1,
         1, u"A0S0"_s},
        {"consumer in AT in 2014", 1, dateValue(2014, 12, 31), 10002, 8400, 4, 1, 1, 1, u"A0S0"_s},
        {"two consumer accounts cancel out", 1, d2016, 10002, 10003, 0, 0, 0, 0, u"A0S0"_s},
        {"code outside the member states", 1, d2016, 10004, 8400, 4, 1, 1, 1, u"A0S0"_s},
        {"fixed asset bought on account", 1, d2016, 200, 1600, 2, 1, -1, 0, u""_s},
        {"fixed asset under flat rate", 3, d2016, 200, 1600, 0, 0, -1, 0, u""_s},
        {"down payment made", 1, d2016, 1510, 1000, 7, 0, 1, 0, u""_s},
        {"deduction procedure proper", 1, d2016, 70000, 1000, 6 + 256, 0, 1, 1, u"A0S0"_s},
        {"zero rule", 1, d2016, 1000, 70001, 6, 0, -1, 1, u"A0S0"_s},
        {"cash basis: receivable paid", 2, d2016, 1000, 10000, 5, 1, 1, 1, u"A0S0"_s},
        {"cash basis: payable paid", 2, d2016, 1600, 1000, 5, 0, -1, 0, u""_s},
        {"cash basis: two money accounts", 2, d2016, 1000, 1000, 0, 0, 0, 0, u""_s},
        {"accrual: payment carries no VAT", 1, d2016, 1000, 10000, 0, 0, 0, 1, u"A0S0"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, because neighbouring cases use different procedures.
        verfahren(c.verfahren);
        // The outputs start with values that no case expects, so one that the call leaves
        // untouched shows up as a failure.
        quint16 vg = 99;
        qint16 bmimhaben = 99;
        qint16 erfart = 99;
        QString erfvg = u"alt"_s;
        // The procedure is looked up by the posting date instead of passing c.verfahren directly,
        // so the stored setting is exercised too.
        EXPECT_EQ(module->getkombiustart(c.datum, c.k1, c.k2, module->getUStVerfahren(c.datum), vg,
                                         bmimhaben, erfart, erfvg),
                  c.typ);
        EXPECT_EQ(vg, c.vg);
        EXPECT_EQ(bmimhaben, c.bmimhaben);
        EXPECT_EQ(erfart, c.erfart);
        EXPECT_EQ(erfvg, c.erfvg);
    }
}

// 18001 points to 18000 through Vkto, and the two rows disagree in type, VAT code and rate. The
// results therefore show which row each value was taken from.
TEST_F(VatTypeTest, SidesComeFromTheSummaryAccountExceptTheAccountsOwnData)
{
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Ustart, Ustvorgabe) "
                         "VALUES (18000, 2, 2, 2)"_s);
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Ustart, Ustvorgabe, Vkto, Landstatus, "
                         "Bilpos) VALUES (18001, 1, 1, 0, 18000, 1, 123)"_s);
    module->K.refresh();
    verfahren(1);
    quint16 vg = 0;
    qint16 bmimhaben = 0;
    qint16 erfart = 0;
    QString erfvg;
    const double d = dateValue(2016, 1, 4);
    // The summary account makes 18001 a revenue account with the reduced rate.
    EXPECT_EQ(module->getkombiustart(d, 10000, 18001, 1, vg, bmimhaben, erfart, erfvg), 4);
    // Rate 2 stands in the row of 18000; 18001 itself has 0.
    EXPECT_EQ(vg, 2);
    // kto[1] is the credit side, filled by the call above.
    EXPECT_EQ(module->kto[1].Ktoart, 2);
    // Neither row stores 4 (18001 has 1, 18000 has 2). The side carries the type that the call
    // returned.
    EXPECT_EQ(module->kto[1].Ustart, 4);
    // Landstatus and Bilpos were given for 18001 alone and must survive the switch to the summary
    // account.
    EXPECT_EQ(module->kto[1].Landstatus, 1);
    EXPECT_EQ(module->kto[1].Bilpos, 123);
    // The table is left on the last account read.
    EXPECT_EQ(module->K.fieldByName(u"Ktonr"_s).asInteger(), 18000);
}

// The result is a bit set: 1 locks the VAT columns, 2 the cost object, 3 both.
TEST_F(VatTypeTest, CheckreadonlyLocksTheColumnsAPairDoesNotCarry)
{
    verfahren(1);
    // Four postings on one date, one for each combination of the two bits. Zaehler is the key that
    // `checkreadonly` receives.
    module->books().exec(u"INSERT INTO J (Zaehler, Belegdatum, Soll, Haben) VALUES"
                         u" (1, :d, 10000, 8400), (2, :d, 4400, 8400), (3, :d, 1000, 10000),"
                         u" (4, :d, 4400, 1000)"_s,
                         QVariantMap{{u"d"_s, dateValue(2016, 5, 10)}});
    const struct {
        const char *what;
        int ds;
        int gesperrt;
    } cases[] = {
        {"sale to a customer: nothing locked", 1, 0},
        {"two profit-and-loss accounts: VAT and cost object locked", 2, 3},
        {"accrual payment: VAT locked", 3, 1},
        {"expense with input tax: cost object locked", 4, 2},
        {"no such row and no journal module: an empty row", 99, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(module->checkreadonly(c.ds), c.gesperrt);
    }

    // A counter the journal does not hold classifies the current row of the journal data set.
    TD_B1 b1(*module);
    // Counter 99 is still missing, but now the current row decides: the first is the sale (0), the
    // last the expense (2).
    b1.J.first();
    EXPECT_EQ(module->checkreadonly(99), 0);
    b1.J.last();
    EXPECT_EQ(module->checkreadonly(99), 2);
    // The data set still stands on the last row, which would give 2. The result 1 shows that a
    // counter found in the journal takes precedence.
    EXPECT_EQ(module->checkreadonly(3), 1);
}

TEST(EuLandIndexTest, NumbersTheMemberStates)
{
    EXPECT_EQ(eulandindex(u"BE"_s), 1);
    EXPECT_EQ(eulandindex(u"DE"_s), 5);
    EXPECT_EQ(eulandindex(u"EL"_s), 7);
    EXPECT_EQ(eulandindex(u"AT"_s), 20);
    EXPECT_EQ(eulandindex(u"UK"_s), 28);
    // Greece is listed as EL, so its other code GR counts as unknown, like the empty text below.
    EXPECT_EQ(eulandindex(u"GR"_s), 0);
    EXPECT_EQ(eulandindex(u""_s), 0);
}

} // namespace
} // namespace zelto::datamodule
