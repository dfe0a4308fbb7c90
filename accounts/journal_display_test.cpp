/*
 * Checks the journal's display texts with fixed values, without a client or a window.
 */
#include "accounts/journal_display.h"

#include <gtest/gtest.h>

#include <limits>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(JournalDisplay, AmountsRatesAndDocumentNumbers)
{
    struct Case {
        double betrag, faktor;
        QString text;
    };
    // -0.003 times 2 shows that the product and its absolute value are compared with the limit:
    // 0.006 still gets five decimals. 0.0095 lies just above 0.009 and is rounded to two.
    const Case betraege[] = {
        {1234.5, 1, u"1.234,50"_s},
        {50, 2, u"100,00"_s},
        {0.004, 1, u"0,00400"_s},
        {-0.003, 2, u"-0,00600"_s},
        {0, 1, u"0,00"_s},
        {0.0095, 1, u"0,01"_s},
        {std::numeric_limits<double>::infinity(), 1, u"Fehler"_s},
    };
    for (const Case &c : betraege) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(journalbetragText(c.betrag, c.faktor), c.text);
    }
    EXPECT_EQ(journalbelegText(u"    12"_s), u"12"_s);
    EXPECT_EQ(journalbelegText(u"A 1"_s), u"A 1"_s);
    EXPECT_EQ(journalsatzText(0.19, false), u"19,00"_s);
    EXPECT_EQ(journalsatzText(-0.07, false), u"LE 7,00"_s);
    EXPECT_EQ(journalsatzText(0, true), u"entfällt"_s);
    // A rate of 0 stays a number when the accounts do carry VAT.
    EXPECT_EQ(journalsatzText(0, false), u"0,00"_s);
}

} // namespace
} // namespace zelto::accounts
