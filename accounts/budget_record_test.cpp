/*
 * Checks the budget record as text and as shown amounts. Records are read and written as exact
 * strings, and a written one is also given to getetatansatz, so that the account window and the
 * statements agree on the same format. The remaining tests cover the conversion with a display
 * factor and the range of years.
 */
#include "accounts/budget_record.h"

#include "statements/position_services.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::accounts;

namespace {

TEST(BudgetRecord, ReadsAndWritesTheTags)
{
    struct Case {
        const char *name;
        QString record;
        Budgets budgets;
    };
    // The years must ascend in these texts: the writer follows the key order of the QMap, so a
    // record in another order would read the same but not write back identically.
    const Case cases[] = {
        {"empty", QString(), {}},
        {"general and years ascending",
         u"[ETAT]1200[ETAT1995]-5[ETAT2015]-500[ETAT2031]7"_s,
         {1200, {{1995, -5}, {2015, -500}, {2031, 7}}}},
        {"year only", u"[ETAT2024]300"_s, {0, {{2024, 300}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readBudgets(c.record), c.budgets);
        EXPECT_EQ(writeBudgets(c.budgets), c.record);
    }
}

TEST(BudgetRecord, ZeroAmountsAreLeftOutAndBlanksIgnored)
{
    EXPECT_EQ(writeBudgets({0, {{2000, 0}, {2001, 4}}}), u"[ETAT2001]4"_s);
    // Blanks are removed before parsing, so " 1 200 " gives 1200; the dot in 1.500 groups
    // thousands.
    const Budgets b = readBudgets(u"[ETAT] 1 200 [ETAT2010]x[ETAT2011]1.500"_s);
    EXPECT_EQ(b.general, 1200);
    EXPECT_EQ(b.years.value(2010), 0);
    EXPECT_EQ(b.years.value(2011), 1500);
}

TEST(BudgetRecord, OtherTextIsKeptInFront)
{
    // Budget tags of the previous record are dropped even when the new budgets lack them, here the
    // general 5 and the year 2015.
    EXPECT_EQ(writeBudgets({0, {{2016, 9}}}, u"[N1]Alt[ETAT]5[ETAT2015]3"_s),
              u"[N1]Alt[ETAT2016]9"_s);
}

// What the window writes the statements read back, for every year it offers and beyond.
TEST(BudgetRecord, StatementsReadWhatIsWritten)
{
    // The last key is 2026 + 5 = 2031. 2020 has no amount of its own and so yields the general
    // -800.
    const Budgets b{-800, {{1995, 10}, {2015, -500}, {lastBudgetYear(2026), 2500}}};
    const QString record = writeBudgets(b);
    EXPECT_EQ(zelto::statements::getetatansatz(2015, record), -500);
    EXPECT_EQ(zelto::statements::getetatansatz(1995, record), 10);
    EXPECT_EQ(zelto::statements::getetatansatz(2031, record), 2500);
    EXPECT_EQ(zelto::statements::getetatansatz(2020, record), -800);
}

TEST(BudgetRecord, DisplayCurrency)
{
    struct Case {
        qint64 base;
        double factor;
        qint64 shown;
    };
    // Halves go to the even neighbour: 5 * 0.5 = 2.5 shows 2, but 7 * 0.5 = 3.5 shows 4.
    const Case cases[] = {{-500, 1, 500}, {-500, 2, 1000}, {5, 0.5, 2}, {7, 0.5, 4}, {3, 1, 3}};
    for (const Case &c : cases)
        EXPECT_EQ(shownBudget(c.base, c.factor), c.shown) << c.base << " " << c.factor;

    EXPECT_EQ(baseBudget(u"1000"_s, true, 2), -500);
    EXPECT_EQ(baseBudget(u"1.000"_s, false, 1), 1000);
    EXPECT_EQ(baseBudget(u"12,5"_s, false, 1), 12);
    EXPECT_EQ(baseBudget(u"abc"_s, false, 1), 0);
    EXPECT_EQ(baseBudget(QString(), true, 1), 0);
}

TEST(BudgetRecord, YearsRunToFiveYearsAhead)
{
    EXPECT_EQ(lastBudgetYear(2026), 2031);
}

} // namespace
