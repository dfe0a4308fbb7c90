/*
 * Checks the export of account sheets from postings to bytes on disk. The fixture's helpers post
 * entries, `refresh` follows, and `datei` builds the file of one account for May 2025. `alsFelder`
 * splits such bytes back into lines and fields, so that the tests can compare single cells and
 * count the ten fields of a line. The bank sheet is also compared byte for byte with a stored
 * reference, and the last test covers `dateiSchreiben` with a folder that refuses writing and with
 * a file that already exists.
 */
#include "accounts/account_sheet_export.h"

#include "accounts/accounts_test_fixture.h"
#include "platform/os/code_page.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

// A written file read back as delimited text: Windows-1252, every line ended by CR LF, split at
// the separator.
QList<QStringList> alsFelder(const QByteArray &bytes, QChar trenner)
{
    QList<QStringList> zeilen;
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> teile = bytes.split('\n');
    // The last line ends with a line feed too, so the split leaves an empty piece behind it that
    // is no line.
    teile.removeLast();
    for (const QByteArray &zeile : teile) {
        EXPECT_TRUE(zeile.endsWith('\r'));
        // With its closing carriage return cut off, a line may hold no other one; a stray one
        // would mean that a text had brought in its own line break.
        EXPECT_FALSE(zeile.chopped(1).contains('\r'));
        zeilen << os::fromWindows1252(zeile.chopped(1)).split(trenner);
    }
    return zeilen;
}

class AccountSheetExportTest : public AccountsFixture {
protected:
    // The file of the sheet of `konto` for May 2025.
    QByteArray datei(int konto, const Kontoblattexport &format)
    {
        Kontoblattauswahl a;
        a.konten = QString::number(konto);
        a.von = tag(2025, 5, 1);
        a.bis = tag(2025, 5, 31);
        a.nurBebucht = false;
        QByteArray result;
        // `kontoblattLesen` is given the module and no account, so it has to run inside the
        // callback, while the sheet at hand is the current one. Without a sheet the result stays
        // empty and fails the line-end check in `alsFelder`.
        kontoblaetter(*module, a, [&](const Kontoblatt &b) {
            result = kontoblattDatei(b.konto, kontoblattLesen(*module), format);
            return true;
        });
        return result;
    }

    QTemporaryDir dir;
};

TEST_F(AccountSheetExportTest, BankSheetWithTabsAndTitlesMatchesTheReference)
{
    // Posted before the period, so it shows up only in the opening balance of 1.000,00 S. The cash
    // sale of 119,00 raises that to 1.119,00 S, and the rent of 1.234,50 turns it into 115,50 H.
    ohneSteuer(tag(2025, 4, 2), 1200, 8400, 1000, u"April"_s);
    // The euro sign tests the Windows-1252 encoding, and the blanks before the 7 test that a
    // document number is written as stored, without trimming.
    barverkauf(tag(2025, 5, 2), u"Barverkauf € Kunde"_s, u"     7"_s);
    buche({.datum = tag(2025, 5, 6),
           .soll = 4000,
           .haben = 1200,
           .netto = 1234.5,
           .steuer = 0,
           .ustsoll = 0,
           .usthaben = 0,
           .kommentar = u"Miete Mai"_s,
           .art = 0,
           .beleg = u"M-05"_s});
    refresh();
    const QByteArray inhalt = datei(1200, {u'\t', true, 1});
    const QString pfad = dir.filePath(kontoblattDateiname(1200));
    EXPECT_EQ(pfad.section(u'/', -1), u"1200.ktoblatt"_s);
    ASSERT_EQ(dateiSchreiben(pfad, inhalt), std::nullopt);
    QFile geschrieben(pfad);
    ASSERT_TRUE(geschrieben.open(QIODevice::ReadOnly));
    const QByteArray bytes = geschrieben.readAll();

    const QString referenz = QStringLiteral(ZELTO_ACCOUNTS_REFERENCES) + u"/1200.ktoblatt"_s;
    // With the variable set to 1 the reference is rewritten from the current output, and the
    // comparison below then passes by itself. The cell checks further down do not depend on the
    // reference and still guard the content. `aus` closes at the end of the block, before the file
    // is read again.
    if (qEnvironmentVariableIntValue("ZELTO_UPDATE_REFERENCES") == 1) {
        QFile aus(referenz);
        ASSERT_TRUE(aus.open(QIODevice::WriteOnly));
        aus.write(bytes);
    }
    QFile ref(referenz);
    ASSERT_TRUE(ref.open(QIODevice::ReadOnly)) << "missing reference " << referenz.toStdString();
    EXPECT_EQ(bytes, ref.readAll());

    const QList<QStringList> zeilen = alsFelder(bytes, u'\t');
    // The title line, the opening balance and two postings. The check stops the test here because
    // the lines are indexed below.
    ASSERT_EQ(zeilen.size(), 4);
    for (const QStringList &z : zeilen)
        EXPECT_EQ(z.size(), 10) << z.join(u'|').toStdString();
    EXPECT_EQ(zeilen[0],
              (QStringList{u"Buchung"_s, u"Datum"_s, u"Beleg"_s, u"Kommentar"_s, u"Gegenkto."_s,
                           u"KER"_s, u"USt-Satz"_s, u"Soll"_s, u"Haben"_s, u"Saldo"_s}));
    EXPECT_EQ(zeilen[1], (QStringList{u"0"_s, u"01.05.2025"_s, QString(),
                                      u"Anfangssaldo am 01.05.2025"_s, QString(), QString(),
                                      u"0,00"_s, QString(), QString(), u"1.000,00 S"_s}));
    EXPECT_EQ(zeilen[2], (QStringList{u"2"_s, u"02.05.2025"_s, u"     7"_s, u"Barverkauf € Kunde"_s,
                                      u"8400,1776"_s, QString(), u"19,00"_s, u"119,00"_s, QString(),
                                      u"1.119,00 S"_s}));
    EXPECT_EQ(zeilen[3].mid(7), (QStringList{QString(), u"1.234,50"_s, u"115,50 H"_s}));
    // The euro sign is byte 0x80.
    EXPECT_TRUE(bytes.contains("Barverkauf \x80 Kunde"));
}

TEST_F(AccountSheetExportTest, TextsNeverAddAFieldOrALine)
{
    // The comment holds each character that could break the format. Carriage return and line feed
    // become one blank each, hence the two blanks before "quittiert". The tab survives when the
    // separator is ";", while the semicolon in the comment becomes a comma in both cases.
    ohneSteuer(tag(2025, 5, 2), 1000, 8400, 10, u"Skonto; 2 %\tbar\r\nquittiert"_s, u"A;1"_s);
    refresh();
    const struct {
        const char *name;
        QChar trenner;
        QString kommentar;
        QString beleg;
    } faelle[] = {
        {"semicolon", u';', u"Skonto, 2 %\tbar  quittiert"_s, u"A,1"_s},
        {"tab", u'\t', u"Skonto, 2 % bar  quittiert"_s, u"A;1"_s},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const QList<QStringList> zeilen = alsFelder(datei(1000, {f.trenner, false, 1}), f.trenner);
        ASSERT_EQ(zeilen.size(), 2);
        for (const QStringList &z : zeilen)
            EXPECT_EQ(z.size(), 10);
        EXPECT_EQ(zeilen[1][3], f.kommentar);
        // The document number changes only if it holds the separator in use: "A;1" becomes "A,1"
        // with ";" and stays as it is with the tab.
        EXPECT_EQ(zeilen[1][2], f.beleg);
    }
}

TEST_F(AccountSheetExportTest, TheSheetOf9000EndsEveryLineWithTheSeparatorAfterHaben)
{
    ohneSteuer(tag(2025, 5, 2), 1200, 9000, 500, u"Eröffnung Bank"_s);
    refresh();
    const QList<QByteArray> zeilen = datei(9000, {u';', true, 1}).split('\n');
    // Title, opening balance, one posting and the empty piece after the last line feed.
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_TRUE(zeilen[0].endsWith("Haben;Saldo\r"));
    // The balance of account 9000 is left empty but keeps its place: nine separators still make
    // ten fields, so the line ends with one.
    EXPECT_EQ(zeilen[1], "0;01.05.2025;;Anfangssaldo am 01.05.2025;;;0,00;;;\r");
    EXPECT_EQ(os::fromWindows1252(zeilen[2]),
              u"1;02.05.2025;;Eröffnung Bank;1200;;0,00;;500,00;\r"_s);
}

TEST_F(AccountSheetExportTest, AFileThatCannotBeWrittenLeavesNothingBehind)
{
    const QString ordner = dir.filePath(u"schreibgeschuetzt"_s);
    const QString alt = dir.filePath(u"1000.ktoblatt"_s);
    {
        // The inner block closes the file, so its old content is on disk before it is replaced
        // below.
        QFile f(alt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt\r\n");
    }
    {
        const SchreibgeschuetzterOrdner schutz(ordner);
        // If the folder could still be written to, the export would succeed and the checks below
        // would say nothing about a failure.
        ASSERT_TRUE(schutz.schreibgeschuetzt());
        const QString pfad = ordner + u"/1200.ktoblatt"_s;
        EXPECT_EQ(dateiSchreiben(pfad, "neu\r\n"),
                  u"Die Datei \""_s + pfad +
                      u"\" konnte nicht geschrieben werden. Prüfen Sie, ob der Ordner "
                      u"beschreibbar ist und ob auf dem Datenträger genug Platz frei ist."_s);
        // Hidden files are listed as well, so that a leftover temporary file with a hidden name
        // would show.
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    // An existing file is replaced whole.
    ASSERT_EQ(dateiSchreiben(alt, "neu\r\n"), std::nullopt);
    QFile f(alt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "neu\r\n");
    // With the mode any new file of the folder gets.
    QFile vergleich(dir.filePath(u"vergleich"_s));
    ASSERT_TRUE(vergleich.open(QIODevice::WriteOnly));
    // The target is a renamed temporary file and brings that file's mode along. A mode limited to
    // the owner would lock out other users who can read ordinary files of the folder, hence the
    // comparison with a file created directly.
    EXPECT_EQ(f.permissions(), vergleich.permissions());
}

} // namespace
} // namespace zelto::accounts
