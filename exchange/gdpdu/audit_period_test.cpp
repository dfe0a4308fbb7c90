/*
 * Checks how audit periods are cut into fiscal-year windows and the texts made from them. The
 * parameterised cases compare whole lists of windows written as dates, so a wrong label, bound or
 * number of windows shows in one comparison.
 */
#include "exchange/gdpdu/audit_period.h"

#include "core/routines/dates.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::gdpdu {
namespace {

QString tag(int datum)
{
    return routines::datumttmmjjjj(datum);
}

// Each window as "label: from - to".
QStringList fenster(const Pruefperiode &p)
{
    QStringList z;
    for (int jahr : p.jahre())
        z << u"%1: %2 - %3"_s.arg(jahr).arg(tag(p.fensterVon(jahr)), tag(p.fensterBis(jahr)));
    return z;
}

struct Periodenfall {
    Pruefperiode periode;
    QStringList fenster;
};

// GoogleTest finds this overload through the type of the argument and uses it to show a failing
// case by its period.
void PrintTo(const Periodenfall &f, std::ostream *os)
{
    *os << f.periode.periodentext().toStdString();
}

class FensterTest : public ::testing::TestWithParam<Periodenfall> {};

TEST_P(FensterTest, CutsThePeriodIntoFiscalYears)
{
    EXPECT_EQ(fenster(GetParam().periode), GetParam().fenster);
}

// The windows of the March case end in February, once in a common year (28.02.2023) and once in a
// leap year (29.02.2024). The last case starts after it ends and must give an empty list.
INSTANTIATE_TEST_SUITE_P(Perioden, FensterTest,
                         ::testing::Values(Periodenfall{{1, 2023, 12, 2024},
                                                        {u"2023: 01.01.2023 - 31.12.2023"_s,
                                                         u"2024: 01.01.2024 - 31.12.2024"_s}},
                                           Periodenfall{{7, 2022, 6, 2023},
                                                        {u"2023: 01.07.2022 - 30.06.2023"_s}},
                                           Periodenfall{{3, 2022, 2, 2024},
                                                        {u"2023: 01.03.2022 - 28.02.2023"_s,
                                                         u"2024: 01.03.2023 - 29.02.2024"_s}},
                                           Periodenfall{{1, 2025, 12, 2024}, {}}));

TEST(Pruefperiode, BoundsAndTexts)
{
    // With July as start month, window 2023 begins in 2022; with January, in the last check, both
    // years in the text are the same.
    const Pruefperiode p{7, 2022, 6, 2024};
    EXPECT_EQ(tag(p.beginn()), u"01.07.2022"_s);
    EXPECT_EQ(tag(p.ende()), u"30.06.2024"_s);
    EXPECT_EQ(p.fenstertext(2023), u"7/2022 bis 6/2023"_s);
    EXPECT_EQ(p.periodentext(), u"7/2022 bis 6/2024"_s);
    EXPECT_EQ((Pruefperiode{1, 2023, 12, 2023}.fenstertext(2023)), u"1/2023 bis 12/2023"_s);
}

} // namespace
} // namespace zelto::exchange::gdpdu
