#include "platform/db/db_test_fixture.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::db;
using zelto::db::testing::DbTest;

namespace {

class SavepointJournalTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable(TableDef{
            u"T"_s,
            {{u"Nr"_s, FieldType::Integer, 0, false}, {u"Text"_s, FieldType::Memo, 0, false}},
            {}});
        Transaction tx(*db);
        for (int i = 0; i < rowCount; ++i)
            db->exec(u"INSERT INTO T VALUES (?, ?)"_s, QVariantList{i, original(i)});
        tx.commit();
    }
    static QString original(int i) { return u"Zeile %1 "_s.arg(i).repeated(20); }
    QString texts()
    {
        return db->selectValue(u"SELECT group_concat(Text, '|') FROM T"_s).toString();
    }

    // About 3 MiB of rows: more pages than a savepoint's journal keeps in memory.
    static constexpr int rowCount = 12000;
};

// A savepoint inside a transaction is taken back whole whether its journal stayed in memory (a
// few rows) or went on in a temporary file (every row); the transaction's own changes before it
// stay.
TEST_F(SavepointJournalTest, ASavepointIsTakenBackWholeSmallOrLarge)
{
    const QString vorher = texts();
    for (const QString &where : {u"Nr < 3"_s, u"1 = 1"_s}) {
        Transaction tx(*db);
        db->exec(u"UPDATE T SET Text = 'vorher' WHERE Nr = 5"_s);
        {
            Transaction row(*db);
            db->exec(u"UPDATE T SET Text = 'geaendert' WHERE "_s + where);
            db->exec(u"DELETE FROM T WHERE Nr % 7 = 0"_s);
        }
        EXPECT_EQ(db->selectValue(u"SELECT Text FROM T WHERE Nr = 5"_s).toString(), u"vorher"_s)
            << where.toStdString();
        tx.rollback();
        EXPECT_EQ(texts(), vorher) << where.toStdString();
    }
}

} // namespace
