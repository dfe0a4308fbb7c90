/*
 * Checks the date, amount and month-name helpers against fixed values, including year changes and
 * the edges of the tolerance; the fixture sets the C locale before each test, so the German
 * separators cannot come from the process.
 */
#include "assets/asset_routines.h"

#include "core/routines/dates.h"

#include <gtest/gtest.h>

#include <clocale>

namespace zelto::assets {
namespace {

using namespace Qt::Literals::StringLiterals;

int tag(int y, int m, int d)
{
    return routines::sicheresdatum(y, m, d);
}

// The texts are German whatever the locale of the process.
class AssetRoutines : public ::testing::Test {
protected:
    void SetUp() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(AssetRoutines, MonthEndsAndMonthStarts)
{
    // The start day plays no part: 31 January leads to the leap-year 29 February instead of
    // spilling into March.
    EXPECT_EQ(monatsendeplus(1, tag(2024, 1, 31)), tag(2024, 2, 29));
    EXPECT_EQ(monatsendeplus(13, tag(2023, 12, 15)), tag(2025, 1, 31));
    EXPECT_EQ(monatsendeplus(0, tag(2023, 2, 1)), tag(2023, 2, 28));
    EXPECT_EQ(naechstermonatsanfang(tag(2023, 12, 15)), tag(2024, 1, 1));
}

TEST_F(AssetRoutines, AmountTexts)
{
    EXPECT_EQ(betragohnewaehrung(1234.5), u"1.234,50"_s);
    EXPECT_EQ(betragohnewaehrung(-1234.5), u"-1.234,50"_s);
    EXPECT_EQ(betragmiteinheit(u"EUR"_s, 1234.5), u"1.234,50 EUR"_s);
    EXPECT_EQ(produktbetrag(1000, 1.95583), u"1.955,83"_s);
    EXPECT_EQ(prozenttext(7), u"7,0"_s);
    EXPECT_EQ(prozenttext(12.5), u"12,5"_s);
    EXPECT_EQ(prozenttext(1234), u"1234,0"_s);
}

TEST_F(AssetRoutines, AlmostEqualAmountsAndMonthNames)
{
    EXPECT_TRUE(betragfastgleich(1.000, 1.0039));
    // A difference of nominally the limit itself no longer counts as equal.
    EXPECT_FALSE(betragfastgleich(1.000, 1.004));
    EXPECT_TRUE(betragfastgleich(1.000, 0.9961));
    QString text = u"bleibt"_s;
    monatsnameoderkeine(0, text);
    EXPECT_EQ(text, u"keine Angabe"_s);
    monatsnameoderkeine(3, text);
    EXPECT_EQ(text, u"März"_s);
    // 13 is no month, so "März" from the call before must survive; the order of these calls
    // matters.
    monatsnameoderkeine(13, text);
    EXPECT_EQ(text, u"März"_s);
}

} // namespace
} // namespace zelto::assets
