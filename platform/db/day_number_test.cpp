/*
 * Checks the day number conversions in both directions against fixed serials, then the parsing of
 * short years and the fraction of a date-time. The table cases run each row through four
 * functions, so number, date and text have to agree with each other.
 */
#include "platform/db/day_number.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::db;

namespace {

TEST(DayNumber, DelphiSerialAndTexts)
{
    struct Case {
        const char *name;
        QDate date;
        int day;
        QString text;
    };
    const Case cases[] = {
        {"not set", QDate(), 0, u""_s},
        {"day one", QDate(1899, 12, 31), 1, u"31.12.1899"_s},
        {"2024", QDate(2024, 1, 1), 45292, u"01.01.2024"_s},
        {"leap day", QDate(2024, 2, 29), 45351, u"29.02.2024"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dayNumber(c.date), c.day);
        EXPECT_EQ(dateOfDayNumber(c.day), c.date);
        EXPECT_EQ(dayNumberText(c.day), c.text);
        // For the "not set" row the empty text has to give a present 0, not an empty optional.
        EXPECT_EQ(parseDayNumber(c.text), c.day);
    }
}

TEST(DayNumber, ParsesShortYearsAndRejectsNonDates)
{
    EXPECT_EQ(parseDayNumber(u"1.2.24"_s), dayNumber(QDate(2024, 2, 1)));
    EXPECT_EQ(parseDayNumber(u"31.12.99"_s), dayNumber(QDate(1999, 12, 31)));
    // This text fits the pattern and is refused only because February has no day 31; the next one
    // already fails the pattern.
    EXPECT_FALSE(parseDayNumber(u"31.02.2024"_s));
    EXPECT_FALSE(parseDayNumber(u"2024-01-01"_s));
}

TEST(DayNumber, DateTimeKeepsTheTimeOfDay)
{
    const QDateTime noon(QDate(2024, 1, 1), QTime(12, 0));
    EXPECT_DOUBLE_EQ(dateTimeNumber(noon), 45292.5);
    EXPECT_EQ(dateTimeOfNumber(45292.5), noon);
    EXPECT_EQ(dateTimeNumberText(45292.5), u"01.01.2024 12:00:00"_s);
}

} // namespace
