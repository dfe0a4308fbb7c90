// The E-Bilanz values on clients opened with the shipped SKR04 chart and taxonomy; expected values
// computed by hand from the bookings written in each test.

#include "statements/ebilanz_values.h"

#include "statements/statement_engine.h"
#include "statements/statement_test_fixture.h"

namespace zelto::statements {
namespace {

// The version of fiscal year 2024; every shipped row carries it.
constexpr quint32 version2024 = 4096;

// The amounts checked here carry a sign: debits are positive and credits negative, so revenue,
// liabilities and capital are expected below zero. The texts given to `buchungen` list date, debit
// account, credit account and amount on each line.
class EBilanzValuesTest : public StatementFixture {
protected:
    // The version and both periods are set here; `wf`, `eroeffnung` and `komm` keep their
    // defaults, so a test changes only the field it is about.
    NeuerBilanzlauf jahr2024()
    {
        NeuerBilanzlauf lauf;
        lauf.tv = version2024;
        lauf.von = datum(u"01.01.2024"_s);
        lauf.bis = datum(u"31.12.2024"_s);
        lauf.vvon = datum(u"01.01.2023"_s);
        lauf.vbis = datum(u"31.12.2023"_s);
        return lauf;
    }

    QStringList lauf(const NeuerBilanzlauf &l)
    {
        // The list starts with a stale entry. A run that appended without clearing the list would
        // hand it back and break the tests that expect an empty one.
        QStringList fl{u"alt"_s};
        // `partner` is not reset between calls. A test that runs twice and reads the cells
        // afterwards would have to zero them itself.
        makenewbilanzsalden(*module, l, fl, partner);
        return fl;
    }
    QStringList lauf() { return lauf(jahr2024()); }

    // The lines of `fl` about account `konto`.
    static QStringList zu(const QStringList &fl, int konto)
    {
        // The word boundary keeps account 1800 from also matching 18000, while it accepts both
        // forms of a line, "Konto 1800 Geben" and "Konto 1800: E-Bilanzposition".
        return fl.filter(QRegularExpression(u"^Konto "_s + QString::number(konto) + u"\\b"_s));
    }

    // Round brackets are needed: `dim1(8, 0.0)` is eight zeros, whereas `dim1{8, 0.0}` would be
    // the two values 8 and 0.
    dim2 partner = dim2(3, dim1(8, 0.0));
};

// With a profit of 3,000 - 500 = 2,500, the sole trader's and the partnership's bank ends at 4,000
// + 2,500 - 700 = 5,800, matched by capital of 4,000 plus profit less withdrawals of 700. The
// corporation ends at 9,000 + 2,500 = 11,500 on both sides, the association at 4,000 + 2,500 =
// 6,500.
TEST_F(EBilanzValuesTest, EveryLegalFormBalancesAndTakesTheResultOnItsCapital)
{
    struct Fall {
        const char *name;
        int gsform;
        std::initializer_list<int> konten;
        const char16_t *buchungen;
        const char16_t *ergebniszeile;
        const char16_t *ergebnis;
    };
    // The result line of the capital depends on the legal form, as does the line that closes the
    // profit and loss: the corporation is checked on 3700000000, the others on 3000000000.
    const Fall faelle[] = {
        {"sole trader",
         einzelunternehmen,
         {1800, 2000, 2100, 4400, 6300},
         uR"(01.01.2024 1800 9000 4000,00
             01.01.2024 9000 2000 4000,00
             10.02.2024 1800 4400 3000,00
             12.02.2024 6300 1800  500,00
             20.03.2024 2100 1800  700,00)",
         u"2113000701",
         u"3000000000"},
        {"partnership",
         kommanditgesellschaft,
         {1800, 2000, 2100, 4400, 6300},
         uR"(01.01.2024 1800 9000 4000,00
             01.01.2024 9000 2000 4000,00
             10.02.2024 1800 4400 3000,00
             12.02.2024 6300 1800  500,00
             20.03.2024 2100 1800  700,00)",
         u"2114000701",
         u"3000000000"},
        {"corporation",
         gmbh,
         {1800, 2900, 3150, 4400, 6300},
         uR"(01.01.2024 1800 9000 9000,00
             01.01.2024 9000 2900 4000,00
             01.01.2024 9000 3150 5000,00
             10.02.2024 1800 4400 3000,00
             12.02.2024 6300 1800  500,00)",
         u"2194000401",
         u"3700000000"},
        {"association",
         verein,
         {1800, 2000, 4400, 6300},
         uR"(01.01.2024 1800 9000 4000,00
             01.01.2024 9000 2000 4000,00
             10.02.2024 1800 4400 3000,00
             12.02.2024 6300 1800  500,00)",
         u"2113000701",
         u"3000000000"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // All cases run on the same open client. Rows left in these tables would add the accounts
        // and bookings of the preceding legal form to the next one, so they go before `mandant`
        // sets up the new accounts.
        module->books().exec(u"DELETE FROM K"_s);
        module->books().exec(u"DELETE FROM KUMSATZ"_s);
        module->books().exec(u"DELETE FROM J"_s);
        refresh();
        mandant(f.gsform, f.konten);
        buchungen(QString::fromUtf16(f.buchungen));

        const QStringList fl = lauf();
        // An empty list shows two things: the stale entry was cleared, and no account of this
        // legal form has a missing, inadmissible or heading position.
        EXPECT_TRUE(fl.isEmpty()) << fl.join(u'\n').toStdString();
        // Assets are positive and liabilities with capital negative, so a balance sheet that
        // balances adds up to zero.
        EXPECT_NEAR(taxo(u"1000000000"_s) + taxo(u"2000000000"_s), 0, toleranz);
        // A profit of 2,500: credit on the capital's result line and in the profit and loss.
        EXPECT_DOUBLE_EQ(taxo(QString::fromUtf16(f.ergebniszeile)), -2500);
        EXPECT_DOUBLE_EQ(taxo(QString::fromUtf16(f.ergebnis)), -2500);
        // Revenue stays gross at 3,000; the expense of 500 must not be netted into it.
        EXPECT_DOUBLE_EQ(taxo(u"3111120101"_s), -3000);

        // The statement engine agrees on the same books.
        Bilanzlauf bilanz;
        bilanz.von = datum(u"01.01.2024"_s);
        bilanz.bis = datum(u"31.12.2024"_s);
        makebilanzsalden(*module, bilanz);
        EXPECT_NEAR(bil(100000) + bil(200000), 0, toleranz);
        EXPECT_DOUBLE_EQ(bil(210700), -2500);
    }
}

TEST_F(EBilanzValuesTest, AccountWithoutAssetPositionGetsExactlyOneLine)
{
    mandant(gmbh, {1800, 2900, 4400});
    buchungen(uR"(
        01.01.2024 1800 9000 1000,00
        01.01.2024 9000 2900 1000,00
    )"_s);
    konto(1800, u"NewAktivbilpos = ''"_s);
    const QStringList fl = lauf();
    // The whole list for the account is compared, so a second message about the same gap, for
    // instance one for its balance of 1,000, would fail the test too.
    EXPECT_EQ(zu(fl, 1800),
              QStringList{u"Konto 1800 Geben Sie die E-Bilanzposition (für Aktivsaldo) an!"_s});
}

TEST_F(EBilanzValuesTest, PositionChecksNameHeadingsAndPositionsOfOtherLegalForms)
{
    // Nothing is booked in this test, so the position checks have to report accounts without any
    // amount as well.
    mandant(gmbh, {1800, 2900, 4400});
    konto(1800, u"NewPassivbilpos = '2400000000'"_s);
    // A sole trader's capital position in a corporation.
    konto(2900, u"NewBilpos = '2113000171'"_s);
    konto(4400, u"NewBilpos = ''"_s);
    const QStringList fl = lauf();
    EXPECT_EQ(zu(fl, 1800), QStringList{u"Konto 1800 Geben Sie eine Unterposition der"
                                        u" E-Bilanzposition 2400000000 (Passiv) an!"_s});
    EXPECT_EQ(zu(fl, 2900), QStringList{u"Konto 2900 Für Ihre Gesellschaftsform nicht zulässige"
                                        u" E-Bilanzposition!"_s});
    EXPECT_EQ(zu(fl, 4400), QStringList{u"Konto 4400 Geben Sie die E-Bilanzposition an!"_s});
    EXPECT_TRUE(zu(fl, 9000).isEmpty());

    EXPECT_FALSE(ebpzulaessig(*module, u"2113000171"_s));
    EXPECT_TRUE(ebpzulaessig(*module, u"2112000171"_s));
    EXPECT_TRUE(ebpzulaessig(*module, u"9999999999"_s));
    EXPECT_FALSE(ebpzulaessig2(*module, u"2400000000"_s));
    EXPECT_TRUE(ebpzulaessig2(*module, u"2450000001"_s));
    EXPECT_TRUE(ebpzulaessig2(*module, QString()));
}

TEST_F(EBilanzValuesTest, NegativeCapitalOfAPartnershipMovesToTheAssetsSide)
{
    // The bank ends at 1,000 - 6,000 = -5,000 and changes sides, just as the capital does. Both
    // totals therefore reach 5,000 in size and still cancel out.
    mandant(kommanditgesellschaft, {1800, 2000, 2100});
    buchungen(uR"(
        01.01.2024 1800 9000 1000,00
        01.01.2024 9000 2000 1000,00
        10.02.2024 2100 1800 6000,00
    )"_s);
    lauf();
    // Capital 1,000 credit, withdrawals 6,000: a debit capital of 5,000.
    EXPECT_EQ(taxo(u"2110000000"_s), 0);
    EXPECT_EQ(taxo(u"2114000501"_s), 0);
    EXPECT_EQ(taxo(u"2114000501"_s, u"balance"_s), 0);
    // The capital moves line by line, not as one net sum: withdrawals of 6,000 and the credit of
    // 1,000 land on separate asset lines, which together give the 5,000.
    EXPECT_DOUBLE_EQ(taxo(u"1614000501"_s), 6000);
    EXPECT_DOUBLE_EQ(taxo(u"1614000171"_s), -1000);
    EXPECT_EQ(taxo(u"1614000501"_s, u"balance"_s), 1);
    // The overdrawn bank is a liability; the capital's debit now counts on the assets side.
    EXPECT_DOUBLE_EQ(taxo(u"2430000001"_s), -5000);
    EXPECT_DOUBLE_EQ(taxo(u"1000000000"_s), 5000);
    EXPECT_DOUBLE_EQ(taxo(u"2000000000"_s), -5000);
}

TEST_F(EBilanzValuesTest, CapitalDebitOfExactlyPointOneStays)
{
    // This pins the limit of the move to the assets side: a debit of 0.10 is still left in place,
    // so the comparison must exclude the limit itself.
    mandant(kommanditgesellschaft, {1800, 2100});
    buchungen(u"10.02.2024 2100 1800 0,10"_s);
    lauf();
    EXPECT_DOUBLE_EQ(taxo(u"2110000000"_s), 0.1);
    EXPECT_DOUBLE_EQ(taxo(u"2114000501"_s), 0.1);
    EXPECT_EQ(taxo(u"1614000501"_s), 0);
}

TEST_F(EBilanzValuesTest, ChangeInInventoriesShowsOnTheLineOfItsSign)
{
    mandant(gmbh, {1800, 4400, 6300});
    // Both accounts feed the two inventory lines, one each. The run has to net them first and then
    // choose the line: 800 - 2,000 = -1,200 goes to the credit line, 2,000 - 800 = 1,200 to the
    // debit line, and the other line must be 0.
    konto(4400, u"NewBilpos = '3111140101'"_s);
    konto(6300, u"NewBilpos = '3111140102'"_s);
    struct Fall {
        const char *name;
        const char16_t *buchungen;
        double haben;
        double soll;
    };
    const Fall faelle[] = {
        {"decrease of 1,200 net", u"10.02.2024 1800 4400 2000,00\n12.02.2024 6300 1800 800,00",
         -1200, 0},
        {"increase of 1,200 net", u"10.02.2024 1800 4400 800,00\n12.02.2024 6300 1800 2000,00", 0,
         1200},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        module->books().exec(u"DELETE FROM J"_s);
        module->books().exec(u"DELETE FROM KUMSATZ"_s);
        // The accounts are reset rather than deleted, because the positions assigned before the
        // loop must survive for both cases.
        module->books().exec(u"UPDATE K SET Saldo = 0, Letztebuchung = 0, Erstebuchung = 0"_s);
        refresh();
        buchungen(QString::fromUtf16(f.buchungen));
        lauf();
        EXPECT_DOUBLE_EQ(taxo(u"3111140101"_s), f.haben);
        EXPECT_DOUBLE_EQ(taxo(u"3111140102"_s), f.soll);
    }
}

TEST_F(EBilanzValuesTest, LiabilityTowardsAPartnerFillsTheThereofLine)
{
    mandant(kommanditgesellschaft, {1800, 2000, 3510});
    // The partner number sits above the lower 16 bits of `BilposFlag`: 3 * 65536 + 2 = 196610
    // means partner 3, and 1 * 65536 + 2 = 65538 means partner 1.
    konto(3510,
          u"NewPassivbilpos = '2450000001', BilposFlag = "_s + QString::number(3 * 65536 + 2));
    konto(2000, u"BilposFlag = "_s + QString::number(1 * 65536 + 2));
    buchungen(uR"(
        01.01.2024 1800 9000 11000,00
        01.01.2024 9000 3510 10000,00
        01.01.2024 9000 2000  1000,00
    )"_s);
    lauf();
    // The 10,000 appear three times without being added up: on the position, in its
    // `Gesellschafter` column and on the thereof line.
    EXPECT_DOUBLE_EQ(taxo(u"2450000001"_s), -10000);
    EXPECT_DOUBLE_EQ(taxo(u"2450000001"_s, u"Gesellschafter"_s), -10000);
    EXPECT_DOUBLE_EQ(taxo(u"2450000070"_s), -10000);
    EXPECT_EQ(taxo(u"2450000070"_s, u"balance"_s), 1);
    // The fixed capital of partner 1; the liability changes no partner cell.
    EXPECT_EQ(partner[0], (dim1{1000, 1000, 0, 0, 0, 0, 0, 0}));
    // Partner 3 is at index 2. The cells hold capital with a positive sign, so the credit of 1,000
    // on account 2000 reads 1000 for partner 1 and not -1000.
    EXPECT_EQ(partner[2], dim1(8, 0.0));
}

TEST_F(EBilanzValuesTest, OpeningBalanceSheetHasNoProfitAndLossValues)
{
    mandant(gmbh, {1800, 2900, 4400, 6300});
    buchungen(uR"(
        01.01.2024 1800 9000 5000,00
        01.01.2024 9000 2900 5000,00
        10.02.2024 1800 4400 3000,00
        12.02.2024 6300 1800  500,00
    )"_s);
    NeuerBilanzlauf eroeffnung = jahr2024();
    eroeffnung.eroeffnung = true;
    lauf(eroeffnung);
    // The comparison is on text, so it covers the positions that begin with 3 or a higher digit.
    EXPECT_EQ(module->books()
                  .selectValue(u"SELECT COUNT(*) FROM Taxonomie WHERE BilPos >= '3'"
                               u" AND (Summe <> 0 OR Vergleich <> 0)"_s)
                  .toInt(),
              0);
    // The balances at the start of the year.
    EXPECT_DOUBLE_EQ(taxo(u"1440000401"_s), 5000);
    EXPECT_DOUBLE_EQ(taxo(u"2112000171"_s), -5000);
}

TEST_F(EBilanzValuesTest, AmountOnAPositionMissingFromTheTaxonomyIsReported)
{
    mandant(gmbh, {1800, 2900});
    buchungen(uR"(
        01.01.2024 1800 9000 250,00
        01.01.2024 9000 2900 250,00
    )"_s);
    konto(1800, u"NewAktivbilpos = '1999999999'"_s);
    // The message carries the amount that no line shows, here the bank's 250, so that the gap
    // between the two sides can be traced to the account.
    EXPECT_EQ(zu(lauf(), 1800), QStringList{u"Konto 1800: E-Bilanzposition 1999999999 fehlt in"
                                            u" der Taxonomie, 250,00 nicht ausgewiesen"_s});
}

TEST_F(EBilanzValuesTest, PositionOutsideTheVersionTakesItsAlternative)
{
    mandant(gmbh, {1800, 4400});
    konto(4400, u"NewBilpos = '3210000601'"_s);
    buchungen(u"10.02.2024 1800 4400 300,00"_s);
    // Extraordinary income exists up to the version of 2015 (bits 4, 8 and 16).
    NeuerBilanzlauf l = jahr2024();
    // The version is independent of the period: the bookings of 2024 are evaluated under an older
    // version bit.
    l.tv = 8;
    lauf(l);
    EXPECT_DOUBLE_EQ(taxo(u"3210000601"_s), -300);
    EXPECT_EQ(taxo(u"3111202201"_s), 0);
    l.tv = 32;
    lauf(l);
    // The second run works on the same table, so the -300 of the first run must be cleared and not
    // merely joined by the alternative's amount.
    EXPECT_EQ(taxo(u"3210000601"_s), 0);
    EXPECT_DOUBLE_EQ(taxo(u"3111202201"_s), -300);
}

TEST_F(EBilanzValuesTest, ResultDifferenceMovesToTheOpeningLineOfTheCapital)
{
    // Opening values without a capital account: the balance sheet's result holds them.
    mandant(einzelunternehmen, {1800, 4400});
    buchungen(uR"(
        01.01.2024 1800 9000 1000,00
        10.02.2024 1800 4400  300,00
    )"_s);
    // Assets are 1,000 + 300 = 1,300, but the profit and loss explains only 300. The result line
    // keeps that profit, and the remaining 1,000 goes to the opening line.
    lauf();
    EXPECT_DOUBLE_EQ(taxo(u"3000000000"_s), -300);
    EXPECT_DOUBLE_EQ(taxo(u"2113000701"_s), -300);
    EXPECT_DOUBLE_EQ(taxo(u"2113000171"_s), -1000);
}

// Wages owed (SKR04 3720) are a liability towards employees, not a tax: of the other liabilities
// only the wage and church tax and the operating taxes count as "davon aus Steuern".
TEST_F(EBilanzValuesTest, WagesOwedAreNoTaxLiability)
{
    // The four liabilities add up to 5,200 + 4,852.20 + 2,500 + 1,447.80 = 14,000. Accounts 3700
    // and 3730 make up the taxes, 2,500 + 4,852.20 = 7,352.20.
    mandant(kommanditgesellschaft, {1800, 2000, 3700, 3720, 3730, 3740});
    buchungen(uR"(
        01.01.2024 1800 9000 20000,00
        01.01.2024 9000 3720  5200,00
        01.01.2024 9000 3730  4852,20
        01.01.2024 9000 3700  2500,00
        01.01.2024 9000 3740  1447,80
        01.01.2024 9000 2000  6000,00
    )"_s);
    Bilanzlauf bilanz;
    bilanz.von = datum(u"01.01.2024"_s);
    bilanz.bis = datum(u"31.12.2024"_s);
    makebilanzsalden(*module, bilanz);
    EXPECT_NEAR(bil(240010), -7352.20, toleranz);
    EXPECT_NEAR(bil(240011), -1447.80, toleranz);
    EXPECT_NEAR(bil(240009), -14000.00, toleranz);
    lauf();
    // The taxonomy splits the 14,000 completely: 7,352.20 + 1,447.80 + 5,200. The wages have a
    // line of their own here, whereas above they are only the rest of 240009 not covered by the
    // two thereof lines.
    EXPECT_NEAR(taxo(u"2490000101"_s), -7352.20, toleranz);
    EXPECT_NEAR(taxo(u"2490000201"_s), -1447.80, toleranz);
    EXPECT_NEAR(taxo(u"2490000301"_s), -5200.00, toleranz);
}

} // namespace
} // namespace zelto::statements
