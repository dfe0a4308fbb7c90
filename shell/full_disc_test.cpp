// The client's books when a disc fills at any moment of a close: the working folder while the
// rows are committed and the log is folded in, the client folder while the books are copied back,
// the backup folder while the archive is written. Afterwards the client folder holds either the
// new books with every committed row or its old books untouched, and the working copy is kept
// for the rescue whenever the new books did not arrive; never books that fail their check.

#include "shell/client_selection.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/file_check.h"
#include "platform/testing/small_disc.h"
#include "shell/shell_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

using testsupport::programFolder;
using testsupport::readFile;
using testsupport::writeFile;

class FullDiscTest : public testsupport::ShellTest {
protected:
    // Rows committed into the working copy in batches of 100 until 3,000 are in or the disc is
    // full; the database closed. The number of rows whose commit succeeded.
    static int bookRows(const QString &file)
    {
        db::Database &books = db::Database::define(u"VOLL"_s, file);
        int committed = 0;
        try {
            books.createFile();
            books.open();
            books.exec(u"CREATE TABLE J (Nr INTEGER PRIMARY KEY, Text TEXT)"_s);
            for (int batch = 0; batch < 30; ++batch) {
                books.exec(u"BEGIN"_s);
                for (int i = 1; i <= 100; ++i)
                    books.exec(u"INSERT INTO J VALUES (?, ?)"_s,
                               QVariantList{committed + i, u"Buchung %1 mit etwas Text"_s.arg(i)});
                books.exec(u"COMMIT"_s);
                committed += 100;
            }
        } catch (const db::DbError &) {
            try {
                books.exec(u"ROLLBACK"_s);
            } catch (const db::DbError &) {
            }
        }
        try {
            books.close();
        } catch (const db::DbError &) {
        }
        return committed;
    }

    static int rowsIn(const QString &file)
    {
        db::Database &books = db::Database::define(u"PRUEFUNG"_s, file);
        books.open();
        const int rows = books.selectValue(u"SELECT count(*) FROM J"_s).toInt();
        books.close();
        return rows;
    }
};

TEST_F(FullDiscTest, CloseAndCopyBackKeepEitherTheNewOrTheOldBooks)
{
    for (int kib = 64; kib <= 1024; kib += 64) {
        SCOPED_TRACE(kib);
        zelto::testing::SmallDisc arbeit(kib);
        if (!arbeit.mounted())
            GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
        ClientSelection auswahl(programFolder());
        auswahl.konfigurationlesen();
        auswahl.tempvz = arbeit.path();
        const QString ziel = auswahl.datenvz + u"/ZLT00001/zeltov23.abs"_s;
        ASSERT_TRUE(writeFile(ziel, testsupport::smallBooks("alte Bücher")));

        const QString arbeitskopie = arbeit.path() + u"/zeltov23.abs"_s;
        const int committed = bookRows(arbeitskopie);
        ASSERT_TRUE(QFileInfo::exists(arbeitskopie));
        QString grund;
        const bool zurueck = auswahl.mandantzurueck(arbeit.path(), u"ZLT00001"_s, true, &grund);

        EXPECT_EQ(db::closedFileFault(ziel), QString());
        if (zurueck) {
            EXPECT_EQ(rowsIn(ziel), committed);
            EXPECT_FALSE(QFileInfo::exists(arbeitskopie));
        } else {
            EXPECT_FALSE(grund.isEmpty());
            EXPECT_EQ(readFile(ziel), testsupport::smallBooks("alte Bücher"));
            EXPECT_TRUE(QFileInfo::exists(arbeitskopie));
        }
    }
}

TEST_F(FullDiscTest, CopyBackOntoAFullClientFolderKeepsTheOldBooks)
{
    for (int kib = 16; kib <= 512; kib += 48) {
        SCOPED_TRACE(kib);
        zelto::testing::SmallDisc daten(kib);
        if (!daten.mounted())
            GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
        ClientSelection auswahl(programFolder());
        auswahl.konfigurationlesen();
        auswahl.datenvz = daten.path();
        const QString quelle = programFolder() + u"/Arbeit"_s;
        QDir(quelle).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(quelle));
        const int committed = bookRows(quelle + u"/zeltov23.abs"_s);
        ASSERT_EQ(committed, 3000);
        const QString ziel = daten.path() + u"/ZLT00001/zeltov23.abs"_s;
        // Old books only where they fit.
        const bool altDa = writeFile(ziel, testsupport::smallBooks("alte Bücher"));

        const bool zurueck = auswahl.mandantzurueck(quelle, u"ZLT00001"_s, true);

        if (zurueck) {
            EXPECT_EQ(rowsIn(ziel), committed);
        } else {
            if (altDa) {
                EXPECT_EQ(readFile(ziel), testsupport::smallBooks("alte Bücher"));
            }
            EXPECT_TRUE(QFileInfo::exists(quelle + u"/zeltov23.abs"_s));
            EXPECT_FALSE(QFileInfo::exists(ziel + u".neu"_s));
        }
    }
}

// The client's files do not fit the working folder: the copy in says so and takes nothing out of
// the client folder (the opening then opens nothing), and a restore leaves nothing half there.
TEST_F(FullDiscTest, CopyInAndRestoreIntoAFullWorkingFolderTakeNothing)
{
    zelto::testing::SmallDisc arbeit(64);
    if (!arbeit.mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
    ClientSelection auswahl(programFolder());
    auswahl.konfigurationlesen();
    auswahl.tempvz = arbeit.path();
    const QString mandant = auswahl.datenvz + u"/ZLT00001"_s;
    ASSERT_TRUE(QDir().mkpath(mandant));
    ASSERT_EQ(bookRows(mandant + u"/zeltov23.abs"_s), 3000);
    ASSERT_TRUE(writeFile(mandant + u"/MAKRO1.BM"_s, "Makro"));
    const QByteArray buecher = readFile(mandant + u"/zeltov23.abs"_s);

    auswahl.mandantholen(u"ZLT00001"_s, arbeit.path());

    EXPECT_TRUE(auswahl.holfehler.contains(u"kein Platz mehr frei"_s))
        << auswahl.holfehler.toStdString();
    EXPECT_EQ(readFile(mandant + u"/zeltov23.abs"_s), buecher);
    EXPECT_EQ(readFile(mandant + u"/MAKRO1.BM"_s), "Makro");

    const QString archiv = programFolder() + u"/ZLT00001_sicherung.ZIP"_s;
    ASSERT_TRUE(testsupport::writeZip(archiv, {{u"zeltov23.abs"_s, buecher}}));
    QDir(arbeit.path()).removeRecursively();
    const ClientSelection::Einspielung einspielung = auswahl.sicherungeinspielen(archiv);
    EXPECT_FALSE(einspielung.ok());
    EXPECT_FALSE(QFileInfo::exists(arbeit.path() + u"/zeltov23.abs"_s));
}

TEST_F(FullDiscTest, BackupThatDoesNotFitIsReportedAndLeavesNothing)
{
    zelto::testing::SmallDisc sicherungen(64);
    if (!sicherungen.mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
    ClientSelection auswahl(programFolder());
    auswahl.konfigurationlesen();
    auswahl.backupvz = sicherungen.path();
    ASSERT_TRUE(auswahl.belegeplatz(1, SlotStatus::Eingerichtet, QString(), u"Muster"_s));
    // Books that do not compress below the disc's size.
    ASSERT_TRUE(QDir().mkpath(auswahl.mandantenordner(1)));
    db::Database &books =
        db::Database::define(u"VOLL"_s, auswahl.mandantenordner(1) + u"/zeltov23.abs"_s);
    books.createFile();
    books.open();
    books.exec(u"CREATE TABLE J AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
               "WHERE i < 1000) SELECT i AS Nr, randomblob(200) AS Daten FROM n"_s);
    books.close();

    EXPECT_FALSE(auswahl.sicherunganlegen(1, SlotStatus::Eingerichtet));
    EXPECT_TRUE(QDir(auswahl.sicherungsordner(1)).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(FullDiscTest, PartOfAnArchiveLeftByAKilledBackupIsRemovedAtTheNext)
{
    ClientSelection auswahl(programFolder());
    auswahl.konfigurationlesen();
    ASSERT_TRUE(auswahl.belegeplatz(1, SlotStatus::Eingerichtet, QString(), u"Muster"_s));
    ASSERT_TRUE(
        writeFile(auswahl.mandantenordner(1) + u"/zeltov23.abs"_s, testsupport::smallBooks("B")));
    const QString ordner = auswahl.sicherungsordner(1);
    const QString alt = ordner + u"/ZLT00001_2026_01_02_10h00m00s(Muster).ZIP.a1B2c3"_s;
    const QString laufend = ordner + u"/ZLT00001_2026_01_02_11h00m00s(Muster).ZIP.x9Y8z7"_s;
    ASSERT_TRUE(writeFile(alt, "halb"));
    ASSERT_TRUE(writeFile(laufend, "halb"));
    QFile altDatei(alt);
    ASSERT_TRUE(altDatei.open(QIODevice::ReadWrite));
    ASSERT_TRUE(altDatei.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
    altDatei.close();

    ASSERT_TRUE(auswahl.sicherunganlegen(1, SlotStatus::Eingerichtet));

    EXPECT_FALSE(QFileInfo::exists(alt));
    EXPECT_TRUE(QFileInfo::exists(laufend));
}

} // namespace
} // namespace zelto::shell
