/*
 * Replays the edit of one amount in a list of rows and checks the whole list after redistribution
 * against a fixed result of 10000.
 */
#include "statements/result_distribution.h"

#include <gtest/gtest.h>

namespace zelto::statements {
namespace {

struct Fall {
    const char *name;
    QList<double> vorher;
    int zeile;
    double betrag;
    QList<double> nachher;
};

TEST(ResultDistributionTest, RowsAddUpToTheResultAndStayPositive)
{
    const double summe = 10000;
    // In the trimming case 8000 + 3000 + 6000 exceeds the result by 7000: the last row gives 6000,
    // the middle one 1000. A single row is also the last row, so it returns to 10000.
    const Fall faelle[] = {
        {"first row part", {10000, 0, 0}, 0, 4000, {4000, 0, 6000}},
        {"remainder counts before the rows above", {4000, 0, 6000}, 1, 3000, {1000, 3000, 6000}},
        {"capped at the result", {10000, 0, 0}, 0, 12000, {10000, 0, 0}},
        {"negative typed is made positive", {10000, 0, 0}, 0, -2500, {2500, 0, 7500}},
        {"rows below trimmed from the last upwards", {1000, 3000, 6000}, 0, 8000, {8000, 2000, 0}},
        {"last row edited takes the remainder", {10000, 0, 0}, 2, 4000, {6000, 0, 4000}},
        {"cents rounded", {10000, 0, 0}, 0, 1234.567, {1234.57, 0, 8765.43}},
        {"single row", {10000}, 0, 500, {10000}},
    };
    for (const Fall &f : faelle) {
        QList<double> betraege = f.vorher;
        // The typed amount must be in the list before the call, which receives only the row index.
        betraege[f.zeile] = f.betrag;
        ergebnisverteilung(betraege, f.zeile, summe);
        ASSERT_EQ(betraege.size(), f.nachher.size()) << f.name;
        for (qsizetype i = 0; i < betraege.size(); ++i)
            EXPECT_NEAR(betraege[i], f.nachher[i], 0.0001) << f.name << " row " << i;
    }
}

} // namespace
} // namespace zelto::statements
