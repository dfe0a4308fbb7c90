// The statement engine on clients opened with the shipped SKR04 chart and statement positions;
// expected values computed by hand from the bookings written in each test.

#include "statements/statement_engine.h"

#include "statements/statement_test_fixture.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"

namespace zelto::statements {
namespace {

class StatementEngineTest : public StatementFixture {
protected:
    Bilanzlauf jahr(int j)
    {
        Bilanzlauf lauf;
        lauf.von = routines::sicheresdatum(j, 1, 1);
        lauf.bis = routines::sicheresdatum(j, 12, 31);
        return lauf;
    }

    // A small GmbH: fixed assets, receivables, bank, subscribed capital, a bank loan, payables,
    // revenue and three kinds of expenses, with its opening balances of 2024.
    void gmbh2024()
    {
        mandant(gmbh, {650, 1200, 1800, 2900, 3150, 3300, 4400, 5400, 6000, 6300});
        buchungen(uR"(
            01.01.2024 1800 9000 50000,00
            01.01.2024  650 9000  5000,00
            01.01.2024 9000 2900 25000,00
            01.01.2024 9000 3150 30000,00
            15.01.2024 1200 4400 20000,00
            10.02.2024 1800 1200 15000,00
            20.02.2024 5400 3300  8000,00
            05.03.2024 3300 1800  8000,00
            28.03.2024 6000 1800  3000,00
            15.05.2024 1800 4400 10000,00
            28.06.2024 6300 1800  2000,00
        )"_s);
    }

    // The value columns of every position, one line each.
    QStringList positionen()
    {
        return zeilen(u"SELECT Bilpos, Summe, Vergleich, F1, F2, F3, Benutzt FROM BIL"
                      u" ORDER BY Bilpos"_s);
    }
};

TEST_F(StatementEngineTest, YearOfAGmbhBalancesWithTheResultOnTheBalancingPosition)
{
    gmbh2024();
    const QStringList zeilen = makebilanzsalden(*module, jahr(2024));
    EXPECT_TRUE(zeilen.isEmpty()) << zeilen.join(u'\n').toStdString();

    // Assets: bank 62,000, receivables 5,000, office equipment 5,000.
    EXPECT_DOUBLE_EQ(bil(130402), 62000);
    EXPECT_DOUBLE_EQ(bil(130201), 5000);
    EXPECT_DOUBLE_EQ(bil(120203), 5000);
    EXPECT_DOUBLE_EQ(bil(100000), 72000);
    EXPECT_NEAR(bil(100000) + bil(200000), 0, toleranz);
    // Revenue 30,000 less 13,000 of expenses: a profit of 17,000, credit on both sides.
    EXPECT_DOUBLE_EQ(bil(300000), -17000);
    EXPECT_DOUBLE_EQ(bil(210700), -17000);
    EXPECT_EQ(bil(210700, u"Benutzt"_s), 1);
    // Opening balances as the comparison of the balance positions.
    EXPECT_DOUBLE_EQ(bil(100000, u"Vergleich"_s), 55000);
    EXPECT_DOUBLE_EQ(bil(240003, u"Vergleich"_s), -30000);
    // The paid payables leave their position unused; no thereof line for the whole year.
    EXPECT_EQ(bil(240005), 0);
    EXPECT_EQ(bil(240005, u"Benutzt"_s), 0);
    EXPECT_EQ(bil(210701), 0);
    EXPECT_EQ(biltext(210701), u"davon xx.xx.xxxx - xx.xx.xxxx"_s);

    // The work columns of an account: opening, turnovers, closing.
    EXPECT_EQ(LedgerFixture::zeilen(u"SELECT Aanfang, Asoll, Ahaben, Aende FROM K"
                                    u" WHERE Ktonr = 1800"_s),
              QStringList{u"50000.00|25000.00|13000.00|62000.00"_s});
}

TEST_F(StatementEngineTest, QuarterAfterBookingsInTheFirstQuarterShowsItsResultOnTheThereofLine)
{
    gmbh2024();
    Bilanzlauf lauf = jahr(2024);
    lauf.von = datum(u"01.04.2024"_s);
    lauf.bis = datum(u"30.06.2024"_s);
    makebilanzsalden(*module, lauf);

    EXPECT_DOUBLE_EQ(bil(210700), -17000);
    EXPECT_EQ(biltext(210701), u"davon 1.4.24-30.6.24"_s);
    // Revenue 10,000 less 2,000 of expenses in the second quarter.
    EXPECT_DOUBLE_EQ(bil(210701), -8000);
    EXPECT_DOUBLE_EQ(bil(300000), -8000);
    EXPECT_NEAR(bil(100000) + bil(200000), 0, toleranz);
}

TEST_F(StatementEngineTest, UsedPositionWithoutValueGetsATraceValueThatTheParentDoesNotTake)
{
    mandant(gmbh, {1800, 4400, 6300});
    buchungen(uR"(
        10.02.2024 1800 4400 1000,00
        12.02.2024 6300 1800 1000,00
    )"_s);
    makebilanzsalden(*module, jahr(2024));

    EXPECT_DOUBLE_EQ(bil(310101), -1000);
    EXPECT_DOUBLE_EQ(bil(310000), 0.00005);
    EXPECT_DOUBLE_EQ(bil(300000), 0.00005);
    EXPECT_DOUBLE_EQ(bil(210700), 0.00005);
    EXPECT_NEAR(bil(100000) + bil(200000), 0, toleranz);
}

TEST_F(StatementEngineTest, LoanBalanceIsSplitByTheRepaymentSchedule)
{
    mandant(gmbh, {1800, 3150});
    buchungen(uR"(
        01.01.2024 1800 9000 10000,00
        01.01.2024 9000 3150 10000,00
    )"_s);
    tilgungsplan(3150);
    makebilanzsalden(*module, jahr(2024));

    EXPECT_DOUBLE_EQ(bil(240003), -10000);
    EXPECT_DOUBLE_EQ(bil(240003, u"F1"_s), -2000);
    EXPECT_DOUBLE_EQ(bil(240003, u"F2"_s), -3000);
    EXPECT_DOUBLE_EQ(bil(240003, u"F3"_s), -5000);
    // The parts roll up with the balance.
    EXPECT_DOUBLE_EQ(bil(240000, u"F3"_s), -5000);
    EXPECT_DOUBLE_EQ(bil(130402, u"F1"_s), 10000);

    // A schedule beyond the balance is capped: the latest part first.
    module->books().exec(u"UPDATE DKZiTi SET Tilgung = Tilgung * 3"_s);
    makebilanzsalden(*module, jahr(2024));
    EXPECT_DOUBLE_EQ(bil(240003, u"F3"_s), -10000);
    EXPECT_DOUBLE_EQ(bil(240003, u"F1"_s) + bil(240003, u"F2"_s), 0);
}

TEST_F(StatementEngineTest, ComparisonWithThePreviousYearIsWeightedToTheReportPeriod)
{
    mandant(gmbh, {1800, 4400});
    buchungen(uR"(
        15.03.2022 1800 4400 3000,00
        15.11.2022 1800 4400  640,00
        15.02.2023 1800 4400  100,00
    )"_s);
    struct Fall {
        const char *name;
        const char16_t *vvon;
        const char16_t *vbis;
        bool absolut;
        double vergleich;
    };
    // The quarter has 90 days, both ends counted, the year 365.
    const Fall faelle[] = {
        {"previous full year", u"01.01.2022", u"31.12.2022", false, -3640.0 * 90 / 365},
        {"previous full year, absolute", u"01.01.2022", u"31.12.2022", true, -3640},
        {"period of 90 days", u"01.10.2022", u"29.12.2022", false, -640},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Bilanzlauf lauf;
        lauf.von = datum(u"01.01.2023"_s);
        lauf.bis = datum(u"31.03.2023"_s);
        lauf.vvon = datum(QString::fromUtf16(f.vvon));
        lauf.vbis = datum(QString::fromUtf16(f.vbis));
        lauf.absolut = f.absolut;
        makebilanzsalden(*module, lauf);
        EXPECT_DOUBLE_EQ(bil(310101), -100);
        EXPECT_DOUBLE_EQ(bil(310101, u"Vergleich"_s), f.vergleich);
    }
}

TEST_F(StatementEngineTest, WithoutComparisonPeriodTheBudgetIsProRated)
{
    mandant(gmbh, {1800, 4400, 6300});
    konto(4400, u"Data = '[ETAT]-12000'"_s);
    konto(6300, u"Data = '[ETAT]12000[ETAT2024]-500'"_s);
    Bilanzlauf lauf;
    lauf.von = datum(u"01.01.2023"_s);
    lauf.bis = datum(u"31.03.2023"_s);
    makebilanzsalden(*module, lauf);
    EXPECT_DOUBLE_EQ(bil(310101, u"Vergleich"_s), -12000.0 * 90 / 365);
    EXPECT_DOUBLE_EQ(bil(310801, u"Vergleich"_s), 12000.0 * 90 / 365);

    // 2024 takes its own tag; the quarter has 91 days in a leap year.
    lauf.von = datum(u"01.01.2024"_s);
    lauf.bis = datum(u"31.03.2024"_s);
    makebilanzsalden(*module, lauf);
    EXPECT_DOUBLE_EQ(bil(310801, u"Vergleich"_s), -500.0 * 91 / 366);
}

TEST_F(StatementEngineTest, CashBasisPrivateAccountsCountWithTheirTurnoversOnly)
{
    mandant(einzelunternehmen, {1800, 2100, 4400, 6300}, true);
    buchungen(uR"(
        01.01.2024 1800 9000 1000,00
        01.01.2024 2100 9000  100,00
        10.02.2024 1800 4400 5000,00
        12.03.2024 6300 1800 1000,00
        20.03.2024 2100 1800  500,00
    )"_s);
    ASSERT_EQ(module->books().selectValue(u"SELECT Abp FROM K WHERE Ktonr = 2100"_s).toInt(), 24);
    Bilanzlauf lauf = jahr(2024);
    lauf.anlageeuer = true;
    makebilanzsalden(*module, lauf);
    // The withdrawal of the year, not the closing balance of 600; the opening balance stays.
    EXPECT_DOUBLE_EQ(bil(210104), 500);
    EXPECT_DOUBLE_EQ(bil(210104, u"Vergleich"_s), 100);
    EXPECT_DOUBLE_EQ(bil(510101), -5000);
    EXPECT_DOUBLE_EQ(bil(523901), 1000);
    EXPECT_DOUBLE_EQ(bil(500000), -4000);

    // Accrual reading of the same books: the closing balance.
    lauf.anlageeuer = false;
    makebilanzsalden(*module, lauf);
    EXPECT_DOUBLE_EQ(bil(210104), 600);

    // Only the profit-and-loss part: the private account's turnovers of this run, no balancing
    // figure, no thereof line.
    lauf.anlageeuer = true;
    lauf.bilanzmachen = false;
    module->books().exec(u"UPDATE K SET Asoll = 0, Ahaben = 0"_s);
    module->books().exec(u"UPDATE BIL SET Text = 'davon' WHERE Bilpos = 210701"_s);
    makebilanzsalden(*module, lauf);
    EXPECT_DOUBLE_EQ(bil(210104), 500);
    EXPECT_EQ(bil(210700), 0);
    EXPECT_EQ(bil(210700, u"Benutzt"_s), 0);
    EXPECT_EQ(bil(210701), 0);
    EXPECT_EQ(biltext(210701), u"davon"_s);
}

TEST_F(StatementEngineTest, YValueRunAfterAnUnfilteredRunEqualsAFirstRun)
{
    mandant(gmbh, {1200, 1800, 3300, 4400, 5400, 6300});
    buchungen(uR"(
        01.01.2024 1800 9000 5000,00
        15.01.2024 1200 4400 2000,00
        20.02.2024 5400 3300  800,00
        28.03.2024 6300 1800  300,00
    )"_s);
    konto(4400, u"Ywert = 1"_s);
    konto(1800, u"Ywert = 1"_s);
    konto(5400, u"Ywert = 2"_s);
    konto(6300, u"Ywert = 2"_s);
    Bilanzlauf gefiltert = jahr(2024);
    gefiltert.ywert = 1;

    makebilanzsalden(*module, jahr(2024));
    makebilanzsalden(*module, gefiltert);
    const QStringList nachUngefiltertem = positionen();

    // The same books where no run happened before.
    module->books().exec(u"UPDATE K SET Aanfang = 0, Asoll = 0, Ahaben = 0, Aende = 0"_s);
    module->books().exec(
        u"UPDATE BIL SET Summe = 0, Vergleich = 0, F1 = 0, F2 = 0, F3 = 0, Benutzt = 0"_s);
    makebilanzsalden(*module, gefiltert);
    EXPECT_EQ(positionen(), nachUngefiltertem);
    // Group 1: the revenue and the bank; the receivables of group 0 stay out.
    EXPECT_DOUBLE_EQ(bil(310101), -2000);
    EXPECT_DOUBLE_EQ(bil(130402), 4700);
    EXPECT_EQ(bil(130201), 0);
}

TEST_F(StatementEngineTest, AmountOnAPositionMissingFromTheTableIsShownUnderItsOwnLine)
{
    mandant(gmbh, {1800});
    module->books().exec(
        u"INSERT INTO K (Ktonr, Ktoart, Aktivbilpos, Abp, Passivbilpos, Pbp, Bezeichnung)"
        u" VALUES (4711, 2, 999999, 49, 999999, 49, 'Ohne Position'),"
        u" (1850, 1, 999998, 20, 999997, 34, 'Bank ohne Position')"_s);
    refresh();
    buchungen(uR"(
        01.01.2024 1850 9000  250,00
        10.02.2024 4711 1800 1234,56
    )"_s);
    const QStringList zeilen = makebilanzsalden(*module, jahr(2024));
    // The profit-and-loss part comes first.
    EXPECT_EQ(zeilen, (QStringList{
                          u"Konto 4711: Position 999999 fehlt in der Bilanzgliederung,"
                          u" 1.234,56 unter \"ohne GuV-Position\" ausgewiesen"_s,
                          u"Konto 1850: Position 999998 fehlt in der Bilanzgliederung, 250,00"
                          u" unter \"ohne Bilanzposition\" ausgewiesen"_s,
                      }));
    EXPECT_EQ(bil(130402), 0);
    EXPECT_DOUBLE_EQ(bil(240003), -1234.56);
    EXPECT_DOUBLE_EQ(bil(399999), 1234.56);
    EXPECT_DOUBLE_EQ(bil(300000), 1234.56);
    EXPECT_DOUBLE_EQ(bil(199999), 250);
    EXPECT_NEAR(bil(100000) + bil(200000), 0, toleranz);
}

// Accounts without any position, whatever their kind (a bare account of kind "System", a
// profit-and-loss account, a balance account), stay in the statement under the lines that say
// so; the result and the balance-sheet totals take them in.
TEST_F(StatementEngineTest, AccountsWithoutPositionStayInTheStatement)
{
    mandant(gmbh, {1800, 4400});
    module->books().exec(
        u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES"
        u" (1360, 0, ''), (4830, 2, 'Abschreibungen'), (1590, 1, 'Verrechnung')"_s);
    refresh();
    buchungen(uR"(
        15.01.2024 1800 4400 2000,00
        20.01.2024 4830 1590  400,00
        25.01.2024 1360 1800  300,00
    )"_s);
    const QStringList zeilen = makebilanzsalden(*module, jahr(2024));
    EXPECT_TRUE(zeilen.contains(
        u"Konto 4830 hat keine Position, 400,00 unter \"ohne GuV-Position\" ausgewiesen"_s))
        << zeilen.join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(bil(399999), 400);
    EXPECT_EQ(biltext(399999), u"ohne GuV-Position"_s);
    // Revenue 2,000 less 400: the profit of 1,600 on both statements.
    EXPECT_DOUBLE_EQ(bil(300000), -1600);
    EXPECT_DOUBLE_EQ(bil(210700), -1600);
    EXPECT_DOUBLE_EQ(bil(199999), 300);
    EXPECT_DOUBLE_EQ(bil(299999), -400);
    EXPECT_EQ(biltext(199999), u"ohne Bilanzposition"_s);
    EXPECT_DOUBLE_EQ(bil(100000), 2000);
    EXPECT_NEAR(bil(100000) + bil(200000), 0, toleranz);
}

TEST_F(StatementEngineTest, FailedRunKeepsTheValuesOfThePreviousRun)
{
    gmbh2024();
    makebilanzsalden(*module, jahr(2024));
    const QStringList vorher = positionen();
    // A position text the engine cannot write back: the run fails as a whole.
    module->books().exec(u"CREATE TRIGGER kaputt BEFORE UPDATE OF Text ON BIL"
                         u" BEGIN SELECT RAISE(ABORT, 'kaputt'); END"_s);
    Bilanzlauf quartal = jahr(2024);
    quartal.von = datum(u"01.04.2024"_s);
    quartal.bis = datum(u"30.06.2024"_s);
    EXPECT_THROW(makebilanzsalden(*module, quartal), db::DbError);
    module->books().exec(u"DROP TRIGGER kaputt"_s);
    EXPECT_EQ(positionen(), vorher);
}

} // namespace
} // namespace zelto::statements
