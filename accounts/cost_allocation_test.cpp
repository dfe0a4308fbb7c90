/*
 * Compares the five rows per side with hand-worked splits, including texts that are empty,
 * incomplete or too long.
 */
#include "accounts/cost_allocation.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::accounts;
using zelto::datamodule::KostenEintrag;

namespace {

using Rows = std::array<KostenEintrag, costRowCount>;

TEST(CostAllocation, TextsReadIntoFiveRows)
{
    struct Case {
        const char *name;
        QString text;
        Rows types;
        Rows centres;
    };
    // Only the first row is given; the other four are value-initialised.
    const Rows all0{{{0, 100}}};
    // In "open rest" 60 + 30 leaves 10, which goes to number 0, and S5 without a percentage gets
    // 100. A sixth pair is dropped without rebalancing, so those rows add up to 50.
    const Case cases[] = {
        {"empty", QString(), all0, all0},
        {"default", u"A0S0"_s, all0, all0},
        {"two types", u"A3(60)7(40)S0(100)"_s, {{{3, 60}, {7, 40}}}, all0},
        {"open rest", u"A3(60)7(30)S5"_s, {{{3, 60}, {7, 30}, {0, 10}}}, {{{5, 100}}}},
        {"five pairs",
         u"A9(20)1(20)2(20)3(20)4(20)S0"_s,
         {{{9, 20}, {1, 20}, {2, 20}, {3, 20}, {4, 20}}},
         all0},
        {"a sixth pair is left out",
         u"A9(10)1(10)2(10)3(10)4(10)5(50)S0"_s,
         {{{9, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}}},
         all0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CostRows r = readCostRows(c.text);
        EXPECT_EQ(r.types, c.types);
        EXPECT_EQ(r.centres, c.centres);
    }
}

} // namespace
