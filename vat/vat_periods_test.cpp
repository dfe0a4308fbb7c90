/*
 * Pins the period windows, the titles and the page count of the EC sales list at their edges.
 * Expected days are built with sicheresdatum, so the tests compare day numbers without relying on
 * where the numbering starts.
 */
#include "vat/vat_periods.h"

#include "core/routines/dates.h"

#include <gtest/gtest.h>

namespace zelto::vat {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;

TEST(VatPeriodsTest, PeriodCodesAsDateWindows)
{
    struct Case {
        int jahr;
        int code;
        int von;
        int bis;
    };
    // February is tried in a leap year and a common year. Codes 41 and 44 are the outer quarters
    // of one range, 14 comes from the other, and 0 must span the year.
    const Case cases[] = {
        {2024, 2, sicheresdatum(2024, 2, 1), sicheresdatum(2024, 2, 29)},
        {2023, 2, sicheresdatum(2023, 2, 1), sicheresdatum(2023, 2, 28)},
        {2025, 41, sicheresdatum(2025, 1, 1), sicheresdatum(2025, 3, 31)},
        {2025, 44, sicheresdatum(2025, 10, 1), sicheresdatum(2025, 12, 31)},
        {2025, 14, sicheresdatum(2025, 4, 1), sicheresdatum(2025, 6, 30)},
        {2025, 0, sicheresdatum(2025, 1, 1), sicheresdatum(2025, 12, 31)},
    };
    for (const Case &c : cases) {
        const Zeitraumfenster f = zeitraumfenster(c.jahr, c.code);
        // The streamed year and code identify the failing case, as the bare day numbers would say
        // little.
        EXPECT_EQ(f.von, c.von) << c.jahr << "/" << c.code;
        EXPECT_EQ(f.bis, c.bis) << c.jahr << "/" << c.code;
    }
}

TEST(VatPeriodsTest, MonthAbbreviationsAndTitles)
{
    EXPECT_EQ(monatskuerzel(3), u"MRZ"_s);
    EXPECT_EQ(monatskuerzel(12), u"DEZ"_s);
    EXPECT_EQ(monatskuerzel(0), u"  "_s);
    EXPECT_EQ(monatskuerzel(13), u"  "_s);
    EXPECT_EQ(voranmeldungstitel(2025, 4, u"Muster GmbH"_s),
              u"Umsatzsteuervoranmeldung APR 2025 Muster GmbH"_s);
    EXPECT_EQ(voranmeldungstitel(2025, 44, u"Muster GmbH"_s),
              u"Umsatzsteuervoranmeldung OKT bis DEZ 2025 Muster GmbH"_s);
    // An empty name still leaves the blank that separates it from the year.
    EXPECT_EQ(voranmeldungstitel(2025, 41, {}), u"Umsatzsteuervoranmeldung JAN bis MRZ 2025 "_s);
    EXPECT_EQ(erklaerungstitel(2024, u"Muster"_s), u"Umsatzsteuererklärung 2024 Muster"_s);
    // Code 13 is the first quarter here, just as 41 is in the advance return above.
    EXPECT_EQ(zmtitel(2025, 13, u"Muster"_s),
              u"Zusammenfassende Meldung JAN bis MRZ 2025 Muster"_s);
    EXPECT_EQ(zmtitel(2024, 0, u"Muster"_s), u"Zusammenfassende Meldung JAN bis DEZ 2024 Muster"_s);
}

TEST(VatPeriodsTest, ContinuationSheetsOfTheEcSalesList)
{
    struct Case {
        int zms;
        int ebs;
        int seiten;
    };
    // The values sit on the steps: 109 lines still fit without a sheet, 110 need the first, 175 =
    // 109 + 66 fill it and 176 open the second. Each sheet adds two pages to the four of the form.
    const Case cases[] = {{0, 0, 4},   {109, 0, 4}, {110, 1, 6},
                          {175, 1, 6}, {176, 2, 8}, {241, 2, 8}};
    for (const Case &c : cases) {
        EXPECT_EQ(einlagebogen(c.zms), c.ebs) << c.zms;
        // Feeds the sheet count into the page count, the way the two are meant to be chained.
        EXPECT_EQ(zmSeiten(einlagebogen(c.zms)), c.seiten) << c.zms;
    }
}

} // namespace
} // namespace zelto::vat
