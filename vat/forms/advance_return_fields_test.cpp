/*
 * Checks the advance-return field table and its evaluation against hand-computed returns. A test
 * lists VAT cells, the fixture puts them in a matrix and evaluates one year and period, and the
 * test compares the Kennzahlen that would be written, or single rows and totals, with expected
 * numbers. Other tests read the table alone, year by year, for doubled Kennzahlen, places on the
 * form and wordings. The result stays in the fixture, so a test must call `werte` before it reads
 * `geschrieben()` or `ergebnis`.
 */
#include "vat/forms/advance_return_fields.h"

#include "vat/vat_figures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zelto::vatforms {
namespace {

// A cell of the matrix: key, slot, base, tax.
struct Zelle {
    int key;
    // Second index of the matrix. For keys 16 and 19 in 2025, slot 3 feeds the 19 % rows, slot 4
    // the 7 % rows and slot 1 the other rates.
    int slot;
    double bm;
    // The booked tax. Rows at a fixed rate ignore it and compute from the base, so it may differ
    // from base × rate on purpose.
    double st;
};

class AdvanceReturnFieldsTest : public ::testing::Test {
protected:
    // Returns a reference to the fixture's own result, which the next call overwrites. The default
    // period 3 is not a year end, so Kennzahl 39 stays zero unless a test asks for another period.
    const Voranmeldungswerte &werte(std::initializer_list<Zelle> zellen, int jahr = 2025,
                                    int zeitraum = 3)
    {
        // Cleared first because one test may evaluate several returns in a loop; cells of an
        // earlier case would otherwise add to the next.
        matrix = {};
        for (const Zelle &z : zellen) {
            matrix[z.key][z.slot].bm += z.bm;
            matrix[z.key][z.slot].st += z.st;
        }
        ergebnis = voranmeldungswerte(figures, jahr, zeitraum);
        return ergebnis;
    }

    // The Kennzahlen the document writes, as "Kz=value".
    std::map<int, double> geschrieben() const
    {
        std::map<int, double> result;
        for (const Feldwert &f : ergebnis.felder()) {
            if (f.schreiben)
                result[f.kennzahl] = f.wert;
        }
        return result;
    }

    // Must stay declared before `figures`, which is constructed from it. The cells are filled in
    // only later, so the fixture relies on `figures` seeing changes to this matrix.
    datamodule::TUSTMATRIX matrix{};
    vat::MatrixFigures figures{matrix};
    Voranmeldungswerte ergebnis;
};

TEST_F(AdvanceReturnFieldsTest, StandardRateFromWholeUnitBases)
{
    // The bases are summed before the cut: 1000.60 + 999.70 = 2000.30, cut to 2000, and 19 % of
    // that is 380.00. The booked 124.56 plays no part.
    werte({{19, 3, 1000.60, 123.45}, {20, 3, 999.70, 1.11}});
    EXPECT_EQ(geschrieben(), (std::map<int, double>{{81, 2000}, {83, 380.00}}));
    // Read through the row, because the tax of Kennzahl 81 has no Kennzahl of its own that `wert`
    // could find.
    EXPECT_DOUBLE_EQ(ergebnis.zeile(81)->steuer, 380.00);
}

TEST_F(AdvanceReturnFieldsTest, EmptyPeriodWritesOnlyTheTotal)
{
    werte({});
    // Comparing the whole map also fails when a Kennzahl is written that should not be.
    EXPECT_EQ(geschrieben(), (std::map<int, double>{{83, 0}}));
}

TEST_F(AdvanceReturnFieldsTest, Values)
{
    struct Case {
        const char *name;
        std::initializer_list<Zelle> zellen;
        int jahr;
        int zeitraum;
        std::map<int, double> expected;
    };
    // Worked totals: with key 17, 1900 owed in Kz96 less 1900 in Kz61 and 50 in Kz59 gives -50. In
    // the Kz69 case the booked -100 turns into +100 owed, plus 190 gives 290, less 190 in Kz66
    // leaves 100. A Kz61 of -50 is subtracted, so 30 + 50 = 80.
    const Case cases[] = {
        {"a negative base is cut toward zero",
         {{19, 3, -12.50, -2.38}},
         2025,
         3,
         {{81, -12}, {83, -2.28}}},
        {"Kz61 above the acquisition tax becomes it",
         {{16, 1, 500, 100.00}, {30, 1, 0, 120.00}},
         2025,
         3,
         {{95, 500}, {98, 100.00}, {61, 100.00}, {83, 0.0}}},
        {"Kz61 below the acquisition tax stays",
         {{16, 1, 500, 100.00}, {30, 1, 0, 20.00}},
         2025,
         3,
         {{95, 500}, {98, 100.00}, {61, 20.00}, {83, 80.00}}},
        {"the 19 % acquisition tax is recomputed",
         {{16, 3, 526.32, 100.00}},
         2025,
         3,
         {{89, 526}, {83, 99.94}}},
        {"Kz61 of the other sign than its limit stays",
         {{16, 1, 300, 30.00}, {30, 1, 0, -50.00}},
         2025,
         3,
         {{95, 300}, {98, 30.00}, {61, -50.00}, {83, 80.00}}},
        {"Kz39 in December", {{40, 3, 0, 500}}, 2025, 12, {{39, 500}, {83, -500}}},
        {"Kz39 in the fourth quarter", {{40, 3, 0, 500}}, 2025, 44, {{39, 500}, {83, -500}}},
        {"no Kz39 in November", {{40, 3, 0, 500}}, 2025, 11, {{83, 0}}},
        {"no Kz39 in the third quarter", {{40, 3, 0, 500}}, 2025, 43, {{83, 0}}},
        {"2015: Kz60 from key 78, Kz68 from key 77",
         {{77, 1, 100, 0}, {78, 1, 200, 0}},
         2015,
         3,
         {{60, 200}, {68, 100}, {83, 0}}},
        {"2020: Kz60 from keys 77 and 78, no Kz68",
         {{77, 1, 100, 0}, {78, 1, 200, 0}},
         2020,
         3,
         {{60, 300}, {83, 0}}},
        {"§ 24 tax in Kz80 and Kz83",
         {{67, 4, 100, 6.00}},
         2025,
         3,
         {{76, 100}, {80, 6.00}, {83, 6.00}}},
        {"key 39 counts once, in Kz85 from 2019",
         {{39, 3, 1000, 190.00}},
         2019,
         5,
         {{84, 1000}, {85, 190.00}, {83, 190.00}}},
        {"key 39 in Kz79 from 2012 to 2018",
         {{39, 3, 1000, 190.00}},
         2018,
         5,
         {{78, 1000}, {79, 190.00}, {83, 190.00}}},
        {"a § 13b purchase with deduction nets to zero",
         {{73, 3, 1000, 190.00}, {72, 3, 0, 190.00}},
         2025,
         3,
         {{84, 1000}, {85, 190.00}, {67, 190.00}, {83, 0}}},
        {"Kz67 above the § 13b tax becomes it", {{72, 3, 0, 190.00}}, 2025, 3, {{83, 0}}},
        {"owed § 14c tax and last-buyer tax in Kz69",
         {{50, 3, 0, -100.00}, {63, 3, 1000, 190.00}, {62, 3, 0, 190.00}},
         2025,
         3,
         {{69, 290.00}, {66, 190.00}, {83, 100.00}}},
        {"tax on a change of taxation in Kz65",
         {{27, 3, 0, -40.00}},
         2025,
         3,
         {{65, 40.00}, {83, 40.00}}},
        {"Kz59 is key 35 alone; key 17 in Kz96 and its deduction in Kz61",
         {{17, 3, 10000, 1900.00}, {31, 3, 0, 1900.00}, {35, 3, 0, 50.00}},
         2025,
         3,
         {{94, 10000}, {96, 1900.00}, {61, 1900.00}, {59, 50.00}, {83, -50.00}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        werte(c.zellen, c.jahr, c.zeitraum);
        std::map<int, double> expected = c.expected;
        // A limited value of 0 is not written.
        std::erase_if(expected, [](const auto &kv) { return kv.first != 83 && kv.second == 0; });
        const std::map<int, double> actual = geschrieben();
        // Equal sizes, together with the lookup of each expected Kennzahl below, prove that no
        // further one is written.
        ASSERT_EQ(actual.size(), expected.size());
        for (const auto &[kz, wert] : expected) {
            SCOPED_TRACE("Kz" + std::to_string(kz));
            ASSERT_TRUE(actual.contains(kz));
            EXPECT_NEAR(actual.at(kz), wert, 0.0001);
        }
    }
}

TEST_F(AdvanceReturnFieldsTest, LimitKeepsTheSign)
{
    struct Case {
        double wert;
        double grenze;
        double expected;
    };
    // A limit of 0 belongs to both sides, so 500 and -50 both become 0. Against -30, the value -50
    // is cut to -30, -20 lies within the limit, and 50 has the other sign and stays.
    const Case cases[] = {{120, 100, 100}, {20, 100, 20}, {-50, 30, -50}, {-50, -30, -30},
                          {50, -30, 50},   {500, 0, 0},   {-50, 0, 0},    {-20, -30, -20}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(begrenzt(c.wert, c.grenze), c.expected) << c.wert << " " << c.grenze;
}

TEST_F(AdvanceReturnFieldsTest, TaxFieldsAreWrittenWithTheirBase)
{
    // A § 13b tax without base (only rounding residue) is not written; a base without tax is.
    werte({{53, 3, 0.4, 0.08}, {79, 3, 1000, 0}}, 2018);
    const std::map<int, double> actual = geschrieben();
    // The base 0.4 is cut to 0, and that alone keeps the tax of 0.08 out of the document.
    EXPECT_FALSE(actual.contains(53));
    EXPECT_TRUE(actual.contains(46));
    EXPECT_TRUE(actual.contains(47));
}

TEST_F(AdvanceReturnFieldsTest, EveryYearHasEachKennzahlOnce)
{
    for (int jahr = 2000; jahr <= 2026; ++jahr) {
        // Base and tax Kennzahlen share one count, so a number used as a base in one row and as a
        // tax in another fails too, as do two rows whose year ranges overlap.
        std::map<int, int> anzahl;
        for (const Feldzeile &z : voranmeldungsfelder()) {
            if (!z.gilt(jahr))
                continue;
            if (z.kzBasis)
                ++anzahl[z.kzBasis];
            if (z.kzSteuer)
                ++anzahl[z.kzSteuer];
        }
        for (const auto &[kz, n] : anzahl)
            EXPECT_EQ(n, 1) << "Kz" << kz << " in " << jahr;
    }
}

TEST_F(AdvanceReturnFieldsTest, UpTo2006TheStandardRateIsSixteenPercent)
{
    werte({{19, 2, 1000, 160}, {19, 3, 1000, 190}}, 2006, 3);
    // In 2006 slot 2 feeds Kennzahl 81: 1000 × 16 % = 160. Had slot 3 been added, the base would
    // be 2000.
    EXPECT_DOUBLE_EQ(ergebnis.wert(81), 1000);
    EXPECT_DOUBLE_EQ(ergebnis.zeile(81)->steuer, 160);
    // Slot 3 has no row of its own then; "other rates" is slot 1 alone.
    EXPECT_DOUBLE_EQ(ergebnis.wert(35), 0);
}

TEST_F(AdvanceReturnFieldsTest, EveryRowOfEveryYearHasItsPlaceAndWording)
{
    for (int jahr = 2004; jahr <= 2026; ++jahr) {
        // One period from each half-year, so that both sets of 2010 wordings are checked.
        for (const int zeitraum : {1, 44}) {
            std::map<std::pair<int, int>, int> belegt; // (page, grid row)
            for (const Feldzeile &z : voranmeldungsfelder()) {
                if (!z.gilt(jahr))
                    continue;
                SCOPED_TRACE(std::to_string(z.kzBasis) + "/" + std::to_string(z.kzSteuer) + " in " +
                             std::to_string(jahr));
                // A row whose years span two form generations needs a grid row in each of them; a
                // missing one is 0 and fails here.
                const int r = z.formzeile(jahr);
                EXPECT_GT(r, 0);
                EXPECT_TRUE(z.platz.seite == 1 || z.platz.seite == 2);
                const std::pair<int, int> platz{z.platz.seite, r};
                // The count is raised before the comparison, so the first row on a place gives 1
                // and a second one on the same place fails.
                EXPECT_EQ(++belegt[platz], 1);
                const Beschriftung *b = z.beschriftung(jahr, zeitraum);
                ASSERT_NE(b, nullptr);
                EXPECT_FALSE(b->zeilen.isEmpty());
            }
        }
    }
}

TEST_F(AdvanceReturnFieldsTest, TheCarryOfPageOneTakesEveryTaxItPrints)
{
    // 81, 86, 36, 80, 89, 93, 98 and 96; key 26 (§ 24 turnover without tax) is none of them.
    werte({{19, 3, 100, 19},
           {19, 4, 100, 7},
           {19, 1, 100, 10},
           {66, 2, 100, 5.5},
           {16, 3, 100, 19},
           {16, 4, 100, 7},
           {16, 1, 100, 10},
           {17, 3, 100, 19},
           {26, 1, 100, 3}});
    // The sum is 96.5; counting the 3 booked on key 26 would make it 99.5.
    EXPECT_NEAR(ergebnis.uebertrag, 19 + 7 + 10 + 5.5 + 19 + 7 + 10 + 19, 1e-9);
    // The cells hold no input tax and no § 13b tax, so page 2 adds nothing and the total equals
    // the carry-over.
    EXPECT_NEAR(ergebnis.kz83, ergebnis.uebertrag, 1e-9);
}

TEST_F(AdvanceReturnFieldsTest, TheWordingsOf2010ChangeWithItsSecondHalfYear)
{
    const Feldzeile *kz84 = voranmeldungszeile(84, 2010);
    ASSERT_NE(kz84, nullptr);
    // Periods 6 and 42 here and 7 and 43 below are the last and first on either side of 1 July.
    for (const int zeitraum : {1, 6, 41, 42})
        EXPECT_TRUE(kz84->beschriftung(2010, zeitraum)->zeilen[0].startsWith(u"Bauleistungen"))
            << zeitraum;
    for (const int zeitraum : {7, 12, 43, 44})
        EXPECT_TRUE(kz84->beschriftung(2010, zeitraum)->zeilen[1].contains(u"Nr.4 und 6"))
            << zeitraum;
    // Period 1 lies in a first half-year, yet the split applies to 2010 alone. The row found for
    // 2010 must also hold the 2011 wording.
    EXPECT_TRUE(kz84->beschriftung(2011, 1)->zeilen[1].contains(u"Nr.4, 6 bis 9"));
}

} // namespace
} // namespace zelto::vatforms
