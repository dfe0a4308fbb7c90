/*
 * Exercises the journal's view settings and range condition, first as plain functions and then
 * against booked rows. The plain tests cover the integer tag, the padding of document numbers, the
 * repair of range fields and the error thrown for a bound that cannot be converted.
 * JournalRangeTest then books a small ledger and runs the built SQL with bound values, so that
 * limits, text comparison and sorting are decided by the database. Its expected rows rest on the
 * booking sequence, which fixes the counters.
 */
#include "accounts/journal_query.h"

#include "core/datamodule/ledger_test_fixture.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(JournalQuery, NewUserTagIsDateOrderWithElevenColumns)
{
    const JournalEinstellung e = JournalEinstellung::ausTag(journalStandardTag);
    EXPECT_EQ(e.reihenfolge, Journalreihenfolge::Belegdatum);
    QStringList gezeigt;
    for (int i = 0; i < journalspaltenAnzahl; ++i) {
        if (e.spalten[size_t(i)])
            gezeigt << QString::fromUtf16(journalspalten()[size_t(i)].menue);
    }
    EXPECT_EQ(gezeigt,
              (QStringList{u"Buchungsnummer"_s, u"Belegdatum"_s, u"Beleg"_s, u"Sollkonto"_s,
                           u"Habenkonto"_s, u"Nettobetrag"_s, u"Steuersatz"_s, u"Steuerbetrag"_s,
                           u"Sollkonto (Steuer)"_s, u"Habenkonto (Steuer)"_s, u"Kommentar"_s}));
    EXPECT_EQ(e.tag(), journalStandardTag);
    // Eleven different powers of two, as many as there are titles above, adding up to 23933; 2,
    // 128, 512 and 8192 are left out.
    EXPECT_EQ(e.druckspalten(), 1 + 4 + 8 + 16 + 32 + 64 + 256 + 1024 + 2048 + 4096 + 16384);
}

TEST(JournalQuery, TagRoundTripsEveryOrderAndColumn)
{
    // The order sits in the low three bits and the columns start at bit 3. 0x7FFF << 3 switches on
    // fifteen columns; the last value combines order 4 with column bits 7 and 14 (10 - 3 and 17 -
    // 3). The 0 covers a tag with neither order nor columns.
    for (int tag : {1, 2, 4, 0, 1 | (0x7FFF << 3), 4 | (1 << 10) | (1 << 17)}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(JournalEinstellung::ausTag(tag).tag(), tag);
    }
    // 8 sets only bit 3, a column, so no order bit is left. Keine still yields an ORDER BY, so the
    // rows keep a defined sequence.
    EXPECT_EQ(JournalEinstellung::ausTag(8).reihenfolge, Journalreihenfolge::Keine);
    EXPECT_EQ(journalOrderby(Journalreihenfolge::Keine), u"ORDER BY beleg, belegdatum"_s);
}

TEST(JournalQuery, DocumentNumbersArePaddedToSix)
{
    // Spaces go on the left so that texts sort like numbers: "    12" is below "   100", while a
    // bare "12" would be above "100". A seventh character is kept, not cut off.
    EXPECT_EQ(belegformat(u"12"_s), u"    12"_s);
    EXPECT_EQ(belegformat(u""_s), u"      "_s);
    EXPECT_EQ(belegformat(u"123456"_s), u"123456"_s);
    EXPECT_EQ(belegformat(u"1234567"_s), u"1234567"_s);
}

TEST(JournalQuery, RangeFieldsRepairedForTheOrder)
{
    const int heute = routines::sicheresdatum(2025, 6, 15);
    struct Case {
        const char *name;
        Journalreihenfolge r;
        QString text, ergebnis;
    };
    // 42 and `heute` are the replacements for counter and date order. A field that already fits
    // comes back exactly as typed: " 17 " keeps its spaces and 1.3.2025 does not become
    // 01.03.2025.
    const Case cases[] = {
        {"date in counter order", Journalreihenfolge::Buchungsnummer, u"01.03.2025"_s, u"42"_s},
        {"text in counter order", Journalreihenfolge::Buchungsnummer, u"abc"_s, u"42"_s},
        {"number stays", Journalreihenfolge::Buchungsnummer, u" 17 "_s, u" 17 "_s},
        {"number in date order", Journalreihenfolge::Belegdatum, u"17"_s, u"15.06.2025"_s},
        {"date stays", Journalreihenfolge::Belegdatum, u"1.3.2025"_s, u"1.3.2025"_s},
        {"document order keeps anything", Journalreihenfolge::Beleg, u"17"_s, u"17"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bereichsfeldPruefen(c.r, c.text, 42, heute), c.ergebnis);
    }
    EXPECT_EQ(bereichsbeschriftung(Journalreihenfolge::Buchungsnummer), u"Buchungsnummern"_s);
    EXPECT_EQ(bereichsbeschriftung(Journalreihenfolge::Belegdatum), u"Zeitraum"_s);
    EXPECT_EQ(bereichsbeschriftung(Journalreihenfolge::Beleg), u"Belege"_s);
}

TEST(JournalQuery, RangeTextsThatCannotBeConvertedGiveAMessage)
{
    // The first bound is readable and the second is not, so the error must carry "9x", the text
    // the message quotes. FAIL() returns from the test when nothing is thrown.
    try {
        bereichsbedingung(Journalreihenfolge::Buchungsnummer, u"5"_s, u"9x"_s);
        FAIL();
    } catch (const Bereichsfehler &f) {
        EXPECT_EQ(f.art, Bereichsfehler::Art::Buchungsnummer);
        EXPECT_EQ(keineBuchungsnummerText(f.text), u"\"9x\" ist keine gültige Buchungsnummer!"_s);
    }
    try {
        bereichsbedingung(Journalreihenfolge::Belegdatum, u"32.01.2025"_s, u"1.2.2025"_s);
        FAIL();
    } catch (const Bereichsfehler &f) {
        EXPECT_EQ(f.art, Bereichsfehler::Art::Datum);
        EXPECT_EQ(f.text, u"32.01.2025"_s);
    }
    // A leading space in a bound is accepted, and the values appear in the SQL only as parameters.
    const SqlBedingung b = bereichsbedingung(Journalreihenfolge::Buchungsnummer, u" 5"_s, u"9"_s);
    EXPECT_EQ(journalSql(b, journalOrderby(Journalreihenfolge::Buchungsnummer)),
              u"SELECT * FROM J WHERE (zaehler BETWEEN :p1 AND :p2) ORDER BY zaehler"_s);
}

class JournalRangeTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        const struct {
            int tag;
            const char16_t *beleg;
        } zeilen[] = {{20, u"     5"}, {3, u"    12"}, {3, u"   200"},  {1, u"    50"},
                      {31, u"   100"}, {2, u"    99"}, {15, u"    12"}, {1, u"     7"},
                      {4, u"   101"},  {10, u"    13"}};
        // Booked in this sequence the rows get the counters 1 to 10, so 31 March is number 5.
        // Dates and documents run in other sequences, which makes the three sort orders
        // distinguishable.
        for (const auto &z : zeilen)
            buche({.datum = tag(2025, 3, z.tag),
                   .soll = 1000,
                   .haben = 8400,
                   .netto = 10,
                   .beleg = QString::fromUtf16(z.beleg)});
        // Number 11 lies one day past the March range and has no document number; it must be
        // missing from the three results.
        buche({.datum = tag(2025, 4, 1), .soll = 1000, .haben = 8400, .netto = 10});
    }

    // Counter, document date and document of the rows found, in query order.
    QStringList laufen(Journalreihenfolge r, const QString &von, const QString &bis)
    {
        // The condition is built twice from the same arguments, once for the SQL and once for its
        // values, so both must use the same parameter names.
        db::Query q(module->books(), journalSql(bereichsbedingung(r, von, bis), journalOrderby(r)));
        werteBinden(q, bereichsbedingung(r, von, bis));
        q.open();
        QStringList zeilen;
        for (; !q.eof(); q.next())
            zeilen << q.fieldByName(u"Zaehler"_s).asString() + u'|' +
                          routines::datumtext(q.fieldByName(u"Belegdatum"_s).asInteger()) + u'|' +
                          q.fieldByName(u"Beleg"_s).asString();
        return zeilen;
    }
};

// Both limits belong to the range in each order. The document range depends on padding: unpadded,
// "12" is above "100" as text and BETWEEN would find nothing.
TEST_F(JournalRangeTest, CounterDateAndDocumentOrder)
{
    EXPECT_EQ(
        laufen(Journalreihenfolge::Buchungsnummer, u"5"_s, u"9"_s),
        (QStringList{u"5|31.03.2025|   100"_s, u"6|02.03.2025|    99"_s, u"7|15.03.2025|    12"_s,
                     u"8|01.03.2025|     7"_s, u"9|04.03.2025|   101"_s}));
    // Rows of the same day are expected by counter: 4 comes before 8 although its document "
    // 50" sorts after "     7".
    EXPECT_EQ(
        laufen(Journalreihenfolge::Belegdatum, u"01.03.2025"_s, u"31.03.2025"_s),
        (QStringList{u"4|01.03.2025|    50"_s, u"8|01.03.2025|     7"_s, u"6|02.03.2025|    99"_s,
                     u"2|03.03.2025|    12"_s, u"3|03.03.2025|   200"_s, u"9|04.03.2025|   101"_s,
                     u"10|10.03.2025|    13"_s, u"7|15.03.2025|    12"_s, u"1|20.03.2025|     5"_s,
                     u"5|31.03.2025|   100"_s}));
    // "    12" <= beleg <= "   100" as texts.
    EXPECT_EQ(laufen(Journalreihenfolge::Beleg, u"12"_s, u"100"_s),
              (QStringList{u"2|03.03.2025|    12"_s, u"7|15.03.2025|    12"_s,
                           u"10|10.03.2025|    13"_s, u"4|01.03.2025|    50"_s,
                           u"6|02.03.2025|    99"_s, u"5|31.03.2025|   100"_s}));
}

} // namespace
} // namespace zelto::accounts
