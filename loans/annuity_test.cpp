/*
 * Checks the annuity rate against known payments, including no interest, no sum and no term, and
 * then the count of payments in a term.
 */
#include "loans/annuity.h"

#include <gtest/gtest.h>

namespace zelto::loans {
namespace {

TEST(Annuity, IsTheEqualPaymentABankOffers)
{
    const struct {
        const char *name;
        double summe, zinssatz;
        int raten, ratenJeJahr;
        double erwartet;
    } cases[] = {
        {"20.000 at 5 % over four years monthly", 20000, 5, 48, 12, 460.59},
        {"100.000 at 4 % over ten years quarterly", 100000, 4, 40, 4, 3045.56},
        {"without interest the sum in equal parts", 1200, 0, 12, 12, 100},
        {"no sum", 0, 5, 48, 12, 0},
        {"no term", 20000, 5, 0, 12, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(annuitaet(c.summe, c.zinssatz, c.raten, c.ratenJeJahr), c.erwartet);
    }
}

TEST(Annuity, ATermCountsItsPaymentsAPeriodBegunWhole)
{
    EXPECT_EQ(ratenInLaufzeit(48, 12), 48);
    EXPECT_EQ(ratenInLaufzeit(48, 4), 16);
    // A quarterly payment covers three months, so 50 months give (50 + 2) / 3 = 17 in whole
    // numbers, while 48 give exactly 16.
    EXPECT_EQ(ratenInLaufzeit(50, 4), 17);
    EXPECT_EQ(ratenInLaufzeit(18, 1), 2);
    EXPECT_EQ(ratenInLaufzeit(0, 12), 0);
}

} // namespace
} // namespace zelto::loans
