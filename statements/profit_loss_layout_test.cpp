/*
 * Runs one small set of P&L positions through both layouts and a short balance sheet through the
 * newer one. Each result is flattened to strings of text, amount and parent number, so a single
 * list comparison covers selection, order, numbering, amounts and nesting. The comparison-year
 * values are 0 throughout and are not part of the strings.
 */
#include "statements/profit_loss_layout.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace zelto::statements {
namespace {

using namespace Qt::Literals::StringLiterals;

// The P&L positions of a small year: revenue 10.000, extraordinary income 1.000, other expenses
// 2.000, income taxes 1.500, other taxes 200 (income negative as booked).
std::vector<Gliederungszeile> guvPositionen()
{
    // The group rows hold totals that are already rolled up: -10000 + 2000 = -8000, 1500 + 200 =
    // 1700, and -8000 - 1000 + 1700 = -7300 for the root. The row 310401 must be present at 0,
    // since it receives the extraordinary income.
    return {
        {300000, u"Gewinn- und Verlustrechnung"_s, -7300, 0, 0, false, 0, 12},
        {310000, u"Ergebnis der gewöhnlichen Geschäftstätigkeit"_s, -8000, 0, 1, false, 300000, 11},
        {310101, u"1. Umsatzerlöse"_s, -10000, 0, 2, false, 310000, 0},
        {310401, u"4. Sonstige betriebliche Erträge"_s, 0, 0, 2, false, 310000, 0},
        {310801, u"8. Sonstige betriebliche Aufwendungen"_s, 2000, 0, 2, false, 310000, 0},
        {320000, u"Außerordentliches Ergebnis"_s, -1000, 0, 1, false, 300000, 11},
        {320001, u"Außerordentliche Erträge"_s, -1000, 0, 2, false, 320000, 0},
        {320002, u"Außerordentliche Aufwendungen"_s, 0, 0, 2, false, 320000, 0},
        {330000, u"Steuern"_s, 1700, 0, 1, false, 300000, 0},
        {330001, u"14. Steuern vom Einkommen und vom Ertrag"_s, 1500, 0, 2, false, 330000, 0},
        {330002, u"16. Sonstige Steuern"_s, 200, 0, 2, false, 330000, 0},
    };
}

// `QString::number` prints six significant digits by default, so amounts from a million on would
// appear rounded or in exponent form.
QStringList texte(const std::vector<Gliederungszeile> &zeilen)
{
    QStringList t;
    for (const Gliederungszeile &z : zeilen)
        t << z.text + u' ' + QString::number(z.summe) + u' ' + QString::number(z.stehtUnter);
    return t;
}

TEST(ProfitLossLayout, FiscalYearsFrom2016HaveTheLayoutOfBilRUG)
{
    EXPECT_FALSE(bilrugGliederung(2015));
    EXPECT_TRUE(bilrugGliederung(2016));
    // The 1000 of extraordinary income reappears under item 4. The subtotal of -7500 plus 200
    // other taxes gives the root's -7300.
    EXPECT_EQ(
        texte(gliederung(guvPositionen(), 2026)),
        (QStringList{u"Gewinn- und Verlustrechnung -7300 0"_s, u"1. Umsatzerlöse -10000 300000"_s,
                     u"4. Sonstige betriebliche Erträge -1000 300000"_s,
                     u"8. Sonstige betriebliche Aufwendungen 2000 300000"_s,
                     u"14. Steuern vom Einkommen und vom Ertrag 1500 300000"_s,
                     u"15. Ergebnis nach Steuern -7500 300000"_s,
                     u"16. Sonstige Steuern 200 300000"_s}));
}

TEST(ProfitLossLayout, EarlierYearsKeepTheirLayoutWithItsNumbers)
{
    // Items without a value, such as 310401 and 320002, drop out. "Steuern" gets no number, and
    // rows keep their parents.
    EXPECT_EQ(texte(gliederung(guvPositionen(), 2015)),
              (QStringList{u"Gewinn- und Verlustrechnung -7300 0"_s,
                           u"14. Ergebnis der gewöhnlichen Geschäftstätigkeit -8000 300000"_s,
                           u"1. Umsatzerlöse -10000 310000"_s,
                           u"8. Sonstige betriebliche Aufwendungen 2000 310000"_s,
                           u"17. Außerordentliches Ergebnis -1000 300000"_s,
                           u"15. Außerordentliche Erträge -1000 320000"_s, u"Steuern 1700 300000"_s,
                           u"18. Steuern vom Einkommen und vom Ertrag 1500 330000"_s,
                           u"19. Sonstige Steuern 200 330000"_s}));
}

TEST(ProfitLossLayout, TheBalanceSheetIsLeftAsItIs)
{
    // Without the root 300000 no subtotal appears. The unsorted input also shows that rows keep
    // the given order; only the empty one goes.
    const std::vector<Gliederungszeile> bilanz = {
        {100000, u"Aktiva"_s, 500, 0, 0, false, 0, 12},
        {210700, u"V. Jahresüberschuss/Jahresfehlbetrag"_s, -500, 0, 2, false, 210000, 0},
        {120000, u"Leer"_s, 0, 0, 1, false, 100000, 0}};
    EXPECT_EQ(
        texte(gliederung(bilanz, 2026)),
        (QStringList{u"Aktiva 500 0"_s, u"V. Jahresüberschuss/Jahresfehlbetrag -500 210000"_s}));
}

} // namespace
} // namespace zelto::statements
