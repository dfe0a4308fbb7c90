/*
 * Runs a small writer that holds balance changes through commits, rollbacks, failing writes and
 * very long transactions. Each test adds amounts inside a Transaction and then checks how many
 * UPDATEs have run, what is still pending and which balance the table ends with. Reading a balance
 * is itself a statement on the writer's table and sends the held amounts out, so checks on what is
 * still held have to come before such a read.
 */
#include "platform/db/deferred_writes.h"

#include "platform/db/change_watch.h"
#include "platform/db/db_error.h"
#include "platform/db/db_test_fixture.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::db;
using zelto::db::testing::DbTest;

namespace {

// Amounts added to balances of `K`, one statement each when they go out; account 0 cannot be
// written.
class HeldAmounts : public DeferredWrites {
public:
    // The target names only Saldo and adds no rows, so noteHeld stamps that one column and leaves
    // the row stamp of K alone.
    explicit HeldAmounts(Database &db) : DeferredWrites(db, {{u"K"_s, {u"Saldo"_s}, false}}) {}

    void add(int ktonr, double amount)
    {
        // The list grows first, so held() already counts the amount when the change is announced.
        m_amounts.emplace_back(ktonr, amount);
        noteHeld();
    }
    // Counts UPDATEs that ran and is not reduced by a rollback, so a test with several rounds
    // compares differences.
    int statements = 0;

protected:
    size_t held() const override { return m_amounts.size(); }
    void write(size_t from, size_t to) override
    {
        for (size_t i = from; i < to; ++i) {
            // Entries before this one have already run their UPDATE when it throws, so the failure
            // leaves a half-done write for the surrounding guard to undo.
            if (m_amounts[i].first == 0)
                throw DbError(u"Konto 0"_s);
            // This statement touches K as well. writeOut sets m_writing for its duration, which
            // makes pending() false, so the UPDATE does not start another flush.
            m_db.exec(u"UPDATE K SET Saldo = Saldo + ? WHERE Ktonr = ?"_s,
                      QVariantList{m_amounts[i].second, m_amounts[i].first});
            ++statements;
        }
    }
    // Only ever shrinks the list: the base class passes 0 or a count capped at held().
    void drop(size_t count) override { m_amounts.resize(count); }

private:
    std::vector<std::pair<int, double>> m_amounts;
};

class DeferredWritesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable(TableDef{u"J"_s, {{u"Zaehler"_s, FieldType::Integer, 0, false}}, {}});
        db->createTable(TableDef{u"K"_s,
                                 {{u"Ktonr"_s, FieldType::Integer, 0, false},
                                  {u"Ktoart"_s, FieldType::SmallInt, 0, false},
                                  {u"Saldo"_s, FieldType::Float, 0, false}},
                                 {}});
        // Both accounts start at 0, so the expected balances below are plain sums of the amounts
        // added.
        db->exec(u"INSERT INTO K VALUES (1000, 1, 0), (8400, 2, 0)"_s);
        auto owned = std::make_unique<HeldAmounts>(*db);
        // The database takes ownership in the next step; this plain pointer is borrowed and must
        // not be deleted here.
        writer = owned.get();
        db->setDeferredWrites(std::move(owned));
    }
    double saldo(int ktonr)
    {
        return db->selectValue(u"SELECT Saldo FROM K WHERE Ktonr = ?"_s, QVariantList{ktonr})
            .toDouble();
    }

    HeldAmounts *writer = nullptr;
};

TEST_F(DeferredWritesTest, HeldAmountsGoOutTogetherBeforeTheCommit)
{
    Transaction tx(*db);
    writer->add(1000, 1.5);
    writer->add(1000, 2.25);
    db->exec(u"INSERT INTO J VALUES (1)"_s);
    // J is not one of the writer's tables, so the insert above does not make the amounts go out.
    EXPECT_EQ(writer->statements, 0);
    EXPECT_TRUE(writer->pending());
    tx.commit();
    EXPECT_EQ(writer->statements, 2);
    EXPECT_FALSE(writer->pending());
    // 1.5 and 2.25 are exact in binary, so the sum can be compared without a tolerance.
    EXPECT_EQ(saldo(1000), 3.75);
}

TEST_F(DeferredWritesTest, AStatementOnTheirTableSeesThemFirst)
{
    const struct {
        const char *name;
        std::function<void(Database &)> statement;
        bool waits;
    } cases[] = {
        {"another table", [](Database &d) { d.selectValue(u"SELECT COUNT(*) FROM J"_s); }, false},
        {"a read of the column",
         [](Database &d) { d.selectValue(u"SELECT Saldo FROM K WHERE Ktonr = 1000"_s); }, true},
        {"a read of another column",
         [](Database &d) { d.selectValue(u"SELECT Ktoart FROM K WHERE Ktonr = 1000"_s); }, true},
        {"a count", [](Database &d) { d.selectValue(u"SELECT COUNT(*) FROM K"_s); }, true},
        {"a read through a join",
         [](Database &d) { d.selectValue(u"SELECT 1 FROM J, K WHERE K.Ktonr = J.Zaehler"_s); },
         true},
        {"an update", [](Database &d) { d.exec(u"UPDATE K SET Ktoart = 1"_s); }, true},
        {"an insert", [](Database &d) { d.exec(u"INSERT INTO K VALUES (1200, 1, 0)"_s); }, true},
        {"a delete", [](Database &d) { d.exec(u"DELETE FROM K WHERE Ktonr = 1200"_s); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Transaction tx(*db);
        writer->add(8400, -10);
        // One amount is held per round, so a statement that has to wait causes exactly one UPDATE.
        // What counts is the table, not the column: reading Ktoart waits too.
        const int before = writer->statements;
        c.statement(*db);
        EXPECT_EQ(writer->statements - before, c.waits ? 1 : 0);
        tx.commit();
    }
    // Eight rounds of -10 each. In the round on J the amount goes out only with the commit, but it
    // is not lost.
    EXPECT_EQ(saldo(8400), -80.0);
}

// What a rolled-back savepoint held is gone, whether it had gone out in between or not; what was
// held before the savepoint goes out still, even when it went out inside the savepoint.
TEST_F(DeferredWritesTest, ASavepointRolledBackTakesBackWhatItHeld)
{
    Transaction tx(*db);
    writer->add(1000, 1);
    {
        // The guard's mark is written 0, held 1: the amount 1 is held but not yet in the table.
        Transaction row(*db);
        writer->add(1000, 10);
        // The read writes 1 and 10 inside the savepoint, giving 11 and a written count of 2.
        EXPECT_EQ(saldo(1000), 11.0);
        writer->add(1000, 100);
        row.rollback();
    }
    // SQLite undid both UPDATEs. The list is cut back to one entry and the written count to 0, so
    // the 1 is waiting again while 10 and 100 are gone.
    EXPECT_TRUE(writer->pending());
    writer->add(1000, 1000);
    {
        Transaction row(*db);
        writer->add(8400, 5);
        row.commit();
    }
    tx.commit();
    // 1 from before the savepoint plus 1000 from after it.
    EXPECT_EQ(saldo(1000), 1001.0);
    EXPECT_EQ(saldo(8400), 5.0);
}

TEST_F(DeferredWritesTest, ARolledBackTransactionLeavesNothingHeld)
{
    {
        Transaction tx(*db);
        writer->add(1000, 7);
        EXPECT_EQ(saldo(1000), 7.0);
        // At the end of the block 7 is already written and 8 is only held; leaving the guard
        // without a commit has to remove both.
        writer->add(1000, 8);
    }
    EXPECT_FALSE(writer->pending());
    EXPECT_EQ(saldo(1000), 0.0);
    // A second transaction shows that the written count was reset too. Had it stayed at 1, the
    // single new amount would count as written and never go out.
    Transaction tx(*db);
    writer->add(1000, 1);
    tx.commit();
    EXPECT_EQ(saldo(1000), 1.0);
}

TEST_F(DeferredWritesTest, AFailedWriteRollsTheTransactionBack)
{
    {
        Transaction tx(*db);
        writer->add(1000, 3);
        writer->add(0, 1);
        db->exec(u"INSERT INTO J VALUES (1)"_s);
        // The commit writes 3 to account 1000 and then fails on account 0, so the insert into J
        // has to disappear along with the amounts.
        EXPECT_THROW(tx.commit(), DbError);
    }
    EXPECT_FALSE(writer->pending());
    EXPECT_EQ(db->selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(), 0);
    EXPECT_EQ(saldo(1000), 0.0);
}

// A read that makes them go out and fails there leaves them held, its savepoint undone.
TEST_F(DeferredWritesTest, AFailedWriteBeforeAReadKeepsThemHeld)
{
    Transaction tx(*db);
    writer->add(1000, 3);
    writer->add(0, 1);
    EXPECT_THROW(saldo(1000), DbError);
    EXPECT_TRUE(writer->pending());
    // The UPDATE for account 1000 ran, but the written count moves only after a whole write
    // succeeds, so both amounts are still to be written.
    EXPECT_EQ(writer->mark().written, 0u);
    tx.rollback();
    EXPECT_EQ(saldo(1000), 0.0);
}

TEST_F(DeferredWritesTest, ChangeWatchesHearOfAHeldChangeAtOnce)
{
    ChangeWatch balances(*db, {u"K"_s});
    ChangeWatch names(*db, {u"K"_s}, {u"Saldo"_s});
    ChangeWatch journal(*db, {u"J"_s});
    // The first answers are discarded, so the checks below concern the held amount alone.
    for (ChangeWatch *w : {&balances, &names, &journal})
        w->changed();
    Transaction tx(*db);
    writer->add(1000, 1);
    EXPECT_TRUE(balances.changed());
    // The watch that names Saldo stays quiet, since that is the only column the writer announces.
    EXPECT_FALSE(names.changed());
    EXPECT_FALSE(journal.changed());
    EXPECT_EQ(writer->statements, 0);
    tx.commit();
}

TEST_F(DeferredWritesTest, ALongTransactionWritesAndDropsWhatItHeldBetweenItsRows)
{
    Transaction tx(*db);
    for (int i = 0; i < 70000; ++i) {
        Transaction row(*db);
        writer->add(1000, 1);
        row.commit();
    }
    // When the 65536th row is released, only the outer guard is open and the list is written and
    // dropped. The other 4464 amounts are held until the commit.
    EXPECT_LT(writer->mark().held, 70000u);
    tx.commit();
    EXPECT_EQ(saldo(1000), 70000.0);
}

} // namespace
