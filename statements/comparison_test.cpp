/*
 * Checks the weighting of comparison amounts and the pro-rating of annual budgets against values
 * worked out by hand. The expected values are written as fractions, so a row shows the day counts
 * it rests on. Periods are built from calendar dates, except where half days are needed and plain
 * numbers are passed.
 */
#include "statements/comparison.h"

#include "core/routines/dates.h"

#include <gtest/gtest.h>

namespace zelto::statements {
namespace {

int tag(int j, int m, int t)
{
    return routines::sicheresdatum(j, m, t);
}

TEST(ComparisonTest, FullYearComparisonIsWeightedToAShorterPeriodOnly)
{
    struct Fall {
        const char *name;
        int von, bis, vvon, vbis;
        bool absolut;
        double erwartet;
    };
    // With 1 January as day one, 27 December 2022 is day 361 and 26 December day 360, so the last
    // two rows sit on either side of the lower bound. In the "absolute" row D is 365, itself a
    // full year, so nothing is weighted.
    const Fall faelle[] = {
        {"quarter against full year", tag(2023, 1, 1), tag(2023, 3, 31), tag(2022, 1, 1),
         tag(2022, 12, 31), false, 3640.0 * 90 / 365},
        {"leap-year quarter against a full year", tag(2024, 1, 1), tag(2024, 3, 31),
         tag(2023, 1, 1), tag(2023, 12, 31), false, 3640.0 * 91 / 365},
        {"absolute", tag(2023, 1, 1), tag(2023, 3, 31), tag(2022, 1, 1), tag(2022, 12, 31), true,
         3640},
        {"quarter against quarter", tag(2023, 1, 1), tag(2023, 3, 31), tag(2022, 10, 1),
         tag(2022, 12, 29), false, 3640},
        {"year against year", tag(2024, 1, 1), tag(2024, 12, 31), tag(2023, 1, 1),
         tag(2023, 12, 31), false, 3640},
        {"year against a shorter period", tag(2024, 1, 1), tag(2024, 12, 31), tag(2023, 7, 1),
         tag(2023, 12, 31), false, 3640},
        {"361 days count as a year", tag(2023, 1, 1), tag(2023, 3, 31), tag(2022, 1, 1),
         tag(2022, 12, 27), false, 3640.0 * 90 / 361},
        {"360 days do not", tag(2023, 1, 1), tag(2023, 3, 31), tag(2022, 1, 1), tag(2022, 12, 26),
         false, 3640},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_DOUBLE_EQ(vergleichgewichtet(3640, f.von, f.bis, f.vvon, f.vbis, f.absolut),
                         f.erwartet);
    }
}

TEST(ComparisonTest, DaysAreRoundedHalvesToEven)
{
    // Differences of 364.5 days round to 364, of 365.5 to 366: 365 and 367 days, both a year.
    EXPECT_DOUBLE_EQ(vergleichgewichtet(365, 0, 91.5, 1, 365.5, false), 365.0 * 93 / 365);
    // The report difference of 90.5 rounds down to 90 and gives 91 days, while 91.5 above rounds
    // up to 92 and gives 93.
    EXPECT_DOUBLE_EQ(vergleichgewichtet(367, 0, 90.5, 0, 365.5, false), 367.0 * 91 / 367);
}

TEST(ComparisonTest, BudgetShareCountsTheDaysOfThePeriod)
{
    EXPECT_DOUBLE_EQ(etatanteil(12000, tag(2023, 1, 1), tag(2023, 3, 31)), 12000.0 * 90 / 365);
    EXPECT_DOUBLE_EQ(etatanteil(12000, tag(2023, 1, 1), tag(2023, 12, 31)), 12000);
    // 29 February 2024 raises both the days of the quarter (91) and the divisor (366).
    EXPECT_DOUBLE_EQ(etatanteil(-500, tag(2024, 1, 1), tag(2024, 3, 31)), -500.0 * 91 / 366);
    EXPECT_DOUBLE_EQ(etatanteil(12000, tag(2024, 1, 1), tag(2024, 12, 31)), 12000);
}

} // namespace
} // namespace zelto::statements
