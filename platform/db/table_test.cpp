/*
 * Runs Table, and the DataSet behaviour under it, against the fixture's database: rows go in by
 * SQL or through the dataset, then one or two tables on that database are moved, searched, edited
 * and compared with expected keys, counts and states. Many steps start from the row the step
 * before left, so statements and case lists depend on their order. A Transaction block without
 * commit() rolls back when it ends, which several tests use to check what a cursor shows
 * afterwards.
 */
#include "platform/db/table.h"

#include "platform/db/day_number.h"
#include "platform/db/db_test_fixture.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::db;
using zelto::db::testing::DbTest;

namespace {

// Monthly turnovers: Ktonr;Jahr;Monat as a composite key.
TableDef turnoverDef()
{
    // The three key fields together are unique, so a full key names one row. Fewer leading values
    // select a block: with the data of fillTurnovers(), 24 rows per account and 12 per account and
    // year.
    return TableDef{
        u"KUMSATZ"_s,
        {{u"Ktonr"_s, FieldType::Integer, 0, false},
         {u"Jahr"_s, FieldType::SmallInt, 0, false},
         {u"Monat"_s, FieldType::SmallInt, 0, false},
         {u"Soll"_s, FieldType::Float, 0, false}},
        {{u"idxPrimaryKey"_s, u"Ktonr;Jahr;Monat"_s, IndexOption::Primary | IndexOption::Unique}}};
}

// Journal-like: a primary index that is not unique.
TableDef journalDef()
{
    // Zaehler may repeat in the primary index, but NachDatum refuses a second row with the same
    // Belegdatum and Zaehler. Rows without a date do not collide there, because SQLite treats
    // nulls in a unique index as distinct.
    return TableDef{u"J"_s,
                    {{u"Zaehler"_s, FieldType::Integer, 0, true},
                     {u"Belegdatum"_s, FieldType::Date, 0, false},
                     {u"Beleg"_s, FieldType::String, 6, false},
                     {u"Betrag"_s, FieldType::Float, 0, false},
                     {u"Kommentar"_s, FieldType::String, 80, false}},
                    {{u"idxPrimaryKey"_s, u"Zaehler"_s, int(IndexOption::Primary)},
                     {u"NachDatum"_s, u"Belegdatum;Zaehler"_s, int(IndexOption::Unique)}}};
}

class TableTest : public DbTest {
protected:
    void fillTurnovers()
    {
        db->createTable(turnoverDef());
        Transaction tx(*db);
        // 4 accounts x 2 years x 12 months give 96 rows, inserted in key order. Soll is positive
        // throughout, for example 1000 + 20.23 + 1 = 1021.23, so tests can use a negative value as
        // a mark.
        for (int konto : {1000, 1200, 1400, 8400})
            for (int jahr : {2023, 2024})
                for (int monat = 1; monat <= 12; ++monat)
                    db->exec(u"INSERT INTO KUMSATZ VALUES (?, ?, ?, ?)"_s,
                             QVariantList{konto, jahr, monat, konto + jahr * 0.01 + monat});
        tx.commit();
    }
    static QString key(DataSet &ds)
    {
        // Reads by position, so it fits a layout whose first three fields are the numeric key.
        return u"%1/%2/%3"_s.arg(ds.field(0).asInteger())
            .arg(ds.field(1).asInteger())
            .arg(ds.field(2).asInteger());
    }
};

TEST_F(TableTest, NavigatesAcrossWindowsInBothDirections)
{
    fillTurnovers(); // 96 rows: more than one window
    Table t(*db, u"KUMSATZ"_s);
    t.open();
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.recordCount(), 96);
    QStringList forward;
    // recNo() counts from 1 and the current row is not yet in the list, hence size() + 1.
    for (t.first(); !t.eof(); t.next()) {
        EXPECT_EQ(t.recNo(), forward.size() + 1);
        forward << key(t);
    }
    ASSERT_EQ(forward.size(), 96);
    EXPECT_EQ(forward.front(), u"1000/2023/1"_s);
    EXPECT_EQ(forward.back(), u"8400/2024/12"_s);
    EXPECT_EQ(key(t), u"8400/2024/12"_s); // next() past the end stays on the last row

    QStringList backward;
    // prior() on the first row stays there and sets bof(), which ends the loop. Prepending turns
    // the reverse walk into forward order for a direct comparison.
    for (t.last(); !t.bof(); t.prior())
        backward.prepend(key(t));
    EXPECT_EQ(backward, forward);

    t.first();
    // moveBy() returns the distance really moved. 70 steps from row 1 reach row 71, which is
    // forward[70]; of the -100 asked for next only 70 are possible, so -70 comes back.
    EXPECT_EQ(t.moveBy(70), 70);
    EXPECT_EQ(t.recNo(), 71);
    EXPECT_EQ(key(t), forward[70]);
    EXPECT_EQ(t.moveBy(-100), -70);
    EXPECT_TRUE(t.bof());
    t.setRecNo(90);
    EXPECT_EQ(key(t), forward[89]);
    EXPECT_EQ(t.recNo(), 90);
}

TEST_F(TableTest, DuplicateKeysAcrossWindowBoundaries)
{
    db->createTable(
        TableDef{u"K"_s,
                 {{u"Ktonr"_s, FieldType::Integer, 0, false},
                  {u"Matchcode"_s, FieldType::String, 20, false}},
                 {{u"Kmatchcode"_s, u"Matchcode"_s, int(IndexOption::CaseInsensitive)}}});
    Transaction tx(*db);
    // The three spellings are equal under the German collation, so 150 rows share one key and the
    // row id alone orders them. A refill that continued after the key without the row id would
    // lose or repeat part of the block.
    const QStringList spellings = {u"MÜLLER"_s, u"Müller"_s, u"muller"_s};
    for (int i = 1; i <= 150; ++i)
        db->exec(u"INSERT INTO K VALUES (?, ?)"_s, QVariantList{i, spellings[i % 3]});
    // These rows have the highest row ids but sort to the two ends. Maier takes place 0 and Zander
    // place 151, which leaves account i at forward[i].
    db->exec(u"INSERT INTO K VALUES (0, 'Maier'), (999, 'Zander')"_s);
    tx.commit();
    Table k(*db, u"K"_s);
    k.setIndexName(u"Kmatchcode"_s);
    k.open();
    std::vector<int> forward;
    for (; !k.eof(); k.next())
        forward.push_back(k.field(0).asInteger());
    ASSERT_EQ(forward.size(), 152u);
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(forward[size_t(i)], i); // equal keys in row order, none skipped or repeated
    std::vector<int> backward;
    for (k.last(); !k.bof(); k.prior())
        backward.insert(backward.begin(), k.field(0).asInteger());
    EXPECT_EQ(backward, forward);
    // Among equal keys the first row is taken: account 1, although it is spelt Müller (1 % 3 = 1)
    // and not MULLER.
    ASSERT_TRUE(k.findKey({u"MULLER"_s}));
    EXPECT_EQ(k.field(0).asInteger(), 1);
    // Both bounds are the same key under the collation, so the inclusive range is the whole block
    // without Maier and Zander.
    k.setRange({u"müller"_s}, {u"MÜLLER"_s});
    EXPECT_EQ(k.recordCount(), 150);
}

TEST_F(TableTest, FindKeyWithSeveralValuesAndNearest)
{
    fillTurnovers();
    Table t(*db, u"KUMSATZ"_s);
    t.open();
    struct Case {
        const char *name;
        QVariantList keys;
        bool found;
        QString expected; // current row afterwards
    };
    // The cases share one cursor: the last one finds nothing and must still show the row of the
    // case before it. A key prefix takes its first row, so {1400, 2024} gives month 1.
    const Case exact[] = {
        {"full key", {1200, 2024, 3}, true, u"1200/2024/3"_s},
        {"key prefix", {1400, 2024}, true, u"1400/2024/1"_s},
        {"first field only", {8400}, true, u"8400/2023/1"_s},
        {"text for a number", {u"1000"_s, 2023, u"12"_s}, true, u"1000/2023/12"_s},
        {"missing stays put", {1300}, false, u"1000/2023/12"_s},
    };
    for (const Case &c : exact) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(t.findKey(c.keys), c.found);
        EXPECT_EQ(key(t), c.expected);
    }
    // {1200, 2025} lies past the last row of account 1200, so the next greater key is taken.
    // {9999} has no greater key and falls back to the last row. found is not read here, since
    // findNearest() returns nothing.
    const Case nearest[] = {
        {"between accounts", {1300}, true, u"1400/2023/1"_s},
        {"exact hit", {1200, 2024, 5}, true, u"1200/2024/5"_s},
        {"after year", {1200, 2025}, true, u"1400/2023/1"_s},
        {"beyond the end: last row", {9999}, true, u"8400/2024/12"_s},
    };
    for (const Case &c : nearest) {
        SCOPED_TRACE(c.name);
        t.findNearest(c.keys);
        EXPECT_EQ(key(t), c.expected);
    }
    // After a lookup the cursor continues in index order.
    ASSERT_TRUE(t.findKey({1200, 2024, 12}));
    t.next();
    EXPECT_EQ(key(t), u"1400/2023/1"_s);
    t.prior();
    t.prior();
    EXPECT_EQ(key(t), u"1200/2024/11"_s);
    // 24 rows of account 1000, 12 of 1200/2023 and 11 of 1200/2024 make row 47.
    EXPECT_EQ(t.recNo(), 24 + 23);
    // The index has three fields, so a fourth value is refused instead of being ignored.
    EXPECT_THROW(t.findKey({1, 2, 3, 4}), DbError);
}

TEST_F(TableTest, RangeAndFiltersLimitCountAndNavigation)
{
    fillTurnovers();
    Table t(*db, u"KUMSATZ"_s);
    t.open();
    // The bounds are compared as whole key prefixes, not field by field. From 1200/2024 to
    // 1400/2023 there are 12 + 12 rows, although the end year is lower than the start year.
    t.setRange({1200, 2024}, {1400, 2023});
    EXPECT_EQ(t.recordCount(), 24);
    EXPECT_EQ(key(t), u"1200/2024/1"_s);
    t.last();
    EXPECT_EQ(key(t), u"1400/2023/12"_s);

    // The filter event on top of the range: even months only.
    t.onFilterRecord = [](DataSet &ds, bool &accept) {
        accept = ds.fieldByName(u"Monat"_s).asInteger() % 2 == 0;
    };
    // Half of the 24 rows pass the handler. recordCount() and recNo() count accepted rows, so the
    // numbers in the loop below have no gaps.
    t.setFiltered(true);
    EXPECT_EQ(t.recordCount(), 12);
    QStringList seen;
    for (t.first(); !t.eof(); t.next()) {
        EXPECT_EQ(t.recNo(), seen.size() + 1);
        seen << key(t);
    }
    EXPECT_EQ(seen.size(), 12);
    EXPECT_EQ(seen.front(), u"1200/2024/2"_s);
    EXPECT_EQ(seen.back(), u"1400/2023/12"_s);
    // findKey() searches the limited rows and not the whole table, so a key that is stored can
    // still count as missing.
    EXPECT_TRUE(t.findKey({1400, 2023, 4}));
    EXPECT_FALSE(t.findKey({1400, 2023, 5})); // filtered away
    EXPECT_FALSE(t.findKey({1000, 2023, 2})); // outside the range

    // Filtering is still switched on, so the new expression applies at once and together with the
    // handler: a row has to pass both.
    t.cancelRange();
    t.setFilter(u"(Monat >= 3) AND (Monat < 6) AND Ktonr <> 8400"_s);
    EXPECT_EQ(t.recordCount(), 3 * 2 * 1); // months 3..5, even ones only: 4; 3 accounts, 2 years
    t.onFilterRecord = nullptr;
    t.setFiltered(false);
    t.setFiltered(true);
    // Without the handler months 3, 4 and 5 all pass: 3 accounts x 2 years x 3 months give 18.
    EXPECT_EQ(t.recordCount(), 3 * 2 * 3);
    // Text that goes beyond one expression throws, and the 96 rows counted below show that the
    // table is still complete.
    EXPECT_THROW(t.setFilter(u"Monat = 1; DROP TABLE KUMSATZ"_s), DbError);
    t.setFiltered(false);
    EXPECT_EQ(t.recordCount(), 96);
}

TEST_F(TableTest, NonUniquePrimaryIndexKeepsDuplicatesInInsertOrder)
{
    db->createTable(journalDef());
    Table j(*db, u"J"_s);
    j.open();
    const QStringList comments = {u"erste"_s, u"zweite"_s, u"dritte"_s};
    for (const QString &c : comments) {
        j.append();
        j.field(0).setAsInteger(7);
        // The date moves on with the row count, because NachDatum would refuse a second row with
        // the same date and Zaehler 7.
        j.field(1).setAsDate(dayNumber(QDate(2024, 1, 1)) + int(j.recordCount()));
        j.field(4).setAsString(c);
        j.post();
    }
    // Appended last but with the smallest key, so first() below reaches this row only if the index
    // decides the order and not the time of insertion.
    j.append();
    j.field(0).setAsInteger(3);
    j.field(1).setAsDate(1);
    j.post();
    ASSERT_TRUE(j.findKey({7}));
    QStringList found;
    // The eof() test is needed besides the key: next() on the last row stays there, so the key
    // would remain 7 and the loop would not end.
    for (; !j.eof() && j.field(0).asInteger() == 7; j.next())
        found << j.field(4).asString();
    EXPECT_EQ(found, comments);
    j.first();
    EXPECT_EQ(j.field(0).asInteger(), 3);
}

TEST_F(TableTest, FieldsByPositionNameAndStringTruncation)
{
    db->createTable(journalDef());
    Table j(*db, u"J"_s);
    j.open();
    EXPECT_EQ(j.fieldCount(), 5);
    // Comparing addresses shows that the lookup by name ignores case and gives the same Field
    // object as the lookup by position.
    EXPECT_EQ(&j.fieldByName(u"BELEG"_s), &j.field(2));
    EXPECT_EQ(j.field(2).size(), 6);
    EXPECT_THROW(j.fieldByName(u"Gibtsnicht"_s), DbError);
    // Positions run from 0 to 4, so 5 is the first one past the end.
    EXPECT_THROW(j.field(5), DbError);
    j.append();
    j.field(0).setAsInteger(1);
    j.field(2).setAsString(u"ABCDEFGHIJ"_s);
    // German notation: the dot groups thousands and the comma is the decimal sign. The failed
    // assignment after it leaves the number alone, so 1234.56 is still there after post(). Read as
    // text it comes back without the grouping dot.
    j.field(3).setAsString(u"1.234,56"_s);
    EXPECT_THROW(j.field(3).setAsString(u"zwölf"_s), DbError);
    j.post();
    // Beleg holds 6 characters, so the 10 given are cut. The SELECT at the end checks the stored
    // row and not just the field object.
    EXPECT_EQ(j.field(2).asString(), u"ABCDEF"_s);
    EXPECT_DOUBLE_EQ(j.field(3).asFloat(), 1234.56);
    EXPECT_EQ(j.field(3).asString(), u"1234,56"_s);
    EXPECT_EQ(db->selectValue(u"SELECT Beleg FROM J"_s).toString(), u"ABCDEF"_s);
}

TEST_F(TableTest, OrderByFieldNamesAndIndexesAddedLater)
{
    fillTurnovers();
    Table t(*db, u"KUMSATZ"_s);
    t.setIndexFieldNames(u"Monat;Jahr"_s); // no index: ordered all the same
    t.open();
    EXPECT_EQ(t.indexFields(), (QStringList{u"Monat"_s, u"Jahr"_s}));
    EXPECT_EQ(key(t), u"1000/2023/1"_s);
    // The values follow the order's fields: 12 is Monat, 2024 is Jahr. Four rows match, one per
    // account, and the row id puts account 1000 first and 1200 next.
    ASSERT_TRUE(t.findKey({12, 2024}));
    EXPECT_EQ(key(t), u"1000/2024/12"_s);
    t.next();
    EXPECT_EQ(key(t), u"1200/2024/12"_s);

    db->addIndex(u"KUMSATZ"_s, IndexDef{u"NachMonat"_s, u"Monat;Ktonr"_s, 0});
    // A name already in use is refused even with other fields.
    EXPECT_THROW(db->addIndex(u"KUMSATZ"_s, IndexDef{u"NachMonat"_s, u"Jahr"_s, 0}), DbError);
    // The row stays but its neighbours change. By Monat;Ktonr the two rows of account 1200 for
    // month 12 lie together, 2024 being the second, so 1400/2023/12 follows.
    t.setIndexName(u"NachMonat"_s); // keeps the current row
    EXPECT_EQ(key(t), u"1200/2024/12"_s);
    t.next();
    EXPECT_EQ(key(t), u"1400/2023/12"_s);
    t.setIndexName({}); // back to the primary index
    t.first();
    EXPECT_EQ(key(t), u"1000/2023/1"_s);
    db->deleteIndex(u"KUMSATZ"_s, u"NachMonat"_s);
    // Once the added index is gone, the layout read back must equal the declared one in names,
    // types, sizes and options.
    EXPECT_EQ(t.tableDef(), turnoverDef());
}

TEST_F(TableTest, GermanCaseInsensitiveIndexOrderAndLookup)
{
    db->createTable(
        TableDef{u"K"_s,
                 {{u"Ktonr"_s, FieldType::Integer, 0, false},
                  {u"Matchcode"_s, FieldType::String, 20, false}},
                 {{u"Kmatchcode"_s, u"Matchcode"_s, int(IndexOption::CaseInsensitive)}}});
    // Ktonr is the place in this list counted from 1: äpfel is 2, Straße 6 and Apfel 7. The
    // expected numbers below rely on it.
    const QStringList names = {u"Zahn"_s, u"äpfel"_s,  u"Bauer"_s, u"Öl"_s,
                               u"ober"_s, u"Straße"_s, u"Apfel"_s, u"STRASSER"_s};
    int nr = 1;
    for (const QString &n : names)
        db->exec(u"INSERT INTO K VALUES (?, ?)"_s, QVariantList{nr++, n});
    Table k(*db, u"K"_s);
    // Created as Kmatchcode: index names are found without regard to case.
    k.setIndexName(u"KMATCHCODE"_s);
    k.open();
    QStringList order;
    for (; !k.eof(); k.next())
        order << k.field(1).asString();
    // ä = a and ö = o; equal keys (äpfel/Apfel, Öl/ober differ) keep insert order.
    EXPECT_EQ(order, (QStringList{u"äpfel"_s, u"Apfel"_s, u"Bauer"_s, u"ober"_s, u"Öl"_s,
                                  u"Straße"_s, u"STRASSER"_s, u"Zahn"_s}));
    struct Case {
        const char *name;
        QString key;
        bool found;
        int ktonr;
    };
    // ÄPFEL equals both äpfel (2) and Apfel (7), and the lower row id wins. The last case finds
    // nothing and so stays on 6, where the case before it ended.
    const Case cases[] = {
        {"upper case finds umlaut", u"ÄPFEL"_s, true, 2},
        {"plain a finds ä", u"APFEL"_s, true, 2},
        {"ss finds ß", u"strasse"_s, true, 6},
        {"no partial match", u"Stra"_s, false, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(k.findKey({c.key}), c.found);
        EXPECT_EQ(k.field(0).asInteger(), c.ktonr);
    }
    // Stra equals no key but sorts before Straße, so findNearest() lands where findKey() just
    // refused.
    k.findNearest({u"Stra"_s});
    EXPECT_EQ(k.field(1).asString(), u"Straße"_s);
    // The bounds need not exist as keys. Öl sorts as ol and so before oz, while both spellings of
    // Apfel lie before B.
    k.setRange({u"B"_s}, {u"OZ"_s});
    EXPECT_EQ(k.recordCount(), 3); // Bauer, ober, Öl
}

TEST_F(TableTest, LocateOnArbitraryFields)
{
    db->createTable(TableDef{u"K"_s,
                             {{u"Ktonr"_s, FieldType::Integer, 0, false},
                              {u"Matchcode"_s, FieldType::String, 20, false},
                              {u"Saldo"_s, FieldType::Float, 0, false}},
                             {{u"idxPrimaryKey"_s, u"Ktonr"_s, int(IndexOption::Primary)}}});
    db->exec(u"INSERT INTO K VALUES (1000, 'Kasse', 5), (1200, 'Bank', 0), (1210, 'Bank Zwei', 5),"
             u" (1600, 'Straße', 2.5)"_s);
    Table k(*db, u"K"_s);
    k.open();
    struct Case {
        const char *name;
        QString fields;
        QVariantList values;
        int options;
        int expected; // Ktonr afterwards; 0 = not found (cursor stays)
    };
    // Saldo 5 belongs to accounts 1000 and 1210, and the first in index order wins wherever the
    // cursor stood. A value that does not fit the field's type, such as Kasse for an Integer,
    // matches nothing and does not throw.
    const Case cases[] = {
        {"exact text", u"Matchcode"_s, {u"Bank"_s}, 0, 1200},
        {"case matters without option", u"Matchcode"_s, {u"bank"_s}, 0, 0},
        {"case-insensitive, German", u"Matchcode"_s, {u"STRASSE"_s}, LocateCaseInsensitive, 1600},
        {"partial key", u"Matchcode"_s, {u"Bank Z"_s}, LocatePartialKey, 1210},
        {"number and text", u"Saldo;Matchcode"_s, {5, u"Bank Zwei"_s}, 0, 1210},
        {"number as German text", u"Saldo"_s, {u"2,5"_s}, 0, 1600},
        {"first in index order", u"Saldo"_s, {5}, 0, 1000},
        {"nothing matches", u"Saldo"_s, {7}, 0, 0},
        {"wrong kind of value", u"Ktonr"_s, {u"Kasse"_s}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on account 1600, so a failed search must leave 1600. Where 1600 is also
        // the expected hit, the return value tells the two outcomes apart.
        k.last();
        EXPECT_EQ(k.locate(c.fields, c.values, c.options), c.expected != 0);
        EXPECT_EQ(k.field(0).asInteger(), c.expected ? c.expected : 1600);
    }
    // Kasse is account 1000 and lies before the range, so locate() obeys the range as findKey()
    // does.
    k.setRange({1100}, {1300});
    EXPECT_FALSE(k.locate(u"Matchcode"_s, {u"Kasse"_s}));
}

TEST_F(TableTest, BeforePostRefusalKeepsEditStateAndStoresNothing)
{
    db->createTable(journalDef());
    Table j(*db, u"J"_s);
    j.open();
    int refusals = 0;
    // Throwing here ends post() before anything is stored, which the row count of 0 below
    // confirms.
    j.beforePost = [&](DataSet &ds) {
        if (ds.fieldByName(u"Betrag"_s).asFloat() < 0) {
            ++refusals;
            throw Abort();
        }
    };
    j.append();
    j.field(0).setAsInteger(1);
    j.field(3).setAsFloat(-5);
    EXPECT_THROW(j.post(), Abort);
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(j.state(), DataSetState::Insert);
    EXPECT_EQ(j.field(3).asFloat(), -5.0); // the entry is still there to correct
    EXPECT_EQ(db->selectValue(u"SELECT count(*) FROM J"_s).toInt(), 0);
    // The refused record is still open, so correcting the amount and posting again is enough.
    j.field(3).setAsFloat(5);
    j.post();
    EXPECT_EQ(j.state(), DataSetState::Browse);

    j.edit();
    j.field(3).setAsFloat(-1);
    EXPECT_THROW(j.next(), Abort); // moving posts first, and the refusal stops the move
    EXPECT_EQ(j.state(), DataSetState::Edit);
    // cancel() brings back the stored 5, and the SELECT shows that the refused -1 did not reach
    // the table.
    j.cancel();
    EXPECT_EQ(j.field(3).asFloat(), 5.0);
    EXPECT_EQ(db->selectValue(u"SELECT Betrag FROM J"_s).toDouble(), 5.0);
}

TEST_F(TableTest, FailedStoreCallsPostErrorAndLeavesNoPartialWrite)
{
    db->createTable(journalDef());
    db->exec(u"INSERT INTO J (Zaehler, Belegdatum) VALUES (1, 100)"_s);
    Table j(*db, u"J"_s);
    j.open();
    auto appendDuplicate = [&] {
        j.append();
        j.field(0).setAsInteger(1);
        j.field(1).setAsDate(100); // NachDatum (Belegdatum;Zaehler) is unique: the store fails
    };

    // Without a handler the error travels on and the entry stays.
    appendDuplicate();
    // The error itself is examined, which EXPECT_THROW cannot do: isConstraint() lets a caller
    // tell a key violation from other failures.
    try {
        j.post();
        FAIL() << "stored";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isConstraint());
        EXPECT_TRUE(e.message().contains(u"Schlüsselverletzung"_s));
    }
    EXPECT_EQ(j.state(), DataSetState::Insert);
    j.cancel();

    int calls = 0;
    j.onPostError = [&](DataSet &, const DbError &e, DataAction &action) {
        ++calls;
        EXPECT_TRUE(e.isConstraint());
        // With this action the caller of post() gets an Abort instead of the DbError.
        action = DataAction::Abort;
    };
    {
        Transaction tx(*db);
        db->exec(u"UPDATE J SET Betrag = 99"_s); // a ledger update of the same unit
        appendDuplicate();
        EXPECT_THROW(j.post(), Abort);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(j.state(), DataSetState::Browse);
    EXPECT_EQ(db->selectValue(u"SELECT count(*) FROM J"_s).toInt(), 1);
    EXPECT_EQ(db->selectValue(u"SELECT Betrag FROM J"_s).toDouble(), 0.0);
    EXPECT_EQ(j.recordCount(), 1);

    // Retry after the handler removed the cause.
    j.onPostError = [&](DataSet &, const DbError &, DataAction &action) {
        // Moves the stored row to date 50, so the repeated insert of date 100 meets no equal key
        // and post() returns normally.
        db->exec(u"UPDATE J SET Belegdatum = 50"_s);
        action = DataAction::Retry;
    };
    appendDuplicate();
    j.post();
    EXPECT_EQ(db->selectValue(u"SELECT count(*) FROM J"_s).toInt(), 2);
}

TEST_F(TableTest, EditOfARowDeletedMeanwhileFailsLoudly)
{
    db->createTable(journalDef());
    db->exec(u"INSERT INTO J (Zaehler, Betrag) VALUES (1, 10)"_s);
    Table a(*db, u"J"_s);
    Table b(*db, u"J"_s);
    a.open();
    b.open();
    // Both tables stand on the same single row. The edit in a waits in memory while b deletes that
    // row, so the post has nothing to update and must throw, or the entry would be lost unnoticed.
    a.edit();
    a.field(3).setAsFloat(20);
    b.deleteRecord();
    EXPECT_THROW(a.post(), DbError);
    EXPECT_EQ(a.state(), DataSetState::Edit);
    a.cancel();
    EXPECT_TRUE(a.isEmpty());
}

TEST_F(TableTest, RequiredFieldsAndValidation)
{
    db->createTable(journalDef());
    Table j(*db, u"J"_s);
    j.open();
    // The handler sees the new value already in the field. Throwing puts the earlier one back, so
    // R1 survives the attempt with "R 2".
    j.field(2).onValidate = [](Field &f) {
        if (f.asString().contains(u' '))
            throw DbError(u"Keine Leerzeichen im Beleg."_s);
    };
    j.append();
    // The failed post leaves the insert open, so the test goes on filling the same record.
    try {
        j.post();
        FAIL() << "stored without Zaehler";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), u"Feld 'Zaehler' muss einen Wert haben."_s);
    }
    j.field(2).setAsString(u"R1"_s);
    EXPECT_THROW(j.field(2).setAsString(u"R 2"_s), DbError);
    EXPECT_EQ(j.field(2).asString(), u"R1"_s); // the refused value is not kept
    j.field(0).setAsInteger(1);
    j.post();
    EXPECT_EQ(db->selectValue(u"SELECT Beleg FROM J"_s).toString(), u"R1"_s);
    EXPECT_THROW(j.field(2).setAsString(u"X"_s), DbError); // browse state
}

TEST_F(TableTest, EventsRunInOrderAndNewRecordDefaultsAreNoChange)
{
    db->createTable(journalDef());
    Table j(*db, u"J"_s);
    QStringList log;
    // Makes one handler per event name. name is copied because it is a parameter that ends with
    // the outer call, while log is shared by reference so that the handlers write to one list.
    auto record = [&](const char *name) {
        return [&log, name](DataSet &) { log << QString::fromLatin1(name); };
    };
    j.beforeOpen = record("BeforeOpen");
    j.afterOpen = record("AfterOpen");
    j.beforeInsert = record("BeforeInsert");
    // Values set in this handler do not mark the record as changed, so modified() is still false
    // after append() although Zaehler is 42.
    j.onNewRecord = [&](DataSet &ds) {
        log << u"OnNewRecord"_s;
        ds.fieldByName(u"Zaehler"_s).setAsInteger(42);
    };
    j.afterInsert = record("AfterInsert");
    j.beforePost = record("BeforePost");
    j.afterPost = record("AfterPost");
    j.beforeCancel = record("BeforeCancel");
    j.afterCancel = record("AfterCancel");
    j.beforeDelete = record("BeforeDelete");
    j.afterDelete = record("AfterDelete");
    j.beforeEdit = record("BeforeEdit");
    j.afterEdit = record("AfterEdit");
    j.open();
    j.append();
    EXPECT_FALSE(j.modified());
    j.checkBrowseMode(); // nothing entered: the new row is dropped
    j.append();
    j.field(4).setAsString(u"Text"_s);
    j.post();
    j.edit();
    j.cancel();
    j.deleteRecord();
    // The first append() ends in the cancel events without a BeforePost, as nothing was entered.
    // The second has Kommentar set and so goes through the post events.
    EXPECT_EQ(log,
              (QStringList{u"BeforeOpen"_s, u"AfterOpen"_s, u"BeforeInsert"_s, u"OnNewRecord"_s,
                           u"AfterInsert"_s, u"BeforeCancel"_s, u"AfterCancel"_s, u"BeforeInsert"_s,
                           u"OnNewRecord"_s, u"AfterInsert"_s, u"BeforePost"_s, u"AfterPost"_s,
                           u"BeforeEdit"_s, u"AfterEdit"_s, u"BeforeCancel"_s, u"AfterCancel"_s,
                           u"BeforeDelete"_s, u"AfterDelete"_s}));
    EXPECT_TRUE(j.isEmpty());
    j.beforeDelete = [](DataSet &) { throw Abort(); };
    db->exec(u"INSERT INTO J (Zaehler) VALUES (5)"_s);
    // The row came in by SQL and not through j, so j reads its rows again. The throwing handler
    // then stops the delete and the row is still counted.
    j.refresh();
    EXPECT_THROW(j.deleteRecord(), Abort);
    EXPECT_EQ(j.recordCount(), 1);
}

TEST_F(TableTest, DeleteMovesToNextRowAndBookmarksReturn)
{
    fillTurnovers();
    Table t(*db, u"KUMSATZ"_s);
    t.open();
    ASSERT_TRUE(t.findKey({1200, 2023, 6}));
    // The bookmark stands for the row and not for a position: it leads back after last(), but
    // fails once the row is deleted, although 1200/2023/7 has moved up into its place.
    const Bookmark mark = t.bookmark();
    t.last();
    EXPECT_TRUE(t.gotoBookmark(mark));
    EXPECT_EQ(key(t), u"1200/2023/6"_s);
    t.deleteRecord();
    EXPECT_EQ(key(t), u"1200/2023/7"_s);
    EXPECT_FALSE(t.gotoBookmark(mark));
    t.last();
    t.deleteRecord();
    EXPECT_EQ(key(t), u"8400/2024/11"_s); // the last row deleted: the new last one
    EXPECT_EQ(t.recordCount(), 94);
}

TEST_F(TableTest, CalculatedFieldsTextsAndAutoIncrement)
{
    db->createTable(TableDef{
        u"FATexte"_s,
        {{u"Art"_s, FieldType::Integer, 0, false},
         {u"Datum"_s, FieldType::Date, 0, false},
         {u"Lfd"_s, FieldType::AutoInc, 0, false},
         {u"Name"_s, FieldType::String, 40, false}},
        {{u"idxPrimaryKey"_s, u"Art;Datum;Lfd"_s, IndexOption::Primary | IndexOption::Unique}}});
    Table t(*db, u"FATexte"_s);
    // Added before open() and placed after the four stored fields, which makes fieldCount() 5. The
    // reference is used to read the field once the table is open.
    Field &label = t.addCalculatedField(u"Anzeige"_s, FieldType::String, 60);
    // This handler may write Anzeige; the same assignment from outside throws, as checked below.
    t.onCalcFields = [](DataSet &ds) {
        ds.fieldByName(u"Anzeige"_s)
            .setAsString(ds.fieldByName(u"Name"_s).asString() + u" #"_s +
                         ds.fieldByName(u"Lfd"_s).asString());
    };
    t.open();
    EXPECT_EQ(t.fieldCount(), 5);
    Field &datum = t.fieldByName(u"Datum"_s);
    // display tells the two readings apart: displayText() gives "am 01.05.2024" and text() the
    // plain date.
    datum.onGetText = [](Field &f, QString &text, bool display) {
        text = display ? u"am "_s + f.asString() : f.asString();
    };
    // setText() passes through here. heute stands for a fixed day, so the expected texts do not
    // depend on the date of the test run.
    datum.onSetText = [](Field &f, const QString &text) {
        f.setAsDate(text == u"heute"_s ? dayNumber(QDate(2024, 5, 1)) : 0);
    };
    t.append();
    t.fieldByName(u"Art"_s).setAsInteger(1);
    datum.setText(u"heute"_s);
    t.fieldByName(u"Name"_s).setAsString(u"Erklärung"_s);
    t.post();
    EXPECT_EQ(t.fieldByName(u"Lfd"_s).asInteger(), 1);
    // The null value leaves Lfd to the counter, which gives 2 after 1. Values are counted against
    // the stored fields, so the five given next are refused although fieldCount() is also 5.
    t.appendRecord({1, dayNumber(QDate(2024, 5, 1)), QVariant(), u"Bescheid"_s});
    EXPECT_EQ(t.fieldByName(u"Lfd"_s).asInteger(), 2);
    EXPECT_THROW(t.appendRecord({1, 2, 3, u"x"_s, 5}), DbError);
    t.first();
    EXPECT_EQ(label.asString(), u"Erklärung #1"_s);
    EXPECT_EQ(datum.displayText(), u"am 01.05.2024"_s);
    EXPECT_EQ(datum.text(), u"01.05.2024"_s);
    t.next();
    EXPECT_EQ(label.asString(), u"Bescheid #2"_s);
    EXPECT_THROW(label.setAsString(u"x"_s), DbError);
    // Field objects and their handlers survive closing and reopening.
    t.close();
    t.open();
    EXPECT_EQ(&t.fieldByName(u"Datum"_s), &datum);
    EXPECT_EQ(datum.displayText(), u"am 01.05.2024"_s);
}

TEST_F(TableTest, OtherWritersAndRollbackAreSeenOnNextMove)
{
    fillTurnovers();
    Table a(*db, u"KUMSATZ"_s);
    Table b(*db, u"KUMSATZ"_s);
    a.open();
    b.open();
    ASSERT_TRUE(b.findKey({1000, 2023, 2}));
    {
        // Without commit() the -1 lasts until the block ends. Inside it b moves from month 2 to
        // the row a has just changed and must show the new value, although b was opened earlier.
        Transaction tx(*db);
        a.edit();
        a.fieldByName(u"Soll"_s).setAsFloat(-1);
        a.post();
        b.prior();
        EXPECT_EQ(b.fieldByName(u"Soll"_s).asFloat(), -1.0);
    }
    // b has shown -1 and a wrote it, yet after the rollback both must read the stored value again.
    b.first();
    EXPECT_NE(b.fieldByName(u"Soll"_s).asFloat(), -1.0);
    a.first();
    EXPECT_NE(a.fieldByName(u"Soll"_s).asFloat(), -1.0);
}

// A key looked up again finds the row as stored: after writes by a statement, by another
// dataset, by this dataset and after a rollback.
TEST_F(TableTest, RepeatedKeyLookupsSeeEveryWrite)
{
    fillTurnovers();
    Table t(*db, u"KUMSATZ"_s);
    Table other(*db, u"KUMSATZ"_s);
    t.open();
    other.open();
    // Leaves t on the row it found, which the t.edit() further down relies on.
    const auto soll = [&](QVariantList key) {
        EXPECT_TRUE(t.findKey(key));
        return t.fieldByName(u"Soll"_s).asFloat();
    };
    const double vorher = soll({1200, 2024, 3});
    // No write lies between these two lookups, so the second may use the remembered row and must
    // give the same value.
    EXPECT_EQ(soll({1200, 2024, 3}), vorher);
    db->exec(u"UPDATE KUMSATZ SET Soll = 1 WHERE Ktonr = 1200 AND Jahr = 2024 AND Monat = 3"_s);
    EXPECT_EQ(soll({1200, 2024, 3}), 1.0);
    ASSERT_TRUE(other.findKey({1200, 2024, 3}));
    other.edit();
    other.fieldByName(u"Soll"_s).setAsFloat(2);
    other.post();
    EXPECT_EQ(soll({1200, 2024, 3}), 2.0);
    t.edit();
    t.fieldByName(u"Soll"_s).setAsFloat(3);
    t.post();
    EXPECT_EQ(soll({1200, 2024, 3}), 3.0);
    {
        // The uncommitted delete makes the key missing inside the block, so a remembered row must
        // not be returned, while the cursor keeps the row it had. After the rollback the key gives
        // 3 again.
        Transaction tx(*db);
        db->exec(u"DELETE FROM KUMSATZ WHERE Ktonr = 1200"_s);
        EXPECT_FALSE(t.findKey({1200, 2024, 3}));
        EXPECT_EQ(key(t), u"1200/2024/3"_s);
    }
    EXPECT_EQ(soll({1200, 2024, 3}), 3.0);
    // A filter applies to a row found again as well.
    t.setFilter(u"Soll < 0"_s);
    // Soll is 3 now, so the row fails the filter although this key was found just before.
    t.setFiltered(true);
    EXPECT_FALSE(t.findKey({1200, 2024, 3}));
}

TEST_F(TableTest, ControlsNotificationsAreSuppressedAndSummarised)
{
    fillTurnovers();
    Table t(*db, u"KUMSATZ"_s);
    t.open();
    std::vector<DataSetChange> changes;
    const int id = t.addObserver([&](DataSetChange c) { changes.push_back(c); });
    // The ten moves send nothing while controls are disabled; enableControls() then reports them
    // as one DataChanged instead of ten Scrolled.
    t.disableControls();
    for (int i = 0; i < 10; ++i)
        t.next();
    EXPECT_TRUE(changes.empty());
    t.enableControls();
    EXPECT_EQ(changes, std::vector<DataSetChange>{DataSetChange::DataChanged});
    t.next();
    EXPECT_EQ(changes.back(), DataSetChange::Scrolled);
    // The list holds DataChanged and Scrolled by now, and the move after the removal must leave it
    // at 2.
    t.removeObserver(id);
    t.next();
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(TableTest, DatabaseCloseClosesItsDatasets)
{
    fillTurnovers();
    Table t(*db, u"KUMSATZ"_s);
    t.open();
    // t is closed along with its database, so it can then be given another one. The open() that
    // fails there must leave it inactive and not half open.
    db->close();
    EXPECT_FALSE(t.active());
    db->open();
    t.setDatabase(Database::memory());
    EXPECT_THROW(t.open(), DbError); // no such table in memory
    EXPECT_FALSE(t.active());
}

} // namespace
