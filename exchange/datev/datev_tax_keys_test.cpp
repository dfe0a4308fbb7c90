/*
 * Checks both tax key derivations against tables of cases, where a row holds a name, the inputs
 * and the expected key. The newer derivation is tested together with satzklasse, which first turns
 * the rate into a class; the older one takes the rate itself. All cases share one fixed set of
 * rates, so neither a client nor a database is needed.
 */
#include "exchange/datev/datev_tax_keys.h"

#include <gtest/gtest.h>

namespace zelto::exchange {
namespace {

// Standard, reduced and previous standard rate. They differ, so a case's rate fits one of them at
// most; 0.10 fits none and becomes class 4.
constexpr DatevSaetze saetze{0.19, 0.07, 0.16};

struct BuFall {
    // Becomes part of the test's name, so it must be unique within its table and made of letters
    // and digits.
    const char *name;
    bool automatik;
    int p;
    int q;
    int t;
    double r;
    int schluessel;
};

class BuSchluessel : public ::testing::TestWithParam<BuFall> {};

TEST_P(BuSchluessel, FromTaxKeyRateAndAccounts)
{
    const BuFall &f = GetParam();
    // For 1, 4, 19 and 0.07 the rate gives class 2, the 4 on the credit side alone selects output
    // tax, and the key is 2.
    EXPECT_EQ(buSchluessel(f.automatik, f.p, f.q, f.t, satzklasse(f.r, saetze)), f.schluessel);
}

// The last five rows expect 0 from the guards: automatic account (twice), a tax key below 6, VAT
// on both sides and VAT on neither.
INSTANTIATE_TEST_SUITE_P(
    Faelle, BuSchluessel,
    ::testing::Values(BuFall{"ausgangRegel", false, 1, 4, 19, 0.19, 3},
                      BuFall{"ausgangErmaessigt", false, 1, 4, 19, 0.07, 2},
                      BuFall{"ausgangVorher", false, 1, 4, 19, 0.16, 5},
                      BuFall{"ausgangNull", false, 1, 4, 19, 0.0, 1},
                      BuFall{"ausgangAnderer", false, 1, 4, 19, 0.10, 0},
                      BuFall{"ausgangSollseite", false, 4, 0, 20, 0.19, 3},
                      BuFall{"steuerfrei", false, 1, 4, 10, 0.05, 1},
                      BuFall{"zusatz", false, 1, 4, 24, 0.0, 11},
                      BuFall{"eu", false, 1, 4, 99, 0.2, 44},
                      BuFall{"vorsteuerRegel", false, 2, 1, 16, 0.19, 19},
                      BuFall{"vorsteuerErmaessigt", false, 2, 1, 16, 0.07, 18},
                      BuFall{"vorsteuer29Ermaessigt", false, 2, 1, 29, 0.07, 8},
                      BuFall{"vorsteuer29Regel", false, 2, 1, 29, 0.19, 9},
                      BuFall{"euErwerbErmaessigt58", false, 2, 1, 58, 0.07, 18},
                      BuFall{"p13bAusland", false, 2, 1, 73, 0.19, 94},
                      BuFall{"p13bBau", false, 1, 2, 76, 0.19, 94},
                      BuFall{"p13bEuLeistung", false, 2, 1, 79, 0.19, 94},
                      BuFall{"p13bOhneVorsteuer", false, 2, 1, 56, 0.19, 95},
                      BuFall{"p13bEuOhneVorsteuer", false, 2, 1, 80, 0.19, 95},
                      BuFall{"p13bErmaessigtUnbekannt", false, 2, 1, 73, 0.07, 0},
                      BuFall{"p13bAutomatik", true, 2, 1, 73, 0.19, 0},
                      BuFall{"automatik", true, 1, 4, 19, 0.19, 0},
                      BuFall{"keinSteuerfall", false, 1, 4, 5, 0.19, 0},
                      BuFall{"beideMitSteuer", false, 2, 4, 19, 0.19, 0},
                      BuFall{"beideOhne", false, 1, 0, 19, 0.19, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Has no field for the automatic account, because the parameterised test passes false throughout.
struct AltFall {
    const char *name;
    int klasse;
    int t;
    double r;
    int schluessel;
};

class AlterSteuerschluessel : public ::testing::TestWithParam<AltFall> {};

TEST_P(AlterSteuerschluessel, FromTheContraAccountsClass)
{
    const AltFall &f = GetParam();
    EXPECT_EQ(alterSteuerschluessel(false, f.klasse, f.t, f.r, saetze), f.schluessel);
}

// The class is read by bits, so 1 has neither the output nor the input bit and gives 0. On the
// input side the sign counts: 0.19 gives 9, but -0.19 gives 19.
INSTANTIATE_TEST_SUITE_P(
    Faelle, AlterSteuerschluessel,
    ::testing::Values(AltFall{"regel", 4, 20, 0.19, 3}, AltFall{"ermaessigt", 4, 20, 0.07, 2},
                      AltFall{"vorher", 4, 20, 0.16, 5}, AltFall{"zusatz", 4, 42, 0.19, 13},
                      AltFall{"frei", 4, 6, 0.0, 11}, AltFall{"frei9", 4, 9, 0.0, 1},
                      AltFall{"vorsteuer", 2, 7, 0.19, 9}, AltFall{"vorsteuer7", 2, 7, 0.07, 8},
                      AltFall{"vorsteuerAlt", 2, 7, 0.16, 7},
                      AltFall{"vorsteuerNegativ", 2, 7, -0.19, 19},
                      AltFall{"vorsteuerNegativ7", 2, 7, -0.07, 18},
                      AltFall{"ohne", 1, 20, 0.19, 0}, AltFall{"keiner", 4, 0, 0.19, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AlterSteuerschluessel, AutomaticAccountsGetNone)
{
    // The same inputs give 3 in the case "regel", so the 0 comes from the flag alone.
    EXPECT_EQ(alterSteuerschluessel(true, 4, 20, 0.19, saetze), 0);
}

} // namespace
} // namespace zelto::exchange
