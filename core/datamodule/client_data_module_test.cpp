/*
 * Drives TD_C1 through its life cycle and checks what ends up in the two database files of a
 * client, one for the books and one for the user. A module picks its databases when constructed,
 * oeffnen() opens them, schliessen() closes the data sets and schliessen2() finishes with the
 * databases, so the tests keep that order. In file mode the data sets work on the files; in memory
 * mode both groups share one in-memory database that is split again at the write-back. That
 * database and the scripted dialogs are reached through global accessors, so leftovers in them can
 * matter beyond one module.
 */
#include "core/datamodule/client_data_module.h"

#include "core/datamodule/test_client.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/db/table_def.h"
#include "platform/os/ini_file.h"
#include "platform/os/program_folder.h"
#include "platform/testing/test_seams.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// Gives an empty array when the file can't be opened, the same as for an empty file. Comparing two
// results therefore proves something once one of them is known to be non-empty.
QByteArray fileBytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ledger tables of `database` (those the opening leaves as they are) with their fields,
// indexes and rows in row-id order, one text a table.
QStringList buecher(db::Database &database)
{
    // Each entry starts with a heading line of table name, fields and indexes, and each row
    // follows on its own line. Callers rely on this: after splitting at line breaks, index 0 is
    // the heading and index n the nth row.
    QStringList result;
    for (const QString &table : {u"J"_s, u"K"_s, u"KUMSATZ"_s, u"OP"_s, u"MAHN"_s}) {
        const db::TableDef def = database.tableDef(table);
        QStringList spalten;
        // SQL quote() turns NULL into the text NULL. Without it a single NULL column would make
        // the whole || chain NULL and hide the row's other values. It also keeps the number 1
        // apart from the text '1'.
        for (const db::FieldDef &f : def.fields)
            spalten << u"quote("_s + db::quoteIdentifier(f.name) + u')';
        QString text = table;
        for (const db::FieldDef &f : def.fields)
            text += u' ' + f.name + u':' + QString::number(int(f.type));
        for (const db::IndexDef &i : def.indexes)
            text += u" ["_s + i.name + u':' + i.fields + u':' + QString::number(i.options) + u']';
        // For two fields a and b the select list reads quote(a) || '|' || quote(b), so each row
        // arrives as one text column. The fixed row-id order makes two snapshots comparable line
        // by line.
        db::Rows rows(database, u"SELECT "_s + spalten.join(u" || '|' || "_s) + u" FROM "_s +
                                    db::quoteIdentifier(table) + u" ORDER BY rowid"_s);
        while (rows.next())
            text += u'\n' + rows.text(0);
        result << text;
    }
    return result;
}

// Takes the same snapshot from a file through a separate database alias. Call it between sessions,
// when the client has closed its files; the alias is closed again before the next session opens
// them.
QStringList buecherInDatei(const QString &file)
{
    db::Database &check = db::Database::define(u"PRUEFUNG"_s, file);
    check.open();
    const QStringList result = buecher(check);
    check.close();
    return result;
}

// Each session() builds a fresh module, so a changed ZELTO.INI takes effect from the next call on.
class TD_C1Test : public DataModuleTest {
protected:
    // Opens a client, lets `work` change it, and closes it as the client selection does.
    void session(const std::function<void(TD_C1 &)> &work, bool nocopy = false)
    {
        TD_C1 module;
        module.oeffnen();
        work(module);
        // Set after the work and before the closing steps, so this parameter decides about the
        // write-back, whatever the work did to the flag.
        module.nocopy = nocopy;
        module.schliessen();
        EXPECT_TRUE(module.schliessen2())
            << testing::scriptedDialogs().messageTexts().join(u'\n').toStdString();
    }

    // Needs an opened module, since append() works on the active data set K. Only the account
    // number is filled in.
    void appendAccount(TD_C1 &module, int ktonr)
    {
        module.K.append();
        module.K.fieldByName(u"Ktonr"_s).setValue(ktonr);
        module.K.post();
    }
};

TEST_F(TD_C1Test, OpeningANewWorkingFolderCreatesBothDatabaseFiles)
{
    ASSERT_FALSE(QFile::exists(client.clientFile()));
    ASSERT_FALSE(QFile::exists(client.userFile()));
    {
        // The inner block ends the module's life before the last checks: D_C1 points to the module
        // while it exists and must be null once it is destroyed.
        TD_C1 module;
        EXPECT_EQ(D_C1, &module);
        EXPECT_EQ(module.datenbankmodus, 0);
        EXPECT_EQ(module.aliasname, u"ZELTOV23"_s);
        EXPECT_EQ(module.useraliasname, u"ZELTOV23U"_s);
        EXPECT_EQ(module.refkto1, -1);
        EXPECT_EQ(module.refkto2, -1);
        module.oeffnen();
        EXPECT_TRUE(QFile::exists(client.clientFile()));
        EXPECT_TRUE(QFile::exists(client.userFile()));
        EXPECT_TRUE(module.zeltov23->tableExists(u"J"_s));
        EXPECT_TRUE(module.zeltov23u->tableExists(u"EUD"_s));
        EXPECT_FALSE(module.zeltov23->tableExists(u"EUD"_s));
        // The first closing step must leave the data sets inactive; the second is the one after
        // which both databases have to be closed.
        module.schliessen();
        for (db::DataSet *dataSet : module.dataSets())
            EXPECT_FALSE(dataSet->active());
        EXPECT_TRUE(module.schliessen2());
        EXPECT_FALSE(module.zeltov23->isOpen());
        EXPECT_FALSE(module.zeltov23u->isOpen());
    }
    EXPECT_EQ(D_C1, nullptr);
    // Closed means checkpointed: no write-ahead log is left beside the working copies.
    EXPECT_FALSE(QFile::exists(client.clientFile() + u"-wal"_s));
    EXPECT_FALSE(QFile::exists(client.userFile() + u"-wal"_s));
}

TEST_F(TD_C1Test, DatabaseModeComesFromTheSlotSectionOfZeltoIni)
{
    // An empty optional means that no entry is written for that slot, which differs from writing 0
    // although both lead to file mode. The value 7 is kept in datenbankmodus as it stands, yet
    // selects the file aliases like 0.
    struct Case {
        const char *name;
        std::optional<int> modeOfSlot1;
        std::optional<int> modeOfSlot2;
        int datenbankmodus;
        QString aliasname;
        QString useraliasname;
    };
    const Case cases[] = {
        {"no entry", std::nullopt, std::nullopt, 0, u"ZELTOV23"_s, u"ZELTOV23U"_s},
        {"memory mode", 1, std::nullopt, 1, u"MEMORY"_s, u"MEMORY"_s},
        {"file mode", 0, std::nullopt, 0, u"ZELTOV23"_s, u"ZELTOV23U"_s},
        {"other value is file mode", 7, std::nullopt, 7, u"ZELTOV23"_s, u"ZELTOV23U"_s},
        {"another slot's entry", std::nullopt, 1, 0, u"ZELTOV23"_s, u"ZELTOV23U"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the entries of the previous case, which would otherwise still decide the mode of
        // this one. It has to happen before the module is built, because the constructor reads the
        // mode.
        QFile::remove(os::programFolder() + u"/ZELTO.INI"_s);
        if (c.modeOfSlot1)
            client.setDatenbankmodus(*c.modeOfSlot1);
        if (c.modeOfSlot2) {
            os::IniFile(os::programFolder() + u"/ZELTO.INI"_s)
                .writeInteger(u"2"_s, u"Datenbankmodus"_s, *c.modeOfSlot2);
        }
        TD_C1 module;
        EXPECT_EQ(module.datenbankmodus, c.datenbankmodus);
        EXPECT_EQ(module.aliasname, c.aliasname);
        EXPECT_EQ(module.useraliasname, c.useraliasname);
        // Compares addresses, so the table must be bound to the very database object registered
        // under the alias. With the mode at 1 both lines expect the same MEMORY object.
        EXPECT_EQ(&module.J.database(), &db::Database::byName(c.aliasname));
        EXPECT_EQ(&module.EUD.database(), &db::Database::byName(c.useraliasname));
    }
}

TEST_F(TD_C1Test, MemoryModeWritesTheChangesBackIntoTheFiles)
{
    client.setDatenbankmodus(1);
    session([&](TD_C1 &module) {
        EXPECT_EQ(&module.K.database(), &db::Database::memory());
        appendAccount(module, 1200);
        module.EUD.append();
        module.EUD.fieldByName(u"art"_s).setValue(77);
        module.EUD.fieldByName(u"texta"_s).setValue(u"Benutzer"_s);
        module.EUD.post();
        // Nothing reaches the files while the client is open.
        EXPECT_FALSE(module.zeltov23->tableExists(u"K"_s));
    });
    EXPECT_EQ(rowsInFile(client.clientFile(), u"K"_s), 1);
    EXPECT_EQ(rowsInFile(client.userFile(), u"EUD"_s), 2); // with the per-user default
    // A result of -1 stands for a table the file doesn't have, as opposed to 0 for an empty one.
    // The user settings must not spill into the books.
    EXPECT_EQ(rowsInFile(client.clientFile(), u"EUD"_s), -1);
    EXPECT_TRUE(db::Database::memory().tableNames().isEmpty());
}

// Memory mode copies the books into memory whole and writes them back whole: every table,
// index and row arrives as the file held it, the changes of the session reach the file, and a
// row deleted in the session leaves no trace in it.
TEST_F(TD_C1Test, MemoryModeBringsEveryRowAndIndexOfTheBooksAndBack)
{
    // This first session runs in file mode, as no mode has been set yet, so the reference snapshot
    // comes from books that memory mode hasn't touched.
    session([&](TD_C1 &module) {
        db::Database &books = module.books();
        for (int i = 0; i < 3000; ++i) {
            books.exec(u"INSERT INTO J (Zaehler, Belegdatum, Soll, Haben, Nettobetrag, Kommentar)"
                       u" VALUES (?, ?, 1200, 8400, ?, ?)"_s,
                       QVariantList{i + 1, 45658 + i % 365, 10 + i % 97,
                                    i == 17 ? u"Zeile-zum-Loeschen-0815"_s
                                            : u"RE "_s + QString::number(i)});
        }
        appendAccount(module, 1200);
    });
    const QStringList vorher = buecherInDatei(client.clientFile());
    // Guards against a comparison of nearly empty snapshots: 3000 journal rows, the account and
    // the four breaks joining five tables give at least 3005 line breaks.
    ASSERT_GT(vorher.join(u'\n').count(u'\n'), 3000);

    client.setDatenbankmodus(1);
    session([&](TD_C1 &module) {
        // Checked before any change, so a difference here comes from loading and not from writing
        // back.
        EXPECT_EQ(buecher(db::Database::memory()), vorher);
        module.books().exec(u"DELETE FROM J WHERE Zaehler = 18"_s);
        appendAccount(module, 8400);
    });
    QStringList erwartet = vorher;
    for (QString &tabelle : erwartet) {
        if (tabelle.startsWith(u"J "_s)) {
            QStringList zeilen = tabelle.split(u'\n');
            zeilen.removeAt(18); // after the heading, the row of counter 18
            tabelle = zeilen.join(u'\n');
        }
    }
    const QStringList nachher = buecherInDatei(client.clientFile());
    ASSERT_EQ(nachher.size(), erwartet.size());
    for (qsizetype i = 0; i < nachher.size(); ++i) {
        // K is the one table that gained a row in the second session, so it is searched for the
        // new account instead of being compared whole. The pattern expects the account number as
        // the first column of a row.
        if (nachher[i].startsWith(u"K "_s))
            EXPECT_TRUE(nachher[i].contains(u"\n8400|"_s)) << nachher[i].toStdString();
        else
            EXPECT_EQ(nachher[i], erwartet[i]) << erwartet[i].left(300).toStdString();
    }
    // Searches the raw bytes because the text of a deleted row can linger in unused space of a
    // SQLite file, where no query would show it.
    EXPECT_FALSE(fileBytes(client.clientFile()).contains("Zeile-zum-Loeschen-0815"));
    EXPECT_EQ(rowsInFile(client.clientFile(), u"EUD"_s), -1);
    EXPECT_GT(rowsInFile(client.userFile(), u"EUD"_s), 0);
}

TEST_F(TD_C1Test, MemoryModeWithNocopyLeavesBothFilesAsTheyWere)
{
    client.setDatenbankmodus(1);
    // A normal session first, so that both files exist with contents that the discarded session
    // could overwrite.
    session([&](TD_C1 &module) { appendAccount(module, 1000); });
    const QByteArray books = fileBytes(client.clientFile());
    const QByteArray user = fileBytes(client.userFile());
    // An unreadable or missing file would give empty bytes, and the comparison below would then
    // pass without proving anything.
    ASSERT_FALSE(books.isEmpty());

    session(
        [&](TD_C1 &module) {
            appendAccount(module, 1200);
            module.seteinstellung(500, 0, u"verworfen"_s, u"Test"_s);
            // The data set is closed before its table is dropped. Together with the added account
            // and the setting, the session thus covers new rows as well as a missing table.
            module.USTST.close();
            module.USTST.database().deleteTable(u"USTST"_s);
        },
        true);
    EXPECT_EQ(fileBytes(client.clientFile()), books);
    EXPECT_EQ(fileBytes(client.userFile()), user);
    EXPECT_TRUE(db::Database::memory().tableNames().isEmpty());
}

TEST_F(TD_C1Test, MemoryModeWritesEveryTableIntoItsFile)
{
    client.setDatenbankmodus(1);
    session([&](TD_C1 &) {
        db::Database &memory = db::Database::memory();
        const db::TableDef scratch{u"x"_s, {{u"Wert"_s, db::FieldType::Integer, 0, false}}, {}};
        // These tables are created after the opening and so have no file of origin; the write-back
        // must choose by name. SS belongs to the user file, while ss2 shows that merely beginning
        // with those letters isn't enough.
        for (const QString &name : {u"SS"_s, u"Extra"_s, u"ss2"_s}) {
            db::TableDef def = scratch;
            def.name = name;
            memory.createTable(def);
            memory.exec(u"INSERT INTO "_s + db::quoteIdentifier(name) + u" (Wert) VALUES (1)"_s);
        }
    });
    struct Case {
        QString table;
        bool inUserFile;
    };
    const Case cases[] = {
        {u"SS"_s, true}, {u"EUD"_s, true},  {u"Extra"_s, false}, {u"ss2"_s, false},
        {u"K"_s, false}, {u"EMD"_s, false}, {u"J"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        const bool inUser = rowsInFile(client.userFile(), c.table) >= 0;
        const bool inBooks = rowsInFile(client.clientFile(), c.table) >= 0;
        // The two checks together require each table to be in exactly one file, so a table copied
        // into both fails as well.
        EXPECT_EQ(inUser, c.inUserFile);
        EXPECT_EQ(inBooks, !c.inUserFile);
    }
}

TEST_F(TD_C1Test, MemoryModeReportsATableItCannotWriteBack)
{
    client.setDatenbankmodus(1);
    // Runs the steps by hand because session() expects schliessen2() to succeed, and here it must
    // return false.
    TD_C1 module;
    module.oeffnen();
    appendAccount(module, 1200);
    db::Database::memory().exec(u"CREATE TABLE \"Kaputt|Name\" (wert INTEGER)"_s);
    module.schliessen();
    EXPECT_FALSE(module.schliessen2());
    const QStringList shown = testing::scriptedDialogs().messageTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(u"Die Daten des Arbeitsspeichers konnten nicht vollständig"_s));
    EXPECT_TRUE(shown[0].contains(u"Kaputt|Name: "_s)) << shown[0].toStdString();
    // Every other table is written back all the same.
    EXPECT_EQ(rowsInFile(client.clientFile(), u"K"_s), 1);
    // The table that couldn't be written is still in the shared memory database, so it is dropped
    // here to keep it from later tests.
    db::Database::memory().exec(u"DROP TABLE \"Kaputt|Name\""_s);
}

// Close code 5 deletes the VAT tables between the two closing steps so the next opening
// rebuilds them; in memory mode their file copies must go as well.
TEST_F(TD_C1Test, MemoryModeDropsATableDeletedBeforeTheWriteBack)
{
    client.setDatenbankmodus(1);
    // An empty session is enough: the opening itself fills USTST and the closing writes it to the
    // file.
    session([](TD_C1 &) {});
    ASSERT_GT(rowsInFile(client.clientFile(), u"USTST"_s), 0);
    {
        TD_C1 module;
        module.oeffnen();
        module.schliessen();
        // Must come after schliessen(), when the data sets no longer use the table, and before
        // schliessen2(), which carries the deletion over to the file.
        db::Database::memory().deleteTable(u"USTST"_s);
        EXPECT_TRUE(module.schliessen2());
    }
    EXPECT_EQ(rowsInFile(client.clientFile(), u"USTST"_s), -1);
    session([](TD_C1 &module) { EXPECT_GT(module.USTST.recordCount(), 0); });
}

TEST_F(TD_C1Test, MemoryModeIgnoresTablesLeftInMemoryByAnotherClient)
{
    client.setDatenbankmodus(1);
    db::Database &memory = db::Database::memory();
    // Placed in memory before any module exists, like a remainder of an earlier client. The
    // opening has to clear it, or the write-back would put it into this client's books.
    memory.createTable({u"Fremd"_s, {{u"Wert"_s, db::FieldType::Integer, 0, false}}, {}});
    session([&](TD_C1 &) { EXPECT_FALSE(memory.tableExists(u"Fremd"_s)); });
    EXPECT_EQ(rowsInFile(client.clientFile(), u"Fremd"_s), -1);
}

TEST_F(TD_C1Test, GetaliaspathIsTheWorkingFolderWithoutTrailingSlash)
{
    const QString folder = client.tempvz();
    struct Case {
        const char *name;
        QString tempvz;
    };
    const Case cases[] = {
        {"without slash", folder},
        {"with slash", folder + u"/"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        client.setTempvz(c.tempvz);
        TD_C1 module;
        EXPECT_EQ(module.getaliaspath(), folder);
    }
}

TEST_F(TD_C1Test, AFailingCloseIsShownAndTheOtherDataSetsStillClose)
{
    TD_C1 module;
    module.oeffnen();
    // The exception from this handler stands in for a data set that fails to close. schliessen()
    // must turn it into one message and carry on with the others.
    module.K.beforeClose = [](db::DataSet &) {
        throw db::DbError(u"Die Tabelle K ist gesperrt."_s);
    };
    module.schliessen();
    EXPECT_EQ(testing::scriptedDialogs().messageTexts(),
              QStringList{u"Die Tabelle K ist gesperrt."_s});
    for (db::DataSet *dataSet : module.dataSets()) {
        if (dataSet != &module.K) {
            EXPECT_FALSE(dataSet->active());
        }
    }
    // Without the handler K can close again, which lets schliessen2() succeed and leave K
    // inactive.
    module.K.beforeClose = nullptr;
    EXPECT_TRUE(module.schliessen2());
    EXPECT_FALSE(module.K.active());
}

TEST_F(TD_C1Test, ClosingDropsTheTemporaryTrevoDatabase)
{
    TD_C1 module;
    module.oeffnen();
    db::Database &trevo = db::Database::define(u"TrevoV1"_s, client.tempvz() + u"/trevo.abs"_s);
    trevo.createFile();
    trevo.open();
    // The file must be gone after the first closing step already, even though the database was
    // still open when that step began.
    module.schliessen();
    EXPECT_FALSE(QFile::exists(client.tempvz() + u"/trevo.abs"_s));
    EXPECT_FALSE(trevo.isOpen());
    EXPECT_TRUE(module.schliessen2());
}

// A working copy of the old Windows database engine cannot be read: the opening says so and
// leaves the file alone.
TEST_F(TD_C1Test, AFileOfTheOldEngineIsRefusedAndKept)
{
    {
        QFile old(client.clientFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The content doesn't begin with the header of a SQLite file, so it can't be opened as a
        // database.
        old.write(QByteArray("ABS-Datenbank ") + QByteArray(4096, '\x01'));
    }
    const QByteArray before = fileBytes(client.clientFile());
    TD_C1 module;
    // A try block instead of EXPECT_THROW gives access to the message. ADD_FAILURE doesn't end the
    // test, so the closing steps run in either case.
    try {
        module.oeffnen();
        ADD_FAILURE() << "opened a file of the old engine";
    } catch (const db::DbError &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    // Closing after a failed opening has to work too, and neither step may write to the refused
    // file.
    module.schliessen();
    module.schliessen2();
    EXPECT_EQ(fileBytes(client.clientFile()), before);
}

TEST_F(TD_C1Test, ARefusedStoreCancelsSilently)
{
    TD_C1 module;
    module.oeffnen();
    struct Case {
        const char *name;
        // A reference to the module's own table, so the module must outlive the cases.
        db::Table &table;
        std::function<void(db::Table &)> fill;
    };
    const Case cases[] = {
        {"journal", module.J, [](db::Table &j) { j.fieldByName(u"Zaehler"_s).setValue(1); }},
        {"client settings", module.EMD,
         [](db::Table &emd) {
             emd.fieldByName(u"Art"_s).setValue(900000);
             emd.fieldByName(u"texta"_s).setValue(u"doppelt"_s);
         }},
        {"user settings", module.EUD,
         [](db::Table &eud) {
             eud.fieldByName(u"art"_s).setValue(900000);
             eud.fieldByName(u"texta"_s).setValue(u"doppelt"_s);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.table.append();
        c.fill(c.table);
        c.table.post();
        // Counted after the first post, so the number already includes the accepted row and must
        // stay the same after the refusal.
        const int rows = c.table.recordCount();

        c.table.append();
        // Filling in the same values again makes the second record a duplicate. Its post must
        // throw db::Abort and drop the pending record, which returns the table to Browse with no
        // dialog shown.
        c.fill(c.table);
        EXPECT_THROW(c.table.post(), db::Abort);
        EXPECT_EQ(c.table.state(), db::DataSetState::Browse);
        EXPECT_EQ(c.table.recordCount(), rows);
    }
    EXPECT_TRUE(testing::scriptedDialogs().shown().isEmpty());
    module.schliessen();
    module.schliessen2();
}

} // namespace
} // namespace zelto::datamodule
