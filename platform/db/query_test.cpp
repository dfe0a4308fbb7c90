/*
 * These tests run Query against a small in-test table K of three accounts. Each test gets the
 * table fresh from SetUp and takes the query through its cycle: set the SQL, set the parameters,
 * then open() for a SELECT or execSql() for a statement. A changed parameter takes effect only
 * with the next open() or execSql(), so the tests close and reopen, or run again.
 */
#include "platform/db/query.h"

#include "platform/db/db_test_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::db;
using zelto::db::testing::DbTest;

namespace {

class QueryTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable(TableDef{u"K"_s,
                                 {{u"Ktonr"_s, FieldType::Integer, 0, false},
                                  {u"Bezeichnung"_s, FieldType::Memo, 0, false},
                                  {u"Letztebuchung"_s, FieldType::Date, 0, false},
                                  {u"Saldo"_s, FieldType::Float, 0, false}},
                                 {}});
        // Dates are stored as day numbers: 45292 is 01.01.2024 and 45300 is 09.01.2024. The 0 at
        // Bank stands for an empty date.
        db->exec(u"INSERT INTO K VALUES (1000, 'Kasse', 45292, 10.5), (1200, 'Bank', 0, -3), "
                 u"(8400, 'Erlöse', 45300, 0)"_s);
    }
};

TEST_F(QueryTest, SelectWithNamedParametersIsANavigableDataset)
{
    Query q(*db, u"SELECT ktonr, bezeichnung, letztebuchung, saldo FROM k "
                 u"WHERE ktonr >= :von ORDER BY ktonr"_s);
    q.setParam(u"von"_s, 1200);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName(u"KTONR"_s).asInteger(), 1200);
    EXPECT_EQ(q.field(2).dataType(), FieldType::Date); // declared type of the column
    // The stored 0 of Bank must show as empty text, not as the day the count begins with.
    EXPECT_EQ(q.field(2).asString(), QString());
    q.next();
    EXPECT_EQ(q.field(1).asString(), u"Erlöse"_s);
    EXPECT_EQ(q.field(2).asString(), u"09.01.2024"_s);
    EXPECT_EQ(q.recNo(), 2);
    q.next();
    EXPECT_TRUE(q.eof());
    q.first();
    // Ö and ö must match too, which SQLite's built-in NOCASE, limited to ASCII, would not do.
    EXPECT_TRUE(q.locate(u"Bezeichnung"_s, {u"ERLÖSE"_s}, LocateCaseInsensitive));
    EXPECT_EQ(q.field(0).asInteger(), 8400);
    EXPECT_THROW(q.edit(), DbError);

    q.close();
    // The name may carry its colon; it replaces the 1200 set above, so accounts from 0 up give
    // three rows.
    q.setParam(u":von"_s, 0);
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
}

TEST_F(QueryTest, ExpressionsFiltersAndErrors)
{
    Query count(*db, u"SELECT count(*) AS anzahl, sum(saldo) AS summe FROM k"_s);
    count.open();
    EXPECT_EQ(count.fieldByName(u"anzahl"_s).asInteger(), 3);
    // 10.5 - 3 + 0 = 7.5.
    EXPECT_DOUBLE_EQ(count.fieldByName(u"summe"_s).asFloat(), 7.5);

    Query filtered(*db, u"SELECT * FROM k"_s);
    // Bank fails on the LIKE and Erlöse on its zero balance, so Kasse alone is left.
    filtered.setFilter(u"Saldo <> 0 AND Bezeichnung LIKE 'K%'"_s);
    filtered.setFiltered(true);
    filtered.open();
    EXPECT_EQ(filtered.recordCount(), 1);

    Query missing(*db, u"SELECT * FROM k WHERE ktonr = :nr"_s);
    // A parameter without a value is an error; bound as NULL it would silently find nothing.
    EXPECT_THROW(missing.open(), DbError);
    Query statement(*db, u"DELETE FROM k"_s);
    EXPECT_THROW(statement.open(), DbError);
    // The refused DELETE must not have run: the three rows are still there.
    EXPECT_EQ(db->selectValue(u"SELECT count(*) FROM k"_s).toInt(), 3);
}

TEST_F(QueryTest, ExecSqlRunsStatementsWithParameters)
{
    Query q(*db, u"UPDATE k SET saldo = :s WHERE bezeichnung = :b"_s);
    q.setParam(u"s"_s, 1.25);
    // Bound as one value, the quotes are part of the name searched for, so no row matches. Spliced
    // into the text, the condition would be true for every row.
    q.setParam(u"b"_s, u"Bank' OR '1'='1"_s);
    EXPECT_EQ(q.execSql(), 0);
    q.setParam(u"b"_s, u"Bank"_s);
    EXPECT_EQ(q.execSql(), 1);
    EXPECT_EQ(q.rowsAffected(), 1);
    q.setSql(u"ALTER TABLE k ADD IF NOT EXISTS Ustidnr MEMO"_s);
    q.execSql();
    // The second run meets the column the first one added and must pass without an error.
    q.execSql();
    q.setSql(u"DROP TABLE k"_s);
    q.execSql();
    EXPECT_FALSE(db->tableExists(u"k"_s));
}

} // namespace
