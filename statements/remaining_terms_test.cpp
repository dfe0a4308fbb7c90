/*
 * Feeds balances and scheduled parts straight into the fitting step, so no client or repayment
 * schedule is needed. The cases cover both signs, parts that are too large, and an empty schedule
 * or balance.
 */
#include "statements/remaining_terms.h"

#include <gtest/gtest.h>

namespace zelto::statements {
namespace {

TEST(RemainingTermsTest, ScheduledPartsAreFittedToTheBalance)
{
    struct Fall {
        const char *name;
        double saldo, p1, p2, p3;
        Restlaufzeiten erwartet;
    };
    // In "two buckets" the 15000 is cut to the balance of 10000, which leaves nothing for the
    // first year.
    const Fall faelle[] = {
        {"schedule as the balance", -10000, 2000, 3000, 5000, {-2000, -3000, -5000}},
        {"latest part above the balance", -10000, 2000, 3000, 12000, {0, 0, -10000}},
        {"middle part above the rest", -10000, 2000, 8000, 5000, {0, -5000, -5000}},
        {"remainder falls due within a year", 10000, 0, 1000, 1000, {8000, 1000, 1000}},
        {"no schedule", -700, 0, 0, 0, {-700, 0, 0}},
        {"no balance", 0, 100, 100, 100, {0, 0, 0}},
        {"two buckets", -10000, 2000, 15000, 0, {0, -10000, 0}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const Restlaufzeiten r = restlaufzeitenanpassen(f.saldo, f.p1, f.p2, f.p3);
        EXPECT_DOUBLE_EQ(r.bisEinJahr, f.erwartet.bisEinJahr);
        EXPECT_DOUBLE_EQ(r.einBisFuenf, f.erwartet.einBisFuenf);
        EXPECT_DOUBLE_EQ(r.mehrAlsFuenf, f.erwartet.mehrAlsFuenf);
        // Whatever the schedule says, the three parts must add up to the signed balance.
        EXPECT_DOUBLE_EQ(r.bisEinJahr + r.einBisFuenf + r.mehrAlsFuenf, f.saldo);
    }
}

} // namespace
} // namespace zelto::statements
