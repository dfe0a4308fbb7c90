#include "platform/os/file_modes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

mode_t permissionsOf(const QString &path)
{
    struct stat info {};
    lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

} // namespace

TEST(FileModesTest, NewFilesAndFoldersArePrivate)
{
    const mode_t before = umask(022);
    zelto::os::keepNewFilesPrivate();
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    ASSERT_TRUE(QDir().mkpath(base.filePath(u"data/ZLT00001"_s)));
    QFile books(base.filePath(u"data/ZLT00001/zeltov23.abs"_s));
    ASSERT_TRUE(books.open(QIODevice::WriteOnly));
    books.close();
    umask(before);

    EXPECT_EQ(permissionsOf(base.filePath(u"data"_s)), 0700u);
    EXPECT_EQ(permissionsOf(base.filePath(u"data/ZLT00001"_s)), 0700u);
    EXPECT_EQ(permissionsOf(books.fileName()), 0600u);
}

TEST(FileModesTest, FoldersOpenToOthersAreNarrowedNotTheirFilesOrLinks)
{
    QTemporaryDir base;
    QTemporaryDir outside;
    ASSERT_TRUE(base.isValid() && outside.isValid());
    const QString folder = base.filePath(u"backups/00001"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + u"/ZLT00001.ZIP"_s;
    QFile archive(file);
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    archive.close();
    for (const QString &path : {base.path(), base.filePath(u"backups"_s), folder, outside.path()})
        chmod(QFile::encodeName(path).constData(), 0755);
    chmod(QFile::encodeName(file).constData(), 0644);
    ASSERT_TRUE(QFile::link(outside.path(), base.filePath(u"verweis"_s)));

    zelto::os::narrowFolders(base.path());

    for (const QString &path : {base.path(), base.filePath(u"backups"_s), folder}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(permissionsOf(path), 0700u);
    }
    EXPECT_EQ(permissionsOf(file), 0644u);
    EXPECT_EQ(permissionsOf(outside.path()), 0755u);
}
