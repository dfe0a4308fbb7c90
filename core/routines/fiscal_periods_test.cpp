#include "core/routines/fiscal_periods.h"

#include "platform/testing/test_days.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::routines;

namespace {

using zelto::testing::day;

// A fiscal year starting on 1 July 2024.
const int julyStart = 45474;

TEST(FiscalPeriods, MonthNumbersOfAFiscalYearStartingInJuly)
{
    ASSERT_EQ(julyStart, day(2024, 7, 1));
    EXPECT_EQ(monatsnummer(day(2024, 7, 15), julyStart), 1);
    EXPECT_EQ(monatsnummer(day(2025, 6, 30), julyStart), 12);
    EXPECT_EQ(monatsnummer(day(2024, 6, 15), julyStart), -1);
    EXPECT_EQ(monatsnummer(day(2021, 7, 1), julyStart), -36);
    EXPECT_EQ(monatsnummer(day(2021, 6, 30), julyStart), 0);
    // 40 months before the start.
    EXPECT_EQ(monatsnummer(day(2021, 3, 1), julyStart), 0);
}

TEST(FiscalPeriods, LabelsOfMonthsAndYears)
{
    EXPECT_EQ(monatsperiode(0, julyStart), u"07/24"_s);
    EXPECT_EQ(monatsperiode(1, julyStart), u"07/24"_s);
    EXPECT_EQ(monatsperiode(7, julyStart), u"01/25"_s);
    EXPECT_EQ(monatsperiode(-1, julyStart), u"06/24"_s);
    EXPECT_EQ(monatsperiode(-48, julyStart), u"07/20"_s);
    EXPECT_EQ(jahresperiode(1, julyStart), u"07/24-06/25"_s);
    EXPECT_EQ(jahresperiode(-1, julyStart), u"07/23-06/24"_s);
    EXPECT_EQ(jahresperiode(0, julyStart), u"bis 06/21"_s);
    EXPECT_EQ(jahresperiode(1, day(2024, 1, 1)), u"01/24-12/24"_s);
}

TEST(FiscalPeriods, FiscalYearNumbers)
{
    EXPECT_EQ(wirtschaftsjahrnr(day(2025, 3, 15), julyStart), 12024);
    EXPECT_EQ(wirtschaftsjahrnr(day(2025, 7, 1), julyStart), 12025);
    EXPECT_EQ(wirtschaftsjahrnr(day(2025, 3, 15), day(2025, 1, 1)), 2025);
}

} // namespace

// The proposed period is never reversed: right after a year-end closing (the open year begins
// after today) it is the open year's first month.
TEST(FiscalPeriods, TheProposedPeriodIsNeverReversed)
{
    const struct {
        const char *name;
        int wjstart;
        int bis;
        int erwartet;
    } cases[] = {
        {"during the year", day(2026, 1, 1), day(2026, 5, 12), day(2026, 5, 12)},
        {"after the closing of 2026", day(2027, 1, 1), day(2026, 12, 18), day(2027, 1, 31)},
        {"a fiscal year from July, closed", julyStart, day(2024, 6, 30), day(2024, 7, 31)},
        {"bookings after the open year stay in", julyStart, day(2026, 9, 3), day(2026, 9, 3)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [von, bis] = offenerZeitraum(c.wjstart, c.bis);
        EXPECT_EQ(von, c.wjstart);
        EXPECT_EQ(bis, c.erwartet);
    }
}
