/*
 * Exercises the libburn writer without hardware by burning into a file and reading that file back
 * as an ISO image. The fixture builds a small source folder and names the target file; each test
 * makes its own writer on that target. The two burn tests share expectFilesOnDisc, which compares
 * label, file count and contents.
 */
#include "platform/disc/burn_disc_writer.h"
#include "platform/disc/iso_image.h"
#include "platform/disc/iso_image_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::disc;

namespace {

// libburn's "stdio:" pseudo-drive writes into a file: a recorder on any machine.
class BurnDiscWriterTest : public ::testing::Test {
protected:
    // The ASSERT macros return from SetUp at the first failure, so no test body runs on a
    // half-built folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(u"pruefcd"_s);
        QDir().mkpath(folder);
        for (const auto &[name, data] : files) {
            QFile file(folder + u'/' + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(data);
        }
        disc = dir.filePath(u"medium.iso"_s);
    }

    // The count is compared as well as the contents, so a surplus entry in the image also fails
    // the test.
    void expectFilesOnDisc(const QString &volume)
    {
        IsoImageReader reader(disc);
        EXPECT_EQ(reader.volumeId(), volume);
        EXPECT_EQ(reader.entries().size(), files.size());
        for (const auto &[name, data] : files)
            EXPECT_EQ(reader.contents(name), data) << name.toStdString();
    }

    // The 5000 bytes fill two sectors of 2048 and 904 bytes of a third, so a file ending inside a
    // sector is covered.
    const QList<QPair<QString, QByteArray>> files{
        {u"index.xml"_s, "<?xml version=\"1.0\"?>\r\n<DataSet/>\r\n"},
        {u"gdpdu-01-08-2002.dtd"_s, "<!ELEMENT DataSet (Version)>\r\n"},
        {u"Sachkonten.txt"_s, QByteArray(5000, 'x')},
    };
    QTemporaryDir dir;
    QString folder;
    QString disc;
};

TEST_F(BurnDiscWriterTest, FolderBurntWithVolumeLabelReadsBackByteForByte)
{
    BurnDiscWriter writer({u"stdio:"_s + disc});
    ASSERT_EQ(writer.recorders().size(), 1);
    EXPECT_TRUE(writer.mediaState(0).testFlag(MediaFlag::Blank));

    int reports = 0;
    DiscEvents events;
    events.writing = [&](const WriteProgress &) {
        ++reports;
        // False lets the burn go on; true would cancel it.
        return false;
    };
    ASSERT_EQ(writer.writeFolder(0, folder, u"GDPdU-CD"_s, events), Outcome::Done);
    EXPECT_GT(reports, 0);
    expectFilesOnDisc(u"GDPdU-CD"_s);
}

TEST_F(BurnDiscWriterTest, ImageFileBurntReadsBackByteForByte)
{
    const QString image = dir.filePath(u"abbild.iso"_s);
    ASSERT_EQ(writeFolderImageFile(folder, u"ZELTO Sicherungen"_s, image, {}), Outcome::Done);
    BurnDiscWriter writer({u"stdio:"_s + disc});
    ASSERT_EQ(writer.writeImageFile(0, image, {}), Outcome::Done);
    expectFilesOnDisc(u"ZELTO Sicherungen"_s);
}

TEST_F(BurnDiscWriterTest, UnknownRecorderOrMissingImageIsRefused)
{
    BurnDiscWriter writer({u"stdio:"_s + disc});
    // With one fixed address, 0 is the sole valid index.
    EXPECT_THROW(writer.mediaState(1), DiscError);
    EXPECT_THROW(writer.writeImageFile(0, dir.filePath(u"fehlt.iso"_s), {}), DiscError);
    // Both refusals come before a drive is grabbed, so the target file has not been created.
    EXPECT_FALSE(QFile::exists(disc));
}

} // namespace
