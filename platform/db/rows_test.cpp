/*
 * These tests check Rows on its own: row order and the end of the result, the conversion of each
 * kind of value, the parameter count, and the release of the statement. The conversion test needs
 * no table and selects literal expressions, while the others read the three accounts that SetUp
 * creates.
 */
#include "platform/db/rows.h"

#include "platform/db/db_error.h"
#include "platform/db/db_test_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::db;
using zelto::db::testing::DbTest;

namespace {

class RowsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable(TableDef{u"K"_s,
                                 {{u"Ktonr"_s, FieldType::Integer, 0, false},
                                  {u"Bezeichnung"_s, FieldType::Memo, 0, false},
                                  {u"Saldo"_s, FieldType::Float, 0, false}},
                                 {}});
        db->exec(u"INSERT INTO K VALUES (1000, 'Kasse', 10.5), (1200, 'Bank', -3),"
                 u" (8400, 'Erlöse', 0)"_s);
    }
};

TEST_F(RowsTest, ReadsTheRowsInOrderWithBoundParameters)
{
    // The bound 1200 leaves out Kasse, so Bank must come first and Erlöse second.
    Rows rows(*db, u"SELECT Ktonr, Bezeichnung, Saldo FROM K WHERE Ktonr >= ? ORDER BY Ktonr"_s,
              {1200});
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.integer(0), 1200);
    EXPECT_EQ(rows.text(1), u"Bank"_s);
    EXPECT_DOUBLE_EQ(rows.number(2), -3);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.text(1), u"Erlöse"_s);
    EXPECT_FALSE(rows.next());
    // Asking again after the end must stay false and not begin the result anew.
    EXPECT_FALSE(rows.next());
}

TEST_F(RowsTest, ReadsValuesAsTheFieldsDo)
{
    // One row for each kind of value, with what the getters must make of it. In '1.234,5' the
    // point groups thousands and the comma starts the decimals: 1234.5, rounded to 1235. Texts
    // that hold a number are still false as a boolean, while 'True' is true but counts as 0. NULL
    // gives 0 and false, and isNull() alone tells it from a stored zero.
    const struct {
        const char *name;
        QString expression;
        qint64 integer;
        double number;
        bool boolean;
        bool null;
    } cases[] = {
        {"integer", u"42"_s, 42, 42, true, false},
        {"zero", u"0"_s, 0, 0, false, false},
        {"fraction rounds", u"2.5"_s, 3, 2.5, true, false},
        {"negative fraction rounds away", u"-2.5"_s, -3, -2.5, true, false},
        {"German number text", u"'1.234,5'"_s, 1235, 1234.5, false, false},
        {"plain number text", u"' 17 '"_s, 17, 17, false, false},
        {"truth text", u"'True'"_s, 0, 0, true, false},
        {"other text", u"'RE'"_s, 0, 0, false, false},
        {"empty", u"NULL"_s, 0, 0, false, true},
    };
    for (const auto &c : cases) {
        // Names the case in a failure message, since the loop shares its checks.
        SCOPED_TRACE(c.name);
        // A SELECT without FROM gives exactly one row, so a single next() is enough.
        Rows rows(*db, u"SELECT "_s + c.expression);
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.largeInt(0), c.integer);
        EXPECT_DOUBLE_EQ(rows.number(0), c.number);
        EXPECT_EQ(rows.boolean(0), c.boolean);
        EXPECT_EQ(rows.isNull(0), c.null);
    }
}

TEST_F(RowsTest, AWrongNumberOfParametersIsAGermanError)
{
    try {
        // No list is passed, so the count is 0 against the one question mark.
        Rows rows(*db, u"SELECT Ktonr FROM K WHERE Ktonr = ?"_s);
        FAIL() << "no error";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), u"Die SQL-Anweisung erwartet 1 Parameter, übergeben wurden 0."_s);
    }
}

TEST_F(RowsTest, TheStatementIsFreeAgainAfterTheLoop)
{
    {
        Rows rows(*db, u"SELECT Ktonr FROM K"_s);
        // The read stops after the first of three rows, so the statement is still active when the
        // block ends and only the destructor can release it.
        ASSERT_TRUE(rows.next());
    }
    // An active read would keep the table from being dropped.
    db->deleteTable(u"K"_s);
    EXPECT_FALSE(db->tableExists(u"K"_s));
}

} // namespace
