/*
 * Checks the spreading functions and the reading of grid texts with small fixed amounts. The
 * redistribution test keeps one vector across two calls, so its second expectation depends on the
 * first.
 */
#include "payments/payment_split.h"

#include <gtest/gtest.h>

namespace zelto::payments {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(PaymentSplitTest, ProposalTakesTheOldestItemsFirstAndTheRestGoesToTheRunningAccount)
{
    const struct {
        const char *name;
        double zahlung;
        std::vector<double> offen;
        std::vector<double> erwartet;
    } faelle[] = {
        {"payment below the items", 100, {60, 70, 0}, {60, 40, 0}},
        {"payment above the items", 200, {60, 70, 0}, {60, 70, 70}},
        {"supplier payment (negative)", -100, {60, 70, 0}, {60, 40, 0}},
        {"only the running account", 80, {0}, {80}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // Exact comparison works because the amounts are whole numbers, which double holds
        // exactly.
        EXPECT_EQ(zahlungVorschlagen(f.zahlung, f.offen), f.erwartet);
    }
}

TEST(PaymentSplitTest, ChangedRowCountsWithItsStartValueUntilTheUserMovesOn)
{
    const std::vector<double> offen{60, 70, 0};
    std::vector<double> gezahlt{10, 40, 0}; // 10 typed into the first row
    // While typing: the first row counts with 60, the others stay as they were.
    zahlungVerteilen(100, offen, 0, 60, gezahlt);
    // Row 0 counts with 60 and row 1 takes the other 40, so nothing is left for the last entry.
    EXPECT_EQ(gezahlt, (std::vector<double>{10, 40, 0}));
    // Tab to the second row (its editing begins with 40).
    zahlungVerteilen(100, offen, 1, 40, gezahlt);
    // The typed 10 now counts: 100 - 10 - 40 leaves 50.
    EXPECT_EQ(gezahlt, (std::vector<double>{10, 40, 50}));
}

TEST(PaymentSplitTest, EditingTheRunningAccountChangesNoOtherRow)
{
    const std::vector<double> offen{60, 70, 0};
    std::vector<double> gezahlt{60, 40, 25};
    // Row 2 is the last entry, so the spreading loop does not run and 25 stays, although 100 - 60
    // - 40 leaves 0.
    zahlungVerteilen(100, offen, 2, 0, gezahlt);
    EXPECT_EQ(gezahlt, (std::vector<double>{60, 40, 25}));
}

TEST(PaymentSplitTest, GridTextsAreReadAsGermanAmounts)
{
    // The sign is dropped, so "-10,00" reads as 10; "abc" leaves no characters and gives 0.
    const struct {
        QString text;
        double wert;
    } faelle[] = {
        {u"1.234,56"_s, 1234.56}, {u"-10,00"_s, 10}, {u"abc"_s, 0}, {u""_s, 0}, {u"40,00 S"_s, 40}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        EXPECT_DOUBLE_EQ(gezahltBetrag(f.text), f.wert);
    }
    EXPECT_EQ(expunkt(u"-1.234,5x"_s), u"1234,5"_s);
}

} // namespace
} // namespace zelto::payments
