#include "platform/zip/archive_extract.h"

#include "platform/zip/archive_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <vector>

namespace zelto::zip {
using namespace Qt::Literals::StringLiterals;

namespace {

QString home()
{
    return qEnvironmentVariable("ZELTO_HOME");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Entries written with libzip directly, so tests can store what our writer never would.
struct RawEntry {
    QByteArray name;
    QByteArray data;
    bool link = false;
};

void writeRawArchive(const QString &path, const std::vector<RawEntry> &entries)
{
    int error = 0;
    zip_t *archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const RawEntry &entry : entries) {
        zip_source_t *source =
            zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.constData(), source, 0);
        ASSERT_GE(index, 0) << entry.name.constData();
        // Stored, so a test can find and damage the bytes in the archive file.
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        const zip_uint32_t mode = entry.link ? (S_IFLNK | 0777) : (S_IFREG | 0644);
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         mode << 16);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

QStringList filesBelow(const QString &folder)
{
    QStringList found;
    const QDir dir(folder);
    for (const QFileInfo &info :
         dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden)) {
        found.append(info.fileName());
        if (info.isDir() && !info.isSymLink()) {
            for (const QString &inner : filesBelow(info.filePath()))
                found.append(info.fileName() + u'/' + inner);
        }
    }
    return found;
}

TEST(ArchiveExtract, UnpacksEntriesWithSubFoldersIntoAMissingFolder)
{
    const QString archivePath = home() + u"/elster.zip"_s;
    ArchiveWriter writer(archivePath);
    ASSERT_TRUE(writer.isOpen());
    ASSERT_TRUE(writer.addData(u"libericapi.so"_s, "library"));
    ASSERT_TRUE(writer.addData(u"plugins2/libcheckUSt_2025.so"_s, "plugin"));
    ASSERT_TRUE(writer.addData(u"plugins2/deep/ünïcode.txt"_s, "text"));
    ASSERT_FALSE(writer.addData(u"libericapi.so"_s, "twice")) << "a name is stored once";
    ASSERT_TRUE(writer.commit());

    const QString folder = home() + u"/a/b/elsterdlls"_s;
    const ExtractResult result = extractAll(archivePath, folder);
    ASSERT_TRUE(result.ok()) << result.entry.toStdString();
    EXPECT_EQ(readAll(folder + u"/libericapi.so"_s), "library");
    EXPECT_EQ(readAll(folder + u"/plugins2/libcheckUSt_2025.so"_s), "plugin");
    EXPECT_EQ(readAll(folder + u"/plugins2/deep/ünïcode.txt"_s), "text");
}

// A backup is deflated fast; it unpacks to the same bytes, a file added from disc as the books
// are and data that repeats as database pages do.
TEST(ArchiveExtract, AFastArchiveGivesBackEveryByte)
{
    QByteArray seiten;
    for (int i = 0; i < 200000; ++i)
        seiten += QByteArray::number(i % 977) + (i % 3 == 0 ? "Rechnung " : "\x01\x00");
    const QString buecher = home() + u"/zeltov23.abs"_s;
    QFile datei(buecher);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(seiten);
    datei.close();
    const QString archivePath = home() + u"/sicherung.zip"_s;
    ArchiveWriter writer(archivePath, ArchiveWriter::Compression::Fast);
    ASSERT_TRUE(writer.addFile(u"zeltov23.abs"_s, buecher));
    ASSERT_TRUE(writer.addData(u"daten.bin"_s, seiten));
    ASSERT_TRUE(writer.commit());
    EXPECT_LT(QFileInfo(archivePath).size(), seiten.size());

    const QString folder = home() + u"/zurueck"_s;
    ASSERT_TRUE(extractAll(archivePath, folder).ok());
    EXPECT_EQ(readAll(folder + u"/zeltov23.abs"_s), seiten);
    EXPECT_EQ(readAll(folder + u"/daten.bin"_s), seiten);
}

TEST(ArchiveExtract, ReplacesFilesOfTheSameNameAndKeepsOthers)
{
    const QString folder = home() + u"/lib"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(writeBytes(folder + u"/libericapi.so"_s, "broken"));
    ASSERT_TRUE(writeBytes(folder + u"/eric.log"_s, "log"));
    // A link of an entry's name is replaced, not written through.
    const QString elsewhere = home() + u"/elsewhere.txt"_s;
    ASSERT_TRUE(writeBytes(elsewhere, "untouched"));
    ASSERT_TRUE(QFile::link(elsewhere, folder + u"/readme.txt"_s));

    const QString archivePath = home() + u"/elster.zip"_s;
    ArchiveWriter writer(archivePath);
    ASSERT_TRUE(writer.addData(u"libericapi.so"_s, "library"));
    ASSERT_TRUE(writer.addData(u"readme.txt"_s, "readme"));
    ASSERT_TRUE(writer.commit());

    ASSERT_TRUE(extractAll(archivePath, folder).ok());
    EXPECT_EQ(readAll(folder + u"/libericapi.so"_s), "library");
    EXPECT_EQ(readAll(folder + u"/eric.log"_s), "log");
    EXPECT_FALSE(QFileInfo(folder + u"/readme.txt"_s).isSymLink());
    EXPECT_EQ(readAll(folder + u"/readme.txt"_s), "readme");
    EXPECT_EQ(readAll(elsewhere), "untouched");
}

TEST(ArchiveExtract, KeepsLinksThatStayInsideAndTheExecutableBit)
{
    int error = 0;
    const QString archivePath = home() + u"/links.zip"_s;
    zip_t *archive =
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    static const char library[] = "library";
    static const char target[] = "libericapi.so.41";
    const zip_int64_t file = zip_file_add(
        archive, "libericapi.so.41", zip_source_buffer(archive, library, sizeof library - 1, 0), 0);
    zip_file_set_external_attributes(archive, zip_uint64_t(file), 0, ZIP_OPSYS_UNIX,
                                     zip_uint32_t(S_IFREG | 04777) << 16);
    const zip_int64_t link = zip_file_add(
        archive, "libericapi.so", zip_source_buffer(archive, target, sizeof target - 1, 0), 0);
    zip_file_set_external_attributes(archive, zip_uint64_t(link), 0, ZIP_OPSYS_UNIX,
                                     zip_uint32_t(S_IFLNK | 0777) << 16);
    ASSERT_EQ(zip_close(archive), 0);

    const QString folder = home() + u"/lib"_s;
    ASSERT_TRUE(extractAll(archivePath, folder).ok());
    const QFileInfo linkInfo(folder + u"/libericapi.so"_s);
    EXPECT_TRUE(linkInfo.isSymLink());
    EXPECT_EQ(linkInfo.canonicalFilePath(),
              QFileInfo(folder + u"/libericapi.so.41"_s).canonicalFilePath());
    EXPECT_EQ(readAll(linkInfo.filePath()), "library");
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(folder + u"/libericapi.so.41"_s).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, mode_t(0755)) << "set-id and write bits are dropped";
}

TEST(ArchiveExtract, RefusesArchivesWithEntriesLeavingTheFolderAndWritesNothing)
{
    const QString outside = home() + u"/outside"_s;
    struct Case {
        const char *name;
        std::vector<RawEntry> entries;
    } cases[] = {
        {"parent", {{"ok.txt", "ok"}, {"../outside/x", "evil"}}},
        {"parent after a folder", {{"ok.txt", "ok"}, {"a/../../outside/x", "evil"}}},
        {"backslash parent", {{"ok.txt", "ok"}, {R"(..\outside\x)", "evil"}}},
        {"absolute", {{"ok.txt", "ok"}, {QFile::encodeName(outside + u"/x"_s), "evil"}}},
        {"link to an absolute folder",
         {{"ok.txt", "ok"}, {"up", QFile::encodeName(outside), true}}},
        {"link to the parent, then a file through it",
         {{"ok.txt", "ok"}, {"up", "../outside", true}, {"up/x", "evil"}}},
        {"link to the parent alone", {{"ok.txt", "ok"}, {"up", "..", true}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(outside).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(outside));
        const QString folder = home() + u"/lib"_s;
        ASSERT_TRUE(QDir(folder).removeRecursively());
        const QString archivePath = home() + u"/evil.zip"_s;
        writeRawArchive(archivePath, c.entries);

        const ExtractResult result = extractAll(archivePath, folder);
        EXPECT_EQ(result.error, ExtractError::UnsafeEntry);
        EXPECT_FALSE(result.entry.isEmpty());
        EXPECT_EQ(filesBelow(outside), QStringList());
        EXPECT_EQ(filesBelow(folder), QStringList()) << "nothing is written before the check";
    }
}

TEST(ArchiveExtract, DoesNotFollowALinkAlreadyInTheFolderOutOfIt)
{
    const QString outside = home() + u"/outside"_s;
    const QString folder = home() + u"/lib"_s;
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(outside, folder + u"/plugins2"_s));
    const QString archivePath = home() + u"/elster.zip"_s;
    writeRawArchive(archivePath, {{"plugins2/libcheck.so", "plugin"}});

    EXPECT_EQ(extractAll(archivePath, folder).error, ExtractError::UnsafeEntry);
    EXPECT_EQ(filesBelow(outside), QStringList());
}

TEST(ArchiveExtract, ReportsArchivesThatCannotBeRead)
{
    const QString folder = home() + u"/lib"_s;
    const QString missing = home() + u"/missing.zip"_s;
    EXPECT_EQ(extractAll(missing, folder).error, ExtractError::CannotOpen);

    const QString garbage = home() + u"/garbage.zip"_s;
    ASSERT_TRUE(writeBytes(garbage, QByteArray(4096, 'x')));
    EXPECT_EQ(extractAll(garbage, folder).error, ExtractError::CannotOpen);

    // Damaged data inside an otherwise sound archive fails its checksum; no half file remains.
    const QString damaged = home() + u"/damaged.zip"_s;
    const QByteArray content = QByteArray("0123456789abcdef").repeated(64);
    writeRawArchive(damaged, {{"libericapi.so", content}});
    QByteArray bytes = readAll(damaged);
    const qsizetype at = bytes.indexOf(content);
    ASSERT_GE(at, 0);
    bytes[at + 100] = '#';
    ASSERT_TRUE(writeBytes(damaged, bytes));
    const ExtractResult result = extractAll(damaged, folder);
    EXPECT_EQ(result.error, ExtractError::CannotRead);
    EXPECT_EQ(result.entry, u"libericapi.so"_s);
    EXPECT_FALSE(QFileInfo::exists(folder + u"/libericapi.so"_s));
}

// An archive whose entries claim more than the bound together is refused before anything is
// written, not even the folder.
TEST(ArchiveExtract, RefusesAnArchiveThatClaimsMoreThanTheBound)
{
    const QString archive = home() + u"/gross.zip"_s;
    writeRawArchive(archive,
                    {{"a.bin", QByteArray(6000, 'a')}, {"sub/b.bin", QByteArray(6000, 'b')}});
    const QString folder = home() + u"/ziel"_s;
    const ExtractResult result = extractAll(archive, folder, 10000);
    EXPECT_EQ(result.error, ExtractError::TooLarge);
    EXPECT_EQ(result.entry, u"sub/b.bin"_s);
    EXPECT_EQ(result.bound, 10000);
    EXPECT_EQ(result.size, 12000);
    EXPECT_FALSE(QFileInfo::exists(folder));
    // Within the bound it unpacks.
    EXPECT_TRUE(extractAll(archive, folder, 12000).ok());
    EXPECT_EQ(readAll(folder + u"/sub/b.bin"_s), QByteArray(6000, 'b'));
}

// An entry that holds more than its header claims (a deflated bomb with a forged size) is
// stopped when it passes its claim, and what was written is taken back.
TEST(ArchiveExtract, StopsAnEntryThatHoldsMoreThanItClaimsAndTakesEverythingBack)
{
    const QString archive = home() + u"/bombe.zip"_s;
    ArchiveWriter writer(archive);
    ASSERT_TRUE(writer.addData(u"erst.txt"_s, "klein"));
    ASSERT_TRUE(writer.addData(u"ordner/bombe.bin"_s, QByteArray(1 << 20, '\0')));
    ASSERT_TRUE(writer.commit());
    // The unpacked size of the second entry, in its local header (offset 22) and its central
    // directory record (offset 24), forged down to 1000 bytes.
    QByteArray bytes = readAll(archive);
    const auto forge = [&bytes](const QByteArray &signature, int offset) {
        for (qsizetype at = bytes.indexOf(signature); at >= 0;
             at = bytes.indexOf(signature, at + 1)) {
            const qsizetype sizeAt = at + offset;
            if (qFromLittleEndian<quint32>(bytes.constData() + sizeAt) == (1u << 20))
                qToLittleEndian<quint32>(1000, bytes.data() + sizeAt);
        }
    };
    forge(QByteArray("PK\x03\x04", 4), 22);
    forge(QByteArray("PK\x01\x02", 4), 24);
    ASSERT_TRUE(writeBytes(archive, bytes));

    const QString folder = home() + u"/ziel"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(writeBytes(folder + u"/schon-da.txt"_s, "alt"));
    const ExtractResult result = extractAll(archive, folder, 1 << 16);
    EXPECT_EQ(result.error, ExtractError::Inflated);
    EXPECT_EQ(result.entry, u"ordner/bombe.bin"_s);
    EXPECT_GT(result.size, 1000);
    EXPECT_EQ(filesBelow(folder), QStringList{u"schon-da.txt"_s});
}

// An archive of zeros that unpacks far within the bound but over a thousand times its packed
// size is refused before anything is written, naming both sizes; a small entry may pack tightly.
TEST(ArchiveExtract, RefusesAnEntryThatInflatesAThousandfold)
{
    const QString archive = home() + u"/nullen.zip"_s;
    ArchiveWriter writer(archive);
    ASSERT_TRUE(writer.addData(u"klein.bin"_s, QByteArray(64 << 10, '\0')));
    ASSERT_TRUE(writer.addData(u"nullen.bin"_s, QByteArray(8 << 20, '\0')));
    ASSERT_TRUE(writer.commit());
    const QString folder = home() + u"/ziel"_s;

    const ExtractResult result = extractAll(archive, folder, qint64(1) << 30);

    EXPECT_EQ(result.error, ExtractError::Inflated);
    EXPECT_EQ(result.entry, u"nullen.bin"_s);
    EXPECT_EQ(result.size, 8 << 20);
    EXPECT_GT(result.packed, 0);
    EXPECT_LT(result.packed, (8 << 20) / 1000);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(ArchiveExtract, TheDefaultBoundIsAtMostFourGigabytes)
{
    const qint64 bound = extractionBound(home() + u"/noch/nicht/da"_s);
    EXPECT_GT(bound, 0);
    EXPECT_LE(bound, qint64(4) << 30);
}

} // namespace
} // namespace zelto::zip
