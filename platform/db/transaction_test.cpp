/*
 * Exercises the transaction guard on two tables: J receives journal rows, K holds the two balances
 * that book() moves in opposite directions. The tests compare row counts and balances after guards
 * are left uncommitted, unwound by an exception, nested or committed out of order. book() opens no
 * transaction of its own, so its three statements stand or fall together only through the guard
 * around them.
 */
#include "platform/db/transaction.h"

#include "platform/db/db_test_fixture.h"
#include "platform/db/table.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::db;
using zelto::db::testing::DbTest;

namespace {

class TransactionTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable(TableDef{u"J"_s, {{u"Zaehler"_s, FieldType::Integer, 0, false}}, {}});
        db->createTable(TableDef{
            u"K"_s,
            {{u"Ktonr"_s, FieldType::Integer, 0, false}, {u"Saldo"_s, FieldType::Float, 0, false}},
            {}});
        // Both accounts must exist beforehand: book() only updates K, and an UPDATE that matches
        // no row succeeds without changing a balance.
        db->exec(u"INSERT INTO K VALUES (1000, 0), (8400, 0)"_s);
    }
    int rows(const QString &table)
    {
        return db->selectValue(u"SELECT count(*) FROM "_s + table).toInt();
    }
    double saldo(int ktonr)
    {
        return db->selectValue(u"SELECT Saldo FROM K WHERE Ktonr = ?"_s, QVariantList{ktonr})
            .toDouble();
    }
    // A journal row and its two ledger updates.
    void book(int zaehler, double amount)
    {
        db->exec(u"INSERT INTO J VALUES (?)"_s, QVariantList{zaehler});
        db->exec(u"UPDATE K SET Saldo = Saldo + ? WHERE Ktonr = 1000"_s, QVariantList{amount});
        db->exec(u"UPDATE K SET Saldo = Saldo - ? WHERE Ktonr = 8400"_s, QVariantList{amount});
    }
};

TEST_F(TransactionTest, UncommittedGuardLeavesNothing)
{
    {
        Transaction tx(*db);
        book(1, 100);
        EXPECT_EQ(rows(u"J"_s), 1);
    }
    EXPECT_EQ(rows(u"J"_s), 0);
    EXPECT_EQ(saldo(1000), 0.0);

    // This guard begins at depth 0 again because the first one's rollback put the connection's
    // depth back.
    Transaction tx(*db);
    book(1, 100);
    tx.commit();
    EXPECT_FALSE(tx.isActive());
    EXPECT_EQ(saldo(8400), -100.0);
}

TEST_F(TransactionTest, FailureAnywhereRollsBackTheWholeUnit)
{
    try {
        Transaction tx(*db);
        book(1, 100);
        throw std::runtime_error("ledger update failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(rows(u"J"_s), 0);
    EXPECT_EQ(saldo(1000), 0.0);

    // A refused post (silent abort) inside the unit undoes the ledger updates as well.
    Table j(*db, u"J"_s);
    j.open();
    j.beforePost = [](DataSet &) { throw Abort(); };
    // The UPDATE sets both balances to 5 before post() throws, so a balance of 0 afterwards proves
    // the unwinding guard undid it.
    EXPECT_THROW(
        {
            Transaction tx(*db);
            db->exec(u"UPDATE K SET Saldo = 5"_s);
            j.append();
            j.field(0).setAsInteger(1);
            j.post();
            tx.commit();
        },
        Abort);
    EXPECT_EQ(saldo(1000), 0.0);
}

TEST_F(TransactionTest, NestedGuardsAreSavepoints)
{
    Transaction outer(*db);
    book(1, 10);
    {
        Transaction inner(*db);
        book(2, 20);
        // inner not committed: only its part goes
    }
    {
        // Reuses the savepoint name of depth 1, which the previous guard's rollback has released.
        Transaction inner(*db);
        book(3, 30);
        {
            Transaction innermost(*db);
            book(4, 40);
            innermost.commit();
        }
        inner.commit();
    }
    outer.commit();
    EXPECT_EQ(rows(u"J"_s), 3);
    // 10 + 30 + 40 = 80; the 20 went with the uncommitted guard.
    EXPECT_EQ(saldo(1000), 80.0);
}

TEST_F(TransactionTest, CommitRefusedWhileInnerGuardOpen)
{
    Transaction outer(*db);
    book(1, 10);
    auto inner = std::make_unique<Transaction>(*db);
    // The inner guard has raised the depth to 2 while the outer one expects 1, so commit() throws
    // before any SQL runs and the outer guard stays active.
    EXPECT_THROW(outer.commit(), DbError);
    inner->commit();
    inner.reset();
    outer.commit();
    EXPECT_EQ(rows(u"J"_s), 1);
}

} // namespace
