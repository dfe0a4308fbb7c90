// The closing date, the tax-audit period and the DATEV fields the menu hands to its windows.
#include "core/datamodule/menu_prefills.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;

struct Abschluss {
    int jahr, monat, tag;
    QString erwartet;
};

// GoogleTest finds this overload through the parameter's namespace and prints the start date in
// its messages instead of raw bytes.
void PrintTo(const Abschluss &a, std::ostream *os)
{
    *os << a.tag << '.' << a.monat << '.' << a.jahr;
}

class AbschlussdatumTest : public testing::TestWithParam<Abschluss> {};

TEST_P(AbschlussdatumTest, IsTheEndOfTheMonthAYearOn)
{
    const Abschluss &a = GetParam();
    EXPECT_EQ(routines::datumttmmjjjj(abschlussdatum(sicheresdatum(a.jahr, a.monat, a.tag))),
              a.erwartet);
}

// From 1 July 2024, 364 days lead to 30 June 2025, already a month end. From 1 March 2023 they
// lead to 28 February 2024, and taking the end of that month gives the 29th.
INSTANTIATE_TEST_SUITE_P(Wirtschaftsjahre, AbschlussdatumTest,
                         testing::Values(Abschluss{2024, 7, 1, u"30.06.2025"_s},
                                         Abschluss{2025, 1, 1, u"31.12.2025"_s},
                                         // A leap year: 364 days on is still 30 December.
                                         Abschluss{2024, 1, 1, u"31.12.2024"_s},
                                         Abschluss{2023, 3, 1, u"29.02.2024"_s}));

// The month and year of a fiscal-year start, then the first and last month expected for the
// period.
struct Zeitraum {
    int jahr, monat;
    int vonMonat, vonJahr, bisMonat, bisJahr;
};

void PrintTo(const Zeitraum &z, std::ostream *os)
{
    *os << "1." << z.monat << '.' << z.jahr;
}

class PruefzeitraumTest : public testing::TestWithParam<Zeitraum> {};

// The twelve months before the fiscal-year start.
TEST_P(PruefzeitraumTest, NamesTheTwelveMonthsBeforeTheStart)
{
    const Zeitraum &z = GetParam();
    // Today is fixed, so the highest year is 2025 for each start.
    const Pruefzeitraum p =
        pruefzeitraum(sicheresdatum(z.jahr, z.monat, 1), sicheresdatum(2025, 9, 15));
    EXPECT_EQ(p.vonMonat, z.vonMonat);
    EXPECT_EQ(p.vonJahr, z.vonJahr);
    EXPECT_EQ(p.bisMonat, z.bisMonat);
    EXPECT_EQ(p.bisJahr, z.bisJahr);
    EXPECT_EQ(p.hoechstesJahr, 2025);
}

// With a start in January the day before is 31 December, so both years are 2024. The other starts
// reach back a year: February 2025 gives February 2024 to January 2025.
INSTANTIATE_TEST_SUITE_P(Wirtschaftsjahre, PruefzeitraumTest,
                         testing::Values(Zeitraum{2024, 7, 7, 2023, 6, 2024},
                                         Zeitraum{2025, 1, 1, 2024, 12, 2024},
                                         Zeitraum{2025, 2, 2, 2024, 1, 2025},
                                         Zeitraum{2024, 12, 12, 2023, 11, 2024}));

// Settings are valid from 1 January 2000 unless a test names another day, so they already apply on
// the fixed `heute`.
class DatevVorbelegungTest : public OpenClientTest {
protected:
    int heute = sicheresdatum(2025, 9, 15);
    void setze(int art, const QString &wert, int ab = sicheresdatum(2000, 1, 1))
    {
        module->seteinstellung(art, ab, wert, u"Test"_s);
    }
};

TEST_F(DatevVorbelegungTest, FieldsComeFromTheSettingsOfToday)
{
    module->setwjstart(sicheresdatum(2025, 1, 1));
    setze(55, u"1234567"_s);
    setze(56, u"Müller Straße"_s);
    setze(54, u"äb"_s);
    setze(57, u"12345"_s);
    setze(62, u"7"_s);
    setze(11, u"/daten/datev"_s);
    // The saved 7 is counted on to 8, and both names come back in capitals with umlauts and ß
    // written out. The calendar year ends after `heute`, so the range stops at `heute`.
    const DatevVorbelegung v = datevVorbelegung(*module, heute, u"/programm"_s);
    EXPECT_EQ(v.datentraegerNummer, u"1"_s);
    EXPECT_EQ(v.beraterNummer, u"1234567"_s);
    EXPECT_EQ(v.beraterName, u"MUELLER STRASSE"_s);
    EXPECT_EQ(v.namenskuerzel, u"AEB"_s);
    EXPECT_EQ(v.mandantenNummer, u"12345"_s);
    EXPECT_EQ(v.abrechnungsNummer, u"8"_s);
    EXPECT_EQ(v.von, sicheresdatum(2025, 1, 1));
    EXPECT_EQ(v.bis, heute);
    EXPECT_EQ(v.verzeichnis, u"/daten/datev"_s);
}

struct Abrechnung {
    QString gespeichert, erwartet;
};

void PrintTo(const Abrechnung &a, std::ostream *os)
{
    *os << '"' << a.gespeichert.toStdString() << '"';
}

// The base fixture takes no parameter; `WithParamInterface` adds one while the open client and
// `setze` are kept.
class AbrechnungsNummerTest : public DatevVorbelegungTest,
                              public testing::WithParamInterface<Abrechnung> {};

TEST_P(AbrechnungsNummerTest, CountsOnAndStartsAgainAfter69)
{
    setze(62, GetParam().gespeichert);
    EXPECT_EQ(datevVorbelegung(*module, heute, u"/p"_s).abrechnungsNummer, GetParam().erwartet);
}

// 68 still counts on to 69, but a saved 69 is above the limit and starts again at 1.
INSTANTIATE_TEST_SUITE_P(Nummern, AbrechnungsNummerTest,
                         testing::Values(Abrechnung{u"68"_s, u"69"_s}, Abrechnung{u"69"_s, u"1"_s},
                                         Abrechnung{u""_s, u"1"_s}, Abrechnung{u"0"_s, u"1"_s}));

TEST_F(DatevVorbelegungTest, TheRangeGoesOnAfterTheLastExportWithinTheFiscalYear)
{
    module->setwjstart(sicheresdatum(2024, 1, 1));
    DatevVorbelegung v = datevVorbelegung(*module, heute, u"/programm"_s);
    EXPECT_EQ(v.von, sicheresdatum(2024, 1, 1));
    // 1 January 2024 plus 360 days still lies in 2024, so the range ends with that year, well
    // before `heute`.
    EXPECT_EQ(v.bis, sicheresdatum(2024, 12, 31));
    EXPECT_EQ(v.verzeichnis, u"/programm/DatevExport"_s);

    // The from-date of setting 61 carries the last exported day. The day after 31 December 2023 is
    // the fiscal-year start itself, so the start does not move.
    setze(61, u""_s, sicheresdatum(2023, 12, 31));
    EXPECT_EQ(datevVorbelegung(*module, heute, u"/p"_s).von, sicheresdatum(2024, 1, 1));
    // The first day of the last export (59) proposes nothing: its months are exported already.
    setze(59, u""_s, sicheresdatum(2024, 7, 1));
    setze(61, u""_s, sicheresdatum(2024, 9, 30));
    EXPECT_EQ(datevVorbelegung(*module, heute, u"/p"_s).von, sicheresdatum(2024, 10, 1));
}

// A fiscal year from July ends in the next calendar year: the range ends today.
TEST_F(DatevVorbelegungTest, TheRangeEndsTodayAtTheLatest)
{
    // 360 days on is 26 June 2025, so the calendar year would end the range on 31 December 2025,
    // later than `heute`.
    module->setwjstart(sicheresdatum(2024, 7, 1));
    EXPECT_EQ(datevVorbelegung(*module, heute, u"/p"_s).bis, heute);
}

} // namespace
} // namespace zelto::datamodule
