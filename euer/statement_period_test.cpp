/*
 * Checks captions, months and period days for a fiscal year from July and one from January, the
 * two cases the code tells apart. The first three tests call functions that need no client; the
 * last two open one, because setvonbis reads the start month and the currency factor from it.
 */
#include "euer/statement_period.h"

#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {
namespace {

TEST(StatementPeriod, CaptionsOfAFiscalYearFromJulyNameBothYears)
{
    EXPECT_EQ(jahresbeschriftungen(7, 2024),
              QStringList({u"2020/2021"_s, u"2021/2022"_s, u"2022/2023"_s, u"2023/2024"_s,
                           u"2024/2025"_s}));
    EXPECT_EQ(jahrausbeschriftung(u"2023/2024"_s), 2023);
    // An empty caption gives year 0 instead of failing, as toInt returns 0 for text that is no
    // number.
    EXPECT_EQ(jahrausbeschriftung(QString()), 0);
}

TEST(StatementPeriod, CaptionsOfACalendarFiscalYearAreTheYears)
{
    EXPECT_EQ(jahresbeschriftungen(1, 2024),
              QStringList({u"2020"_s, u"2021"_s, u"2022"_s, u"2023"_s, u"2024"_s}));
}

TEST(StatementPeriod, FiscalYearMonthsAndYears)
{
    const vjahrtype juli = wirtschaftsjahr(7, 2023);
    EXPECT_EQ(juli.beginn.monat, 7);
    EXPECT_EQ(juli.beginn.jahr, 2023);
    EXPECT_EQ(juli.ende.monat, 6);
    EXPECT_EQ(juli.ende.jahr, 2024);
    const vjahrtype januar = wirtschaftsjahr(1, 2023);
    EXPECT_EQ(januar.ende.monat, 12);
    EXPECT_EQ(januar.ende.jahr, 2023);
}

class StatementPeriodOfAClient : public datamodule::OpenClientTest {};

TEST_F(StatementPeriodOfAClient, PeriodOfAFiscalYearFromJuly)
{
    // The stored start lies in 2024 while the period of 2023 is asked for, so the test also shows
    // that only the month counts.
    module->setwjstart(routines::sicheresdatum(2024, 7, 1));
    const Euerzeitraum z = setvonbis(*module, 2023);
    EXPECT_EQ(routines::datumtext(z.von), u"01.07.2023"_s);
    EXPECT_EQ(routines::datumtext(z.bis), u"30.06.2024"_s);
    EXPECT_EQ(routines::datumtext(z.vvon), u"01.07.2022"_s);
    EXPECT_EQ(routines::datumtext(z.vbis), u"30.06.2023"_s);
    EXPECT_EQ(z.jahr(), 2023);
    EXPECT_EQ(z.vjahr.ende.jahr, 2024);
    EXPECT_DOUBLE_EQ(z.waehrungsfaktor, 1);
}

TEST_F(StatementPeriodOfAClient, PeriodOfACalendarFiscalYear)
{
    module->setwjstart(routines::sicheresdatum(2024, 1, 1));
    // With a start in January the day before the next start is 31 December, so each period stays
    // within one calendar year.
    const Euerzeitraum z = setvonbis(*module, 2024);
    EXPECT_EQ(routines::datumtext(z.von), u"01.01.2024"_s);
    EXPECT_EQ(routines::datumtext(z.bis), u"31.12.2024"_s);
    EXPECT_EQ(routines::datumtext(z.vvon), u"01.01.2023"_s);
    EXPECT_EQ(routines::datumtext(z.vbis), u"31.12.2023"_s);
}

} // namespace
} // namespace zelto::euer
