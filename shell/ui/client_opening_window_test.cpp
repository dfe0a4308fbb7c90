/*
 * Runs the client selection window through whole openings: a slot is chosen, its start button
 * clicked, and prepared steps act inside the modal windows that follow. The script and the
 * expected messages must be queued before the click, because the click returns only after the
 * sessions have ended. The code left in the session window's `condition` decides what happens
 * next: store, reopen, discard or rebuild. Each test then compares the client folder, the working
 * copy, the backup folder and the slot status, which have to agree after success, refusal, failure
 * or a kill. A few tests at the end check dates, backup names and pruning without opening a
 * client.
 */
#include "shell/ui/client_opening_fixture.h"

#include "platform/os/file_modes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

using namespace openingtest;
using testsupport::programFolder;
using testsupport::readFile;
using testsupport::writeFile;

// `einrichten()` creates the client in slot 1 and ends its first session with code 0. Most tests
// below start from the state checked here: books in the client folder, an empty working folder and
// two backups.
TEST_F(ClientOpeningTest, EinrichtenOpensTheNewClientAndClosingWithCodeZeroStoresIt)
{
    einrichten();

    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(QFileInfo(mandantenordner() + u"/zeltov23.abs"_s).size() > 0);
    EXPECT_TRUE(hatTabelle(mandantenordner() + u"/zeltov23.abs"_s, u"J"_s));
    const QString benutzer =
        programFolder() + u"/users/"_s + os::computerName() + u'/' + os::userName();
    EXPECT_TRUE(QFileInfo::exists(benutzer + u"/zeltov23u.abs"_s));
    // The working copy must be gone after a successful copy back, since files left there are taken
    // for an interrupted session at the next start.
    EXPECT_EQ(dateien(arbeit()), QStringList());
    const QStringList sicherungen = dateien(sicherungsordner());
    // Later counts build on these two archives: one more session makes 3, and three more rounds
    // make 5.
    ASSERT_EQ(sicherungen.size(), 2);
    for (const QString &sicherung : sicherungen) {
        EXPECT_TRUE(sicherung.startsWith(u"ZLT00001_"_s));
        EXPECT_TRUE(sicherung.endsWith(u"(Muster GmbH).ZIP"_s));
    }
    EXPECT_EQ(status(1), SlotStatus::Eingerichtet);
    EXPECT_EQ(window_->auswahl().mandanten[1].bezeichnung, u"Muster GmbH"_s);
    // The default -1 tells an absent key from a stored 0, so the check fails if closing never
    // wrote the entry.
    EXPECT_EQ(os::IniFile(window_->auswahl().zeltoIniPfad())
                  .readInteger(os::computerName() + u"Aktuell"_s, u"Mandant"_s, -1),
              0);
}

// Counts the times a widget is shown.
class Gezeigt : public QObject {
public:
    // Counts from the moment the filter is installed, so earlier showings of the widget are not
    // included.
    int mal = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++mal;
        // Returning false passes the event on to the widget; the filter only watches and must not
        // keep the window from showing.
        return false;
    }
};

// Started by a desktop whose mask lets others read, a start, a new client, its close and its
// backups leave nothing that another user could read: folders 0700, files 0600.
TEST_F(ClientOpeningTest, EverythingTheProgramMakesIsTheUsersAlone)
{
    // With mask 022 a file requested as 0666 would become 0644, readable by others. Setting it
    // first makes sure that the private modes found below don't come from the mask the test run
    // was started with.
    const mode_t vorher = umask(022);
    os::keepNewFilesPrivate();
    einrichten();
    schliessen();
    // The mask belongs to the whole process, so the old one is put back for the tests that follow.
    umask(vorher);

    // These two names are exempt from the mode check, but only directly in the program folder. A
    // file of the same name deeper down is still checked.
    const QStringList vomTest = {u"ZELTODATA.ZIP"_s, datamodule::bankCodeFileName()};
    QDirIterator alles(programFolder(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
    int dateienGeprueft = 0;
    while (alles.hasNext()) {
        const QFileInfo eintrag(alles.next());
        if (vomTest.contains(eintrag.fileName()) && eintrag.path() == programFolder())
            continue;
        struct stat info {};
        // `lstat` reads the entry itself and does not follow a symbolic link, so a link could not
        // pass on the strength of its target's mode.
        ASSERT_EQ(lstat(QFile::encodeName(eintrag.filePath()).constData(), &info), 0);
        SCOPED_TRACE(eintrag.filePath().toStdString());
        // The mask 07777 drops the file type but keeps setuid, setgid and sticky along with the
        // nine permission bits. A folder with mode 02700 would therefore fail as well.
        EXPECT_EQ(info.st_mode & 07777, eintrag.isDir() ? 0700u : 0600u);
        dateienGeprueft += eintrag.isFile();
    }
    // A lower bound keeps the loop from passing by having found next to nothing. Folders don't
    // count, because only regular files add to the number.
    EXPECT_GE(dateienGeprueft, 4); // books, user database, INI files, backups
    EXPECT_FALSE(dateien(sicherungsordner()).isEmpty());
}

// The splash window must appear twice per session, once before the client's window opens and once
// after it closes, and be hidden in between.
TEST_F(ClientOpeningTest, TheSplashWindowShowsWhileTheClientIsCopiedInAndBack)
{
    einrichten();
    QWidget *splash = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == u"D_Z4"_s)
            splash = w;
    }
    ASSERT_TRUE(splash);
    Gezeigt gezeigt;
    // Installed after the setup session, so that only the showings of the second session are
    // counted.
    splash->installEventFilter(&gezeigt);
    window_->waehle(1);
    ModalScript script;
    script.session(0, [splash, &gezeigt](TD_A1 *) {
        EXPECT_FALSE(splash->isVisible());
        EXPECT_EQ(gezeigt.mal, 1); // the copy in
    });
    startknopf()->click();
    EXPECT_EQ(gezeigt.mal, 2); // the copy back and the backup
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(splash->findChild<QWidget *>(u"ProgressBar1"_s)->isVisible());
    splash->removeEventFilter(&gezeigt);
}

TEST_F(ClientOpeningTest, CancelledNewClientDialogOpensNothing)
{
    // `open()` alone leaves slot 1 unused, so the start button leads to the dialog for a new
    // client instead of to a session.
    TD_O1 &window = open();
    ModalScript script;
    script.then([](QDialog *dialog) { dialog->reject(); });
    startknopf()->click();
    EXPECT_EQ(status(1), SlotStatus::FreiUnbenutzt);
    EXPECT_EQ(window.auswahl().mandanten[1].bezeichnung, u"unbenutzt"_s);
    // Not even empty folders may remain: both are to be created only once the dialog has been
    // accepted.
    EXPECT_FALSE(QDir(mandantenordner()).exists());
    EXPECT_FALSE(QDir(sicherungsordner()).exists());
}

// Code 1 ends a round without ending the opening: the data is copied back and backed up, then the
// window opens again on the same working copy. Only the 0 of the third round finishes it.
TEST_F(ClientOpeningTest, CodeOneReopensTheSameWorkingCopyAndBacksUpEachRound)
{
    einrichten();
    window_->waehle(1);
    ModalScript script;
    // Round 1 marks the working copy; round 2 finds the mark (no new copy in) and the client
    // folder already holds it (copied back after round 1).
    script.session(
        1, [](TD_A1 *) { datamodule::D_C1->books().exec(u"CREATE TABLE Runde (x INTEGER)"_s); });
    script.session(1, [](TD_A1 *fenster) {
        // The new window starts with 0, so the 1 of the round before does not carry over and cause
        // an endless reopening.
        EXPECT_EQ(fenster->condition, 0);
        EXPECT_TRUE(datamodule::D_C1->books().tableExists(u"Runde"_s));
        EXPECT_TRUE(hatTabelle(mandantenordner() + u"/zeltov23.abs"_s, u"Runde"_s));
    });
    script.session(0);
    ASSERT_EQ(startknopf()->text(), u"Starten"_s);
    startknopf()->click();

    // Two archives from the setup and one for each of the three rounds: 2 + 3 = 5.
    EXPECT_EQ(dateien(sicherungsordner(), u"*.ZIP"_s).size(), 5);
    EXPECT_EQ(dateien(arbeit()), QStringList());
    EXPECT_EQ(status(1), SlotStatus::Eingerichtet);
}

TEST_F(ClientOpeningTest, ClosingTheSelectionWhileAClientIsOpenSavesItFirst)
{
    einrichten();
    window_->waehle(1);
    ModalScript script;
    // A plain step instead of `session`, because here the window's end must come from closing the
    // selection and not from the script.
    script.then([this](QDialog *dialog) {
        // Code 1 would normally reopen the client. The script holds no second step, so closing the
        // selection has to win over the pending restart.
        static_cast<TD_A1 *>(dialog)->condition = 1; // a restart was pending
        datamodule::D_C1->books().exec(u"CREATE TABLE Beendet (x INTEGER)"_s);
        window_->close();
    });
    startknopf()->click();

    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(hatTabelle(mandantenordner() + u"/zeltov23.abs"_s, u"Beendet"_s));
    EXPECT_EQ(dateien(arbeit()), QStringList());
    // 2 + 1 = 3 shows that exactly one round was saved and no further one was run.
    EXPECT_EQ(dateien(sicherungsordner()).size(), 3);
    EXPECT_EQ(status(1), SlotStatus::Eingerichtet);
}

// Code 2 is reached in two ways: the user discards a normal session, or the client is locked and
// opens with that code from the start. In both cases the table written to the working copy has to
// vanish with it.
TEST_F(ClientOpeningTest, CodeTwoLeavesTheClientFolderAsItWasAndWritesNoBackup)
{
    struct Case {
        const char *name;
        int statusVorher;
        QString knopf;
    };
    const Case cases[] = {
        {"discarded session", SlotStatus::Eingerichtet, u"Starten"_s},
        {"view-only opening of a locked client", SlotStatus::Gesperrt, u"Ansehen"_s},
    };
    einrichten();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window_->waehle(1);
        // The status must be set before the start button is read, as its text depends on it:
        // "Starten" for a set-up client, "Ansehen" for a locked one.
        window_->setzestatus(c.statusVorher);
        // Taken anew in each pass, after the status change, so the comparison covers just this one
        // opening.
        const auto vorher = inhalt(mandantenordner());
        const int sicherungen = int(dateien(sicherungsordner()).size());
        ModalScript script;
        script.then([&c](QDialog *dialog) {
            auto *fenster = qobject_cast<TD_A1 *>(dialog);
            ASSERT_TRUE(fenster);
            datamodule::D_C1->books().exec(u"CREATE TABLE Verworfen (x INTEGER)"_s);
            if (c.statusVorher == SlotStatus::Gesperrt) {
                // The code is already 2 when the window appears, so simply closing it must not
                // turn the opening into one that saves.
                EXPECT_EQ(fenster->condition, 2);
                fenster->reject(); // closed by its title bar: keeps its code
            } else {
                // The expected question is registered before the action is triggered, because it
                // is asked while `trigger()` is still running.
                testing::scriptedDialogs().expectMessage(
                    ui::MessageKind::Confirmation,
                    u"Wollen Sie die Änderungen in dieser Sitzung wirklich verwerfen?"_s,
                    ui::Button::Yes);
                fenster->findChild<QAction *>(u"Abbrechenohnezuspeichern1"_s)->trigger();
            }
        });
        ASSERT_EQ(startknopf()->text(), c.knopf);
        startknopf()->click();

        EXPECT_EQ(inhalt(mandantenordner()), vorher);
        EXPECT_EQ(dateien(sicherungsordner()).size(), sicherungen);
        EXPECT_EQ(dateien(arbeit()), QStringList());
        // The status returns to what it was before, so a locked client stays locked and is not
        // unlocked by having been viewed.
        EXPECT_EQ(status(1), c.statusVorher);
    }
}

TEST_F(ClientOpeningTest, CodeFiveDropsTheVatTablesAndReopensWithThemRebuilt)
{
    einrichten();
    window_->waehle(1);
    ModalScript script;
    script.session(5);
    script.session(0, [](TD_A1 *) {
        // Copied back without them after the first round, rebuilt by the reopening.
        for (const QString &tabelle : {u"USTST"_s, u"ustcases"_s, u"USTBMKTN"_s, u"ustsaktn"_s}) {
            SCOPED_TRACE(tabelle.toStdString());
            // The two checks look at different files at the same moment: the client folder still
            // holds the state copied back after round one, while the open working copy already has
            // the tables again.
            EXPECT_FALSE(hatTabelle(mandantenordner() + u"/zeltov23.abs"_s, tabelle));
            EXPECT_TRUE(datamodule::D_C1->books().tableExists(tabelle));
        }
    });
    startknopf()->click();
    EXPECT_EQ(dateien(sicherungsordner()).size(), 4);
    // The second round ends with 0, and only its copy back brings the rebuilt tables into the
    // client folder.
    EXPECT_TRUE(hatTabelle(mandantenordner() + u"/zeltov23.abs"_s, u"USTST"_s));
}

// Puts a shell script in place of the conversion tool, so the tests can choose what it delivers
// and how it ends. `alterMandant` has to run before `open()`, so that the selection finds slot 1
// already set up.
class TablebridgeTest : public ClientOpeningTest {
protected:
    // Slot 1 set up with an old-format client: "j.db", "k.db" and a reference file.
    void alterMandant()
    {
        os::IniFile ini(programFolder() + u"/DEZUDADIDOD.INI"_s);
        ini.writeInteger(u"Anzahl"_s, u"Datensätze"_s, 1);
        ini.writeInteger(u"1"_s, u"Nummer"_s, 1);
        ini.writeInteger(u"1"_s, u"Status"_s, SlotStatus::Eingerichtet);
        ini.writeString(u"1"_s, u"Bezeichnung"_s, u"Altmandant"_s);
        // The contents are plain text and no real tables; the fake tool never reads them, and the
        // tests only check whether the files survive.
        ASSERT_TRUE(writeFile(mandantenordner() + u"/j.db"_s, "alte Buchungen"));
        ASSERT_TRUE(writeFile(mandantenordner() + u"/k.db"_s, "alte Konten"));
        ASSERT_TRUE(writeFile(mandantenordner() + u"/liesmich.txt"_s, "bleibt"));
    }

    // A tablebridge that logs its folder and arguments and writes the converted database.
    void falscheTablebridge() { falscheTablebridge(u"J"_s, "exit 0"); }
    // The same with the tables of the converted database and the end of the script given: a
    // run that fails after it created its target, or one that never ends.
    void falscheTablebridge(const QString &tabelle, const QByteArray &ende)
    {
        const QString konvertiert = programFolder() + u"/konvertiert.abs"_s;
        // The helper may run several times in one test. Without the removal, the second run would
        // meet the tables of the first and its `CREATE TABLE` would collide with them.
        QFile::remove(konvertiert);
        db::Database &quelle = db::Database::define(u"PRUEFUNG"_s, konvertiert);
        quelle.createFile();
        quelle.open();
        // This marker table exists only in the fake tool's output, so finding it later proves that
        // the books came from the conversion.
        quelle.exec(u"CREATE TABLE Altbestand (x INTEGER)"_s);
        quelle.exec(u"CREATE TABLE %1 (x INTEGER)"_s.arg(tabelle));
        // Closed before the script is written, because the script copies the file as it lies on
        // disk.
        quelle.close();
        const QString skript = programFolder() + u"/tablebridge"_s;
        // The first redirection starts the log afresh with the current folder, the second appends
        // the arguments one per line. The copy to `$2` comes before `ende`, so even a run that
        // fails or hangs has already created its target.
        ASSERT_TRUE(
            writeFile(skript, ("#!/bin/sh\npwd > '" + log().toUtf8() +
                               "'\nprintf '%s\\n' \"$@\" >> '" + log().toUtf8() + "'\ncp '" +
                               konvertiert.toUtf8() + "' \"$2\"\n" + ende + "\n")));
        QFile::setPermissions(skript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static QString log() { return programFolder() + u"/tablebridge.log"_s; }
};

TEST_F(TablebridgeTest, OldTablesAreConvertedAndCopiedBackBeforeTheWindowShows)
{
    alterMandant();
    falscheTablebridge();
    TD_O1 &window = open();
    window.waehle(1);
    ModalScript script;
    script.session(0, [](TD_A1 *) {
        // The tool runs in the program folder and gets the working folder and the target database
        // as arguments. The fourth, empty entry comes from the newline at the end of the log.
        EXPECT_EQ(QString::fromUtf8(readFile(log())).split(u'\n'),
                  QStringList({programFolder(), arbeit(), arbeit() + u"/zeltov23.abs"_s, {}}));
        // Checked while the session is still open: the converted books must already lie in the
        // client folder, independent of how the session ends.
        EXPECT_TRUE(hatTabelle(mandantenordner() + u"/zeltov23.abs"_s, u"Altbestand"_s));
        EXPECT_TRUE(datamodule::D_C1->books().tableExists(u"Altbestand"_s));
    });
    startknopf()->click();

    // The old tables give way to the new database, but a file that is no table stays.
    EXPECT_EQ(dateien(mandantenordner()), QStringList({u"liesmich.txt"_s, u"zeltov23.abs"_s}));
    EXPECT_TRUE(hatTabelle(mandantenordner() + u"/zeltov23.abs"_s, u"Altbestand"_s));
    // The fake tool delivered only Altbestand and J, so K must have been added when the books were
    // opened.
    EXPECT_TRUE(hatTabelle(mandantenordner() + u"/zeltov23.abs"_s, u"K"_s));
}

// A conversion that does not deliver the journal (no tool, a run that fails after it created its
// target, one that ends by its time limit) opens nothing: the user reads which tables did not
// arrive, and the client folder keeps every old table and gets no books.
TEST_F(TablebridgeTest, AFailedConversionOpensNothingAndKeepsTheOldTables)
{
    // The named tables depend on what the target holds, not on the exit code. With K delivered and
    // code 1, only j.db is reported; with J delivered and the time limit hit, only k.db. `exec`
    // replaces the shell with `sleep`, so ending the process leaves no child behind.
    const struct {
        const char *name;
        QString tabelle; // of the fake tool's target; empty: no tool
        QByteArray ende;
        QString grund;
        QString fehlt;
    } faelle[] = {
        {"no tool", {}, {}, u"wurde nicht gefunden"_s, u"j.db, k.db"_s},
        {"fails after creating its target", u"K"_s, "exit 1", u"endete mit dem Code 1"_s,
         u"j.db"_s},
        {"never ends", u"J"_s, "exec sleep 60", u"nicht fertig war"_s, u"k.db"_s},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // Removes the tool of the previous case; `alterMandant` then writes the slot and its old
        // files again, so every case starts alike.
        QFile::remove(programFolder() + u"/tablebridge"_s);
        alterMandant();
        if (!f.tabelle.isEmpty())
            falscheTablebridge(f.tabelle, f.ende);
        TD_O1 &window = open();
        // Shortens the wait for the run that never ends. The value belongs to this window's
        // selection and so can only be set after `open()`.
        window.auswahl().tablebridgeGrundzeitMs = 500;
        window.waehle(1);
        startknopf()->click();

        const QStringList meldungen = testing::scriptedDialogs().messageTexts();
        ASSERT_FALSE(meldungen.isEmpty());
        EXPECT_TRUE(meldungen.last().contains(f.grund)) << meldungen.last().toStdString();
        // The full stop is part of the check: "j.db." does not match "j.db, k.db.", so a list that
        // is too long fails too.
        EXPECT_TRUE(meldungen.last().contains(u"Nicht übernommen: "_s + f.fehlt + u'.'))
            << meldungen.last().toStdString();
        EXPECT_EQ(dateien(mandantenordner()),
                  QStringList({u"j.db"_s, u"k.db"_s, u"liesmich.txt"_s}));
        EXPECT_EQ(readFile(mandantenordner() + u"/j.db"_s), "alte Buchungen");
        EXPECT_EQ(dateien(arbeit()), QStringList());
        EXPECT_EQ(status(1), SlotStatus::Eingerichtet);
    }
}

TEST_F(TablebridgeTest, RestoringAnArchiveOfThePreviousGenerationConvertsItFirst)
{
    einrichten();
    falscheTablebridge();
    const QString archiv = programFolder() + u"/ZLT00001_alt.ZIP"_s;
    // The archive holds an old table and no `zeltov23.abs`, so the books of the restored session
    // can only come from the conversion.
    ASSERT_TRUE(testsupport::writeZip(archiv, {{u"J.DB"_s, "alte Buchungen"}}));
    ModalScript script;
    script.session(0, [](TD_A1 *) {
        EXPECT_EQ(QString::fromUtf8(readFile(log())).split(u'\n'),
                  QStringList({programFolder(), arbeit(), arbeit() + u"/zeltov23.abs"_s, {}}));
        EXPECT_TRUE(datamodule::D_C1->books().tableExists(u"Altbestand"_s));
    });
    testing::scriptedDialogs().answer(ui::Button::Yes);
    window_->zurueckspeichern(1, archiv);
    EXPECT_TRUE(hatTabelle(mandantenordner() + u"/zeltov23.abs"_s, u"Altbestand"_s));
}

TEST_F(ClientOpeningTest, KilledWhileOpenTheWorkingCopyIsRescuedAndTheClientFolderKept)
{
    einrichten();
    // Ends this process's own session first, so that the helper works on a client that was
    // properly stored, and the snapshot below shows that state.
    schliessen();
    const auto vorher = inhalt(mandantenordner());

    QProcess helfer;
    helfer.setProgram(QStringLiteral(ZELTO_OPENING_HELPER));
    helfer.setProcessChannelMode(QProcess::SeparateChannels);
    helfer.start();
    ASSERT_TRUE(helfer.waitForStarted(10000));
    QByteArray ausgabe;
    // The output may arrive in pieces, so it is collected until the word is complete. The loop
    // also ends if the helper exits or stays silent for 30 seconds.
    while (!ausgabe.contains("offen") && helfer.waitForReadyRead(30000))
        ausgabe += helfer.readAllStandardOutput();
    ASSERT_TRUE(ausgabe.contains("offen")) << helfer.readAllStandardError().toStdString();
    helfer.kill(); // SIGKILL: nothing runs any more
    ASSERT_TRUE(helfer.waitForFinished(10000));
    // The killed process could not reset the slot, so the stored status still says that the client
    // is being edited.
    EXPECT_EQ(status(1), SlotStatus::WirdBearbeitet);
    EXPECT_GT(QFileInfo(arbeit() + u"/zeltov23.abs"_s).size(), 0);

    // The answer is queued before `open()`, because the message about the rescue appears while the
    // selection is starting.
    testing::scriptedDialogs().answer(ui::Button::Ok);
    TD_O1 &window = open();

    EXPECT_EQ(inhalt(mandantenordner()), vorher);
    EXPECT_EQ(dateien(arbeit()), QStringList());
    const QStringList rettung = dateien(sicherungsordner(), u"*_Wiederhergestellt.ZIP"_s);
    ASSERT_EQ(rettung.size(), 1);
    EXPECT_TRUE(rettung[0].startsWith(u"ZLT00001_"_s));
    // The rescued copy becomes a client of its own in slot 2 instead of overwriting slot 1, so
    // both states remain available.
    ASSERT_EQ(window.auswahl().datensaetze(), 2);
    EXPECT_EQ(window.auswahl().mandanten[2].status, SlotStatus::Eingerichtet);
    // The session's last write is in the rescued client.
    EXPECT_TRUE(hatTabelle(mandantenordner(2) + u"/zeltov23.abs"_s, u"Sitzungsspur"_s));
}

TEST_F(ClientOpeningTest, RestoreFromABackupBringsBackTheBooksOfThatMoment)
{
    einrichten();
    // A later session adds a table that the first backup does not hold.
    window_->waehle(1);
    {
        // The braces end this script before the next one is created further down.
        ModalScript script;
        script.session(0, [](TD_A1 *) {
            datamodule::D_C1->books().exec(u"CREATE TABLE Spaeter (x INTEGER)"_s);
        });
        startknopf()->click();
    }
    ASSERT_TRUE(hatTabelle(mandantenordner() + u"/zeltov23.abs"_s, u"Spaeter"_s));
    ASSERT_EQ(dateien(sicherungsordner()).size(), 3);

    const QStringList vorher = dateien(sicherungsordner());
    // The names carry date and time from the year down to the second, so the first name in the
    // sorted list is the oldest backup.
    const QString aeltesteSicherung = vorher[0];
    const QDateTime erstellt = sicherungszeit(aeltesteSicherung);
    ASSERT_TRUE(erstellt.isValid());
    const QString vom = QLocale(QLocale::German).toString(erstellt, u"dd.MM.yyyy, HH:mm 'Uhr'"_s);
    const auto waehleAelteste = [](QDialog *dialog) {
        EXPECT_EQ(dialog->objectName(), u"TD_O7"_s);
        auto *liste = dialog->findChild<QListWidget *>(u"ListBox1"_s);
        ASSERT_TRUE(liste);
        // Three backups fill rows 0 to 2 with the oldest at the top, so row 2 is the newest.
        EXPECT_EQ(liste->currentRow(), 2); // the newest is preselected
        liste->setCurrentRow(0);
        dialog->findChild<QPushButton *>(u"Button1"_s)->click();
    };
    // The time in the question is worked out from the chosen file's name, so the test also notices
    // if the window asks about a different backup.
    const QString frage = u"Die Sicherung vom "_s + vom +
                          u" wird geöffnet.\rWenn Sie beim Beenden speichern, ersetzt sie den "
                          "aktuellen Stand des Mandanten; der aktuelle Stand wird vorher als "
                          "eigene Sicherung abgelegt.\rSicherung öffnen?"_s;

    // Declined, nothing is opened and nothing changes.
    {
        ModalScript script;
        script.then(waehleAelteste);
        testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation, frage,
                                                 ui::Button::No);
        window_->findChild<QAction *>(u"vomServer1"_s)->trigger();
    }
    EXPECT_TRUE(hatTabelle(mandantenordner() + u"/zeltov23.abs"_s, u"Spaeter"_s));
    EXPECT_EQ(dateien(sicherungsordner()), vorher);
    EXPECT_EQ(dateien(arbeit()), QStringList());
    EXPECT_EQ(status(1), SlotStatus::Eingerichtet);

    ModalScript script;
    script.then(waehleAelteste);
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation, frage, ui::Button::Yes);
    script.session(0, [this, vom](TD_A1 *fenster) {
        // Code 4 marks a session on restored books; the client folder keeps its current state
        // until this session is saved.
        EXPECT_EQ(fenster->condition, 4);
        EXPECT_EQ(fenster->windowTitle(),
                  u"ZELTO (Muster GmbH) – wiederhergestellter Stand der Sicherung vom "_s + vom);
        EXPECT_EQ(status(1), SlotStatus::WirdBearbeitet);
        EXPECT_FALSE(datamodule::D_C1->books().tableExists(u"Spaeter"_s));
    });
    window_->findChild<QAction *>(u"vomServer1"_s)->trigger();

    EXPECT_FALSE(hatTabelle(mandantenordner() + u"/zeltov23.abs"_s, u"Spaeter"_s));
    EXPECT_TRUE(hatTabelle(mandantenordner() + u"/zeltov23.abs"_s, u"J"_s));
    EXPECT_EQ(status(1), SlotStatus::Eingerichtet);
    EXPECT_EQ(dateien(arbeit()), QStringList());

    // The replaced books were written as a backup of their own first.
    QStringList neu = dateien(sicherungsordner());
    // Removing the earlier names leaves only what the restore wrote. That one archive must contain
    // Spaeter, the table the chosen backup lacks.
    for (const QString &alt : vorher)
        neu.removeAll(alt);
    ASSERT_EQ(neu.size(), 1);
    const QString pruefen = programFolder() + u"/ersetzt"_s;
    ASSERT_TRUE(zip::extractAll(sicherungsordner() + u'/' + neu[0], pruefen).ok());
    EXPECT_TRUE(hatTabelle(pruefen + u"/zeltov23.abs"_s, u"Spaeter"_s));
}

TEST_F(ClientOpeningTest, RefusedArchivesLeaveTheClientUntouched)
{
    struct Case {
        const char *name;
        // Name and content of each archive entry. The first case climbs two folders up and then
        // names the client's own database, which unpacking without a check could overwrite.
        QList<QPair<QString, QByteArray>> eintraege;
        QString meldung;
    };
    const QString archiv = programFolder() + u"/fremd/ZLT00001_fremd.ZIP"_s;
    const Case cases[] = {
        {"entry leaving the folder",
         {{u"../../data/ZLT00001/zeltov23.abs"_s, "boese"}},
         u"Die Sicherung \"%1\" enthält Dateien außerhalb ihres Ordners und wird nicht "
         "zurückgespeichert."_s},
        {"no client database",
         {{u"notiz.txt"_s, "nur Text"}},
         u"Die Datei \"%1\" enthält keine Sicherung eines Mandanten."_s},
    };
    einrichten();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir().mkpath(programFolder() + u"/fremd"_s);
        ASSERT_TRUE(testsupport::writeZip(archiv, c.eintraege));
        const auto vorher = inhalt(mandantenordner());
        testing::scriptedDialogs().expectMessage(ui::MessageKind::Error, c.meldung.arg(archiv));
        // No script is prepared, since a refusal must end with the error message and never reach a
        // client window.
        window_->zurueckspeichern(1, archiv);
        EXPECT_EQ(inhalt(mandantenordner()), vorher);
        EXPECT_EQ(dateien(arbeit()), QStringList());
        EXPECT_EQ(status(1), SlotStatus::Eingerichtet);
    }
}

TEST_F(ClientOpeningTest, FailedCopyBackKeepsTheWorkingCopyForTheNextStart)
{
    einrichten();
    window_->waehle(1);
    const int sicherungen = int(dateien(sicherungsordner()).size());
    ModalScript script;
    script.session(0, [](TD_A1 *) {
        // A folder in the way of the client database: the copy back cannot replace it.
        QFile::remove(mandantenordner() + u"/zeltov23.abs"_s);
        // A file cannot be renamed over a folder, and the subfolder keeps that folder from being
        // empty, so a plain removal fails as well.
        QDir().mkpath(mandantenordner() + u"/zeltov23.abs/gesperrt"_s);
        datamodule::D_C1->books().exec(u"CREATE TABLE Ungesichert (x INTEGER)"_s);
    });
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"Die Daten des Mandanten konnten nicht in den Ordner "_s + mandantenordner() +
            u" zurückgeschrieben werden.\rDie Datei "_s + mandantenordner() +
            u"/zeltov23.abs kann nicht ersetzt werden (ein Ordner, keine Datei).\rDie bisherigen "
            "Daten im Mandantenordner bleiben unverändert. Die Arbeitskopie bleibt im "
            "Arbeitsverzeichnis "_s +
            arbeit() +
            u" erhalten und wird beim nächsten Programmstart gesichert. Schaffen Sie vorher "
            "freien Platz auf dem Datenträger."_s);
    startknopf()->click();

    EXPECT_TRUE(hatTabelle(arbeit() + u"/zeltov23.abs"_s, u"Ungesichert"_s));
    // A failed copy back writes no backup, which leaves the working copy as the only place that
    // holds the session's changes.
    EXPECT_EQ(dateien(sicherungsordner()).size(), sicherungen);
    EXPECT_EQ(status(1), SlotStatus::Eingerichtet);

    // The next start rescues it as a new client.
    testing::scriptedDialogs().answer(ui::Button::Ok);
    // The slot already reads as set up again, so the rescue has to go by the files left in the
    // working folder and not by the status.
    TD_O1 &window = open();
    ASSERT_EQ(window.auswahl().datensaetze(), 2);
    EXPECT_TRUE(hatTabelle(mandantenordner(2) + u"/zeltov23.abs"_s, u"Ungesichert"_s));
}

// Two-digit years are spread over two centuries: 25 becomes 2025, while 51 becomes 1951. Text that
// is no date and days that don't exist give an invalid `QDate`, which compares equal to `QDate()`.
TEST(NewClientDate, ReadsGermanDatesAndRefusesImpossibleOnes)
{
    const struct {
        const char *name;
        QString text;
        QDate erwartet;
    } cases[] = {
        {"four-digit year", u"01.07.2025"_s, QDate(2025, 7, 1)},
        {"short parts", u"1.7.2025"_s, QDate(2025, 7, 1)},
        {"two-digit year", u"1.7.25"_s, QDate(2025, 7, 1)},
        {"two-digit year above 2050", u"1.7.51"_s, QDate(1951, 7, 1)},
        {"31st of February", u"31.02.2025"_s, QDate()},
        {"no date", u"Anfang"_s, QDate()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TD_O4::datumLesen(c.text), c.erwartet);
    }
}

TEST(NewClientLegalForm, ACashBasisSoleTraderGetsTheCashBasisForm)
{
    TD_O4 dialog(u"/daten"_s, 0, QDate(2026, 1, 1));
    auto *verfahren = dialog.findChild<QComboBox *>(u"ComboBox2"_s);
    ASSERT_TRUE(verfahren);
    EXPECT_EQ(dialog.gesellschaftsform(), 100);
    // Only this choice changes between the two checks, so the form must be derived from it at the
    // time of the call.
    verfahren->setCurrentIndex(1);
    EXPECT_EQ(dialog.gesellschaftsform(), 112);
}

TEST_F(ClientOpeningTest, BackupCopyArchivesTheClientIntoTheChosenFolderAndLosesNothing)
{
    einrichten();
    // Two files besides the database, written before the snapshot: neither may appear in the
    // archive, yet both must still be in the client folder afterwards.
    ASSERT_TRUE(writeFile(mandantenordner() + u"/makro.bm"_s, "Makro"));
    ASSERT_TRUE(writeFile(mandantenordner() + u"/alt.px"_s, "alt"));
    const auto vorher = inhalt(mandantenordner());
    const QString ziel = programFolder() + u"/stick/sicherung"_s;
    window_->waehle(1);
    ModalScript script;
    script.then([&ziel](QDialog *dialog) {
        EXPECT_EQ(dialog->objectName(), u"TD_O3"_s);
        auto *edit = dialog->findChild<QLineEdit *>(u"Edit2"_s);
        auto *ok = dialog->findChild<QPushButton *>(u"Button1"_s);
        // A relative path keeps the button disabled; the absolute one below is accepted although
        // its folder does not exist yet.
        edit->setText(u"relativ/ordner"_s);
        EXPECT_FALSE(ok->isEnabled());
        edit->setText(ziel);
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_FALSE(QDir(ziel).exists()); // the test folder was removed again
        ok->click();
    });
    window_->findChild<QAction *>(u"LokalSichern1"_s)->trigger();

    const QStringList kopien = dateien(ziel);
    ASSERT_EQ(kopien.size(), 1);
    EXPECT_TRUE(kopien[0].endsWith(u"(Muster GmbH).zip"_s));
    ASSERT_TRUE(zip::extractAll(ziel + u'/' + kopien[0], programFolder() + u"/pruefen"_s).ok());
    EXPECT_EQ(dateien(programFolder() + u"/pruefen"_s), QStringList({u"zeltov23.abs"_s}));
    EXPECT_EQ(readFile(programFolder() + u"/pruefen/zeltov23.abs"_s), vorher.at(u"zeltov23.abs"_s));
    EXPECT_EQ(inhalt(mandantenordner()), vorher);
    EXPECT_EQ(dateien(arbeit()), QStringList());
    EXPECT_EQ(dateien(arbeit() + u"/backup"_s), QStringList());
    EXPECT_EQ(status(1), SlotStatus::Eingerichtet);
}

// A designation of up to 33 characters is kept whole. From 34 on it is cut to 30 plus three dots,
// which is again 33. Slot and time parts are padded with zeros, so that names sort by time.
TEST(BackupNames, CarryDateTimeAndTheDesignationPart)
{
    const QDateTime zeit(QDate(2025, 3, 7), QTime(9, 4, 5));
    const struct {
        const char *name;
        QString bezeichnung;
        QString erwartet;
    } cases[] = {
        {"plain", u"Muster GmbH"_s, u"ZLT00003_2025_03_07_09h04m05s(Muster GmbH).ZIP"_s},
        {"33 characters whole", QString(33, u'a'),
         u"ZLT00003_2025_03_07_09h04m05s("_s + QString(33, u'a') + u").ZIP"_s},
        {"34 characters cut", QString(34, u'a'),
         u"ZLT00003_2025_03_07_09h04m05s("_s + QString(30, u'a') + u"...).ZIP"_s},
        {"ampersand doubled, slash blanked", u"A&B/C"_s,
         u"ZLT00003_2025_03_07_09h04m05s(A&&B C).ZIP"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sicherungsname(3, c.bezeichnung, zeit, u".ZIP"_s), c.erwartet);
    }
}

// Needs only a folder with files, so it builds on the plain shell fixture and not on the one that
// opens clients.
class PruningTest : public testsupport::ShellTest {};

TEST_F(PruningTest, KeepsTheNewestByDateAndTimeAndNeverRescueArchives)
{
    const QString ordner = programFolder() + u"/backups/00001"_s;
    // Seven backups (written out of order), a rescue archive and another file.
    const QStringList tage = {u"05"_s, u"01"_s, u"07"_s, u"03"_s, u"02"_s, u"06"_s, u"04"_s};
    for (const QString &tag : tage)
        ASSERT_TRUE(
            writeFile(ordner + u"/ZLT00001_2025_03_"_s + tag + u"_09h00m00s(M).ZIP"_s, "z"));
    // Older than all the backups, this archive would be the first to go if it were counted among
    // them.
    ASSERT_TRUE(writeFile(ordner + u"/ZLT00001_2025_01_01_09h00m00s_Wiederhergestellt.ZIP"_s, "r"));
    ASSERT_TRUE(writeFile(ordner + u"/notiz.txt"_s, "n"));

    sicherungenbegrenzen(ordner, 6);
    EXPECT_EQ(dateien(ordner, u"*(M).ZIP"_s).size(), 6);
    // Of the six left, the 5th, 6th and 7th remain. The rescue archive and the note neither use up
    // a place nor get deleted.
    sicherungenbegrenzen(ordner, 3);
    EXPECT_EQ(dateien(ordner),
              QStringList({u"ZLT00001_2025_01_01_09h00m00s_Wiederhergestellt.ZIP"_s,
                           u"ZLT00001_2025_03_05_09h00m00s(M).ZIP"_s,
                           u"ZLT00001_2025_03_06_09h00m00s(M).ZIP"_s,
                           u"ZLT00001_2025_03_07_09h00m00s(M).ZIP"_s, u"notiz.txt"_s}));
}

TEST_F(ClientOpeningTest, BackupModeTwoKeepsThreeBackupsPerClient)
{
    // Written before the setup, so the limit already applies to the first backups.
    os::IniFile(programFolder() + u"/DEZUDADIDOD.INI"_s)
        .writeInteger(u"Sicherungen"_s, u"Modus"_s, 2);
    einrichten();
    window_->waehle(1);
    ModalScript script;
    // Four rounds with code 1 and a last one with 0 add five backups to the two from the setup. Of
    // these seven, three may remain.
    for (int runde = 0; runde < 4; ++runde)
        script.session(1);
    script.session(0);
    startknopf()->click();
    EXPECT_EQ(dateien(sicherungsordner()).size(), 3);
}

} // namespace
} // namespace zelto::shell
