/*
 * Runs single database actions against a watch and checks for each whether it was counted. The
 * first test walks a table of cases on one database, so a case starts from the rows its
 * predecessors left, and a second look after the action must find nothing new. The other test
 * copies a table into the memory database and watches it there.
 */
#include "platform/db/change_watch.h"

#include "platform/db/db_error.h"
#include "platform/db/db_test_fixture.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::db;
using zelto::db::testing::DbTest;

namespace {

TableDef accounts()
{
    return TableDef{u"K"_s,
                    {{u"Ktonr"_s, FieldType::Integer, 0, false},
                     {u"Ktoart"_s, FieldType::SmallInt, 0, false},
                     {u"Saldo"_s, FieldType::Float, 0, false}},
                    {{u"idxPrimaryKey"_s, u"Ktonr"_s, IndexOption::Primary | IndexOption::Unique}}};
}

class ChangeWatchTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable(accounts());
        TableDef other = accounts();
        // A second table of the same layout that no watch names, so writes to it must go unnoticed
        // unless they end in a rollback.
        other.name = u"KUMSATZ"_s;
        db->createTable(other);
        db->exec(u"INSERT INTO K VALUES (1000, 1, 0), (1200, 1, 0), (10000, 3, 0)"_s);
    }
};

TEST_F(ChangeWatchTest, SeesWhatChangesTheWatchedTable)
{
    // The order matters: the failed insert needs account 1000 from SetUp to collide with, so it
    // stands before the case that deletes all rows.
    const struct {
        const char *name;
        std::function<void(Database &)> action;
        bool counted;
    } cases[] = {
        {"nothing", [](Database &) {}, false},
        {"a read", [](Database &d) { d.selectValue(u"SELECT COUNT(*) FROM K"_s); }, false},
        {"an insert", [](Database &d) { d.exec(u"INSERT INTO K VALUES (1400, 1, 0)"_s); }, true},
        {"an ignored column",
         [](Database &d) { d.exec(u"UPDATE K SET Saldo = Saldo + 1 WHERE Ktonr = 1000"_s); },
         false},
        {"another column",
         [](Database &d) { d.exec(u"UPDATE K SET Ktoart = 2 WHERE Ktonr = 1000"_s); }, true},
        {"an update of no row",
         [](Database &d) { d.exec(u"UPDATE K SET Ktoart = 2 WHERE Ktonr = 4711"_s); }, false},
        // Counted though nothing changed: a failure may have rolled back more.
        {"a failed statement",
         [](Database &d) { EXPECT_THROW(d.exec(u"INSERT INTO K VALUES (1000, 1, 0)"_s), DbError); },
         true},
        {"another table", [](Database &d) { d.exec(u"INSERT INTO KUMSATZ VALUES (1, 1, 1)"_s); },
         false},
        {"a delete of every row", [](Database &d) { d.exec(u"DELETE FROM K"_s); }, true},
        {"a table row posted",
         [](Database &d) {
             Table k(d, u"K"_s);
             k.open();
             k.appendRecord({1500, 1, 0});
         },
         true},
        {"a query's statement",
         [](Database &d) {
             // Removes the account 1500 appended by the case before. Without that row the delete
             // would change nothing and, like the update of account 4711, not count.
             Query q(d, u"DELETE FROM K WHERE Ktonr = :k"_s);
             q.setParam(u"k"_s, 1500);
             q.execSql();
         },
         true},
        {"emptied", [](Database &d) { d.emptyTable(u"K"_s); }, true},
        {"a rollback",
         [](Database &d) {
             // Left without a commit. The insert goes to an unwatched table, so the rollback alone
             // makes this case count.
             Transaction tx(d);
             d.exec(u"INSERT INTO KUMSATZ VALUES (2, 2, 2)"_s);
         },
         true},
        {"a field added",
         [](Database &d) { d.exec(u"ALTER TABLE K ADD IF NOT EXISTS Vkto INTEGER"_s); }, true},
        {"closed and opened",
         [](Database &d) {
             d.close();
             d.open();
         },
         true},
        {"dropped and created",
         [](Database &d) {
             d.deleteTable(u"K"_s);
             d.createTable(accounts());
         },
         true},
    };
    // Both names are spelled in another case than in the table definition, which the watch must
    // not mind.
    ChangeWatch watch(*db, {u"k"_s}, {u"SALDO"_s});
    EXPECT_TRUE(watch.changed());
    EXPECT_FALSE(watch.changed());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.action(*db);
        EXPECT_EQ(watch.changed(), c.counted);
        EXPECT_FALSE(watch.changed());
    }
}

TEST_F(ChangeWatchTest, ACopyIntoTheMemoryDatabaseChangesTheTableThere)
{
    Database &memory = Database::memory();
    ChangeWatch watch(memory, {u"K"_s});
    // Uses up the first call, which is true in any case, so that the next result speaks for the
    // copy.
    watch.changed();
    db->copyTable(u"K"_s, memory, u"K"_s);
    EXPECT_TRUE(watch.changed());
    // Saldo counts here because this watch was given no ignored columns.
    memory.exec(u"UPDATE K SET Saldo = 1"_s);
    EXPECT_TRUE(watch.changed());
}

} // namespace
