#include "loans/loan_plan.h"

#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/testing/test_days.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::loans {
namespace {

using zelto::testing::day;

struct Zeile {
    int termin = 0;
    double auszahlung = 0;
    double tilgung = 0;
    double zinsen = 0;
    double rest = 0;
};

class LoanPlanTest : public datamodule::OpenClientTest {
protected:
    static constexpr int konto = 3150;

    void SetUp() override
    {
        OpenClientTest::SetUp();
        n3 = std::make_unique<TD_N3>(*module);
    }
    void TearDown() override
    {
        n3.reset();
        OpenClientTest::TearDown();
    }

    db::Database &books() { return module->books(); }
    void auszahlung(int termin, double betrag)
    {
        books().exec(u"INSERT INTO DKAUSZ (Ktonr, Termin, Betrag) VALUES (?, ?, ?)"_s,
                     QVariantList{konto, termin, betrag});
    }
    void zinssatz(int termin, double satz)
    {
        books().exec(u"INSERT INTO DKZINSEN (Ktonr, Termin, Satz) VALUES (?, ?, ?)"_s,
                     QVariantList{konto, termin, satz});
    }
    void sondertilgung(int termin, double betrag)
    {
        books().exec(u"INSERT INTO DKTILG (Ktonr, Termin, Betrag) VALUES (?, ?, ?)"_s,
                     QVariantList{konto, termin, betrag});
    }
    // Terms without repayment and without prepayments: interest only.
    static Konditionen nurZinsen(int zinsenAb, const QString &rhythmus, bool zinsen30)
    {
        Konditionen k;
        k.konto = konto;
        k.zinsen30 = zinsen30;
        k.zinsenAb = zinsenAb;
        k.zinstermine = rhythmus;
        k.tilgung = u"K"_s;
        k.tilgungstermine = u"K"_s;
        k.tilgungAb = zinsenAb + 40000;
        k.vorauszahlungen = u"K"_s;
        return k;
    }
    std::vector<Zeile> plan()
    {
        std::vector<Zeile> z;
        db::Rows rows(books(),
                      u"SELECT Termin, Auszahlung, Tilgung, Zinsen, Restsumme FROM DKZiTi"
                      " WHERE Ktonr = ? ORDER BY Termin, IndexDummy"_s,
                      QVariantList{konto});
        while (rows.next())
            z.push_back(
                {rows.integer(0), rows.number(1), rows.number(2), rows.number(3), rows.number(4)});
        return z;
    }
    std::vector<std::pair<int, double>> zahlungen()
    {
        std::vector<std::pair<int, double>> z;
        db::Rows rows(books(),
                      u"SELECT Termin, Zahlung FROM DKZAHL WHERE Ktonr = ?"
                      " ORDER BY Termin, \"Index\""_s,
                      QVariantList{konto});
        while (rows.next())
            z.emplace_back(rows.integer(0), rows.number(1));
        return z;
    }
    double zahlungAm(int termin)
    {
        return books()
            .selectValue(u"SELECT TOTAL(Zahlung) FROM DKZAHL WHERE Ktonr = ? AND Termin = ?"_s,
                         QVariantList{konto, termin})
            .toDouble();
    }

    std::unique_ptr<TD_N3> n3;
};

TEST_F(LoanPlanTest, CreatesTheLoanTablesOnce)
{
    for (const QString &t :
         {u"DK"_s, u"DKAUSZ"_s, u"DKZINSEN"_s, u"DKTILG"_s, u"DKZAHL"_s, u"DKBelast"_s})
        EXPECT_TRUE(books().tableExists(t)) << t.toStdString();
    n3.reset();
    n3 = std::make_unique<TD_N3>(*module);
    EXPECT_TRUE(n3->DK.active());
}

TEST_F(LoanPlanTest, ThirtyDaysAMonthAccrueTheSameInterestEveryMonth)
{
    auszahlung(day(2025, 1, 1), 1000);
    zinssatz(day(2025, 1, 1), 6);
    n3->planen(nurZinsen(day(2025, 1, 31), u"M"_s, true));
    const std::vector<Zeile> p = plan();
    ASSERT_GE(p.size(), 13u);
    EXPECT_EQ(p[0].termin, day(2025, 1, 1));
    EXPECT_DOUBLE_EQ(p[0].auszahlung, 1000);
    // The day of the disbursement earns nothing: January from the 2nd to the 30th (the 31st
    // counts as the 30th) is 29 days; February (28 days), March, ... each a whole 5,00.
    for (int monat = 1; monat <= 12; ++monat) {
        SCOPED_TRACE(monat);
        EXPECT_EQ(p[size_t(monat)].termin, routines::monatsende(day(2025, monat, 1)));
        EXPECT_NEAR(p[size_t(monat)].zinsen, monat == 1 ? 1000.0 * 6 / 100 * 29 / 360 : 5.0, 1e-9);
        EXPECT_DOUBLE_EQ(p[size_t(monat)].rest, 1000);
    }
}

// A bank's annuity plan: 20.000,00 at 5 % disbursed on 1 January, 460,59 a month from 1 February.
TEST_F(LoanPlanTest, ThirtyDaysAMonthAnnuityMatchesTheBanksPlan)
{
    auszahlung(day(2026, 1, 1), 20000);
    zinssatz(day(2026, 1, 1), 5);
    for (const bool zinsen30 : {true, false}) {
        SCOPED_TRACE(zinsen30);
        Konditionen k = nurZinsen(day(2026, 2, 1), u"M"_s, zinsen30);
        k.tilgung = u"A"_s;
        k.tilgungstermine = u"M"_s;
        k.tilgungAb = day(2026, 2, 1);
        k.betrag1Tilgung = 460.59;
        k.betragTilgung = 460.59;
        n3->planen(k);
        const std::vector<Zeile> p = plan();
        ASSERT_GE(p.size(), 3u);
        if (zinsen30) {
            EXPECT_NEAR(p[1].zinsen, 83.33, 0.005);
            EXPECT_NEAR(p[1].tilgung, 377.26, 0.005);
            EXPECT_NEAR(p[2].zinsen, 81.76, 0.005);
            EXPECT_NEAR(p[2].tilgung, 378.83, 0.005);
            // Four years of 48 rates and no 49th: the rate 460,59 is the annuity 460,5866...
            // rounded up, so the 48th payment repays what is left, 460,37.
            ASSERT_EQ(p.size(), 49u);
            EXPECT_EQ(p.back().termin, day(2030, 1, 1));
            EXPECT_NEAR(p.back().zinsen + p.back().tilgung, 460.37, 0.01);
            // At the unrounded annuity the last payment is the rate itself.
            k.betrag1Tilgung = k.betragTilgung =
                20000 * (0.05 / 12) / (1 - std::pow(1 + 0.05 / 12, -48));
            n3->planen(k);
            const std::vector<Zeile> genau = plan();
            ASSERT_EQ(genau.size(), 49u);
            EXPECT_NEAR(genau.back().zinsen + genau.back().tilgung, 460.59, 0.01);
        } else {
            // Actual days count both ends: 1 January to 1 February, 32 days.
            EXPECT_NEAR(p[1].zinsen, 20000.0 * 5 / 100 * 32 / 365, 1e-9);
        }
        EXPECT_NEAR(p.back().rest, 0, 1e-9);
    }
}

TEST_F(LoanPlanTest, ActualDaysAndTheFirstInterestPeriod)
{
    auszahlung(day(2025, 1, 1), 1000);
    zinssatz(day(2024, 1, 1), 6);
    n3->planen(nurZinsen(day(2025, 1, 31), u"M"_s, false));
    EXPECT_NEAR(plan()[1].zinsen, 1000.0 * 6 / 100 * 31 / 365, 1e-9);

    // Disbursed on 15 January, quarterly interest from 31 March: 15 January to 31 March.
    books().exec(u"DELETE FROM DKAUSZ"_s);
    auszahlung(day(2025, 1, 15), 1000);
    n3->planen(nurZinsen(day(2025, 3, 31), u"V"_s, false));
    const std::vector<Zeile> p = plan();
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[1].termin, day(2025, 3, 31));
    EXPECT_NEAR(p[1].zinsen, 1000.0 * 6 / 100 * 76 / 365, 1e-9);
    EXPECT_EQ(p[2].termin, day(2025, 6, 30));
}

TEST_F(LoanPlanTest, DisagioIsInterestOfTheFirstDisbursementPaidThatDay)
{
    for (const QString &vorauszahlung : {u"K"_s, u"M"_s}) {
        SCOPED_TRACE(vorauszahlung.toStdString());
        books().exec(u"DELETE FROM DKAUSZ"_s);
        auszahlung(day(2025, 1, 15), 60000);
        auszahlung(day(2025, 2, 15), 40000);
        Konditionen k = nurZinsen(day(2025, 3, 31), u"V"_s, true);
        k.summe = 100000;
        k.disagio = 2;
        k.vorauszahlungen = vorauszahlung;
        n3->planen(k);
        const std::vector<Zeile> p = plan();
        EXPECT_DOUBLE_EQ(p[0].zinsen, 2000);
        EXPECT_DOUBLE_EQ(p[1].zinsen, 0);
        EXPECT_DOUBLE_EQ(p[1].rest, 100000);
        EXPECT_DOUBLE_EQ(zahlungAm(day(2025, 1, 15)), 2000);
    }
}

TEST_F(LoanPlanTest, SpecialRepaymentIsCutToTheBalanceAndEndsThePlan)
{
    auszahlung(day(2025, 1, 1), 1000);
    sondertilgung(day(2025, 2, 10), 400);
    sondertilgung(day(2025, 5, 10), 5000);
    n3->planen(nurZinsen(day(2025, 3, 31), u"V"_s, true));
    const std::vector<Zeile> p = plan();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[1].termin, day(2025, 2, 10));
    EXPECT_DOUBLE_EQ(p[1].tilgung, 400);
    EXPECT_DOUBLE_EQ(p[1].rest, 600);
    EXPECT_EQ(p[3].termin, day(2025, 5, 10));
    EXPECT_DOUBLE_EQ(p[3].tilgung, 600);
    EXPECT_DOUBLE_EQ(p[3].rest, 0);
}

TEST_F(LoanPlanTest, AnnuityRowRepaysTheRateLessItsInterestPlusSpecialRepayments)
{
    auszahlung(day(2025, 1, 15), 100000);
    zinssatz(day(2025, 1, 15), 4);
    sondertilgung(day(2025, 6, 30), 1000);
    Konditionen k = nurZinsen(day(2025, 3, 31), u"V"_s, false);
    k.tilgung = u"A"_s;
    k.tilgungstermine = u"V"_s;
    k.tilgungAb = day(2025, 3, 31);
    k.betrag1Tilgung = 3000;
    k.betragTilgung = 3000;
    n3->planen(k);
    const std::vector<Zeile> p = plan();
    ASSERT_GE(p.size(), 3u);
    EXPECT_NEAR(p[1].tilgung, 3000 - p[1].zinsen, 1e-9);
    EXPECT_EQ(p[2].termin, day(2025, 6, 30));
    EXPECT_NEAR(p[2].tilgung, 3000 - p[2].zinsen + 1000, 1e-9);
    // The remaining amount falls with every repayment.
    for (size_t i = 2; i < p.size(); ++i)
        EXPECT_LT(p[i].rest, p[i - 1].rest);
    EXPECT_NEAR(p.back().rest, 0, 1e-9);

    // A rate below the interest repays nothing, never a negative amount.
    k.betrag1Tilgung = 10;
    k.betragTilgung = 10;
    books().exec(u"DELETE FROM DKTILG"_s);
    n3->planen(k);
    EXPECT_DOUBLE_EQ(plan()[1].tilgung, 0);
}

TEST_F(LoanPlanTest, OneSumIsRepaidOnItsDay)
{
    auszahlung(day(2025, 1, 15), 50000);
    zinssatz(day(2025, 1, 15), 5);
    Konditionen k = nurZinsen(day(2025, 3, 31), u"V"_s, true);
    k.tilgung = u"E"_s;
    k.tilgungAb = day(2026, 5, 20);
    k.betrag1Tilgung = 50000;
    n3->planen(k);
    const Zeile letzte = plan().back();
    EXPECT_EQ(letzte.termin, day(2026, 5, 20));
    EXPECT_DOUBLE_EQ(letzte.tilgung, 50000);
    EXPECT_DOUBLE_EQ(letzte.zinsen, 0);
    EXPECT_DOUBLE_EQ(letzte.rest, 0);
}

TEST_F(LoanPlanTest, WithoutRepaymentThePlanEndsAfter36500Days)
{
    const int S = day(2000, 1, 1);
    auszahlung(S, 1000);
    zinssatz(S, 1);
    n3->planen(nurZinsen(day(2000, 12, 31), u"J"_s, false));
    const std::vector<Zeile> p = plan();
    EXPECT_DOUBLE_EQ(p.back().rest, 1000);
    // The last year closed is the one of the 36,500th day.
    const int letztesJahr =
        books().selectValue(u"SELECT MAX(Jahr) FROM DKBelast WHERE Ktonr = ?"_s, {konto}).toInt();
    EXPECT_EQ(letztesJahr, routines::jahrvon(S + 36500));
    const double zinsen =
        books()
            .selectValue(u"SELECT TOTAL(Zinsen) FROM DKBelast WHERE Ktonr = ?"_s, {konto})
            .toDouble();
    EXPECT_NEAR(zinsen, 1000.0 / 100 / 365 * 36501, 1e-6);
}

TEST_F(LoanPlanTest, QuarterlyInterestIsPrepaidInThreeMonthlyParts)
{
    auszahlung(day(2024, 10, 1), 12000);
    zinssatz(day(2024, 10, 1), 5);
    Konditionen k = nurZinsen(day(2024, 12, 31), u"V"_s, true);
    k.vorauszahlungen = u"M"_s;
    n3->planen(k);
    double maerz = 0;
    for (const Zeile &z : plan())
        if (z.termin == day(2025, 3, 31))
            maerz = z.zinsen;
    ASSERT_NEAR(maerz, 150, 1e-9);
    for (int monat : {1, 2, 3})
        EXPECT_NEAR(zahlungAm(day(2025, monat, 1)), 50, 1e-9) << monat;
    // The first quarter's interest from the day after the disbursement on: 2 to 30 October,
    // November and December are 89 days, prepaid in three parts.
    EXPECT_NEAR(zahlungAm(day(2024, 10, 1)), 12000.0 * 5 / 100 * 89 / 360 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(zahlungAm(day(2024, 12, 31)), 0);
}

TEST_F(LoanPlanTest, FiscalYearsFromJulyCarryTheirNumber)
{
    module->setwjstart(day(2023, 7, 1));
    auszahlung(day(2023, 8, 1), 1000);
    zinssatz(day(2023, 8, 1), 6);
    Konditionen k = nurZinsen(day(2023, 12, 31), u"V"_s, true);
    k.tilgung = u"E"_s;
    k.tilgungAb = day(2024, 9, 30);
    k.betrag1Tilgung = 1000;
    n3->planen(k);
    QList<int> jahre;
    db::Rows rows(books(), u"SELECT Jahr, Rest FROM DKBelast WHERE Ktonr = ? ORDER BY Jahr"_s,
                  QVariantList{konto});
    while (rows.next())
        jahre << rows.integer(0);
    EXPECT_EQ(jahre, (QList<int>{12023, 12024}));
}

TEST_F(LoanPlanTest, YearTotalsAddUp)
{
    auszahlung(day(2025, 1, 15), 100000);
    zinssatz(day(2025, 1, 15), 4);
    Konditionen k = nurZinsen(day(2025, 3, 31), u"V"_s, false);
    k.tilgung = u"G"_s;
    k.tilgungstermine = u"V"_s;
    k.tilgungAb = day(2025, 3, 31);
    k.betrag1Tilgung = 5000;
    k.betragTilgung = 5000;
    n3->planen(k);
    db::Rows rows(books(),
                  u"SELECT Jahr, Auszahlung, Tilgung, GTilg, Rest FROM DKBelast WHERE Ktonr = ?"
                  " ORDER BY Jahr"_s,
                  QVariantList{konto});
    double getilgt = 0;
    while (rows.next()) {
        getilgt += rows.number(2);
        EXPECT_NEAR(rows.number(3), getilgt, 1e-6);
        EXPECT_NEAR(rows.number(4), 100000 - getilgt, 1e-6);
    }
    EXPECT_NEAR(getilgt, 100000, 1e-6);
}

TEST_F(LoanPlanTest, WithoutDisbursementNothingChanges)
{
    books().exec(u"INSERT INTO DKBelast (Ktonr, Jahr, Rest) VALUES (?, 2024, 5)"_s, {konto});
    n3->planen(nurZinsen(day(2025, 3, 31), u"V"_s, true));
    EXPECT_TRUE(plan().empty());
    EXPECT_EQ(books().selectValue(u"SELECT COUNT(*) FROM DKBelast"_s).toInt(), 1);
}

TEST_F(LoanPlanTest, LookupsAnswerAsTheTables)
{
    EXPECT_EQ(n3->GetErsteAusz(konto), 0);
    EXPECT_DOUBLE_EQ(n3->GetZinssatz(konto, day(2025, 1, 1)), 0);
    auszahlung(day(2025, 2, 1), 100);
    auszahlung(day(2025, 1, 1), 200);
    auszahlung(day(2025, 1, 1), 50);
    zinssatz(day(2025, 1, 1), 3);
    zinssatz(day(2025, 7, 1), 4.5);
    EXPECT_EQ(n3->GetErsteAusz(konto), day(2025, 1, 1));
    EXPECT_DOUBLE_EQ(n3->Auszahlungen(konto, day(2025, 1, 1)), 250);
    EXPECT_DOUBLE_EQ(n3->Auszahlungen(konto, day(2025, 1, 2)), 0);
    EXPECT_DOUBLE_EQ(n3->GetZinssatz(konto, day(2024, 12, 31)), 0);
    EXPECT_DOUBLE_EQ(n3->GetZinssatz(konto, day(2025, 6, 30)), 3);
    EXPECT_DOUBLE_EQ(n3->GetZinssatz(konto, day(2025, 7, 1)), 4.5);
    // A row written after the first answer is seen.
    zinssatz(day(2025, 3, 1), 3.5);
    EXPECT_DOUBLE_EQ(n3->GetZinssatz(konto, day(2025, 6, 30)), 3.5);
    // More rows than the old fixed cache held.
    for (int i = 0; i < 80; ++i)
        sondertilgung(day(2026, 1, 1) + i, i + 1);
    EXPECT_DOUBLE_EQ(n3->Tilgungen(konto, day(2026, 1, 1) + 79), 80);
    n3->alleweg();
    EXPECT_EQ(books().selectValue(u"SELECT COUNT(*) FROM DKTILG"_s).toInt(), 0);
}

} // namespace
} // namespace zelto::loans
