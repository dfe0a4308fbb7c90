/*
 * Tests the database layer through real SQLite files and the in-memory database, from creating and
 * opening files to restructuring, copying and deleting tables. Most tests start from the one table
 * layout built by accountsDef and fill it through addAccount, then read the result back through
 * SQL, a Table cursor or the raw bytes of the file. The memory database and the registry are
 * shared by the whole process, so tables put into memory have to be dropped or replaced by the
 * test that uses them. Several tests close and reopen the file, because that is when the
 * write-ahead log is folded into it.
 */
#include "platform/db/database.h"

#include "platform/db/db_test_fixture.h"
#include "platform/db/table.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::db;
using zelto::db::testing::DbTest;
using zelto::db::testing::testFile;

namespace {

// The six fields have six different types, and the second index carries an option of its own, so
// comparing tableDef() with this value checks types, sizes, the required flag and index options in
// one go.
TableDef accountsDef()
{
    return TableDef{u"K"_s,
                    {{u"Ktonr"_s, FieldType::Integer, 0, true},
                     {u"Matchcode"_s, FieldType::String, 20, false},
                     {u"Saldo"_s, FieldType::Float, 0, false},
                     {u"Barzahlung"_s, FieldType::Boolean, 0, false},
                     {u"Erstebuchung"_s, FieldType::Date, 0, false},
                     {u"Bezeichnung"_s, FieldType::Memo, 0, false}},
                    {{u"idxPrimaryKey"_s, u"Ktonr"_s, IndexOption::Primary | IndexOption::Unique},
                     {u"Kmatchcode"_s, u"Matchcode"_s, int(IndexOption::CaseInsensitive)}}};
}

// Sets three of the six fields and leaves the others to their column defaults. A second call with
// the same Ktonr throws through the unique primary index; the copy tests use that to prove the
// index arrived with the rows.
void addAccount(Database &db, int ktonr, const QString &matchcode, double saldo)
{
    db.exec(u"INSERT INTO K (Ktonr, Matchcode, Saldo) VALUES (:k, :m, :s)"_s,
            QVariantMap{{u"k"_s, ktonr}, {u"m"_s, matchcode}, {u"s"_s, saldo}});
}

TEST(DatabaseFiles, CreateOpenReopenAndDelete)
{
    // This test runs without the fixture and registers its own database. The reference stays good
    // across close and reopen because the registry owns the object, which the byName comparison
    // further down confirms.
    Database &db = Database::define(u"ZELTOV23U"_s, testFile(u"zeltov23u.abs"_s));
    EXPECT_FALSE(db.fileExists());
    db.createFile();
    EXPECT_TRUE(db.fileExists());
    // An existing file is refused, not overwritten.
    EXPECT_THROW(db.createFile(), DbError);
    db.open();
    EXPECT_TRUE(db.tableNames().isEmpty());
    db.createTable(accountsDef());
    db.close();
    EXPECT_FALSE(db.isOpen());
    // Closed means one self-contained file: the write-ahead log is checkpointed and gone.
    EXPECT_FALSE(QFile::exists(testFile(u"zeltov23u.abs-wal"_s)));
    EXPECT_FALSE(QFile::exists(testFile(u"zeltov23u.abs-shm"_s)));

    db.open();
    EXPECT_EQ(db.tableNames(), QStringList{u"K"_s});
    EXPECT_TRUE(db.tableExists(u"k"_s)); // names compare without case
    // The definition is read after a reopen, so it has to be recoverable from the file alone,
    // including field sizes and index options.
    EXPECT_EQ(db.tableDef(u"K"_s), accountsDef());
    EXPECT_EQ(&Database::byName(u"zeltov23u"_s), &db);
    // Called while the database is open: deleteFile closes it first.
    db.deleteFile();
    EXPECT_FALSE(db.fileExists());
    EXPECT_FALSE(QFile::exists(testFile(u"zeltov23u.abs-wal"_s)));
}

TEST(DatabaseFiles, MissingAndForeignFilesGiveGermanErrors)
{
    // Each case gives a file name, the bytes to put there and a fragment of the expected German
    // message, so the rest of the wording may change freely.
    struct Case {
        const char *name;
        QByteArray content; // empty: no file at all
        QString expected;
    };
    const Case cases[] = {
        {"missing file", {}, u"existiert nicht"_s},
        {"old engine file", QByteArray("ABS3 database file\x01\x02\x03", 21).repeated(50),
         u"keine Datenbank dieses Programms"_s},
        {"short garbage", QByteArray("xyz"), u"keine Datenbank dieses Programms"_s},
    };
    // The old-engine content is 21 bytes repeated 50 times, 1050 bytes and so longer than SQLite's
    // 100-byte header, while "xyz" is shorter than it. Both lengths must end in the same message.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = testFile(QString::fromLatin1(c.name) + u".abs"_s);
        if (!c.content.isEmpty()) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        // The same name is defined again for each case. That is allowed only for a closed
        // database, so a failed open must leave it closed, as the check at the end of the loop
        // demands.
        Database &db = Database::define(u"TrevoV1"_s, file);
        try {
            db.open();
            // FAIL records the failure and leaves the test; the handler below is there for the
            // DbError of open().
            FAIL() << "opened";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(c.expected)) << e.message().toStdString();
        }
        EXPECT_FALSE(db.isOpen());
    }
    EXPECT_THROW(Database::byName(u"unbekannt"_s), DbError);
}

// Deleted content is overwritten: a password in a table dropped after a migration is no longer
// in the file, neither is a deleted row; every database the program opens does so, the memory
// database too.
TEST_F(DbTest, DeletedContentLeavesNoTraceInTheFile)
{
    EXPECT_EQ(db->selectValue(u"PRAGMA secure_delete"_s).toInt(), 1);
    EXPECT_EQ(Database::memory().selectValue(u"PRAGMA secure_delete"_s).toInt(), 1);
    db->exec(u"CREATE TABLE alt (pw TEXT)"_s);
    db->exec(u"INSERT INTO alt VALUES ('Geheimwort-im-Klartext-4711')"_s);
    db->createTable(accountsDef());
    addAccount(*db, 1000, u"Zeile-zum-Loeschen-0815"_s, 1);
    // Closing here moves both texts from the write-ahead log into the main file. Without this step
    // they might not have been there to erase, and the search below would prove little.
    db->close();
    db->open();
    db->exec(u"DROP TABLE alt"_s);
    db->exec(u"DELETE FROM K"_s);
    db->close();
    // The raw bytes are searched, since a query would not show leftovers in free pages or in the
    // free space of a page.
    QFile file(testFile(u"zeltov23.abs"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_FALSE(content.contains("Geheimwort-im-Klartext-4711"));
    EXPECT_FALSE(content.contains("Zeile-zum-Loeschen-0815"));
    db->open();
}

TEST_F(DbTest, CreateTableRefusesBadDefinitionsAndDuplicates)
{
    db->createTable(accountsDef());
    EXPECT_THROW(db->createTable(accountsDef()), DbError);
    // The name contains a double quote, which would end a quoted identifier and let the rest run
    // as SQL. K still existing at the end shows that it did not.
    const TableDef badName{
        u"X\"; DROP TABLE K; --"_s, {{u"a"_s, FieldType::Integer, 0, false}}, {}};
    EXPECT_THROW(db->createTable(badName), DbError);
    // The index names a field "b" that the table does not have, so the table part is valid and the
    // index part is not.
    const TableDef badIndex{
        u"X"_s, {{u"a"_s, FieldType::Integer, 0, false}}, {{u"i"_s, u"b"_s, 0}}};
    EXPECT_THROW(db->createTable(badIndex), DbError);
    EXPECT_FALSE(db->tableExists(u"X"_s)); // the failed create left nothing behind
    EXPECT_TRUE(db->tableExists(u"K"_s));
}

TEST_F(DbTest, NullReadsAsEmptyValueOfEachType)
{
    db->createTable(accountsDef());
    // Three ways to a missing value are covered: columns left out here, explicit NULLs in the next
    // insert, and an update to NULL after that.
    db->exec(u"INSERT INTO K (Ktonr) VALUES (1)"_s);
    db->exec(u"INSERT INTO K (Ktonr, Matchcode, Saldo, Barzahlung, Erstebuchung, Bezeichnung) "
             u"VALUES (2, NULL, NULL, NULL, NULL, NULL)"_s);
    db->exec(u"UPDATE K SET Saldo = NULL, Matchcode = NULL WHERE Ktonr = 1"_s);
    Table k(*db, u"K"_s);
    k.open();
    for (; !k.eof(); k.next()) {
        SCOPED_TRACE(k.field(0).asInteger());
        EXPECT_EQ(k.fieldByName(u"matchcode"_s).asString(), QString());
        EXPECT_EQ(k.fieldByName(u"Saldo"_s).asFloat(), 0.0);
        EXPECT_FALSE(k.fieldByName(u"Barzahlung"_s).asBoolean());
        EXPECT_EQ(k.fieldByName(u"Erstebuchung"_s).asDate(), 0);
        // An empty date reads as 0 and also reports isNull, so callers can tell it from a real
        // date.
        EXPECT_TRUE(k.fieldByName(u"Erstebuchung"_s).isNull());
        EXPECT_EQ(k.fieldByName(u"Bezeichnung"_s).asString(), QString());
    }
    EXPECT_EQ(k.recordCount(), 2);
    // No NULL is stored at all, so key order and comparisons stay total.
    EXPECT_EQ(db->selectValue(u"SELECT count(*) FROM K WHERE Saldo IS NULL OR Matchcode IS NULL"_s)
                  .toInt(),
              0);
}

TEST_F(DbTest, UserValuesTravelOnlyAsParameters)
{
    db->createTable(accountsDef());
    // The texts hold quotes, semicolons and closing brackets that would end a string literal if
    // they were pasted into the statement.
    const QStringList hostile = {
        u"x'); DROP TABLE K; --"_s,
        u"a;b\"c'd"_s,
        u"Robert'); DELETE FROM K WHERE ('1'='1"_s,
    };
    // Numbers the rows 1, 2 and 3 in list order, so text i is expected under Ktonr i + 1 below.
    int ktonr = 1;
    for (const QString &text : hostile)
        db->exec(u"INSERT INTO K (Ktonr, Bezeichnung) VALUES (?, ?)"_s,
                 QVariantList{ktonr++, text});
    ASSERT_TRUE(db->tableExists(u"K"_s));
    for (int i = 0; i < hostile.size(); ++i) {
        SCOPED_TRACE(hostile[i].toStdString());
        EXPECT_EQ(db->selectValue(u"SELECT Bezeichnung FROM K WHERE Ktonr = :k"_s,
                                  QVariantMap{{u"k"_s, i + 1}})
                      .toString(),
                  hostile[i]);
        // The same text is also searched through locate, which must compare it literally as well.
        Table k(*db, u"K"_s);
        k.open();
        ASSERT_TRUE(k.locate(u"Bezeichnung"_s, {hostile[i]}));
        EXPECT_EQ(k.fieldByName(u"Ktonr"_s).asInteger(), i + 1);
    }
    EXPECT_EQ(db->selectValue(u"SELECT count(*) FROM K"_s).toInt(), 3);
    EXPECT_THROW(db->exec(u"SELECT :a"_s, QVariantMap{}), DbError);    // value missing
    EXPECT_THROW(db->exec(u"DELETE FROM K; DROP TABLE K"_s), DbError); // one statement only
    EXPECT_TRUE(db->tableExists(u"K"_s));
}

TEST_F(DbTest, RestructureAddsFieldsAndIndexesKeepingRows)
{
    // The old layout has two fields and one index. The rows are inserted before the upgrade, so
    // they have no values for the fields added later.
    TableDef old{u"K"_s,
                 {{u"Ktonr"_s, FieldType::Integer, 0, false},
                  {u"Matchcode"_s, FieldType::String, 20, false}},
                 {{u"idxPrimaryKey"_s, u"Ktonr"_s, IndexOption::Primary | IndexOption::Unique}}};
    db->createTable(old);
    db->exec(u"INSERT INTO K VALUES (1000, 'Kasse'), (1200, 'Bank')"_s);

    TableDef upgraded = old;
    upgraded.fields << FieldDef{u"NewBilpos"_s, FieldType::String, 10, false}
                    << FieldDef{u"BilposFlag"_s, FieldType::Integer, 0, false};
    // A semicolon separates the fields of an index, here a compound key over one new and one old
    // field.
    upgraded.indexes << IndexDef{u"KNewbilpos"_s, u"NewBilpos;Ktonr"_s,
                                 int(IndexOption::CaseInsensitive)};
    db->restructureTable(upgraded);
    db->restructureTable(upgraded); // a second run changes nothing

    EXPECT_EQ(db->tableDef(u"K"_s), upgraded);
    Table k(*db, u"K"_s);
    k.open();
    ASSERT_EQ(k.recordCount(), 2);
    EXPECT_EQ(k.field(1).asString(), u"Kasse"_s);
    // New fields go behind the existing ones: the old fields keep positions 0 and 1, the added
    // ones get 2 and 3. Old rows show an empty string and 0 there.
    EXPECT_EQ(k.field(2).fieldName(), u"NewBilpos"_s);
    EXPECT_EQ(k.field(2).asString(), QString());
    EXPECT_EQ(k.field(3).asInteger(), 0);
}

TEST_F(DbTest, AlterTableAddIfNotExistsTolerantOfExistingColumn)
{
    db->createTable(accountsDef());
    addAccount(*db, 1000, u"Kasse"_s, 5);
    // SQLite itself has no IF NOT EXISTS for added columns, so exec has to deal with the clause
    // before SQLite sees the statement. Without the clause a second ADD still fails, as checked
    // below.
    const QString sql = u"ALTER TABLE K ADD IF NOT EXISTS Kennung VARCHAR(4)"_s;
    db->exec(sql);
    EXPECT_NO_THROW(db->exec(sql));
    const TableDef layout = db->tableDef(u"K"_s);
    const FieldDef *added = layout.findField(u"kennung"_s);
    // ASSERT instead of EXPECT, because the pointer is dereferenced next.
    ASSERT_TRUE(added);
    EXPECT_EQ(added->type, FieldType::String);
    EXPECT_EQ(added->size, 4);
    EXPECT_THROW(db->exec(u"ALTER TABLE K ADD Kennung VARCHAR(4)"_s), DbError);
    Table k(*db, u"K"_s);
    k.open();
    k.edit();
    // Seven characters go into a field of size 4, and "ABCD" remains.
    k.fieldByName(u"Kennung"_s).setAsString(u"ABCDEFG"_s);
    k.post();
    EXPECT_EQ(k.fieldByName(u"Kennung"_s).asString(), u"ABCD"_s);
}

TEST_F(DbTest, CopyToMemoryAndBackReplacesTablesWithIndexes)
{
    Database &memory = Database::memory();
    db->createTable(accountsDef());
    addAccount(*db, 1000, u"Kasse"_s, 10);
    addAccount(*db, 1200, u"Bank"_s, 20);
    // A different table of the same name in memory is replaced.
    memory.createTable(TableDef{u"K"_s, {{u"Alt"_s, FieldType::Integer, 0, false}}, {}});
    memory.exec(u"INSERT INTO K VALUES (99)"_s);

    db->copyTable(u"K"_s, memory, u"K"_s);
    EXPECT_EQ(memory.tableDef(u"K"_s), accountsDef());
    // 10 + 20 gives 30, so the old row holding 99 is gone.
    EXPECT_EQ(memory.selectValue(u"SELECT sum(Saldo) FROM K"_s).toDouble(), 30.0);

    // Memory now differs from the file in one changed and one added row; the copy back has to
    // carry both.
    memory.exec(u"UPDATE K SET Saldo = 11 WHERE Ktonr = 1000"_s);
    addAccount(memory, 1400, u"Forderungen"_s, 5);
    // Written back after the file was closed, as the closing of a client does.
    db->close();
    // The target is closed: copyTable opens it for the copy and closes it again, which the next
    // line checks.
    memory.copyTable(u"K"_s, *db, u"K"_s);
    EXPECT_FALSE(db->isOpen());
    memory.deleteTable(u"K"_s);

    db->open();
    EXPECT_EQ(db->tableDef(u"K"_s), accountsDef());
    Table k(*db, u"K"_s);
    // By Ktonr the order would be Kasse, Bank, Forderungen. The alphabetical order expected below
    // therefore shows that the index exists and is used.
    k.setIndexName(u"Kmatchcode"_s);
    k.open();
    QStringList order;
    for (; !k.eof(); k.next())
        order << k.fieldByName(u"Matchcode"_s).asString();
    EXPECT_EQ(order, (QStringList{u"Bank"_s, u"Forderungen"_s, u"Kasse"_s}));
    EXPECT_THROW(addAccount(*db, 1000, u"doppelt"_s, 0), DbError); // unique index came along
}

TEST_F(DbTest, CopyBetweenFilesAndWithinOneDatabase)
{
    Database &other = Database::define(u"hinzuzufuegen"_s, testFile(u"other.abs"_s));
    other.createFile();
    other.open();
    db->createTable(accountsDef());
    addAccount(*db, 1000, u"Kasse"_s, 10);
    db->copyTable(u"K"_s, other, u"K"_s);
    // Source and target are the same database, where SQLite allows each index name only once, yet
    // K2 must still get both indexes.
    db->copyTable(u"K"_s, *db, u"K2"_s);
    EXPECT_EQ(other.selectValue(u"SELECT Matchcode FROM K"_s).toString(), u"Kasse"_s);
    EXPECT_EQ(db->tableDef(u"K2"_s).indexes.size(), 2);
    // A query on "hinzuzufuegen" means its own K, never the client's.
    other.exec(u"UPDATE K SET Matchcode = 'Fremd'"_s);
    EXPECT_EQ(db->selectValue(u"SELECT Matchcode FROM K"_s).toString(), u"Kasse"_s);
    other.close();
}

// The whole database into memory and back, as memory mode copies the books: tables, rows and
// indexes arrive, what the target held before is gone, and content deleted meanwhile leaves no
// trace in the file.
TEST_F(DbTest, CopyDatabaseReplacesEveryTableOfTheTarget)
{
    Database &memory = Database::memory();
    db->createTable(accountsDef());
    // Row i gets Ktonr 10000 + i and Saldo i, so 10005 starts with a Saldo of 5. With the extra
    // row 1000 the table holds 2001 rows.
    for (int i = 0; i < 2000; ++i)
        addAccount(*db, 10000 + i, u"Konto "_s + QString::number(i), i);
    addAccount(*db, 1000, u"Zeile-zum-Loeschen-0815"_s, 1);
    memory.createTable(TableDef{u"Fremd"_s, {{u"Alt"_s, FieldType::Integer, 0, false}}, {}});

    db->copyDatabase(memory);
    EXPECT_EQ(memory.tableNames(), QStringList{u"K"_s});
    EXPECT_EQ(memory.tableDef(u"K"_s), accountsDef());
    EXPECT_EQ(memory.selectValue(u"SELECT COUNT(*) FROM K"_s).toInt(), 2001);
    EXPECT_THROW(addAccount(memory, 1000, u"doppelt"_s, 0), DbError); // unique index came along

    // The backup copies whole pages, including their unused space. The text stays out of the file
    // only if the memory database overwrote the row when deleting it. One row less leaves the 2000
    // counted at the end.
    memory.exec(u"DELETE FROM K WHERE Ktonr = 1000"_s);
    memory.exec(u"UPDATE K SET Saldo = -1 WHERE Ktonr = 10005"_s);
    memory.createTable(TableDef{u"Neu"_s, {{u"Wert"_s, FieldType::Integer, 0, false}}, {}});
    memory.copyDatabase(*db);
    // Memory outlives this test, so its tables are dropped. That also shows that the file does not
    // depend on them.
    memory.deleteTable(u"K"_s);
    memory.deleteTable(u"Neu"_s);
    db->close();

    QFile file(testFile(u"zeltov23.abs"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Zeile-zum-Loeschen-0815"));
    db->open();
    EXPECT_EQ(db->tableNames(), (QStringList{u"K"_s, u"Neu"_s}));
    EXPECT_EQ(db->tableDef(u"K"_s), accountsDef());
    EXPECT_EQ(db->selectValue(u"SELECT COUNT(*) FROM K"_s).toInt(), 2000);
    EXPECT_EQ(db->selectValue(u"SELECT Saldo FROM K WHERE Ktonr = 10005"_s).toDouble(), -1.0);
    EXPECT_THROW(addAccount(*db, 10005, u"doppelt"_s, 0), DbError);
}

TEST_F(DbTest, CopyDatabaseNeedsBothOpen)
{
    db->createTable(accountsDef());
    db->close();
    // Unlike copyTable, copyDatabase does not open a closed database by itself.
    EXPECT_THROW(db->copyDatabase(Database::memory()), DbError);
    db->open();
}

TEST_F(DbTest, RenameAndEmptyKeepIndexes)
{
    db->createTable(accountsDef());
    addAccount(*db, 1000, u"Kasse"_s, 10);
    db->renameTable(u"K"_s, u"KALT"_s);
    // Creating K again while KALT still has its indexes works only if the rename frees the stored
    // index names; tableDef must go on reporting the original ones.
    db->createTable(accountsDef()); // index names of the old table no longer collide
    EXPECT_EQ(db->tableDef(u"KALT"_s).indexes, accountsDef().indexes);
    EXPECT_EQ(db->selectValue(u"SELECT count(*) FROM KALT"_s).toInt(), 1);
    db->emptyTable(u"KALT"_s);
    EXPECT_EQ(db->selectValue(u"SELECT count(*) FROM KALT"_s).toInt(), 0);
    db->deleteTable(u"KALT"_s);
    EXPECT_FALSE(db->tableExists(u"KALT"_s));
    EXPECT_THROW(db->deleteTable(u"KALT"_s), DbError);
}

TEST_F(DbTest, CloseReleasesTheFileEvenWhenACloseHandlerRefuses)
{
    db->createTable(accountsDef());
    addAccount(*db, 1200, u"Bank"_s, 0);
    Table refusing(*db, u"K"_s);
    Table other(*db, u"K"_s);
    refusing.open();
    other.open();
    // Throwing from beforeClose is how a handler refuses. For a single dataset this would keep it
    // open, but closing the database has to go through with it and with the second dataset.
    refusing.beforeClose = [](DataSet &) { throw Abort(); };

    // The refusal reaches the caller, but nothing stays open: the file can be copied next.
    EXPECT_THROW(db->close(), Abort);
    EXPECT_FALSE(db->isOpen());
    EXPECT_FALSE(refusing.active());
    EXPECT_FALSE(other.active());
    EXPECT_FALSE(QFileInfo::exists(db->fileName() + u"-wal"_s));

    db->open();
    // The row is still there, so the refused close lost no data.
    EXPECT_EQ(db->selectValue(u"SELECT COUNT(*) FROM K"_s).toInt(), 1);
}

} // namespace
