/*
 * Tests the fiscal-year rule, the messages of the dialog checks and the proposed period. Two
 * tables drive parameterized tests: one holds periods with the expected verdict, the other changes
 * one entry of a valid set and names the message expected for it. Plain tests cover the page
 * without carrier numbers and the proposal after a year-end closing.
 */
#include "exchange/datev/datev_checks.h"

#include "core/routines/dates.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {
namespace {

using routines::sicheresdatum;

struct Zeitraum {
    // Month in which the fiscal year begins; the test sets the year to 2024 throughout.
    int wjMonat;
    const char16_t *von;
    const char16_t *bis;
    bool ok;
};

class ImWirtschaftsjahr : public ::testing::TestWithParam<Zeitraum> {};

TEST_P(ImWirtschaftsjahr, PeriodLiesInOneFiscalYear)
{
    const Zeitraum &z = GetParam();
    // Some periods begin in 2023, before this date, so the rule has to find their fiscal year from
    // the month alone.
    const int wjstart = sicheresdatum(2024, z.wjMonat, 1);
    const int von = routines::textdatum(QString::fromUtf16(z.von));
    const int bis = routines::textdatum(QString::fromUtf16(z.bis));
    EXPECT_EQ(imwirtschaftsjahr(von, bis, wjstart), z.ok);
}

// The third case spans 365 days and passes the length limit, but it crosses 1.7.2024 and so fails
// on the fiscal-year bound. The fourth is just as long and passes because it begins on the first
// day of the year.
INSTANTIATE_TEST_SUITE_P(Faelle, ImWirtschaftsjahr,
                         ::testing::Values(Zeitraum{7, u"1.8.2023", u"31.3.2024", true},
                                           Zeitraum{7, u"1.3.2024", u"31.8.2024", false},
                                           Zeitraum{7, u"1.8.2023", u"31.7.2024", false},
                                           Zeitraum{7, u"1.7.2023", u"30.6.2024", true},
                                           Zeitraum{1, u"1.11.2023", u"28.2.2024", false},
                                           Zeitraum{1, u"15.3.2024", u"20.5.2024", true},
                                           Zeitraum{1, u"5.5.2024", u"5.5.2024", true}));

// The values follow the field order of DatevEingaben. The four numbers sit at their lower limits,
// so the unchanged case also tests that these limits are allowed.
DatevEingaben gueltig()
{
    return {u"1.1.2024"_s, u"31.3.2024"_s, u"1001"_s, u"1"_s, u"1"_s, u"1"_s};
}

struct Fall {
    const char *name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*aendern)(DatevEingaben &);
    const char16_t *meldung; // empty: passes
};

class DatevPruefungen : public ::testing::TestWithParam<Fall> {};

TEST_P(DatevPruefungen, FirstFailureGivesItsMessage)
{
    DatevEingaben e = gueltig();
    GetParam().aendern(e);
    // The fiscal year is the calendar year 2024, in which the valid period of January to March
    // lies.
    const int wjstart = sicheresdatum(2024, 1, 1);
    EXPECT_EQ(pruefeDatevAlt(e, wjstart).fehler, QString::fromUtf16(GetParam().meldung));
}

// In the case jahr the period runs 396 days and already fails the length limit; in reihenfolge von
// is one day after bis. The number cases probe both sides of the limits, and the blanks around
// 9999999 show that entries are trimmed. The last lambda turns the name into part of the test
// name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Eingaben, DatevPruefungen,
    ::testing::Values(
        Fall{"gueltig", [](DatevEingaben &) {}, u""},
        Fall{"von", [](DatevEingaben &e) { e.von = u"32.1.2024"_s; },
             u"32.1.2024 ist kein gültiges Datum"},
        Fall{"bis", [](DatevEingaben &e) { e.bis = u"x"_s; }, u"x ist kein gültiges Datum"},
        Fall{"reihenfolge", [](DatevEingaben &e) { e.von = u"1.4.2024"_s; },
             u"\"von\" muss früher als \"bis\" liegen"},
        Fall{"jahr", [](DatevEingaben &e) { e.bis = u"31.1.2025"_s; },
             u"Der Zeitraum muss innerhalb eines Wirtschaftsjahres liegen"},
        Fall{"traeger", [](DatevEingaben &e) { e.datentraegerNummer = u"1000"_s; },
             u"1000 ist keine gültige Datenträgernummer"},
        Fall{"abrechnung0", [](DatevEingaben &e) { e.abrechnungsNummer = u"0"_s; },
             u"Die Abrechnungsnummer muss zwischen 1 und 69 liegen"},
        Fall{"abrechnung70", [](DatevEingaben &e) { e.abrechnungsNummer = u"70"_s; },
             u"Die Abrechnungsnummer muss zwischen 1 und 69 liegen"},
        Fall{"berater1000", [](DatevEingaben &e) { e.beraterNummer = u"1000"_s; },
             u"1000 ist keine gültige Beraternummer"},
        Fall{"berater9999999", [](DatevEingaben &e) { e.beraterNummer = u" 9999999 "_s; }, u""},
        Fall{"berater10000000", [](DatevEingaben &e) { e.beraterNummer = u"10000000"_s; },
             u"10000000 ist keine gültige Beraternummer"},
        Fall{"mandant0", [](DatevEingaben &e) { e.mandantenNummer = u"0"_s; },
             u"0 ist keine gültige Mandantennummer"},
        Fall{"mandant100000", [](DatevEingaben &e) { e.mandantenNummer = u"100000"_s; },
             u"100000 ist keine gültige Mandantennummer"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DatevPruefungen, TheProPageChecksNoCarrierNumbers)
{
    DatevEingaben e = gueltig();
    // Empty carrier entries would fail pruefeDatevAlt, so passing here shows that this page does
    // not look at them.
    e.datentraegerNummer.clear();
    e.abrechnungsNummer.clear();
    const DatevPruefung p = pruefeDatevPro(e, sicheresdatum(2024, 1, 1));
    EXPECT_TRUE(p.ok());
    EXPECT_EQ(p.von, sicheresdatum(2024, 1, 1));
    EXPECT_EQ(p.bis, sicheresdatum(2024, 3, 31));
    // The consultant number is still checked on this page.
    e.beraterNummer = u"1000"_s;
    EXPECT_EQ(pruefeDatevPro(e, sicheresdatum(2024, 1, 1)).fehler,
              u"1000 ist keine gültige Beraternummer"_s);
}

TEST(DatevZeitraumVorschlag, AfterAClosingTheClosedYearIsProposed)
{
    const auto tag = [](int y, int m, int d) { return routines::sicheresdatum(y, m, d); };
    // The open fiscal year 2027 begins after today (18.12.2026): the closed year 2026.
    const DatevZeitraum z =
        datevZeitraumVorschlag(tag(2027, 1, 1), tag(2026, 12, 18), tag(2027, 1, 1));
    EXPECT_EQ(z.von, tag(2026, 1, 1));
    EXPECT_EQ(z.bis, tag(2026, 12, 31));
    // The proposal must pass the period rule too, although wjstart already names the following
    // year.
    EXPECT_TRUE(imwirtschaftsjahr(z.von, z.bis, tag(2027, 1, 1)));
    // A fiscal year from July.
    const DatevZeitraum j =
        datevZeitraumVorschlag(tag(2027, 7, 1), tag(2027, 6, 20), tag(2027, 7, 1));
    EXPECT_EQ(j.von, tag(2026, 7, 1));
    EXPECT_EQ(j.bis, tag(2027, 6, 30));
    // A valid period stays.
    const DatevZeitraum v =
        datevZeitraumVorschlag(tag(2026, 3, 1), tag(2026, 12, 18), tag(2026, 1, 1));
    EXPECT_EQ(v.von, tag(2026, 3, 1));
    EXPECT_EQ(v.bis, tag(2026, 12, 18));
}

} // namespace
} // namespace zelto::exchange
