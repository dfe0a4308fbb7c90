// The cost-type by cost-centre matrix over a client's journal.

#include "statements/cost_matrix.h"

#include "statements/cost_test_fixture.h"

#include "core/routines/amounts.h"

namespace zelto::statements {
namespace {

// Each test books journal rows with a cost-object text, evaluates a period into the shared
// `matrix` and compares cells, totals and used numbers with hand-computed amounts. Bookings must
// come before `berechnen`, which refreshes the fixture and then fills the matrix for the given
// days and factor. A second call in the same test reuses the same matrix, which is how the tests
// prove that nothing is left over from an earlier period. The last test leaves the matrix aside
// and checks how period texts become days.
class CostMatrixTest : public CostFixture {
protected:
    void berechnen(int von, int bis, double faktor = 1)
    {
        refresh();
        matrixberechnen(*module, matrix, von, bis, faktor);
    }
    const int jan1 = tag(2025, 1, 1);
    const int dez31 = tag(2025, 12, 31);
    Kostenmatrix matrix;
};

TEST_F(CostMatrixTest, ExpenseIsSplitOverItsCellsPositive)
{
    kostenbuchung(tag(2025, 3, 1), 4000, 1200, 100, u"A1(30)2(70)S5"_s);
    berechnen(jan1, dez31);
    EXPECT_DOUBLE_EQ(matrix.wert(1, 5), 30);
    EXPECT_DOUBLE_EQ(matrix.wert(2, 5), 70);
    EXPECT_EQ(matrix.usedka(), (QList<int>{1, 2}));
    EXPECT_EQ(matrix.usedks(), (QList<int>{5}));
    // The counts are the used numbers plus one for the total, not the highest number: centre 5
    // alone gives 2, and an empty period gives 1.
    EXPECT_EQ(matrix.kacount(), 3);
    EXPECT_EQ(matrix.kscount(), 2);
    EXPECT_DOUBLE_EQ(matrix.wert(1, Kostenmatrix::gesamt), 30);
    EXPECT_DOUBLE_EQ(matrix.wert(Kostenmatrix::gesamt, 5), 100);
    EXPECT_DOUBLE_EQ(matrix.wert(Kostenmatrix::gesamt, Kostenmatrix::gesamt), 100);
}

TEST_F(CostMatrixTest, RevenueCountsNegativeAndTheDisplayCurrencyConverts)
{
    kostenbuchung(tag(2025, 3, 1), 1200, 8400, 50, u"A3S5"_s);
    // The last entry takes the rest, so type 2 gets 70 % instead of the written 50: 100 × 70 % ×
    // factor 2 = 140. With type 1 at 60 and the revenue at -100, centre 5 totals 100.
    kostenbuchung(tag(2025, 3, 2), 4000, 1200, 100, u"A1(30)2(50)S5"_s);
    berechnen(jan1, dez31, 2);
    EXPECT_DOUBLE_EQ(matrix.wert(3, 5), -100);
    EXPECT_DOUBLE_EQ(matrix.wert(2, 5), 140);
    EXPECT_DOUBLE_EQ(matrix.wert(Kostenmatrix::gesamt, 5), 100);
}

TEST_F(CostMatrixTest, OnlyBookingsWithExactlyOneResultAccountInThePeriodCount)
{
    kostenbuchung(tag(2025, 3, 1), 4000, 8400, 100, u"A1S1"_s);   // two result accounts
    kostenbuchung(tag(2025, 3, 1), 1200, 1000, 100, u"A1S1"_s);   // two balance accounts
    kostenbuchung(tag(2024, 12, 31), 4000, 1200, 100, u"A1S1"_s); // before the period
    kostenbuchung(tag(2026, 1, 1), 4000, 1200, 100, u"A1S1"_s);   // after it
    kostenbuchung(tag(2025, 5, 1), 4000, 1200, 100, QString());   // no text
    // The boundary days carry 7 and 8, so the expected 15 proves that both count, while a wrongly
    // admitted row with a text would add 100.
    kostenbuchung(jan1, 4000, 1200, 7, u"A1S1"_s);                // first day
    kostenbuchung(dez31, 4000, 1200, 8, u"A1S1"_s);               // last day
    berechnen(jan1, dez31);
    EXPECT_DOUBLE_EQ(matrix.wert(1, 1), 15);
    // An empty text reads as type 0 and centre 0, so counting that row would leave cell (1, 1) at
    // 15; only the list of used types would show it.
    EXPECT_EQ(matrix.usedka(), QList<int>{1});
}

// Revenue without a cost object and the undistributed part of a text reach no cell: they are
// kept as "ohne Zuordnung", so that the grand total with them is the period's result. Rows
// between two result accounts move no result; the closing's transfer to 9999 is no result.
TEST_F(CostMatrixTest, WhatNoCellHoldsMakesTheTotalTheResult)
{
    kostenbuchung(tag(2025, 2, 1), 1200, 8400, 30000, QString());
    kostenbuchung(tag(2025, 3, 1), 4000, 1200, 10000, u"A1S2"_s);
    // The comma ends the section at 33 %: 330 reaches the cell and 670 stays undistributed.
    kostenbuchung(tag(2025, 3, 2), 4000, 1200, 1000, u"A1(33,5)S2"_s);
    kostenbuchung(tag(2025, 3, 3), 4000, 8400, 500, QString());
    kostenbuchung(dez31, 8400, 9999, 30000, QString());
    berechnen(jan1, dez31);
    EXPECT_DOUBLE_EQ(matrix.wert(1, 2), 10330);
    EXPECT_DOUBLE_EQ(matrix.wert(Kostenmatrix::gesamt, Kostenmatrix::gesamt), 10330);
    // Revenue of -30000 plus the undistributed 670.
    EXPECT_DOUBLE_EQ(matrix.ohneZuordnung(), -29330);
    // Expenses 11.000 against revenue 30.000.
    EXPECT_DOUBLE_EQ(matrix.ergebnis(), -19000);
    berechnen(tag(2026, 1, 1), tag(2026, 12, 31));
    EXPECT_EQ(matrix.ohneZuordnung(), 0);
}

TEST_F(CostMatrixTest, TotalsAddTheRoundedCells)
{
    // Three centres under one type make the row total a sum of three cells: 0.33 each gives 0.99,
    // while the unrounded 0.999 would round to 1.00.
    for (const QString &text : {u"A1S1"_s, u"A1S2"_s, u"A1S3"_s})
        kostenbuchung(tag(2025, 4, 1), 4000, 1200, 0.333, text);
    berechnen(jan1, dez31);
    EXPECT_EQ(routines::absbetragtext(matrix.wert(1, 1)), u"0,33"_s);
    EXPECT_EQ(routines::absbetragtext(matrix.wert(1, Kostenmatrix::gesamt)), u"0,99"_s);
    EXPECT_EQ(routines::absbetragtext(matrix.wert(Kostenmatrix::gesamt, Kostenmatrix::gesamt)),
              u"0,99"_s);
}

TEST_F(CostMatrixTest, AnEmptyPeriodUsesNothingAndAnEvaluationStartsAfresh)
{
    kostenbuchung(tag(2025, 3, 1), 4000, 1200, 100, u"A1S1"_s);
    // Fills the matrix first, so that the empty period after it would expose leftover values.
    berechnen(jan1, dez31);
    berechnen(tag(2026, 1, 1), tag(2026, 12, 31));
    EXPECT_TRUE(matrix.usedka().isEmpty());
    EXPECT_TRUE(matrix.usedks().isEmpty());
    EXPECT_EQ(matrix.kacount(), 1);
    EXPECT_DOUBLE_EQ(matrix.wert(1, 1), 0);
    EXPECT_DOUBLE_EQ(matrix.wert(Kostenmatrix::gesamt, Kostenmatrix::gesamt), 0);
}

TEST_F(CostMatrixTest, NamesOfTheUsedNumbers)
{
    // Type 2 is booked but deliberately gets no name, to reach the substitute text.
    kostenart(1, u"Material"_s);
    kostenstelle(5, u"Werk"_s, u"Werkstatt Süd"_s);
    kostenbuchung(tag(2025, 3, 1), 4000, 1200, 100, u"A1(30)2(70)S5"_s);
    berechnen(jan1, dez31);
    const Kostennamen namen = Kostennamen::lesen(*module, matrix);
    EXPECT_EQ(namen.arten.value(1), u"Material"_s);
    EXPECT_EQ(namen.arten.value(2), u"nicht benannt"_s);
    EXPECT_EQ(namen.stellenKurz.value(5), u"Werk"_s);
    EXPECT_EQ(namen.stellenLang.value(5), u"Werkstatt Süd"_s);
}

TEST_F(CostMatrixTest, UnreadablePeriodTextsFallBackToFiscalYearStartAndToday)
{
    const Kostenzeitraum gelesen = kostenzeitraum(*module, u"1.2.2025"_s, u"28.2.2025"_s);
    EXPECT_EQ(gelesen.von, tag(2025, 2, 1));
    EXPECT_EQ(gelesen.bis, tag(2025, 2, 28));
    // The second text has the form of a date but names a day that does not exist, so it must fall
    // back just like a word.
    const Kostenzeitraum ersatz = kostenzeitraum(*module, u"Anfang"_s, u"31.02.2025"_s);
    EXPECT_EQ(ersatz.von, int(module->getwjstart()));
    EXPECT_EQ(ersatz.bis, routines::heute());
}

} // namespace
} // namespace zelto::statements
