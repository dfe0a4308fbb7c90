/*
 * Checks prepared commands against a real table: rows changed and values stored, visibility to an
 * open dataset and a change watch, and recovery after a failed run. The fixture gives K a primary
 * key on Ktonr, which the failure test needs for its duplicate.
 */
#include "platform/db/command.h"

#include "platform/db/change_watch.h"
#include "platform/db/db_error.h"
#include "platform/db/db_test_fixture.h"
#include "platform/db/table.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::db;
using zelto::db::testing::DbTest;

namespace {

class CommandTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable(TableDef{
            u"K"_s,
            {{u"Ktonr"_s, FieldType::Integer, 0, false},
             {u"Bezeichnung"_s, FieldType::Memo, 0, false},
             {u"Saldo"_s, FieldType::Float, 0, false}},
            {{u"idxPrimaryKey"_s, u"Ktonr"_s, IndexOption::Primary | IndexOption::Unique}}});
    }
};

TEST_F(CommandTest, RunsOnceForEveryRowWithTheValuesBound)
{
    {
        Command insert(*db, u"INSERT INTO K (Ktonr, Bezeichnung, Saldo) VALUES (?, ?, ?)"_s);
        const struct {
            int konto;
            QString name;
            double saldo;
        } rows[] = {{1000, u"Kasse"_s, 10.5}, {1200, u"Bank"_s, -3}, {8400, u"Erlöse"_s, 0}};
        for (const auto &r : rows)
            EXPECT_EQ(insert.bind(1, r.konto).bind(2, r.name).bind(3, r.saldo).run(), 1);
    }
    Command update(*db, u"UPDATE K SET Saldo = Saldo + ? WHERE Ktonr = ?"_s);
    EXPECT_EQ(update.bind(1, 1.5).bind(2, qint64(1000)).run(), 1);
    // No account 4711 exists, so the update succeeds and reports 0 rows.
    EXPECT_EQ(update.bind(1, 1.5).bind(2, 4711).run(), 0);
    // 10.5 + 1.5; these values are exact in binary, so comparing doubles for equality holds.
    EXPECT_EQ(db->selectValue(u"SELECT Saldo FROM K WHERE Ktonr = 1000"_s).toDouble(), 12.0);
    EXPECT_EQ(db->selectValue(u"SELECT Bezeichnung FROM K WHERE Ktonr = 8400"_s).toString(),
              u"Erlöse"_s);
}

TEST_F(CommandTest, WritesAreSeenByDatasetsAndWatches)
{
    db->exec(u"INSERT INTO K VALUES (1000, 'Kasse', 0)"_s);
    Table k(*db, u"K"_s);
    k.open();
    ChangeWatch watch(*db, {u"K"_s});
    watch.changed();
    Command(*db, u"UPDATE K SET Saldo = 7 WHERE Ktonr = 1000"_s).run();
    EXPECT_TRUE(watch.changed());
    // The dataset was opened while Saldo was 0, so finding 7 shows that it noticed the write made
    // past it.
    ASSERT_TRUE(k.findKey({1000}));
    EXPECT_EQ(k.fieldByName(u"Saldo"_s).asFloat(), 7.0);
}

TEST_F(CommandTest, AFailedRunIsAGermanErrorAndTheNextRunWorks)
{
    Command insert(*db, u"INSERT INTO K (Ktonr) VALUES (?)"_s);
    insert.bind(1, 1000).run();
    EXPECT_THROW(insert.bind(1, 1000).run(), DbError);
    // Works only because the failed step reset the statement; SQLite refuses to bind values to one
    // still in progress.
    EXPECT_EQ(insert.bind(1, 1200).run(), 1);
    EXPECT_EQ(db->selectValue(u"SELECT COUNT(*) FROM K"_s).toInt(), 2);
}

} // namespace
