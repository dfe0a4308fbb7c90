#include "platform/db/log_file_writes.h"

#include "platform/db/db_test_fixture.h"
#include "platform/db/transaction.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::db;
using zelto::db::testing::DbTest;
using zelto::db::testing::testFile;

namespace {

class LogFileWritesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->exec(u"CREATE TABLE T (Nr INTEGER, Text TEXT)"_s);
        db->exec(u"CREATE INDEX TText ON T (Text)"_s);
    }

    // What another program finds in the files at this moment, the database still open: the
    // database file and its log copied and opened with SQLite's own file layer, which rebuilds
    // the log's index from the frames and stops at the first frame that is not complete.
    QString copyQuery(const QString &sql)
    {
        const QString file = testFile(u"zeltov23.abs"_s);
        const QString copy = testFile(u"kopie.abs"_s);
        for (const QString &suffix : {QString(), u"-wal"_s, u"-shm"_s})
            QFile::remove(copy + suffix);
        EXPECT_TRUE(QFile::copy(file, copy));
        EXPECT_TRUE(QFile::copy(file + u"-wal"_s, copy + u"-wal"_s));
        sqlite3 *handle = nullptr;
        EXPECT_EQ(
            sqlite3_open_v2(copy.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        QString result;
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(handle);
        return result;
    }
};

TEST_F(LogFileWritesTest, EveryCommitIsInTheFileWhenItReturns)
{
    for (int nr = 1; nr <= 60; ++nr) {
        Transaction tx(*db);
        db->exec(u"INSERT INTO T VALUES (?, ?)"_s, QVariantList{nr, u"Zeile %1"_s.arg(nr)});
        tx.commit();
        if (nr % 15 == 0) {
            EXPECT_EQ(copyQuery(u"SELECT count(*) || '/' || sum(Nr) FROM T"_s),
                      u"%1/%2"_s.arg(nr).arg(nr * (nr + 1) / 2));
        }
    }
}

// A transaction larger than the page cache writes pages to the log before its commit and writes
// some of them again; a savepoint rolled back takes back what it wrote. The file ends as the
// database says.
TEST_F(LogFileWritesTest, ALargeTransactionWithRewrittenPagesArrivesWhole)
{
    db->exec(u"PRAGMA cache_size = 20"_s);
    const QString sum = u"SELECT count(*) || '/' || sum(Nr) || '/' || sum(length(Text)) FROM T"_s;
    {
        Transaction tx(*db);
        for (int nr = 1; nr <= 3000; ++nr)
            db->exec(u"INSERT INTO T VALUES (?, ?)"_s,
                     QVariantList{nr, QString(200, QChar(u'a' + nr % 26))});
        db->exec(u"UPDATE T SET Nr = Nr * 2 WHERE Nr % 3 = 0"_s);
        {
            Transaction inner(*db);
            db->exec(u"UPDATE T SET Text = Text || Text"_s);
            inner.rollback();
        }
        db->exec(u"DELETE FROM T WHERE Nr % 7 = 0"_s);
        tx.commit();
    }
    const QString expected = db->selectValue(sum).toString();
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(copyQuery(sum), expected);
    EXPECT_EQ(copyQuery(u"PRAGMA integrity_check"_s), u"ok"_s);
}

// A transaction rolled back after it had written pages to the log leaves them in memory; the
// next commit lands at the same place in the log and is what another program reads.
TEST_F(LogFileWritesTest, ACommitAfterARolledBackLargeTransactionArrivesWhole)
{
    db->exec(u"PRAGMA cache_size = 20"_s);
    {
        Transaction tx(*db);
        for (int nr = 1; nr <= 2000; ++nr)
            db->exec(u"INSERT INTO T VALUES (?, ?)"_s, QVariantList{nr, QString(200, u'x')});
        tx.rollback();
    }
    {
        Transaction tx(*db);
        db->exec(u"INSERT INTO T VALUES (7, 'sieben')"_s);
        tx.commit();
    }
    EXPECT_EQ(copyQuery(u"SELECT count(*) || '/' || sum(Nr) || '/' || max(Text) FROM T"_s),
              u"1/7/sieben"_s);
    EXPECT_EQ(copyQuery(u"PRAGMA integrity_check"_s), u"ok"_s);
}

} // namespace
