/*
 * Exercises the sums that MatrixFigures takes from a VAT matrix of bases and taxes, along with the
 * free helpers for the sum factor, the Anlage UR check and the text forms. Tests write cells as
 * matrix[key][slot] straight into the fixture's matrix and then ask the figures for a set of keys
 * and slots. The figures object is built before those writes and must still see them, so the tests
 * depend on it reading the live matrix.
 */
#include "vat/vat_figures.h"

#include "vat/supplement_records.h"

#include <gtest/gtest.h>

namespace zelto::vat {
namespace {

using namespace Qt::Literals::StringLiterals;
using vatforms::alleSaetze;
using vatforms::saetze;
using vatforms::schluessel;

// Euro per Deutsche Mark at the fixed rate of 1.95583, a value with no exact binary form. That is
// why 100 / euro * euro may miss 100 by a hair.
constexpr double euro = 1 / 1.95583;

class VatFiguresTest : public ::testing::Test {
protected:
    // Must stay declared before the figures, since members are initialised in declaration order
    // and the figures are built on it.
    datamodule::TUSTMATRIX matrix{};
    MatrixFigures figures{matrix};
};

TEST_F(VatFiguresTest, BasesAreCutToWholeUnitsAfterRoundingToCents)
{
    struct Case {
        const char *name;
        double bm;
        double faktor;
        double expected;
    };
    const Case cases[] = {
        {"cut, not rounded", 1234.99, 1, 1234},
        {"toward zero", -1234.99, 1, -1234},
        {"a base of -12.50", -12.50, 1, -12},
        // 100.00 € booked in the ledger's base unit comes back a hair below 100.
        {"100 euro from the base unit", 100 / euro, euro, 100},
        {"a hair below a whole unit counts as it", 99.9999999, 1, 100},
        {"99.994 stays 99", 99.994, 1, 99},
    };
    // Rounding to cents comes first: 99.9999999 becomes 100.00 and stays 100, while 99.994 becomes
    // 99.99 and is cut to 99. The cut goes toward zero, so -12.50 gives -12.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        matrix[19][3].bm = c.bm;
        // Set again in each round, because the factor stays in the shared figures object and would
        // carry over into the next case.
        figures.setSummenfaktor(c.faktor);
        EXPECT_DOUBLE_EQ(figures.getbm(schluessel({19}), saetze({3})), c.expected);
    }
}

TEST_F(VatFiguresTest, TaxesAreRoundedPerCellOrRecomputedFromTheWholeBase)
{
    // The bases add up to 2000.30 and are cut once, to 2000. Cutting each one first would give
    // 1999 and a tax of 379.81.
    matrix[19][3] = {1000.60, 190.114};
    matrix[20][3] = {999.70, 189.944};
    // Per cell: 190.11 + 189.94.
    EXPECT_DOUBLE_EQ(figures.getst(schluessel({19, 20}), saetze({3})), 380.05);
    // At 19 % from the whole base 2000.
    EXPECT_DOUBLE_EQ(figures.getst(schluessel({19, 20}), saetze({3}), 0.19), 380.00);
    // The stored tax of 0 plays no part once a rate is given: 1234 * 0.07 is 86.38, whereas the
    // uncut base would give 86.45.
    matrix[24][4] = {1234.99, 0};
    EXPECT_DOUBLE_EQ(figures.getst(schluessel({24}), saetze({4}), 0.07), 86.38);
}

TEST_F(VatFiguresTest, KeysAndSlotsOutsideTheMatrixCountNothing)
{
    matrix[19][3] = {100, 19};
    // Only cell 19/3 is filled, so the sum must stay 100 however many other keys and slots the
    // sets name.
    TUStSchlSet keys = schluessel({0, 19, 83, 200});
    EXPECT_DOUBLE_EQ(figures.getbm(keys, saetze({0, 3, 5})), 100);
    EXPECT_DOUBLE_EQ(figures.getbm(schluessel({83}), alleSaetze()), 0);
}

TEST_F(VatFiguresTest, SumFactor)
{
    // The EC sales list and one-stop-shop tabs, and years up to 1998, sum in the stored unit.
    EXPECT_DOUBLE_EQ(summenfaktor(true, 2025, euro), euro);
    EXPECT_DOUBLE_EQ(summenfaktor(false, 2025, euro), 1.0);
    // 1998 and 1999 pin the year boundary on both sides with the flag set.
    EXPECT_DOUBLE_EQ(summenfaktor(true, 1998, euro), 1.0);
    EXPECT_DOUBLE_EQ(summenfaktor(true, 1999, euro), euro);
}

TEST_F(VatFiguresTest, AnlageURIsNeeded)
{
    struct Case {
        const char *name;
        int key;
        double bm;
        double st;
        float e4;
        bool expected;
    };
    const Case cases[] = {
        {"nothing", 19, 1000, 190, 0, false},
        {"an intra-EU supply", 6, 500, 0, 0, true},
        {"only negative bases", 6, -500, 0, 0, false},
        {"a base of 0.9 is cut to 0", 6, 0.9, 0, 0, false},
        {"the tax of an acquisition", 27, 0, 0.02, 0, true},
        {"supplies taxed in other member states", 19, 0, 0, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The key changes between cases, so a cell left behind would still count. The tax of 0.02
        // under key 27 would hide whether e4 alone is enough in the last case.
        matrix = {};
        matrix[c.key][3] = {c.bm, c.st};
        AnlageURWerte anlage;
        anlage.e4 = c.e4;
        EXPECT_EQ(URbei(figures, anlage), c.expected);
    }
}

TEST_F(VatFiguresTest, WholeAmountText)
{
    EXPECT_EQ(ganzbetragtext(2000), u"2000"_s);
    // Ties go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4.
    EXPECT_EQ(ganzbetragtext(2.5), u"2"_s);
    EXPECT_EQ(ganzbetragtext(3.5), u"4"_s);
    EXPECT_EQ(ganzbetragtext(-12), u"-12"_s);
}

TEST_F(VatFiguresTest, DigitParts)
{
    struct Case {
        QString text;
        QString teil1;
        QString teil2;
    };
    // Part 1 ends at the first character that is no digit, and part 2 gathers the digits after it,
    // dropping further separators. Without a separator everything is part 1. An empty and a null
    // QString compare equal, so {} matches either.
    const Case cases[] = {
        {u"0911/123-45"_s, u"0911"_s, u"12345"_s},
        {u"0911 12 34"_s, u"0911"_s, u"1234"_s},
        {u"091112345"_s, u"091112345"_s, {}},
        {u""_s, {}, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ziffernteil(1, c.text), c.teil1) << c.text.toStdString();
        EXPECT_EQ(ziffernteil(2, c.text), c.teil2) << c.text.toStdString();
    }
}

} // namespace
} // namespace zelto::vat
