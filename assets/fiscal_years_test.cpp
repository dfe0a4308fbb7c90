/*
 * Pins the fiscal-year arithmetic for calendar years, for years starting in July and for a short
 * first year, mostly at the days where a result changes. The first constructor argument sets the
 * start month and the open year, the second the business start, which matters only for the halves.
 */
#include "assets/fiscal_years.h"

#include "core/routines/dates.h"

#include <gtest/gtest.h>

namespace zelto::assets {
namespace {

int tag(int y, int m, int d)
{
    return routines::sicheresdatum(y, m, d);
}

TEST(FiscalYears, CalendarYear)
{
    const Wirtschaftsjahre wj(tag(2024, 1, 1), tag(2000, 1, 1));
    EXPECT_EQ(wj.ErsterTagDesJahres(tag(2023, 5, 17)), tag(2023, 1, 1));
    EXPECT_EQ(wj.LetzterTagDesJahres(tag(2023, 5, 17)), tag(2023, 12, 31));
    EXPECT_EQ(wj.ErsterTagDesHalbjahres(tag(2023, 5, 17)), tag(2023, 1, 1));
    EXPECT_EQ(wj.ErsterTagDesHalbjahres(tag(2023, 7, 1)), tag(2023, 7, 1));
    // The last day of the open year still counts as 1; the next day is already year 2.
    EXPECT_EQ(wj.whichgsj(tag(2024, 12, 31)), 1);
    EXPECT_EQ(wj.whichgsj(tag(2025, 1, 1)), 2);
    EXPECT_EQ(wj.whichgsj(tag(2023, 6, 1)), 0);
    EXPECT_EQ(wj.monatebisjahresende(tag(2023, 12, 5)), 1);
    EXPECT_EQ(wj.monatebisjahresende(tag(2023, 1, 5)), 12);
    EXPECT_EQ(wj.spiegeljahr(tag(2023, 1, 5)), 2023);
}

TEST(FiscalYears, YearFromJuly)
{
    const Wirtschaftsjahre wj(tag(2024, 7, 1), tag(2000, 7, 1));
    EXPECT_EQ(wj.ErsterTagDesJahres(tag(2024, 3, 10)), tag(2023, 7, 1));
    EXPECT_EQ(wj.LetzterTagDesJahres(tag(2024, 3, 10)), tag(2024, 6, 30));
    // The second half starts six months after 1 July, so 31.12.2023 on the next line still belongs
    // to the first half.
    EXPECT_EQ(wj.ErsterTagDesHalbjahres(tag(2024, 3, 10)), tag(2024, 1, 1));
    EXPECT_EQ(wj.ErsterTagDesHalbjahres(tag(2023, 12, 31)), tag(2023, 7, 1));
    EXPECT_EQ(wj.whichgsj(tag(2024, 3, 10)), 0);
    EXPECT_EQ(wj.whichgsj(tag(2024, 7, 1)), 1);
    // March to June with both ends counted makes four months.
    EXPECT_EQ(wj.monatebisjahresende(tag(2024, 3, 10)), 4);
    EXPECT_EQ(wj.spiegeljahr(tag(2024, 3, 10)), 2023);
}

TEST(FiscalYears, HalvesOfAShortFirstYear)
{
    // Business start 1.9.2020 in calendar years: the first year has four months, halved after
    // two.
    const Wirtschaftsjahre wj(tag(2024, 1, 1), tag(2020, 9, 1));
    // From 1.9. to 31.12.2020 are 121 days, 121 / 30 rounds to 4 months, and half of that puts the
    // second half on 1 November.
    EXPECT_EQ(wj.ErsterTagDesHalbjahres(tag(2020, 10, 31)), tag(2020, 9, 1));
    EXPECT_EQ(wj.ErsterTagDesHalbjahres(tag(2020, 11, 1)), tag(2020, 11, 1));
    EXPECT_EQ(wj.ErsterTagDesHalbjahres(tag(2020, 12, 31)), tag(2020, 11, 1));
    // From the second fiscal year on the ordinary halves apply again.
    EXPECT_EQ(wj.ErsterTagDesHalbjahres(tag(2021, 3, 1)), tag(2021, 1, 1));
}

TEST(FiscalYears, WholeMonths)
{
    EXPECT_EQ(ganzeMonate(tag(2010, 3, 1), tag(2011, 1, 1)), 10);
    // Thirty days have passed, but the 15th is not reached again, so no month counts yet.
    EXPECT_EQ(ganzeMonate(tag(2010, 3, 15), tag(2010, 4, 14)), 0);
    EXPECT_EQ(ganzeMonate(tag(2010, 3, 15), tag(2010, 4, 15)), 1);
    // A negative step has to borrow from the year: January 2010 less one month is December 2009.
    EXPECT_EQ(monatsanfangplus(-1, tag(2010, 1, 15)), tag(2009, 12, 1));
}

} // namespace
} // namespace zelto::assets
