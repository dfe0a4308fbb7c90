/*
 * Tests the DATEV export from the typed entry to the files on disk. `fenster` opens the dialog on
 * a temporary target folder and types the period into both pages; a test then adds its own
 * entries, announces the message it expects and clicks the export button. The message has to be
 * announced before the click, because the click runs the whole export before it returns.
 * Afterwards the tests compare the dialog's result, the files in the dated folder and the stored
 * settings, including that a failed run stores nothing.
 */
#include "exchange/ui/datev_export_dialog.h"

#include "core/datamodule/menu_prefills.h"
#include "core/routines/dates.h"
#include "exchange/datev/datev_format_checker.h"
#include "exchange/datev/datev_test_client.h"
#include "platform/db/database.h"
#include "platform/testing/test_seams.h"
#include "platform/ui/scripted_dialogs.h"
#include "vat/elster/filing_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {
namespace {

using routines::datumiso;
using routines::heute;

class DatevFensterTest : public testing::DatevClientTest {
protected:
    void SetUp() override
    {
        DatevClientTest::SetUp();
        // The slash in the heading is deliberate: it cannot stand in a folder name, and
        // `datierterOrdner` expects "A_B GmbH" for it.
        module->books().exec(u"INSERT INTO emd (art, ab, texta, textb, descr)"
                             u" VALUES (63, 0, 'A/B GmbH', 'A/B GmbH', 'Kopfzeile')"_s);
    }

    // Returns the dialog already shown, without a modal loop, so the test keeps control.
    std::unique_ptr<TD_X1> fenster(const QString &von, const QString &bis)
    {
        datamodule::DatevVorbelegung v =
            datamodule::datevVorbelegung(*module, heute(), u"/programm"_s);
        // Replaces the proposed folder so that the export writes below the temporary directory.
        // "ziel" itself is not created here.
        v.verzeichnis = ausgabe.path() + u"/ziel"_s;
        auto f = std::make_unique<TD_X1>(nullptr, *module, v, QStringLiteral(ZELTO_DATA_FOLDER));
        f->show();
        // The period is typed into both pages, so a test can switch to the older format without
        // entering it again.
        for (const char *name : {"Edit12", "Edit7"})
            setzen(*f, name, von);
        for (const char *name : {"Edit13", "Edit8"})
            setzen(*f, name, bis);
        return f;
    }
    static QLineEdit *feld(QWidget &f, const char *name)
    {
        // Gives null for an unknown name; the names are those set when the pages are built.
        return f.findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    // Typed key by key, umlauts included.
    static void setzen(QWidget &f, const char *name, const QString &text)
    {
        // setText would bypass the validator and the textEdited handlers. Key events with only the
        // character as text go through both, and sendEvent delivers each one before the next.
        QLineEdit *e = feld(f, name);
        e->clear();
        for (const QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &druck);
        }
    }
    static void tippen(QWidget &f, const char *name, const QString &text) { setzen(f, name, text); }
    static void exportieren(QWidget &f)
    {
        QTest::mouseClick(f.findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
    }
    // Rebuilds the expected path: target, heading, period as "07.23-06.24", then today's date.
    QString datierterOrdner(const QString &zeitraum) const
    {
        return ausgabe.path() + u"/ziel/A_B GmbH/"_s + zeitraum + u'/' + datumiso(heute());
    }

    ui::ScriptedDialogs &dialoge = zelto::testing::scriptedDialogs();
    elster::OeffnerProtokoll oeffner;
};

TEST_F(DatevFensterTest, ExportsAFiscalYearFromJulyEndToEnd)
{
    // A fiscal year from July spans two calendar years, which the file names and header fields
    // below depend on.
    module->setwjstart(tag(2023, 7, 1));
    // The quotes and the line break in the comment text are there to test how the writer escapes a
    // field.
    ASSERT_TRUE(buchen({.soll = 10000,
                        .haben = 8400,
                        .brutto = 119,
                        .satz = 0.19,
                        .kommentar = u"RE \"1\"\nzweite Zeile"_s,
                        .datum = tag(2023, 8, 15)}));
    ASSERT_TRUE(buchen({.soll = 10000,
                        .haben = 8400,
                        .brutto = 238,
                        .satz = 0.19,
                        .kommentar = u"RE 2"_s,
                        .datum = tag(2024, 2, 10)}));
    ASSERT_TRUE(buchen({.soll = 1200, .haben = 10000, .brutto = 119, .datum = tag(2024, 3, 1)}));

    // Typed with commas on purpose; the field turns them into points.
    auto f = fenster(u"1,7,2023"_s, u"30.6.2024"_s);
    EXPECT_EQ(feld(*f, "Edit12")->text(), u"1.7.2023"_s);
    tippen(*f, "Edit10", u"12345x67"_s);
    EXPECT_EQ(feld(*f, "Edit10")->text(), u"1234567"_s);
    tippen(*f, "Edit11", u"42"_s);
    f->findChild<QCheckBox *>(u"CheckBox4"_s)->setChecked(true);
    f->findChild<QCheckBox *>(u"CheckBox5"_s)->setChecked(true);

    // A file from an earlier run of the day is replaced.
    const QString ordner = datierterOrdner(u"07.23-06.24"_s);
    QDir().mkpath(ordner);
    // January 2023 lies outside the exported period, so no new file would overwrite this one. That
    // it is missing from the list below proves the folder was emptied.
    QFile alt(ordner + u"/EXTF_Buchungen_202301_202301.csv"_s);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.close();

    dialoge.expectMessage(ui::MessageKind::Information,
                          u"Der Datev-Export ist abgeschlossen. Die Dateien wurden im Ordner "_s +
                              ordner + u" gespeichert."_s);
    exportieren(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(oeffner.geoeffnet, QStringList{ordner});

    const QStringList dateien = QDir(ordner).entryList(QDir::Files, QDir::Name);
    // With separate monthly files not ticked, the bookings are still split at the turn of the
    // year: July to December 2023 and January to June 2024. The other two files come from the two
    // boxes ticked above.
    EXPECT_EQ(
        dateien,
        (QStringList{u"EXTF_Buchungen_202307_202312.csv"_s, u"EXTF_Buchungen_202401_202406.csv"_s,
                     u"EXTF_Sachkontobeschriftungen.csv"_s, u"EXTF_Stammdaten-Deb-Kred.csv"_s}));
    for (const QString &name : dateien) {
        QFile datei(ordner + u'/' + name);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = datei.readAll();
        EXPECT_EQ(testing::datevFormatFehler(inhalt), QStringList()) << name.toStdString();
        // The first line up to the carriage return is the header. Its thirteenth field holds the
        // start of the fiscal year, 1.7.2023, even in the file that begins in January 2024.
        EXPECT_EQ(testing::datevFelder(QString::fromLatin1(inhalt.left(inhalt.indexOf('\r'))))[12],
                  u"20230701"_s);
    }

    // The settings are read by number: 55 and 57 hold the adviser and client number, 59 and 61 the
    // period, 11 the target folder.
    EXPECT_EQ(module->geteinstellungstr(55, 0, 0), u"1234567"_s);
    EXPECT_EQ(module->geteinstellungstr(57, 0, 0), u"42"_s);
    EXPECT_EQ(module->geteinstellungdatum(59), tag(2023, 7, 1));
    EXPECT_EQ(module->geteinstellungdatum(61), tag(2024, 6, 30));
    // The folder as entered is stored, without the dated part below it.
    EXPECT_EQ(module->geteinstellungstr(11, 0, 0), ausgabe.path() + u"/ziel"_s);
}

TEST_F(DatevFensterTest, ABadEntryLeavesTheDialogOpenAndStoresNothing)
{
    // The fiscal year changes on 1.7.2024, in the middle of the period from March to August typed
    // next.
    module->setwjstart(tag(2024, 7, 1));
    auto f = fenster(u"1.3.2024"_s, u"31.8.2024"_s);
    tippen(*f, "Edit10", u"1001"_s);
    tippen(*f, "Edit11", u"1"_s);
    dialoge.expectMessage(ui::MessageKind::Error,
                          u"Der Zeitraum muss innerhalb eines Wirtschaftsjahres liegen"_s);
    exportieren(*f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(module->geteinstellungstr(55, 0, 0), QString());
    // Not even the client's folder exists, so the check came before anything was created.
    EXPECT_FALSE(QFileInfo::exists(ausgabe.path() + u"/ziel/A_B GmbH"_s));
}

TEST_F(DatevFensterTest, AFolderThatCannotBeCreatedIsReported)
{
    // A plain file with the target's name makes it impossible to create folders below it.
    QFile sperre(ausgabe.path() + u"/ziel"_s);
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    auto f = fenster(u"1.1.2024"_s, u"31.1.2024"_s);
    tippen(*f, "Edit10", u"1001"_s);
    tippen(*f, "Edit11", u"1"_s);
    dialoge.expectMessage(ui::MessageKind::Error, u"Der Ordner "_s +
                                                      datierterOrdner(u"01.24-01.24"_s) +
                                                      u" kann nicht angelegt werden."_s);
    exportieren(*f);
    EXPECT_TRUE(f->isVisible());
    // 0 is what an unset date reads as.
    EXPECT_EQ(module->geteinstellungdatum(59), 0);
}

TEST_F(DatevFensterTest, TheOlderFormatReportsAFailedWriteAndStoresNothing)
{
    ASSERT_TRUE(buchen(
        {.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19, .datum = tag(2024, 2, 10)}));
    auto f = fenster(u"1.2.2024"_s, u"29.2.2024"_s);
    // The second page; the export routine is chosen by the page that is open.
    f->findChild<QTabWidget *>(u"PageControl1"_s)->setCurrentIndex(1);
    tippen(*f, "Edit2", u"1001"_s);
    tippen(*f, "Edit5", u"7"_s);
    // Typed with a lower-case umlaut, to show that the field converts more than a to z.
    tippen(*f, "Edit4", u"äb"_s);
    EXPECT_EQ(feld(*f, "Edit4")->text(), u"ÄB"_s);
    // Any text returned counts as a failed write. The user sees the export's own message with the
    // file name, not this text.
    f->dateischreiber = [](const QString &, const QByteArray &) {
        return std::optional<QString>(u"voll"_s);
    };
    dialoge.expectMessage(ui::MessageKind::Error,
                          u"Die Datei DE001. konnte nicht vollständig geschrieben werden."_s);
    exportieren(*f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(module->geteinstellungstr(55, 0, 0), QString());

    // An empty function brings back the program's own writer. The same window is used again, which
    // shows that a failed run can simply be repeated.
    f->dateischreiber = {};
    exportieren(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(module->geteinstellungstr(54, 0, 0), u"ÄB"_s);
    // Setting 62 marks the older format as the one last used.
    EXPECT_EQ(module->geteinstellung(62, 0), 1);
    const QString ordner = datierterOrdner(u"02.24-02.24"_s);
    // The file name ends in a point; 001 is the data carrier number, padded to three digits.
    EXPECT_TRUE(QFile::exists(ordner + u"/DE001."_s));
    EXPECT_TRUE(QFile::exists(ordner + u"/DV01."_s));
}

TEST_F(DatevFensterTest, TheFolderButtonTakesTheChosenFolder)
{
    QString gefragt;
    // The picker is set for the whole process and refers to a local variable, so it is taken out
    // again right after the click.
    setOrdnerwahl([&](QWidget *, const QString &start) {
        gefragt = start;
        return std::optional<QString>(u"/gewaehlt"_s);
    });
    auto f = fenster(u"1.1.2024"_s, u"31.1.2024"_s);
    QTest::mouseClick(f->findChild<QPushButton *>(u"Button2"_s), Qt::LeftButton);
    setOrdnerwahl({});
    EXPECT_EQ(gefragt, ausgabe.path() + u"/ziel"_s);
    // The start folder did not exist before the click; the dialog creates it before it calls the
    // picker.
    EXPECT_TRUE(QFileInfo(gefragt).isDir());
    EXPECT_EQ(feld(*f, "Edit15")->text(), u"/gewaehlt"_s);
}

// A desktop without an opener program: the export succeeds, the message says so quietly.
class OhneOeffner : public elster::DesktopOeffner {
public:
    // Puts itself in place for as long as the object lives and takes itself out in the destructor,
    // also when an assertion leaves the test early.
    OhneOeffner() { elster::setDesktopOeffner(this); }
    ~OhneOeffner() override { elster::setDesktopOeffner(nullptr); }
    bool oeffnen(const QString &datei, QString &fehler) override
    {
        fehler = u"\"%1\" konnte nicht geöffnet werden: das Programm xdg-open fehlt."_s.arg(datei);
        return false;
    }
};

TEST_F(DatevFensterTest, TheTypedFolderIsUsedAndAMissingOpenerIsOnlyMentioned)
{
    ASSERT_TRUE(buchen(
        {.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19, .datum = tag(2024, 2, 10)}));
    auto f = fenster(u"1.2.2024"_s, u"29.2.2024"_s);
    tippen(*f, "Edit10", u"1001"_s);
    tippen(*f, "Edit11", u"7"_s);
    const QString getippt = ausgabe.path() + u"/getippt"_s;
    // The blanks around the path stay visible in the field but must not reach the folder name or
    // the stored setting.
    tippen(*f, "Edit15", u" "_s + getippt + u" "_s);
    EXPECT_EQ(feld(*f, "Edit15")->text(), u" "_s + getippt + u" "_s);
    const QString ordner = getippt + u"/A_B GmbH/02.24-02.24/"_s + datumiso(heute());
    // Created after the window and before the export, which asks for the opener only once the
    // files are written.
    OhneOeffner ohne;
    dialoge.expectMessage(ui::MessageKind::Information,
                          u"Der Datev-Export ist abgeschlossen. Die Dateien wurden im Ordner "_s +
                              ordner + u" gespeichert.\n\nHinweis: \""_s + ordner +
                              u"\" konnte nicht geöffnet werden: das Programm xdg-open fehlt."_s);
    exportieren(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    QFile datei(ordner + u"/EXTF_Buchungen_202402_202402.csv"_s);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // 700 and 13 in the header belong to today's layout; the test of the older one expects 510 and
    // 7 in the same places.
    EXPECT_TRUE(datei.readAll().startsWith("\"EXTF\";700;21;\"Buchungsstapel\";13;"));
    EXPECT_EQ(module->geteinstellungstr(11, 0, 0), getippt);
}

TEST_F(DatevFensterTest, TheOlderDatevFormatCanBeChosen)
{
    ASSERT_TRUE(buchen(
        {.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19, .datum = tag(2024, 2, 10)}));
    auto f = fenster(u"1.2.2024"_s, u"29.2.2024"_s);
    tippen(*f, "Edit10", u"1001"_s);
    tippen(*f, "Edit11", u"7"_s);
    auto *alt = f->findChild<QCheckBox *>(u"CheckBox7"_s);
    EXPECT_EQ(alt->text(), u"älteres DATEV-Format (Version 510)"_s);
    EXPECT_FALSE(alt->isChecked());
    alt->setFocus();
    // Ticked with the space bar, which also shows that the box can be used from the keyboard.
    QTest::keyClick(alt, Qt::Key_Space);
    EXPECT_TRUE(alt->isChecked());
    const QString ordner = datierterOrdner(u"02.24-02.24"_s);
    dialoge.expectMessage(ui::MessageKind::Information,
                          u"Der Datev-Export ist abgeschlossen. Die Dateien wurden im Ordner "_s +
                              ordner + u" gespeichert."_s);
    exportieren(*f);
    QFile datei(ordner + u"/EXTF_Buchungen_202402_202402.csv"_s);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray inhalt = datei.readAll();
    EXPECT_TRUE(inhalt.startsWith("\"EXTF\";510;21;\"Buchungsstapel\";7;"));
    // The format checker has to accept the older layout too, not only its changed header.
    EXPECT_EQ(testing::datevFormatFehler(inhalt), QStringList());
}

TEST_F(DatevFensterTest, AfterAClosingTheClosedYearIsProposed)
{
    // Today is 17.12.2026 and the year 2026 is closed: the open fiscal year begins 1.1.2027.
    module->setwjstart(tag(2027, 1, 1));
    const datamodule::DatevVorbelegung v =
        datamodule::datevVorbelegung(*module, heute(), u"/programm"_s);
    // Built directly, because `fenster` would type over the proposed period. The constructor
    // already fills the fields, so the dialog need not be shown.
    TD_X1 f(nullptr, *module, v, QStringLiteral(ZELTO_DATA_FOLDER));
    EXPECT_EQ(feld(f, "Edit12")->text(), routines::datumtext(tag(2026, 1, 1)));
    EXPECT_EQ(feld(f, "Edit13")->text(), routines::datumtext(tag(2026, 12, 31)));
    EXPECT_EQ(feld(f, "Edit7")->text(), routines::datumtext(tag(2026, 1, 1)));
}

TEST_F(DatevFensterTest, FitsTheScreenAndEscapeCloses)
{
    auto f = fenster(u"1.1.2024"_s, u"31.1.2024"_s);
    EXPECT_LE(f->frameGeometry().width(), 1366);
    EXPECT_LE(f->frameGeometry().height(), 768);
    EXPECT_EQ(f->windowTitle(), u"Export → DATEV"_s);
    EXPECT_EQ(f->objectName(), u"TD_X1"_s);
    // Escape reaches QDialog, which rejects; the result is the same as with the cancel button.
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Rejected);
}

} // namespace
} // namespace zelto::exchange
