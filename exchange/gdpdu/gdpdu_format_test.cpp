/*
 * Pins the exact text of amounts, rates, dates and quoted strings, since the data files depend on
 * every character. Amounts run as a parameterised table, the other forms as single tests.
 */
#include "exchange/gdpdu/gdpdu_format.h"

#include "core/routines/dates.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::gdpdu {
namespace {

struct Betragsfall {
    double betrag;
    double faktor;
    const char *text;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its numbers, such
// as "0.125 x 1", instead of raw bytes.
void PrintTo(const Betragsfall &f, std::ostream *os)
{
    *os << f.betrag << " x " << f.faktor;
}

class BetragTest : public ::testing::TestWithParam<Betragsfall> {};

TEST_P(BetragTest, HasTwoDecimalsACommaAndNoGrouping)
{
    EXPECT_EQ(gdpdubetrag(GetParam().betrag, GetParam().faktor),
              QString::fromUtf8(GetParam().text));
}

// 0.125 and 0.375 are exact in binary, so they are true halves and show rounding to the even cent
// in both directions. The factor case gives 195.583, hence "195,58".
INSTANTIATE_TEST_SUITE_P(
    Betraege, BetragTest,
    ::testing::Values(Betragsfall{1234.5, 1, "1234,50"}, Betragsfall{-0.004, 1, "-0,00"},
                      Betragsfall{-0.0005, 1, "0,00"}, Betragsfall{123456789.12, 1, "123456789,12"},
                      Betragsfall{-1500, 1, "-1500,00"}, Betragsfall{0.125, 1, "0,12"},
                      Betragsfall{0.375, 1, "0,38"}, Betragsfall{100, 1.95583, "195,58"}));

TEST(GdpduFormat, RatesAreUnsignedPercentages)
{
    EXPECT_EQ(gdpduprozent(0.19), u"19,00"_s);
    EXPECT_EQ(gdpduprozent(0.07), u"7,00"_s);
    EXPECT_EQ(gdpduprozent(-0.16), u"16,00"_s);
    EXPECT_EQ(gdpduprozent(0), u"0,00"_s);
    EXPECT_EQ(gdpduganzbetrag(100), u"100,00"_s);
}

TEST(GdpduFormat, DatesHaveEightDigitsAndAnEmptyDateIsTheCalendarsDayZero)
{
    EXPECT_EQ(gdpdudatum(routines::sicheresdatum(2024, 3, 5)), u"20240305"_s);
    EXPECT_EQ(gdpdudatum(0), u"18991230"_s);
}

TEST(GdpduFormat, ATextCannotBreakItsRecord)
{
    EXPECT_EQ(gdpdutext(u"Kunde \"Nord\""_s), u"\"Kunde \"\"Nord\"\"\""_s);
    // Covers CR LF, LF and CR alone, each leaving a single blank.
    EXPECT_EQ(gdpdutext(u"Zeile 1\r\nZeile 2\nZeile 3\rEnde"_s),
              u"\"Zeile 1 Zeile 2 Zeile 3 Ende\""_s);
    EXPECT_EQ(gdpdutext(QString()), u"\"\""_s);
}

} // namespace
} // namespace zelto::exchange::gdpdu
