#include "core/routines/files.h"
#include "platform/testing/small_disc.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::routines;

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Restores the current folder that verzeichnisanlegen changes.
class CurrentFolderGuard {
public:
    CurrentFolderGuard() : saved_(QDir::currentPath()) {}
    ~CurrentFolderGuard() { QDir::setCurrent(saved_); }

private:
    QString saved_;
};

struct TextCase {
    const char *name;
    QString input;
    QString expected;
};

TEST(FilesTest, PathTextRoutines)
{
    const TextCase ohne[] = {
        {"trailing slash removed", u"/daten/ZLT00001/"_s, u"/daten/ZLT00001"_s},
        {"no trailing slash", u"/daten/ZLT00001"_s, u"/daten/ZLT00001"_s},
        {"only one removed", u"/daten//"_s, u"/daten/"_s},
        {"empty stays empty", QString(), QString()},
        {"backslash is a name character on Linux", u"/daten\\"_s, u"/daten\\"_s},
    };
    for (const TextCase &c : ohne) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ohnebackslash(c.input), c.expected);
    }

    const TextCase normiert[] = {
        {"runs collapsed", u"/daten//mandant///x/"_s, u"/daten/mandant/x/"_s},
        {"backslashes turned", u"C:\\\\Daten\\\\Mandant\\"_s, u"C:/Daten/Mandant/"_s},
        {"mixed separators", u"/daten\\/mandant"_s, u"/daten/mandant"_s},
        {"leading double kept", u"\\\\server\\freigabe"_s, u"//server/freigabe"_s},
        {"leading run cut to two", u"////server//x"_s, u"//server/x"_s},
        {"empty", QString(), QString()},
    };
    for (const TextCase &c : normiert) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pfadnormieren(c.input), c.expected);
    }

    const TextCase bereinigt[] = {
        {"colon and slash", u"Müller: A/B"_s, u"Müller  A B"_s},
        {"every forbidden character", u"a:b?c\\d/e|f<g>h*i\"j"_s, u"a b c d e f g h i j"_s},
        {"umlauts and euro untouched", u"Söhne & Co € 2026"_s, u"Söhne & Co € 2026"_s},
    };
    for (const TextCase &c : bereinigt) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dateinamebereinigen(c.input), c.expected);
    }
}

TEST(FilesTest, RootLength)
{
    const struct {
        const char *name;
        QString path;
        int expected;
    } cases[] = {
        {"absolute path", u"/home/buchhaltung"_s, 1},
        {"network path", u"\\\\server\\freigabe\\ordner"_s, 9},
        {"network path with slashes", u"//server/freigabe"_s, 9},
        {"server without share", u"//server"_s, 8},
        {"relative path", u"relative/x"_s, 0},
        {"drive letter is no root on Linux", u"D:\\x"_s, 0},
        {"single slash too short", u"/"_s, 0},
        {"empty", QString(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pfadwurzellaenge(c.path), c.expected);
    }
}

TEST(FilesTest, LeadingZeros)
{
    const struct {
        int value;
        QString five;
        QString three;
    } cases[] = {
        {42, u"00042"_s, u"042"_s},         {7, u"00007"_s, u"007"_s},
        {0, u"00000"_s, u"000"_s},          {99999, u"99999"_s, u"99999"_s},
        {123456, u"123456"_s, u"123456"_s}, {-5, u"-00005"_s, u"-005"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(nullfuenfstellig(c.value), c.five);
        EXPECT_EQ(nulldreistellig(c.value), c.three);
    }
}

TEST(FilesTest, VerzeichnisanlegenCreatesEveryLevelAndEntersIt)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const CurrentFolderGuard guard;
    const QString path = base.path() + u"/daten/ZLT00001/backup/"_s;

    EXPECT_TRUE(verzeichnisanlegen(path));

    EXPECT_TRUE(QFileInfo(base.path() + u"/daten/ZLT00001/backup"_s).isDir());
    EXPECT_EQ(QDir::currentPath(), QDir(base.path() + u"/daten/ZLT00001/backup"_s).canonicalPath());
    // Existing levels are passed over.
    EXPECT_TRUE(verzeichnisanlegen(base.path() + u"/daten/ZLT00002"_s));
    EXPECT_EQ(QDir::currentPath(), QDir(base.path() + u"/daten/ZLT00002"_s).canonicalPath());
}

TEST(FilesTest, VerzeichnisanlegenAcceptsBackslashes)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const CurrentFolderGuard guard;

    EXPECT_TRUE(verzeichnisanlegen(base.path() + u"\\Arbeit\\reserve"_s));
    EXPECT_TRUE(QFileInfo(base.path() + u"/Arbeit/reserve"_s).isDir());
}

TEST(FilesTest, VerzeichnisanlegenFailsWhereNoFolderCanBe)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const CurrentFolderGuard guard;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(writeFile(base.path() + u"/datei"_s, "x"));

    EXPECT_FALSE(verzeichnisanlegen(base.path() + u"/datei/unter"_s));
    EXPECT_FALSE(verzeichnisanlegen(u"ab"_s));
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST(FilesTest, Schreibtest)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    ASSERT_TRUE(writeFile(base.path() + u"/datei"_s, "x"));

    EXPECT_EQ(schreibtest(base.path()), 0);
    EXPECT_EQ(schreibtest(base.path() + u"/"_s), 0);
    EXPECT_FALSE(QFileInfo::exists(base.path() + u"/testfff"_s));
    EXPECT_EQ(schreibtest(base.path() + u"/fehlt"_s), 1);
    EXPECT_EQ(schreibtest(base.path() + u"/datei"_s), 1);

    // A probe folder left behind does not make a writable folder look read-only.
    ASSERT_TRUE(QDir(base.path()).mkdir(u"testfff"_s));
    EXPECT_EQ(schreibtest(base.path()), 0);
    EXPECT_FALSE(QFileInfo::exists(base.path() + u"/testfff"_s));
}

TEST(FilesTest, DateikopierenCopiesBeyondOneBuffer)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    QByteArray content;
    for (int i = 0; content.size() < 5 * 1024 * 1024 / 2; ++i)
        content += QByteArray::number(i) + ';';
    const QString source = base.path() + u"/zeltov23.abs"_s;
    const QString target = base.path() + u"/Kopie Müller.abs"_s;
    ASSERT_TRUE(writeFile(source, content));
    ASSERT_TRUE(writeFile(target, "alter, längerer Inhalt, der ersetzt wird"));

    EXPECT_TRUE(dateikopieren(source, target));

    EXPECT_EQ(readFile(target), content);
    EXPECT_EQ(readFile(source), content);
}

TEST(FilesTest, DateikopierenOntoItselfLosesNothing)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString file = base.path() + u"/zeltov23.abs"_s;
    ASSERT_TRUE(writeFile(file, "Buchungen"));

    EXPECT_TRUE(dateikopieren(file, file));
    EXPECT_EQ(readFile(file), "Buchungen");
}

TEST(FilesTest, DateikopierenReportsFailures)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString source = base.path() + u"/quelle"_s;
    const QString target = base.path() + u"/ziel"_s;
    ASSERT_TRUE(writeFile(source, "neu"));
    ASSERT_TRUE(writeFile(target, "alt"));

    const struct {
        const char *name;
        QString source;
        QString target;
    } cases[] = {
        {"target folder missing", source, base.path() + u"/fehlt/ziel"_s},
        {"source missing", base.path() + u"/fehlt"_s, target},
        {"source is a folder", base.path(), target},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(dateikopieren(c.source, c.target, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(readFile(target), "alt");
}

// The disc fills while the last piece is written: the copy fails with the reason, the old target
// stays whole, and no half file is left beside it.
TEST(FilesTest, DateikopierenOnAFullDiscKeepsTheOldTarget)
{
    zelto::testing::SmallDisc disc(64);
    if (!disc.mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString source = base.path() + u"/zeltov23.abs"_s;
    // Fits the disc in its first 48 KiB, fails in its last piece.
    ASSERT_TRUE(writeFile(source, QByteArray(100 * 1024, 'B')));
    const QString target = disc.path() + u"/zeltov23.abs"_s;
    ASSERT_TRUE(writeFile(target, "alte Bücher"));

    QString error;
    EXPECT_FALSE(dateikopieren(source, target, &error));

    EXPECT_TRUE(error.contains(u"kein Platz"_s)) << error.toStdString();
    EXPECT_EQ(readFile(target), "alte Bücher");
    EXPECT_EQ(QDir(disc.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{u"zeltov23.abs"_s});
    // With room again the same copy succeeds.
    ASSERT_TRUE(QFile::resize(source, 16 * 1024));
    EXPECT_TRUE(dateikopieren(source, target, &error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(target).size(), 16 * 1024);
}

TEST(FilesTest, Dateiloeschen)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString file = base.path() + u"/zeltov23u.abs"_s;
    ASSERT_TRUE(writeFile(file, "x"));

    EXPECT_TRUE(dateiloeschen(file));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(dateiloeschen(file));
    EXPECT_FALSE(dateiloeschen(base.path()));
    EXPECT_TRUE(QFileInfo(base.path()).isDir());
}

TEST(FilesTest, DateienloeschenDeletesFilesButNoFolders)
{
    QTemporaryDir base;
    QTemporaryDir outside;
    ASSERT_TRUE(base.isValid() && outside.isValid());
    const QString folder = base.path();
    ASSERT_TRUE(writeFile(folder + u"/zeltov23.abs"_s, "x"));
    ASSERT_TRUE(writeFile(folder + u"/.versteckt"_s, "x"));
    ASSERT_TRUE(writeFile(folder + u"/MAKRO1.BM"_s, "x"));
    ASSERT_TRUE(QDir(folder).mkpath(u"reserve"_s));
    ASSERT_TRUE(writeFile(folder + u"/reserve/KONTEN.TXT"_s, "x"));
    ASSERT_TRUE(writeFile(outside.path() + u"/ziel"_s, "bleibt"));
    ASSERT_TRUE(QFile::link(outside.path() + u"/ziel"_s, folder + u"/verweis"_s));
    // A name that is not UTF-8 (Windows-1252 "Müller") must be deletable as well.
    const QByteArray latinName = QFile::encodeName(folder) + "/M\xFCller.txt";
    const int latinFile = ::creat(latinName.constData(), 0600);
    ASSERT_GE(latinFile, 0);
    ::close(latinFile);

    EXPECT_EQ(dateienloeschen(folder + u"/"_s), 0);

    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot),
              QStringList{u"reserve"_s});
    EXPECT_NE(::access(latinName.constData(), F_OK), 0);
    EXPECT_TRUE(QFileInfo::exists(folder + u"/reserve/KONTEN.TXT"_s));
    EXPECT_EQ(readFile(outside.path() + u"/ziel"_s), "bleibt");
}

TEST(FilesTest, DateienloeschenOfEmptyOrMissingFolder)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    EXPECT_EQ(dateienloeschen(base.path()), 0);
    EXPECT_EQ(dateienloeschen(base.path() + u"/fehlt"_s), 0);
}

// Root may delete anything, so the failing deletion is produced by the kernel's own rule for
// shared folders: in a sticky folder (mode 1777, as /tmp) only a file's owner may delete it. The
// test thread takes the file-system identity of "nobody" (setfsuid is per thread and drops the
// file capabilities of root) and deletes a folder holding nobody's files and one of root's.
class AsFilesystemUser {
public:
    explicit AsFilesystemUser(uid_t uid) { setfsuid(uid); }
    ~AsFilesystemUser() { setfsuid(0); }
    static uid_t current() { return uid_t(setfsuid(uid_t(-1))); }
};

QStringList namesInListingOrder(const QString &folder)
{
    QStringList names;
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    while (const dirent *entry = dir ? readdir(dir) : nullptr) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != u"."_s && name != u".."_s)
            names.append(name);
    }
    if (dir)
        closedir(dir);
    return names;
}

TEST(FilesTest, DateienloeschenReportsAFailureOfAnyFileNotOnlyTheLast)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give files to another user";
    constexpr uid_t nobody = 65534;
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    ASSERT_EQ(chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const QString folder = base.path() + u"/gemeinsam"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 01777), 0);
    ASSERT_TRUE(writeFile(folder + u"/geschuetzt"_s, "root"));
    // Enough files of nobody that the protected one is not the last listed: the old rule, which
    // looked at the last deletion only, would then have reported success.
    for (int i = 0; i < 4 || namesInListingOrder(folder).last() == u"geschuetzt"_s; ++i) {
        const QString name = folder + u"/datei"_s + QString::number(i);
        ASSERT_TRUE(writeFile(name, "nobody"));
        ASSERT_EQ(chown(QFile::encodeName(name).constData(), nobody, nobody), 0);
    }

    int result = -1;
    {
        const AsFilesystemUser asNobody(nobody);
        ASSERT_EQ(AsFilesystemUser::current(), nobody);
        result = dateienloeschen(folder);
    }

    EXPECT_EQ(result, 2);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u"geschuetzt"_s});
}

TEST(FilesTest, WartemsWaitsAndKeepsEventsFlowing)
{
    for (const int milliseconds : {0, 1, 30}) {
        SCOPED_TRACE(milliseconds);
        bool delivered = false;
        QTimer::singleShot(0, [&] { delivered = true; });
        QElapsedTimer clock;
        clock.start();

        wartems(milliseconds);

        EXPECT_GT(clock.elapsed(), milliseconds);
        EXPECT_TRUE(delivered);
    }
}

} // namespace
