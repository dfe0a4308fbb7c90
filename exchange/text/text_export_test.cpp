/*
 * Checks the text export by writing real files from a test client's books and reading them back as
 * decoded lines. The value helpers are tested on their own first; the fixture tests then post
 * journal rows, run an export and compare either the lines or the message and field of a refusal.
 * They cover the quoting, the row filters, both kinds of range, the untouched file on an empty
 * result, the CP850 output and the account list.
 */
#include "exchange/text/text_export.h"

#include "core/datamodule/client_data_module.h"
#include "exchange/datev/datev_test_client.h"
#include "platform/os/code_page.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {
namespace {

using testing::Journalzeile;

// The tests share one target path and one way of reading it back, so a second export in the same
// test replaces the file of the first.
class TextExportTest : public testing::DatevClientTest {
protected:
    QString ziel() const { return ordner + u"/JOURNAL.ZLT"_s; }
    QStringList zeilen(bool oem = false) const
    {
        QFile f(ziel());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray inhalt = f.readAll();
        const QString text =
            oem ? os::CodePage::cp850().toUnicode(inhalt) : os::fromWindows1252(inhalt);
        // Each line ends with CR LF, so the split leaves one empty piece at the end. Taking it off
        // also proves that the last line was terminated.
        QStringList liste = text.split(u"\r\n"_s);
        EXPECT_EQ(liste.takeLast(), QString());
        return liste;
    }
    // The whole of 2024 as a date range, with the filters at their defaults: closing, cancelled
    // and opening rows left out, compound ones kept.
    JournalAuswahl alles(QStringList spalten) const
    {
        JournalAuswahl a;
        a.spalten = std::move(spalten);
        a.von = u"01.01.2024"_s;
        a.bis = u"31.12.2024"_s;
        return a;
    }
};

TEST(TextExportValues, AmountsRatesAndTaxKeysInTheirFixedForms)
{
    TextFormat f;
    EXPECT_EQ(exportBetrag(-1234.5, f), u"-1234,50"_s);
    f.dezimal = u"."_s;
    EXPECT_EQ(exportBetrag(-1234.5, f), u"-1234.50"_s);
    f.dezimal.clear();
    EXPECT_EQ(exportBetrag(-1234.5, f), u"-123450"_s);
    // Rounds to nothing, so the minus is gone; without a decimal sign the three digits of 0.00
    // stand together.
    EXPECT_EQ(exportBetrag(-0.001, f), u"000"_s);
    f.dezimal = u","_s;
    f.faktor = 1.95583;
    EXPECT_EQ(exportBetrag(100, f), u"195,58"_s);
    EXPECT_EQ(steuerschluesselWert(44), u"1"_s);
    // 27 lies in the gap between the ranges 6 to 26 and 29 to 31.
    EXPECT_EQ(steuerschluesselWert(27), u"0"_s);
    EXPECT_EQ(steuerschluesselWert(6), u"1"_s);
    EXPECT_EQ(steuersatzWert(0.19), u"19"_s);
    EXPECT_EQ(steuersatzWert(0.055), u"5,5"_s);
    EXPECT_EQ(steuersatzWert(0), u"0"_s);
}

TEST_F(TextExportTest, JournalRowsOfTheRangeWithHeaderAndEnclosedComments)
{
    // The comment holds the separator, double quotes and an apostrophe. It must come back
    // enclosed, with the inner quotes doubled, although begrenzer is off.
    zeile({.datum = tag(2024, 3, 5),
           .soll = 1200,
           .haben = 8400,
           .brutto = 119,
           .satz = 0.19,
           .ustart = 44,
           .kommentar = u"Miete; Juni \"A\" l'été"_s,
           .beleg = u"    17"_s});
    // A compound row with account 0 and no beleg or comment: 0 is written as a number because
    // kontoNull is empty, and the empty texts leave bare separators.
    zeile({.datum = tag(2024, 3, 6), .soll = 0, .haben = 8400, .brutto = -1234.5, .ustart = 27});
    TextFormat f;
    f.trenner = u";"_s;
    const ExportErgebnis e = journalExportieren(
        *module,
        alles({u"Belegdatum"_s, u"Beleg"_s, u"Soll"_s, u"Haben"_s, u"Bruttobetrag"_s,
               u"Steuersatz"_s, u"Steuerschlüssel (0,1)"_s, u"Kommentar"_s}),
        f, ziel());
    ASSERT_TRUE(e.ok()) << e.meldung.toStdString();
    EXPECT_EQ(e.zeilen, 2);
    EXPECT_EQ(zeilen(), QStringList({
                            u"Belegdatum;Beleg;Soll;Haben;Bruttobetrag;Steuersatz;"
                            u"Steuerschlüssel;Kommentar"_s,
                            u"05.03.2024;17;1200;8400;119,00;19;1;"
                            u"\"Miete; Juni \"\"A\"\" l'été\""_s,
                            u"06.03.2024;;0;8400;-1234,50;0;0;"_s,
                        }));
}

TEST_F(TextExportTest, ChecksOfTheRangeLeaveOutWhatIsNotAsked)
{
    // Each of the first four rows meets just one exclusion, in this order: Art 1024, account 9000,
    // amount 0, account 0. The fifth meets none and must be the only one left.
    zeile({.datum = tag(2024, 1, 2), .soll = 1200, .haben = 8400, .brutto = 1, .art = 1024});
    zeile({.datum = tag(2024, 1, 2), .soll = 9000, .haben = 1200, .brutto = 2});
    zeile({.datum = tag(2024, 1, 2), .soll = 1200, .haben = 8400, .brutto = 0});
    zeile({.datum = tag(2024, 1, 2), .soll = 1200, .haben = 0, .brutto = 4});
    zeile({.datum = tag(2024, 1, 2), .soll = 1200, .haben = 8400, .brutto = 5});
    // A NULL Art must not count as excluded; a bare comparison with 1024 would lose this row and
    // leave the first export empty.
    module->books().exec(u"UPDATE J SET Art = NULL WHERE Zaehler = 5"_s);
    TextFormat f;
    f.kopfzeile = false;
    JournalAuswahl a = alles({u"Soll"_s, u"Bruttobetrag"_s});
    a.zusammengesetzt = false;
    a.kontoNull = u"9999"_s;
    ASSERT_TRUE(journalExportieren(*module, a, f, ziel()).ok());
    EXPECT_EQ(zeilen(), QStringList({u"1200\t5,00"_s}));
    // With every filter lifted all five rows appear in counter order, and the fourth shows the
    // substitute 9999 for its account 0.
    a.zusammengesetzt = a.abschluss = a.eroeffnung = a.storniert = true;
    a.spalten = QStringList{u"Haben"_s};
    ASSERT_TRUE(journalExportieren(*module, a, f, ziel()).ok());
    EXPECT_EQ(zeilen(), QStringList({u"8400"_s, u"1200"_s, u"8400"_s, u"9999"_s, u"8400"_s}));
}

TEST_F(TextExportTest, CounterRangeAndRefusedRanges)
{
    // The amount equals the position in the posting order, so the first line of the export shows
    // at which row the range began.
    for (int i = 1; i <= 25; ++i)
        zeile({.datum = tag(2024, 2, 1), .soll = 1200, .haben = 8400, .brutto = double(i)});
    TextFormat f;
    f.kopfzeile = false;
    f.ttmmjj = true;
    JournalAuswahl a = alles({u"Belegdatum"_s, u"Bruttobetrag"_s});
    // "5" is no date, so the range falls back to counters; 5 to 20 with both ends included makes
    // 16 rows.
    a.von = u"5"_s;
    a.bis = u"20"_s;
    const ExportErgebnis e = journalExportieren(*module, a, f, ziel());
    ASSERT_TRUE(e.ok());
    EXPECT_EQ(e.zeilen, 16);
    EXPECT_EQ(zeilen().first(), u"01.02.24\t5,00"_s);

    // One case for each refusal of a range: a start that is neither kind, a bad end after a date,
    // and a bad end after a counter.
    const struct {
        QString von;
        QString bis;
        QString meldung;
        ExportErgebnis::Feld feld;
    } faelle[] = {
        {u"abc"_s, u"20"_s, u"abc ist weder gültiges Datum noch gültige Buchungsnummer"_s,
         ExportErgebnis::Feld::Von},
        {u"01.01.2024"_s, u"x"_s, u"x ist kein gültiges Datum"_s, ExportErgebnis::Feld::Bis},
        {u"5"_s, u"y"_s, u"y ist keine gültige Buchungsnummer"_s, ExportErgebnis::Feld::Bis},
    };
    for (const auto &fall : faelle) {
        a.von = fall.von;
        a.bis = fall.bis;
        const ExportErgebnis r = journalExportieren(*module, a, f, ziel());
        EXPECT_EQ(r.meldung, fall.meldung);
        EXPECT_EQ(r.feld, fall.feld);
    }
    // The range is still the last refused one, so this also shows that the column check comes
    // first.
    a.spalten.clear();
    EXPECT_EQ(journalExportieren(*module, a, f, ziel()).meldung,
              u"Bitte definieren Sie die Spalten der Zieldatei"_s);
}

TEST_F(TextExportTest, EmptyResultLeavesAnExistingFileUntouched)
{
    {
        QFile f(ziel());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt\r\n");
    }
    // Nothing has been posted, so the range is empty. The default format asks for a heading, which
    // would have replaced the old content if the file had been opened.
    const ExportErgebnis e = journalExportieren(*module, alles({u"Soll"_s}), {}, ziel());
    EXPECT_TRUE(e.ok());
    EXPECT_EQ(e.zeilen, 0);
    EXPECT_EQ(zeilen(), QStringList({u"alt"_s}));
}

TEST_F(TextExportTest, ZarirurPresetWritesOemAndItsOwnTaxKeyHeading)
{
    zeile({.datum = tag(2024, 3, 5),
           .soll = 1200,
           .haben = 8400,
           .brutto = 10,
           .satz = 0.07,
           .ustart = 8,
           .kommentar = u"Büro"_s});
    TextFormat f;
    f.trenner = u";"_s;
    f.oem = true;
    f.dezimal = u"."_s;
    f.ttmmjj = true;
    ASSERT_TRUE(journalExportieren(*module, alles(zarirurSpalten()), f, ziel()).ok());
    // Read back as CP850, where the umlauts have other byte values than in Windows-1252, so the
    // wrong code page would show in the heading and in "Büro". The suffix (0,1,2) stays, and the
    // column is still filled: key 8 gives 1.
    EXPECT_EQ(zeilen(true), QStringList({u"Belegdatum;Beleg;Soll;Haben;Bruttobetrag;Steuersatz;"
                                         u"Steuerschlüssel (0,1,2);Kommentar"_s,
                                         u"05.03.24;;1200;8400;10.00;7;1;Büro"_s}));
}

TEST_F(TextExportTest, AccountsWithTheirClosingBalanceWhereverItStands)
{
    zeile({.datum = tag(2024, 3, 5), .soll = 1200, .haben = 8400, .brutto = 119});
    neuBuchen();
    module->books().exec(u"UPDATE K SET Bezeichnung = 'Bank' WHERE Ktonr = 1200"_s);
    KontenAuswahl a;
    // The balance stands between text columns on purpose: the figures have to be fetched wherever
    // an amount column appears in the list.
    a.spalten = {u"Kontonummer"_s, u"Saldo"_s, u"Bezeichnung"_s, u"Umsatzsteuerschlüssel"_s};
    a.von = u"01.01.2024"_s;
    a.bis = u"31.12.2024"_s;
    TextFormat f;
    f.kopfzeile = false;
    ASSERT_TRUE(kontenExportieren(*module, a, f, ziel()).ok());
    const QStringList liste = zeilen();
    // Only the two posted accounts are looked for, so other accounts in the list don't matter. The
    // debit of 119 is positive on 1200 and negative on 8400.
    EXPECT_TRUE(liste.contains(u"1200\t119,00\tBank\t1"_s)) << liste.join(u'|').toStdString();
    EXPECT_TRUE(liste.contains(u"8400\t-119,00\t\t4"_s)) << liste.join(u'|').toStdString();
    a.von = u"x"_s;
    EXPECT_EQ(kontenExportieren(*module, a, f, ziel()).meldung, u"x ist kein gültiges Datum"_s);
}

} // namespace
} // namespace zelto::exchange
