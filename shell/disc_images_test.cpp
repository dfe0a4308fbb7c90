/*
 * Checks the block count, the numbering of images and the thinning of backups, first on the folder
 * functions alone and then through the client selection that combines them. The fixture gives each
 * test a selection with an existing image folder, and its helpers fill slot 3 with backups and
 * list what remains. The image tests compare that list after a successful run, a failing writer
 * and a missing image folder. The last test watches for the message sent once a backup folder has
 * grown large.
 */
#include "shell/client_selection.h"
#include "shell/disc_images.h"

#include "platform/disc/fake_disc_writer.h"
#include "platform/ui/window_messages.h"
#include "shell/shell_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

using testsupport::programFolder;
using testsupport::writeFile;

class DiscImagesTest : public testsupport::ShellTest {
protected:
    // The assertions are fatal, so a test body does not run on a half-prepared selection. The
    // image folder is created here because the tests write files straight into it; the one that
    // needs it missing removes it again.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(testsupport::writeTemplateArchive());
        ASSERT_EQ(auswahl.erzeugen(), StartupFault::None);
        QDir().mkpath(auswahl.isovz);
    }

    // Ten automatic backups of slot 3, one of them in a sub-folder, and a rescue archive.
    QStringList zehnSicherungen()
    {
        // Eleven files result: nine dated ones, the rescue archive and the one in the sub-folder.
        // Each holds its own name as content. The names carry umlauts, spaces, brackets and an
        // ampersand, so the image test also covers such characters.
        const QString ordner = auswahl.sicherungsordner(3);
        QStringList namen;
        for (int tag = 1; tag <= 9; ++tag)
            namen.append(u"ZLT00003_2026_03_%1_09h04m05s(Müller & Söhne (alt) GmbH).ZIP"_s.arg(
                tag, 2, 10, QChar(u'0')));
        namen.append(u"ZLT00003_2026_03_10_09h04m05s_Wiederhergestellt.ZIP"_s);
        namen.append(u"Archiv (2025)/ZLT00003_2025_12_31_23h59m59s(Müller).ZIP"_s);
        for (const QString &name : std::as_const(namen))
            EXPECT_TRUE(writeFile(ordner + u'/' + name, name.toUtf8()));
        return namen;
    }

    // Keeping 0 files back turns the list of deletable files into a list of all files, in path
    // order and relative to slot 3's backup folder.
    QStringList uebrig() const
    {
        QStringList namen;
        const QDir basis(auswahl.sicherungsordner(3));
        for (const QString &datei : aeltereDateien(basis.path(), 0))
            namen.append(basis.relativeFilePath(datei));
        return namen;
    }

    ClientSelection auswahl{programFolder()};
};

// Each case gets a folder named after it, so no files carry over between cases. For "x" holding a
// file of 10 bytes, the sub-folder adds 2048 and the file one block of 2048, which makes 4096. All
// totals lie below 1 MiB, so the size in MiB is 1 in each case.
TEST_F(DiscImagesTest, OrdnergroesseCountsBlocks)
{
    struct Fall {
        const char *was;
        QList<QPair<QString, qint64>> dateien; // path, size; a size of -1 makes a folder
        qint64 bytes;
    };
    const QList<Fall> faelle{
        {"empty folder", {}, 0},
        {"a file of one block counts two", {{u"a"_s, 2048}}, 4096},
        {"an empty file counts one", {{u"a"_s, 0}}, 2048},
        {"a file of 2049 bytes counts two", {{u"a"_s, 2049}}, 4096},
        {"a folder counts one and its content", {{u"x"_s, -1}, {u"x/a"_s, 10}}, 4096},
        {"a folder beginning with a dot counts nothing", {{u".x"_s, -1}, {u".x/a"_s, 10}}, 0},
        {"a hidden file counts", {{u".a"_s, 1}}, 2048},
    };
    for (const Fall &fall : faelle) {
        const QString ordner = programFolder() + u"/mess/"_s + QString::fromLatin1(fall.was);
        QDir().mkpath(ordner);
        for (const auto &[pfad, groesse] : fall.dateien) {
            if (groesse < 0)
                QDir().mkpath(ordner + u'/' + pfad);
            else
                writeFile(ordner + u'/' + pfad, QByteArray(groesse, 'x'));
        }
        EXPECT_EQ(ordnerbloecke(ordner), fall.bytes) << fall.was;
        EXPECT_EQ(ordnergroesse(ordner), fall.bytes / (1024 * 1024) + 1) << fall.was;
    }
}

// The highest number decides, not the first gap: with 001 and 004 present the next is 005,
// although 002 is free. The name ending in "abc" does not affect the number but is still listed
// among the slot's images. Slot 12 counts separately, from 009 to 010.
TEST_F(DiscImagesTest, NextImageNumberFollowsTheHighestOfTheSlot)
{
    const QString isovz = auswahl.isovz;
    EXPECT_EQ(naechstesAbbild(isovz, 3), u"ZLTArchiv00003_001.iso"_s);
    for (const QString &name : {u"ZLTArchiv00003_001.iso"_s, u"ZLTArchiv00003_004.iso"_s,
                                u"ZLTArchiv00003_abc.iso"_s, u"ZLTArchiv00012_009.iso"_s})
        writeFile(isovz + u'/' + name, "x");
    EXPECT_EQ(naechstesAbbild(isovz, 3), u"ZLTArchiv00003_005.iso"_s);
    EXPECT_EQ(naechstesAbbild(isovz, 12), u"ZLTArchiv00012_010.iso"_s);
    EXPECT_EQ(abbilder(isovz, 3),
              (QStringList{u"ZLTArchiv00003_001.iso"_s, u"ZLTArchiv00003_004.iso"_s,
                           u"ZLTArchiv00003_abc.iso"_s}));
}

// Read by isoinfo (cdrkit), which shares no code with the writer.
QString isoinfo(const QStringList &arguments)
{
    // If the program cannot be started, the output is empty and the checks on its content fail, so
    // no separate error check is needed.
    QProcess process;
    process.start(u"isoinfo"_s, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(DiscImagesTest, ImageHoldsEveryBackupAndThinsTheFolderToTheThreeGreatestNames)
{
    if (QStandardPaths::findExecutable(u"isoinfo"_s).isEmpty())
        GTEST_SKIP() << "isoinfo (genisoimage) is not installed; scripts/setup.sh installs it";
    const QStringList namen = zehnSicherungen();
    writeFile(auswahl.isovz + u"/ZLTArchiv00003_001.iso"_s, "x");
    writeFile(auswahl.isovz + u"/ZLTArchiv00003_004.iso"_s, "x");
    QList<int> stati;
    EXPECT_TRUE(auswahl.sicherungsabbild(3, {}, [&] { stati.append(auswahl.server_status); }));
    // The callback is expected exactly twice: once with status 10 and once with 0.
    EXPECT_EQ(stati, (QList<int>{10, 0}));

    const QString abbild = auswahl.isovz + u"/ZLTArchiv00003_005.iso"_s;
    ASSERT_TRUE(QFileInfo::exists(abbild));
    EXPECT_TRUE(isoinfo({u"-d"_s, u"-i"_s, abbild}).contains(u"Volume id: ZELTO Sicherungen\n"_s));
    // The Rock Ridge listing gives the long names with their paths. Matching from the leading
    // slash to the line end makes sure that a name is present in full and not merely as part of a
    // longer one.
    const QString rockRidge = isoinfo({u"-R"_s, u"-f"_s, u"-i"_s, abbild});
    for (const QString &name : namen)
        EXPECT_TRUE(rockRidge.contains(u'/' + name + u'\n')) << name.toStdString();

    // "Archiv (2025)/" sorts before "ZLT", so the file in the sub-folder goes first, followed by
    // the backups of 1 to 7 March. That removes 8 of 11 files.
    EXPECT_EQ(uebrig(), (QStringList{
                            u"ZLT00003_2026_03_08_09h04m05s(Müller & Söhne (alt) GmbH).ZIP"_s,
                            u"ZLT00003_2026_03_09_09h04m05s(Müller & Söhne (alt) GmbH).ZIP"_s,
                            u"ZLT00003_2026_03_10_09h04m05s_Wiederhergestellt.ZIP"_s,
                        }));
}

TEST_F(DiscImagesTest, FailingWriterLeavesNoImageAndDeletesNothing)
{
    const QStringList namen = zehnSicherungen();
    writeFile(auswahl.isovz + u"/ZLTArchiv00003_004.iso"_s, "x");
    disc::FakeDiscWriter fake;
    // Declared after the fake, so it is destroyed first and the fake outlives its installation.
    disc::ScopedDiscWriter installed(fake);
    fake.failImages(u"Schreibfehler"_s);
    EXPECT_FALSE(auswahl.sicherungsabbild(3, {}, {}));
    EXPECT_FALSE(QFileInfo::exists(auswahl.isovz + u"/ZLTArchiv00003_005.iso"_s));
    // A failed image must not lead to thinning, since the backups would then be neither on an
    // image nor in the folder.
    EXPECT_EQ(uebrig().size(), namen.size());
    EXPECT_EQ(auswahl.server_status, 0);
}

TEST_F(DiscImagesTest, MissingImageFolderLeavesNoImageAndDeletesNothing)
{
    const QStringList namen = zehnSicherungen();
    // Undoes the folder creation of SetUp. The fake writer is not installed here.
    QDir(auswahl.isovz).removeRecursively();
    EXPECT_FALSE(auswahl.sicherungsabbild(3, {}, {}));
    EXPECT_EQ(uebrig().size(), namen.size());
}

// The selection window gets the message; here a stand-in that records it.
class Empfaenger : public QObject, public ui::WindowMessageReceiver {
public:
    void windowMessage(const ui::WindowMessage &message) override { nachrichten.append(message); }
    QList<ui::WindowMessage> nachrichten;
};

TEST_F(DiscImagesTest, BackupBeyond600MiBAsksForAnImage)
{
    Empfaenger fenster;
    auswahl.auswahlfenster = &fenster;
    ASSERT_TRUE(auswahl.belegeplatz(1, SlotStatus::Eingerichtet, QString(), u"Muster"_s));
    writeFile(auswahl.mandantenordner(1) + u"/zeltov23.abs"_s, "books");
    // Both modes are tried with a small backup folder, where no message may arrive. The loop
    // leaves the mode at 1 for the large case below.
    for (const int modus : {0, 1}) {
        auswahl.backupmodus = modus;
        fenster.nachrichten.clear();
        ASSERT_TRUE(auswahl.sicherunganlegen(1, SlotStatus::Eingerichtet));
        // Pending events are processed before the check, so a message still waiting in the queue
        // cannot be missed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(fenster.nachrichten.isEmpty()) << modus;
    }
    // A sparse file takes no room on the test's disk but counts with its size.
    QFile gross(auswahl.sicherungsordner(1) + u"/gross.bin"_s);
    ASSERT_TRUE(gross.open(QIODevice::WriteOnly));
    // 601 MiB are 307712 blocks, plus one by the counting rule. In whole MiB plus 1 that gives at
    // least 602, which is above the 600 of the test's name.
    ASSERT_TRUE(gross.resize(qint64(601) << 20));
    gross.close();
    ASSERT_TRUE(auswahl.sicherunganlegen(1, SlotStatus::Eingerichtet));
    QCoreApplication::processEvents();
    ASSERT_EQ(fenster.nachrichten.size(), 1);
    EXPECT_EQ(fenster.nachrichten[0].id, WM_SICHERUNGSABBILD);
    EXPECT_EQ(fenster.nachrichten[0].wParam, 1);
}

} // namespace
} // namespace zelto::shell
