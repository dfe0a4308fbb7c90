/*
 * Checks that change log records are written and read alike under three default locales. The tests
 * build rows from one sample, turn them into log text with `protokolltext` or `protokolleintrag`,
 * and read fields and amounts back from it. Tables of named cases add logs that are empty, cut
 * short or malformed.
 */
#include "core/datamodule/change_log.h"

#include "core/routines/dates.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// The values exercise the format: leading blanks in `beleg` and amounts with decimals. `zaehler`
// is no part of the record, and the two accounts left unset are expected as 0.
TJournalsatz zeile()
{
    TJournalsatz js;
    js.zaehler = 7;
    js.belegdatum = routines::sicheresdatum(2025, 3, 5);
    js.buchungsdatum = routines::sicheresdatum(2025, 3, 6);
    js.beleg = u"    17"_s;
    js.soll = 10000;
    js.haben = 8400;
    js.netto = 100.42;
    js.brutto = 119.5;
    js.ustsatz = 0.19;
    js.ustart = 19;
    js.erfolgsrechnung = u"A1"_s;
    js.Kommentar = u"RE 4711"_s;
    js.ustsoll = 10000;
    js.usthaben = 3806;
    js.steuerbetrag = 19.08;
    js.art = 512;
    js.bmimhaben = 1;
    return js;
}

// Numbers are German whatever the locale the process runs in.
class ChangeLogTest : public ::testing::TestWithParam<QLocale::Language> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(GetParam())); }
    // The default locale holds for the whole process, so it is put back to C for the tests that
    // follow.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(ChangeLogTest, RecordTextHasEighteenFieldsInGermanForm)
{
    EXPECT_EQ(protokolltext(zeile()), u"05.03.2025;06.03.2025;17;10000;8400;100,42;119,5;0,19;19;"
                                      u"A1;RE 4711;10000;3806;19,08;512;0;0;1;"_s);
}

TEST_P(ChangeLogTest, FieldsOfTheLastRecord)
{
    TJournalsatz alt = zeile();
    TJournalsatz umkehrung = alt;
    // Swapped accounts make the two records differ: field 4 is 10000 in the old row and 8400 in
    // the reversal, which shows the record that was read.
    std::swap(umkehrung.soll, umkehrung.haben);
    // 512 does not contain bit 8, so field 15 of the reversal becomes 520.
    umkehrung.art |= 8;
    const int heute = routines::sicheresdatum(2025, 4, 1);
    const QString log = protokolleintrag(alt, umkehrung, heute);
    // The log ends with a line feed, which would otherwise add an empty third piece.
    const QStringList zeilen = log.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 2);

    const struct {
        const char *name;
        QString s;
        int n;
        QString expected;
    } cases[] = {
        {"marker and date of a line", zeilen[0], 0, u"[O01.04.2025]"_s},
        {"debit account of the row before", zeilen[0], 4, u"10000"_s},
        {"the whole log reads its last record", log, 4, u"8400"_s},
        {"bits of the reversal", log, 15, u"520"_s},
        {"the last field", log, 18, u"1"_s},
        {"no field after the last separator", log, 19, QString()},
        {"no marker", u"05.03.2025;17;"_s, 1, QString()},
        {"a marker without closing bracket", u"[O01.04.2025 10000;"_s, 1, QString()},
        {"an empty field", u"[S01.04.2025];;5;"_s, 1, QString()},
        {"a marker at the very start", u"[S01.04.2025]a;b;"_s, 2, u"b"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(protokollfeld(c.s, c.n), c.expected);
    }
}

TEST_P(ChangeLogTest, AmountsOfTheLastRowBeforeAChange)
{
    TJournalsatz erste = zeile();
    TJournalsatz zweite = zeile();
    zweite.netto = 200;
    zweite.brutto = 238;
    zweite.steuerbetrag = 38;
    TJournalsatz umkehrung = zweite;
    // A net amount of 1 would give away a read from the reversal, since the case expects 200.
    umkehrung.netto = 1;
    const QString log = protokolleintrag(erste, erste, 1) + protokolleintrag(zweite, umkehrung, 2);

    // In the case with "x" only field 6 is no number; fields 7 and 14 hold 1 and 2, yet all three
    // results must be 0.
    const struct {
        const char *name;
        QString s;
        double netto, brutto, steuer;
    } cases[] = {
        {"the last [O record, not its reversal", log, 200, 238, 38},
        {"a single record", protokolleintrag(erste, umkehrung, 1), 100.42, 119.5, 19.08},
        {"no [O record", u"[S01.04.2025]a;b;"_s, 0, 0, 0},
        {"an amount that is no number", u"[O01.04.2025];;;;;x;1;;;;;;;2;"_s, 0, 0, 0},
        {"an empty log", QString(), 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from -1 proves that an expected 0 was really written by the call.
        double netto = -1, brutto = -1, steuer = -1;
        protokollbetraege(c.s, netto, brutto, steuer);
        EXPECT_DOUBLE_EQ(netto, c.netto);
        EXPECT_DOUBLE_EQ(brutto, c.brutto);
        EXPECT_DOUBLE_EQ(steuer, c.steuer);
    }
}

// C and English use a decimal point, so they would expose a number formatted by the default
// locale; under German alone such a slip would pass.
INSTANTIATE_TEST_SUITE_P(Locales, ChangeLogTest,
                         ::testing::Values(QLocale::C, QLocale::English, QLocale::German));

} // namespace
} // namespace zelto::datamodule
