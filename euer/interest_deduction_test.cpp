/*
 * Runs makeschuldzinsen over a table of cases, each giving a year, position sums, typed entries
 * and a currency factor. A single parameterized test fills the inputs from a case, computes once
 * and compares the listed result fields. The cases sit around the year limits of the computation,
 * 2011 to 2012 and 2013 to 2014, and around its cut-offs at zero. A new case needs only a new
 * table entry.
 */
#include "euer/interest_deduction.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {
namespace {

struct Position {
    int position;
    // Signed as in the books: income and deposits negative, expenses and withdrawals positive.
    double summe;
    // Read only for the loss carried in from the comparison year, so most cases leave it at 0.
    double vergleich = 0;
};

struct Erwartet {
    // A pointer to member lets one loop check different result fields from case to case.
    double TSchuldzinsen::*feld;
    const char *name;
    double wert;
};

// Yields two initializers, the member pointer and the field's name as text, so the name printed on
// a failure cannot drift from the field compared.
#define FELD(f) &TSchuldzinsen::f, #f

struct Fall {
    const char *titel;
    int jahr;
    std::vector<Position> positionen;
    // Kz number and text as typed, so a case also passes through the amount parser: "12.500,00"
    // counts 12500 and "abc" counts 0.
    std::vector<std::pair<int, QString>> eingaben;
    // With factor 2 a typed 1000 enters as 500 and the allowance as 1025, so interest of 10000
    // leaves a ceiling of 10000 - 500 - 1025 = 8475.
    double wf;
    std::vector<Erwartet> erwartet;
};

// Expected values are worked by hand from the inputs. In the 2015 case with Kz 405 the ceiling is
// 10000 - 500 - 2050 = 7450, far below 6 % of 1000000, so 7450 is the result. The case of equality
// picks 8050 so that 8050 - 2050 meets 6 % of 100000 at exactly 6000.
const Fall faelle[] = {
    {"UntilTwentyElevenALossMovesIntoVerlust",
     2010,
     {{pos::einnahmen, -1000}, {pos::ausgaben, 3000}, {pos::entnahmenA, 500}},
     {},
     1,
     {{FELD(verlust), -2000},
      {FELD(gewinn), 0},
      {FELD(differenz), 500},
      {FELD(ueberentnahme), 500},
      {FELD(abzug), 0},
      {FELD(kumuliert), 500},
      {FELD(sechsprozent), 30}}},
    {"APreviousYearsProfitNeverEnters",
     2010,
     {{pos::einnahmen, -1000, -9000}, {pos::ausgaben, 3000, 1000}},
     {},
     1,
     {{FELD(verlust), -2000}}},
    {"NegativeCumulatedAmountUntilTwentyElevenRaisesUnterentnahme",
     2011,
     {{pos::einnahmen, -10000}, {pos::entnahmenA, 4000}},
     {{kzVorjahresentnahmen, u"-1.500,00"_s}},
     1,
     {{FELD(differenz), -6000},
      {FELD(unterentnahme), 7500},
      {FELD(vorjahre), 0},
      {FELD(verbleibend), 7500},
      {FELD(abzug), -7500},
      {FELD(kumuliert), -7500},
      {FELD(sechsprozent), 0},
      {FELD(nichtabziehbar), 0}}},
    {"InterestOfAtMostTheAllowanceGivesNoCeiling",
     2013,
     {{pos::schuldzinsen, 2050}, {pos::privatentnahmen, 100000}},
     {},
     1,
     {{FELD(zinsen), 2050},
      {FELD(kuerzungsbetrag), -2050},
      {FELD(hoechstbetrag), 0},
      {FELD(kumuliert), 100000},
      {FELD(nichtabziehbar), 0}}},
    {"UntilTwentyThirteenInvestmentInterestReducesTheCeiling",
     2013,
     {{pos::schuldzinsen, 12000}, {pos::investitionszinsen, 2000}, {pos::privatentnahmen, 1e6}},
     {},
     1,
     {{FELD(investitionszinsen), -2000},
      {FELD(hoechstbetrag), 7950},
      {FELD(nichtabziehbar), 7950}}},
    {"FromTwentyFourteenTheCeilingIsTheOtherInterestLessKz405",
     2015,
     {{pos::ausgaben, 12000},
      {pos::schuldzinsen, 12000},
      {pos::investitionszinsen, 2000},
      {pos::uebrigezinsen, 10000},
      {pos::privatentnahmen, 1e6}},
     {{405, u"500,00"_s}},
     1,
     {{FELD(uebrigezinsen), 10000},
      {FELD(korrekturzinsen), 500},
      {FELD(hoechstbetrag), 7450},
      {FELD(gewinn), -12000},
      {FELD(differenz), 1e6},
      {FELD(verbleibend), -12000},
      {FELD(kumuliert), 1e6},
      {FELD(sechsprozent), 60000},
      {FELD(nichtabziehbar), 7450}}},
    {"EqualSixPercentAndCeilingGiveTheCeiling",
     2015,
     {{pos::uebrigezinsen, 8050}, {pos::privatentnahmen, 100000}},
     {},
     1,
     {{FELD(hoechstbetrag), 6000}, {FELD(sechsprozent), 6000}, {FELD(nichtabziehbar), 6000}}},
    {"InterestBookedAsWithdrawalCountsAsInterest",
     2015,
     {{pos::privatentnahmen, 1100}, {pos::nichtabziehbareZinsen, 100}},
     {},
     1,
     {{FELD(entnahmen), 1000}, {FELD(zinsen), 100}}},
    {"DepositsArePositive",
     2015,
     {{pos::einlagenA, -300}, {pos::privateinlagen, -200}, {pos::eigenverbrauch, 50}},
     {},
     1,
     {{FELD(einlagen), 500}, {FELD(entnahmen), 50}, {FELD(differenz), -450}}},
    {"AmountsWithThousandsPointsCount",
     2012,
     {},
     {{151, u"12.500,00"_s}, {kzVeraeusserungsgewinn, u"abc"_s}, {250, u"1.000"_s}},
     1,
     {{FELD(steuerfreiegewinne), 12500},
      {FELD(veraeusserungsgewinn), 0},
      {FELD(steuergewinn), 1000},
      {FELD(gewinn), 13500}}},
    {"FromTwentyTwelveTheAdditionsAndChildCareEnterTheProfit",
     2014,
     {{pos::einnahmen, -20000}, {pos::wieAusgaben, 1000}, {pos::kinderbetreuung, 1000}},
     {{262, u"10"_s}, {255, u"20"_s}, {180, u"30"_s}, {181, u"40"_s}, {182, u"50"_s}},
     1,
     {{FELD(steuergewinn), 20150}, {FELD(gewinn), 20150}}},
    {"FromTwentyTwelveALossEntersVerbleibend",
     2012,
     {{pos::ausgaben, 5000}, {pos::entnahmenA, 1000}},
     {{335, u"2.000,00"_s}, {325, u"300,00"_s}},
     1,
     {{FELD(gewinn), -5000},
      {FELD(differenz), 1000},
      {FELD(verbleibend), -3000},
      {FELD(abzug), 0},
      {FELD(vorjahre), 300},
      {FELD(kumuliert), 1300},
      {FELD(sechsprozent), 78}}},
    {"TypedAmountsAreDividedByTheCurrencyFactor",
     2015,
     {{pos::uebrigezinsen, 10000}},
     {{405, u"1.000,00"_s}, {325, u"4.000,00"_s}},
     2,
     {{FELD(korrekturzinsen), 500},
      {FELD(kuerzungsbetrag), -1025},
      {FELD(hoechstbetrag), 8475},
      {FELD(vorjahre), 2000}}},
};

class InterestDeduction : public ::testing::TestWithParam<Fall> {};

TEST_P(InterestDeduction, Computes)
{
    const Fall &f = GetParam();
    Positionswerte werte;
    for (const Position &p : f.positionen)
        werte.setzen(p.position, p.summe, p.vergleich);
    // A Kz the case does not list reads as an empty text and so counts 0.
    Euereingaben eingaben;
    for (const auto &[kz, text] : f.eingaben)
        eingaben.kz[kz] = text;
    // The profit deduction stays at its default of 0, so these cases cover the computation without
    // it.
    const TSchuldzinsen z = makeschuldzinsen(werte, eingaben, f.jahr, f.wf);
    // Fields a case does not list go unchecked. The comparison allows for the last bits of
    // rounding, which products such as 0.06 times an amount need.
    for (const Erwartet &e : f.erwartet)
        EXPECT_DOUBLE_EQ(z.*e.feld, e.wert) << e.name;
}

// The title becomes part of the test's name, so it must be unique in the table and consist of
// letters, digits or underscores, without blanks.
INSTANTIATE_TEST_SUITE_P(Cases, InterestDeduction, ::testing::ValuesIn(faelle),
                         [](const auto &info) { return std::string(info.param.titel); });

} // namespace
} // namespace zelto::euer
