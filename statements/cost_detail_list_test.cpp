// The detail list behind a position of the cost-type by cost-centre matrix: it reconciles with
// the matrix.

#include "statements/cost_detail_list.h"

#include "statements/cost_matrix.h"
#include "statements/cost_test_fixture.h"

namespace zelto::statements {
namespace {

// Sets the list beside the matrix for the same calendar year. The matrix is evaluated with factor
// 1, so the two can be compared only while the list's currency factor is 1 as well. zelle does not
// call refresh itself; the tests using it call liste first.
class CostDetailListTest : public CostFixture {
protected:
    std::vector<Nachweiszeile> liste(int ka, int ks)
    {
        refresh();
        return einzelnachweis(*module, ka, ks, jan1, dez31);
    }
    double zelle(int ka, int ks)
    {
        matrixberechnen(*module, matrix, jan1, dez31, 1);
        return matrix.wert(ka, ks);
    }
    const int jan1 = tag(2025, 1, 1);
    const int dez31 = tag(2025, 12, 31);
    Kostenmatrix matrix;
};

TEST_F(CostDetailListTest, OneBookingOnACellListsItsShareNegated)
{
    // The text gives 30 percent to cost type 1 and 70 to cost type 2, so position 2/5 holds 70 of
    // the 100. Account 4000 stands in debit, which makes it an expense and the share negative.
    const int nr = kostenbuchung(tag(2025, 3, 1), 4000, 1200, 100, u"A1(30)2(70)S5"_s, u"Miete"_s);
    const std::vector<Nachweiszeile> l = liste(2, 5);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].zaehler, nr);
    EXPECT_EQ(l[0].datum, tag(2025, 3, 1));
    EXPECT_EQ(l[0].beleg, u"R1"_s);
    EXPECT_EQ(l[0].soll, 4000);
    EXPECT_EQ(l[0].haben, 1200);
    // The amount column keeps the full net amount; the share shows in effektiv alone.
    EXPECT_DOUBLE_EQ(l[0].betrag, 100);
    EXPECT_EQ(l[0].kommentar, u"Miete"_s);
    EXPECT_EQ(l[0].schluessel, u"A1(30)2(70)S5"_s);
    EXPECT_DOUBLE_EQ(l[0].effektiv, -70);
    EXPECT_DOUBLE_EQ(l[0].saldo, -zelle(2, 5));
    EXPECT_EQ(nachweisZellen(l[0]),
              (QStringList{QString::number(nr), u"01.03.2025"_s, u"R1"_s, u"4000"_s, u"1200"_s,
                           u"100,00"_s, u"Miete"_s, u"A1(30)2(70)S5"_s, u"-70,00"_s, u"-70,00"_s}));
}

// The list reads the texts and takes the bookings the way the matrix does: its last balance is
// the cell negated, for cells, rows and columns.
TEST_F(CostDetailListTest, TheLastBalanceIsTheNegatedPositionOfTheMatrix)
{
    // Cost type 2 is expected to take the rest after the 30 percent, so it gets 70 here although
    // its text says 50. In the same way 4(0), standing alone below, gets the full 60.
    kostenbuchung(tag(2025, 3, 1), 4000, 1200, 100, u"A1(30)2(50)S5"_s);
    kostenbuchung(tag(2025, 3, 2), 1200, 8400, 40, u"A2S5(50)6(50)"_s);
    // A text that names no cost type lands on cost type 0, hence the -80 expected at 0/5.
    kostenbuchung(tag(2025, 3, 3), 4000, 1200, 80, u"S5"_s);
    kostenbuchung(tag(2025, 3, 4), 4000, 1200, 60, u"A4(0)S5"_s);
    kostenbuchung(tag(2025, 3, 5), 4000, 8400, 500, u"A2S5"_s); // two result accounts
    kostenbuchung(tag(2025, 3, 6), 1200, 1000, 500, u"A2S5"_s); // two balance accounts
    struct Position {
        int ka, ks;
        double saldo;
    };
    // Column 5 adds up to -30 - 70 + 20 - 80 - 60 = -220; the last two bookings add nothing.
    for (const Position p : {Position{2, 5, -50}, Position{2, -1, -30}, Position{-1, 5, -220},
                             Position{0, 5, -80}, Position{4, 5, -60}, Position{1, 6, 0}}) {
        const std::vector<Nachweiszeile> l = liste(p.ka, p.ks);
        // A position without bookings, such as 1/6, has no last line to read a balance from.
        const double saldo = l.empty() ? 0.0 : l.back().saldo;
        EXPECT_NEAR(saldo, p.saldo, 1e-9) << p.ka << " " << p.ks;
        // The list takes -1 for "any", but the matrix keeps those sums at index 256, and -1 would
        // point to a wrong cell.
        const double position =
            zelle(p.ka < 0 ? Kostenmatrix::gesamt : p.ka, p.ks < 0 ? Kostenmatrix::gesamt : p.ks);
        EXPECT_NEAR(saldo, -position, 1e-9) << p.ka << " " << p.ks;
    }
    // The revenue counts positive, the balance runs along.
    const std::vector<Nachweiszeile> zeilen = liste(2, 5);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_DOUBLE_EQ(zeilen[0].effektiv, -70);
    EXPECT_DOUBLE_EQ(zeilen[1].effektiv, 20);
    EXPECT_DOUBLE_EQ(zeilen[1].saldo, -50);
}

TEST_F(CostDetailListTest, AmountsConvertWithTheCurrencyOfTheBookingDate)
{
    // Factor 1 applies from 2000 and factor 2 from June 2025, so the two bookings fall on
    // different sides of the change.
    module->wfarray[1] = {double(tag(2000, 1, 1)), 1, u"EUR"_s};
    module->wfarray[2] = {double(tag(2025, 6, 1)), 2, u"NEU"_s};
    kostenbuchung(tag(2025, 3, 1), 4000, 1200, 100, u"A1S1"_s);
    kostenbuchung(tag(2025, 7, 1), 4000, 1200, 10, u"A1S1"_s);
    const std::vector<Nachweiszeile> l = liste(1, 1);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_DOUBLE_EQ(l[0].betrag, 100);
    EXPECT_DOUBLE_EQ(l[1].betrag, 20);
    EXPECT_DOUBLE_EQ(l[1].effektiv, -20);
    // The whole balance of -110 takes the July factor; adding the converted lines would give -120.
    EXPECT_DOUBLE_EQ(l[1].saldo, -220);
}

TEST_F(CostDetailListTest, SharesUnderHalfACentAreNotListed)
{
    // One percent of 0.4 is 0.004 and falls under the limit, while the 0.396 of cost type 2 stays.
    kostenbuchung(tag(2025, 3, 1), 4000, 1200, 0.4, u"A1(1)2(99)S1"_s);
    EXPECT_TRUE(liste(1, 1).empty());
    EXPECT_EQ(liste(2, 1).size(), 1u);
}

TEST(Betragzweistellig, TwoDecimalsWithAComma)
{
    EXPECT_EQ(betragzweistellig(12), u"12,00"_s);
    EXPECT_EQ(betragzweistellig(12.5), u"12,50"_s);
    EXPECT_EQ(betragzweistellig(-70), u"-70,00"_s);
    // 0.125 is exact in binary, so times 100 it is a true tie at 12.5.
    EXPECT_EQ(betragzweistellig(0.125), u"0,12"_s); // halves to the even neighbour
    EXPECT_EQ(betragzweistellig(-0.001), u"0,00"_s);
    EXPECT_EQ(betragzweistellig(1234567.891), u"1234567,89"_s);
}

TEST(NachweisDateiname, NamesTheCellTheTypeOrTheCentre)
{
    EXPECT_EQ(nachweisDateiname(3, 12), u"KAKS_A3_S12.TXT"_s);
    EXPECT_EQ(nachweisDateiname(-1, 12), u"KAKS_S12.TXT"_s);
    EXPECT_EQ(nachweisDateiname(3, -1), u"KAKS_A3.TXT"_s);
    EXPECT_EQ(nachweisDateiname(0, 0), u"KAKS_A0_S0.TXT"_s);
}

} // namespace
} // namespace zelto::statements
