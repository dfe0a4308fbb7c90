#include "platform/db/file_check.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Books of a few pages in WAL mode, as the program keeps them; the log is not folded in while
// the connection stays open.
struct OpenBooks {
    sqlite3 *handle = nullptr;
    explicit OpenBooks(const QString &file)
    {
        sqlite3_open(QFile::encodeName(file).constData(), &handle);
        sqlite3_exec(
            handle,
            "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
            "CREATE TABLE J (Nr INTEGER PRIMARY KEY, Text TEXT);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
            " INSERT INTO J SELECT i, printf('Buchung %05d', i) FROM n;",
            nullptr, nullptr, nullptr);
    }
    ~OpenBooks() { sqlite3_close(handle); }
};

} // namespace

TEST(ClosedFileFaultTest, NamesEveryFileThatCannotBeCopiedAlone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString clean = folder.filePath(u"sauber.abs"_s);
    {
        OpenBooks books(clean);
    }
    EXPECT_EQ(zelto::db::closedFileFault(clean), QString());

    // A close that could not fold the log in: the file and its log as the disc left them.
    const QString halfClosed = folder.filePath(u"halb.abs"_s);
    {
        OpenBooks books(folder.filePath(u"offen.abs"_s));
        ASSERT_TRUE(QFile::copy(folder.filePath(u"offen.abs"_s), halfClosed));
        ASSERT_TRUE(QFile::copy(folder.filePath(u"offen.abs-wal"_s), halfClosed + u"-wal"_s));
    }
    const QString truncated = folder.filePath(u"gekuerzt.abs"_s);
    ASSERT_TRUE(QFile::copy(clean, truncated));
    ASSERT_TRUE(QFile::resize(truncated, QFile(clean).size() / 2));
    const QString noDatabase = folder.filePath(u"text.abs"_s);
    {
        QFile text(noDatabase);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("keine Datenbank") > 0);
    }

    const struct {
        const char *name;
        QString file;
        QString words;
    } cases[] = {
        {"log left beside it", halfClosed, u"nicht vollständig geschrieben"_s},
        {"cut short", truncated, u"beschädigt"_s},
        {"not a database", noDatabase, u"beschädigt"_s},
        {"missing", folder.filePath(u"fehlt.abs"_s), u"fehlt"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString fault = zelto::db::closedFileFault(c.file);
        EXPECT_TRUE(fault.contains(c.words)) << fault.toStdString();
    }
}
