/*
 * Tests the macro text format without a database, then recording, storing, playing and lookup on
 * the books of the booking fixture, and last the copying of files. Rows are addressed by counter,
 * which starts at 1 in each fixture test, so the order of the bookings decides which row an
 * expectation reads. Failure cases check the row count or the ledger as well as the return value,
 * because a macro must leave nothing behind when it fails.
 */
#include "shell/booking_macros.h"

#include "core/datamodule/booking_test_support.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/testing/test_seams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(BookingMacroLines, FieldsAndShortcuts)
{
    const QString zeile = u"4400*1200*119*0,19*A0S0*Miete * März"_s;
    const QString felder[] = {u"4400"_s, u"1200"_s, u"119"_s,
                              u"0,19"_s, u"A0S0"_s, u"Miete * März"_s};
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(makrofeld(n, zeile), felder[n]) << n;
    // Three fields only, so there is no comment; the last part must not be taken for it.
    EXPECT_EQ(makrofeld(5, u"1*2*3"_s), QString());

    const struct {
        QChar zeichen;
        int index;
    } faelle[] = {{u'0', 0},  {u'9', 9},  {u'A', 10}, {u'M', 22},
                  {u'm', 22}, {u'Z', 35}, {u'*', -1}, {u' ', -1}};
    for (const auto &f : faelle) {
        EXPECT_EQ(makroindex(f.zeichen), f.index) << QString(f.zeichen).toStdString();
        if (f.index >= 0) {
            // Going through the position and back must be stable, also for "m", which returns as
            // "M" with the same 22.
            EXPECT_EQ(makroindex(makrozeichen(f.index)), f.index);
        }
    }
    // Mixes all three line ends; the closing CR LF must not produce a fifth, empty line.
    EXPECT_EQ(makrozeilen(u"a\r\nb\rc\nd\r\n"_s), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
}

TEST(BookingMacroLines, NumbersAreGermanWhateverTheLocale)
{
    EXPECT_EQ(makrozeileText({4400, 1200, 119, 0.19, u"A0S0"_s, u"Miete"_s}),
              u"4400*1200*119*0,19*A0S0*Miete"_s);
    // Empty texts leave two bare separators at the end, and the decimal comma appears without a
    // thousands separator.
    EXPECT_EQ(makrozeileText({1, 2, 1234.5, 0, {}, {}}), u"1*2*1234,5*0**"_s);
    QString fehler;
    // Only the first line is played: the second begins with a letter and the third with a blank,
    // although the rest of it would be numeric.
    const auto zeilen = makroLesen(u"M"_s,
                                   u"4400*1200*119*0,19*A0S0*Miete * März\r\n"
                                   u"Notiz*ohne*Zahlen\r\n 1*2*3*4**\r\n"_s,
                                   fehler);
    ASSERT_TRUE(zeilen);
    ASSERT_EQ(zeilen->size(), 1);
    EXPECT_DOUBLE_EQ(zeilen->at(0).betrag, 119);
    EXPECT_DOUBLE_EQ(zeilen->at(0).satz, 0.19);
    EXPECT_EQ(zeilen->at(0).kommentar, u"Miete * März"_s);
}

class BookingMacroTest : public datamodule::BookingTest {
protected:
    void SetUp() override
    {
        BookingTest::SetUp();
        module->books().exec(
            u"INSERT INTO K (Ktonr, Ktoart, Ustart, Ustvorgabe) VALUES (4400, 2, 1, 1)"_s);
        // The account was inserted by SQL, so the open table has to be read again before a booking
        // can find it.
        module->K.refresh();
        // Puts the bookings dated March 2025 inside the current business year.
        module->setwjstart(routines::sicheresdatum(2025, 1, 1));
    }
    // Books one row with a cost object, set after the other inputs. A refused row is cancelled so
    // that it does not stay open for the next step.
    bool buchenMit(const datamodule::Eingabe &e, const QString &erfolg)
    {
        b1->J.append();
        setzen(e);
        b1->J.fieldByName(u"Erfolgsrechnung"_s).setAsString(erfolg);
        if (speichern())
            return true;
        b1->J.cancel();
        return false;
    }
    int zeilen() { return module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(); }

    datamodule::StandInEntryWindow fenster;
};

TEST_F(BookingMacroTest, RecordingWritesTheRowsLines)
{
    ASSERT_TRUE(buchenMit(
        {.soll = 4400, .haben = 1200, .brutto = 119, .satz = 0.19, .kommentar = u"Miete"_s},
        u"A0S0"_s));
    // The first booking of a fresh journal has counter 1.
    const QStringList aufgezeichnet = makroAufzeichnen(*module, {1}, 1);
    EXPECT_EQ(aufgezeichnet, QStringList{u"4400*1200*119*0,19*A0S0*Miete"_s});
    makroSpeichern(*module, u"Miete"_s, u"M"_s, aufgezeichnet);
    EXPECT_EQ(module->books()
                  .selectValue(u"SELECT BMShortCut || '|' || BMBuchungen FROM BM"
                               u" WHERE BMName = 'Miete'"_s)
                  .toString(),
              u"M|4400*1200*119*0,19*A0S0*Miete\r\n"_s);
    // Recorded again without rows: the shortcut changes, the lines stay.
    makroSpeichern(*module, u"Miete"_s, u"N"_s, {});
    EXPECT_EQ(makroFuer(module->books(), u'N')->buchungen, u"4400*1200*119*0,19*A0S0*Miete\r\n"_s);
    EXPECT_FALSE(makroFuer(module->books(), u'M'));
}

TEST_F(BookingMacroTest, OneRowOfACompoundBookingRecordsTheWholeBookingOnce)
{
    ASSERT_TRUE(buchen({.soll = 1200, .brutto = 119}));
    // The answer has to be queued before the booking on 8400 that asks for it.
    queries.answerSteuerfreierUmsatz(0);
    ASSERT_TRUE(buchen({.haben = 8400, .brutto = 100}));
    ASSERT_TRUE(buchen({.haben = 1776, .brutto = 19}));
    ASSERT_TRUE(buchen({.soll = 4400, .haben = 1200, .brutto = 119, .satz = 0.19}));
    // Row 2 stands for the compound booking of rows 1 to 3, which come out in counter order; 3 and
    // 1 are then repeats, and 4 is a booking of its own.
    EXPECT_EQ(makroAufzeichnen(*module, {2, 3, 4, 1}, 1),
              (QStringList{u"1200*0*119*0**"_s, u"0*8400*100*0**"_s, u"0*1776*19*0**"_s,
                           u"4400*1200*119*0,19**"_s}));
}

TEST_F(BookingMacroTest, PlayingBooksTheLinesWithDateAndDocument)
{
    const int maerz = routines::sicheresdatum(2025, 3, 1);
    b1->J.append();
    // The document number has leading blanks to show that it reaches the row untrimmed.
    ASSERT_TRUE(makroBuchen(*b1, {u"Miete"_s, u"4400*1200*119*0,19*A0S0*Miete * März\r\n"_s}, maerz,
                            u"  4711"_s, 1));
    // The journal must end on a fresh row; the second macro below starts on it.
    EXPECT_EQ(b1->J.state(), db::DataSetState::Insert);
    EXPECT_EQ(j(1, u"Soll"_s).toInt(), 4400);
    EXPECT_EQ(j(1, u"Haben"_s).toInt(), 1200);
    EXPECT_DOUBLE_EQ(j(1, u"Bruttobetrag"_s).toDouble(), 119);
    // Net and tax are not in the macro: 119 / 1.19 = 100, leaving 19.
    EXPECT_DOUBLE_EQ(j(1, u"Nettobetrag"_s).toDouble(), 100);
    EXPECT_DOUBLE_EQ(j(1, u"Steuerbetrag"_s).toDouble(), 19);
    EXPECT_EQ(j(1, u"Belegdatum"_s).toInt(), maerz);
    EXPECT_EQ(j(1, u"Beleg"_s).toString(), u"  4711"_s);
    EXPECT_EQ(j(1, u"Kommentar"_s).toString(), u"Miete * März"_s);
    EXPECT_EQ(j(1, u"Erfolgsrechnung"_s).toString(), u"A0S0"_s);
    // The balances kept while posting must equal those of a complete rebuild.
    EXPECT_EQ(ledger(), neuaufbau());

    // In another entry currency the amount is divided by its factor.
    ASSERT_TRUE(makroBuchen(*b1, {u"Miete"_s, u"4400*1200*119*0,19*A0S0*Miete\r\n"_s}, maerz,
                            u"4712"_s, 2));
    // 119 / 2 = 59.5.
    EXPECT_DOUBLE_EQ(j(2, u"Bruttobetrag"_s).toDouble(), 59.5);
}

TEST_F(BookingMacroTest, ALineThatIsNoNumberBooksNothing)
{
    b1->J.append();
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"Zeile 2 des Makros \"Strom\": \"12x\" ist im Feld \"Betrag\" keine Zahl. Das Makro "
        u"wurde nicht gebucht."_s);
    // The first line is valid, yet it is not booked either, because the bad amount in the second
    // is found before any row is posted.
    EXPECT_FALSE(makroBuchen(*b1, {u"Strom"_s, u"4400*1200*119*0,19**a\r\n4400*1200*12x*0**b"_s},
                             datum, u"1"_s, 1));
    EXPECT_EQ(zeilen(), 0);
}

TEST_F(BookingMacroTest, ARefusedRowLeavesNoneOfTheMacro)
{
    const QStringList vorher = ledger();
    b1->J.append();
    // Here both lines parse and the first one posts; the refusal comes with the second, so this
    // covers the rollback and not the check of the text.
    EXPECT_FALSE(makroBuchen(*b1, {u"EB"_s, u"4400*1200*119*0,19**a\r\n0*9000*50*0**b\r\n"_s},
                             datum, u"1"_s, 1));
    EXPECT_EQ(testing::scriptedDialogs().messageTexts().last(),
              u"Das Konto 9000 darf in zusammengesetzten Buchungssätzen nicht verwendet werden!"_s);
    EXPECT_EQ(zeilen(), 0);
    EXPECT_EQ(ledger(), vorher);
    // The second line has a credit account only and so belongs to a compound booking; no panel for
    // one may be left open.
    EXPECT_FALSE(fenster.panel);
}

TEST_F(BookingMacroTest, MenuAndLookupByShortcut)
{
    // "B Miete" is stored before "A Miete" with the same shortcut, so the result shows that the
    // name decides and not the order of storing.
    makroSpeichern(*module, u"B Miete"_s, u"M"_s, {u"1*2*3*0**"_s});
    makroSpeichern(*module, u"A Miete"_s, u"M"_s, {u"4*5*6*0**"_s});
    makroSpeichern(*module, u"Strom"_s, u"7"_s, {u"1*2*3*0**"_s});
    makroSpeichern(*module, u"Falsch"_s, u"*"_s, {u"1*2*3*0**"_s});
    makroSpeichern(*module, u"Ohne"_s, u""_s, {u"1*2*3*0**"_s});
    // 22 is "M". The macros with "*" and with no shortcut are missing.
    EXPECT_EQ(makromenue(module->books()),
              (QList<std::pair<int, QString>>{{22, u"A Miete"_s}, {7, u"Strom"_s}}));
    EXPECT_EQ(makroFuer(module->books(), u'm')->name, u"A Miete"_s);
    EXPECT_FALSE(makroFuer(module->books(), u'Q'));
}

TEST(BookingMacroFiles, AreCopiedUnderTheirOwnNames)
{
    QTemporaryDir quelle;
    QTemporaryDir arbeit;
    QFile datei(quelle.filePath(u"Miete.BM"_s));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("Miete\r\n4400*1200*119*0,19**Miete\r\n");
    datei.close();
    // An older file of the same name is in place first, so the copy has to replace it.
    QFile alt(arbeit.filePath(u"Miete.BM"_s));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    EXPECT_EQ(makrodateienKopieren({datei.fileName()}, arbeit.path()), QString());
    QFile kopie(arbeit.filePath(u"Miete.BM"_s));
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopie.readAll(), QByteArray("Miete\r\n4400*1200*119*0,19**Miete\r\n"));
    // A missing source must give a message, not an empty text.
    EXPECT_FALSE(makrodateienKopieren({quelle.filePath(u"fehlt.BM"_s)}, arbeit.path()).isEmpty());
}

} // namespace
} // namespace zelto::shell
