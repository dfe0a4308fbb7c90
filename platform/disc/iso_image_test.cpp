#include "platform/disc/iso_image.h"
#include "platform/disc/iso_image_reader.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::disc;

namespace {

struct SourceFile {
    QString path;
    QByteArray data;
};

// Names as backups and export files have them: long, mixed case, blanks, parentheses, umlauts.
QList<SourceFile> sourceFiles()
{
    QByteArray large(300 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char &c : large)
        c = char(generator.bounded(256));
    return {
        {u"ZELTO Sicherung vom 03.12.2026 um 17.45 Uhr (Mandant 3, Müller & Söhne GmbH).zip"_s,
         large},
        {u"kleine Datei.TXT"_s, "abc\r\n"},
        {u"leer.txt"_s, {}},
        {u"Unterordner (alt)/Noch ein langer Name (Kopie) 2026.csv"_s, "1;2;3\r\n"},
    };
}

void writeFiles(const QString &folder, const QList<SourceFile> &files)
{
    for (const SourceFile &file : files) {
        const QString path = folder + u'/' + file.path;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.data);
    }
}

class IsoImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        source = dir.filePath(u"quelle"_s);
        QDir().mkpath(source);
        writeFiles(source, sourceFiles());
        image = dir.filePath(u"abbild.iso"_s);
    }

    QTemporaryDir dir;
    QString source;
    QString image;
};

TEST_F(IsoImageTest, ImageHoldsEveryFileUnderItsFullNameWithItsBytes)
{
    ASSERT_EQ(writeFolderImageFile(source, u"ZELTO Sicherungen"_s, image, {}), Outcome::Done);

    IsoImageReader reader(image);
    EXPECT_EQ(reader.volumeId(), u"ZELTO Sicherungen"_s);
    QStringList paths;
    for (const IsoEntry &entry : reader.entries())
        paths.append(entry.path);
    EXPECT_EQ(paths, (QStringList{u"Unterordner (alt)"_s, sourceFiles()[3].path,
                                  sourceFiles()[0].path, u"kleine Datei.TXT"_s, u"leer.txt"_s}));
    for (const SourceFile &file : sourceFiles())
        EXPECT_EQ(reader.contents(file.path), file.data) << file.path.toStdString();
}

// What Windows reads: the Joliet descriptor, with the volume name in UCS-2 (16 characters at
// most), beside the primary one. Read from the bytes, without libisofs.
TEST_F(IsoImageTest, JolietDescriptorCarriesTheVolumeName)
{
    ASSERT_EQ(writeFolderImageFile(source, u"GDPdU-CD"_s, image, {}), Outcome::Done);
    QFile file(image);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString primary;
    QString joliet;
    for (int sector = 16; sector < 32; ++sector) {
        file.seek(sector * 2048);
        const QByteArray descriptor = file.read(2048);
        if (descriptor.at(0) == char(255))
            break;
        if (descriptor.at(0) == 1)
            primary = QString::fromLatin1(descriptor.mid(40, 32)).trimmed();
        if (descriptor.at(0) == 2 && descriptor.mid(88, 2) == "%/") {
            QString name;
            for (int i = 40; i < 72; i += 2)
                name += QChar(ushort((uchar(descriptor.at(i)) << 8) | uchar(descriptor.at(i + 1))));
            joliet = name.trimmed();
        }
    }
    EXPECT_EQ(primary, u"GDPdU-CD"_s);
    EXPECT_EQ(joliet, u"GDPdU-CD"_s);
}

TEST_F(IsoImageTest, EventsNameEachFileAndCountTheSectors)
{
    QStringList imported;
    ImageProgress last;
    DiscEvents events;
    events.importing = [&](const QString &path) { imported.append(path); };
    events.imaging = [&](const ImageProgress &progress) {
        last = progress;
        return false;
    };
    ASSERT_EQ(writeFolderImageFile(source, u"X"_s, image, events), Outcome::Done);
    EXPECT_TRUE(imported.contains(source + u"/kleine Datei.TXT"_s))
        << imported.join(u'\n').toStdString();
    EXPECT_EQ(last.copiedSectors, last.totalSectors);
    EXPECT_EQ(last.totalSectors * 2048, QFileInfo(image).size());
}

TEST_F(IsoImageTest, CancelledImageLeavesNoFile)
{
    DiscEvents events;
    events.imaging = [](const ImageProgress &) { return true; };
    EXPECT_EQ(writeFolderImageFile(source, u"X"_s, image, events), Outcome::Cancelled);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(IsoImageTest, FailuresThrowAndLeaveNoFile)
{
    EXPECT_THROW(writeFolderImageFile(dir.filePath(u"fehlt"_s), u"X"_s, image, {}), DiscError);
    EXPECT_THROW(writeFolderImageFile(source, u"X"_s, dir.filePath(u"fehlt/abbild.iso"_s), {}),
                 DiscError);
    EXPECT_FALSE(QFile::exists(image));
    EXPECT_THROW(IsoImageReader(source + u"/kleine Datei.TXT"_s), DiscError);
}

} // namespace
