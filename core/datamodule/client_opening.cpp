// Opening the client (`oeffnen`): both database files, the memory copy, and every table of the
// books in a fixed order, created or upgraded where needed.

#include "core/datamodule/client_data_module.h"

#include "core/datamodule/client_upgrades.h"
#include "core/datamodule/ledger_schema.h"
#include "core/datamodule/legacy_text_file.h"
#include "platform/db/database.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// Lets the windows repaint and stay responsive between the steps of a long opening.
void pump()
{
    QCoreApplication::processEvents();
}

void openOrCreateFile(db::Database &file)
{
    if (!file.fileExists())
        file.createFile();
    file.open();
}

// The checksum of the shipped file `was` together with the layout of its table: what the table
// was loaded from. Empty when the file cannot be read (the load then reports it).
QByteArray referenzstand(const TD_C1 &c1, const QString &was, const db::TableDef &def)
{
    QFile datei(findFileIgnoringCase(c1.getaliaspath() + u"/reserve"_s, was + u".txt"_s));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!datei.open(QIODevice::ReadOnly) || !hash.addData(&datei))
        return {};
    for (const db::FieldDef &feld : def.fields)
        hash.addData((feld.name + u':' + QString::number(int(feld.type)) + u':' +
                      QString::number(feld.size) + u';')
                         .toUtf8());
    return hash.result().toHex();
}

// A reference table that the program only reads, loaded again only when the shipped file (or the
// table's layout) changed since its last load, or when the table is missing or was changed: loading
// the chart frames was a quarter of every opening. "Referenzstand" beside the table holds what each
// table was loaded from; triggers on the table drop its entry at any change of its rows, so a
// changed table is loaded again as before, and a failed load leaves no entry either. The table is
// open afterwards, as after a load.
void holeWennGeaendert(TD_C1 &c1, const QString &was, db::Table &table, const db::TableDef &def)
{
    db::Database &database = table.database();
    const QString name = table.tableName();
    if (!database.tableExists(u"Referenzstand"_s))
        database.exec(u"CREATE TABLE Referenzstand (Tabelle TEXT PRIMARY KEY, Stand TEXT)"_s);
    const QStringList arten{u"INSERT"_s, u"UPDATE"_s, u"DELETE"_s};
    const QString ausloeser = u"Referenzstand_"_s + name + u'_';
    const QByteArray stand = referenzstand(c1, was, def);
    if (!stand.isEmpty() && table.exists() &&
        database.selectValue(u"SELECT Stand FROM Referenzstand WHERE Tabelle = ?"_s,
                             QVariantList{name})
                .toByteArray() == stand &&
        database.selectValue(u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'"
                             u" AND name LIKE ? || '%'"_s,
                             QVariantList{ausloeser})
                .toInt() == arten.size()) {
        table.open();
        return;
    }
    database.exec(u"DELETE FROM Referenzstand WHERE Tabelle = ?"_s, QVariantList{name});
    if (table.exists())
        database.deleteTable(name);
    c1.hole(was, table);
    if (stand.isEmpty())
        return;
    for (const QString &art : arten)
        database.exec(u"CREATE TRIGGER \"%1%2\" AFTER %2 ON \"%3\""
                      u" BEGIN DELETE FROM Referenzstand WHERE Tabelle = '%3'; END"_s.arg(
                          ausloeser, art, name));
    database.exec(u"INSERT INTO Referenzstand (Tabelle, Stand) VALUES (?, ?)"_s,
                  QVariantList{name, QString::fromLatin1(stand)});
}

} // namespace

void TD_C1::openOrCreate(db::Table &table, const db::TableDef &def)
{
    if (!table.exists())
        table.database().createTable(def);
    table.open();
}

void TD_C1::recreate(db::Table &table, const db::TableDef &def)
{
    if (table.exists())
        table.database().deleteTable(table.tableName());
    table.database().createTable(def);
}

// Memory mode, step 3 of the opening: every table of the file is copied under its own name into
// "MEMORY". A table that fails is left out and the next one follows.
void TD_C1::copyIntoMemory(db::Database &file, QStringList &copied)
{
    db::Database &memory = db::Database::memory();
    for (const QString &table : file.tableNames()) {
        try {
            file.copyTable(table, memory, table);
            copied << table;
        } catch (const db::DbError &) {
        }
    }
}

// The opening, in this order (events are pumped between the steps):
//   1. client database "zeltov23.abs" in the working folder: created when missing, opened;
//   2. user database "zeltov23u.abs": the same;
//   3. memory mode: the tables of both files copied into "MEMORY";
//   4. bank codes `IBK`: opened, or created from the bank-code file;
//   5. chart frames `Rahmen`: reloaded when the shipped file changed;
//   6. countries `Laender`: opened, reloaded when missing or outdated;
//   7. `BILDAT`, 8. `FATexte`: opened or created;
//   9. VAT cases `ustcases`: opened or loaded (with the chart's tax accounts), then patched;
//  10. VAT rates `USTST`: opened or loaded, the rates of 2020/2021 added;
//  11. account sheet `ktoblatt`: created empty, left closed;
//  12. loan schedule `DKZiTi`: created and opened when missing;
//  13. `KUMSATZ`: opened or created;
//  14. accounts `K`: opened (upgraded with the E-Bilanz fields) or created;
//  15. journal `J`: opened (rewritten from the old layout) or created;
//  16. payment orders `DTA`: created empty and opened;
//  17. `MAHN`, `OP`: opened or created;
//  18. settings `EMD`, `EUD`: opened or created;
//  19. settings of the previous program generation taken over, first settings of a new client;
//  20. `USTBMKTN`: opened, or created and filled from the chart;
//  21. `BIL`: opened (its cash-basis positions upgraded) or loaded, position 210701 added;
//  22. `Unternehmensangaben`: reloaded when the shipped file changed; 23. `Taxonomie` (it
//      carries the values of the last E-Bilanz run): reloaded when the shipped file changed or
//      a run wrote into it;
//  24. `ustsaktn`: opened, or created and filled from the chart;
//  25. default tax accounts added to `ustsaktn`;
//  26. booking macros `BM`: opened (created when missing); the macro files of the working folder
//      (old ones, or imported by the user since the last opening) taken in.
//  27. when step 4 built `IBK`: IBAN and BIC added to the records of the personal accounts;
//  28. when step 14 added the E-Bilanz fields: the accounts' E-Bilanz positions filled;
//  29. the one-time upgrades of accounts the file has not had yet (client_upgrades.h);
// Any failure ends the opening at its step; what was done stays done.
void TD_C1::oeffnen()
{
    // Step 1:
    openOrCreateFile(*zeltov23);
    // Step 2:
    openOrCreateFile(*zeltov23u);

    // Step 3: what an earlier client may have left in memory goes first, so that none of its
    // tables is taken for one of this client.
    if (datenbankmodus == 1) {
        db::Database &memory = db::Database::memory();
        for (const QString &table : memory.tableNames()) {
            try {
                memory.deleteTable(table);
            } catch (const db::DbError &) {
                // Not a table of ours (its name is none the layer accepts): it cannot be mistaken
                // for one either.
            }
        }
        m_copiedFromBooks.clear();
        m_copiedFromUser.clear();
        // The books, which hold the large tables, are copied whole, page for page; table by
        // table only when SQLite refuses that.
        try {
            zeltov23->copyDatabase(memory);
            m_copiedFromBooks = zeltov23->tableNames();
        } catch (const db::DbError &) {
            copyIntoMemory(*zeltov23, m_copiedFromBooks);
        }
        copyIntoMemory(*zeltov23u, m_copiedFromUser);
    }

    // Step 4:
    pump();
    bool ibkCreated = false;
    if (IBK.exists()) {
        IBK.open();
    } else {
        ibkanlegen(IBK);
        ibkCreated = true;
    }

    // Step 5:
    holeWennGeaendert(*this, u"Rahmen"_s, Rahmen, schema::Rahmen());
    Rahmen.close();
    pump();

    // Step 6: a countries table of fewer than 8 fields predates the EU columns.
    if (Laender.exists()) {
        Laender.open();
        if (Laender.fieldCount() < 8) {
            Laender.close();
            Laender.database().deleteTable(Laender.tableName());
            hole(u"Laender"_s, Laender);
        }
    } else {
        hole(u"Laender"_s, Laender);
    }
    Laender.close();
    pump();

    // Step 7:
    openOrCreate(BILDAT, schema::BILDAT());
    pump();
    // Step 8:
    openOrCreate(FATexte, schema::FATexte());
    pump();

    // Step 9:
    if (USTCASES.exists()) {
        USTCASES.open();
    } else {
        hole(u"USTCASES"_s, USTCASES);
        taxAccountsOfCases();
    }
    patchVatCases();
    pump();

    // Step 10:
    if (USTST.exists())
        USTST.open();
    else
        hole(u"USTST"_s, USTST);
    addVatRates();
    pump();

    // Step 11:
    recreate(KTOBLATT, schema::ktoblatt());
    pump();

    // Step 12: a schedule that exists stays closed until the loan register opens it.
    if (!DKZiTi.exists()) {
        DKZiTi.database().createTable(schema::DKZiTi());
        DKZiTi.open();
    }
    pump();

    // Step 13:
    openOrCreate(KUMSATZ, schema::KUMSATZ());
    pump();

    // Step 14:
    const bool eBilanzAdded = openAccounts();
    pump();

    // Step 15:
    openJournal();
    pump();

    // Step 16:
    recreate(DTA, schema::DTA());
    DTA.open();
    pump();

    // Step 17:
    openOrCreate(MAHN, schema::MAHN());
    pump();
    // Open items of older files get the index by which the posting finds their amounts.
    if (OP.exists())
        OP.database().restructureTable(schema::OP());
    openOrCreate(OP, schema::OP());
    pump();

    // Step 18:
    openOrCreate(EMD, schema::EMD());
    pump();
    openOrCreate(EUD, schema::EUD());
    pump();

    // Step 19:
    seedSettings();
    pump();

    // Step 20:
    if (USTBMKTN.exists()) {
        USTBMKTN.open();
    } else {
        USTBMKTN.database().createTable(schema::USTBMKTN());
        USTBMKTN.open();
        fillBaseAmountAccounts();
    }
    pump();

    // Step 21:
    BIL.afterOpen = [this](db::DataSet &ds) { BILAfterOpen(ds); };
    if (BIL.exists())
        BIL.open();
    else
        hole(u"BIL"_s, BIL);
    addBilPosition210701();
    pump();

    // Step 22:
    holeWennGeaendert(*this, u"Unternehmensangaben"_s, Unternehmensangaben,
                      schema::Unternehmensangaben());
    pump();

    // Step 23: an E-Bilanz run writes its values into the rows, which drops the stored state,
    // so the next opening loads the table afresh as before.
    holeWennGeaendert(*this, u"Taxonomie"_s, Taxonomie, schema::Taxonomie());
    pump();

    // Step 24:
    if (USTSAKTN.exists()) {
        USTSAKTN.open();
    } else {
        USTSAKTN.database().createTable(schema::ustsaktn());
        USTSAKTN.open();
        fillTaxAccounts();
    }
    pump();

    // Step 25:
    completeTaxAccounts();

    // Step 26:
    if (!BM.exists())
        BM.database().createTable(schema::BM());
    BM.open();
    importMacros();
    pump();

    // Completing IBAN and BIC of the personal accounts after `IBK` was created, and filling the
    // E-Bilanz positions after `K` was upgraded, follow here; they read these two markers.
    m_ibkCreated = ibkCreated;
    m_eBilanzAdded = eBilanzAdded;

    // Step 27:
    if (ibkCreated)
        ibanbicergaenzen();

    // Step 28:
    if (eBilanzAdded)
        bp2ebp();

    // Step 29:
    einmaligAktualisieren(*this);
}

// Step 14: the accounts. An older table without the E-Bilanz fields gets them (and their
// index) with its rows kept; true when that happened.
bool TD_C1::openAccounts()
{
    db::Database &database = K.database();
    if (!K.exists()) {
        database.createTable(schema::K());
        K.open();
        return false;
    }
    K.open();
    K.close();
    bool added = false;
    if (!database.tableDef(K.tableName()).findField(u"NewBilpos"_s)) {
        database.restructureTable(schema::K());
        added = true;
    }
    K.open();
    return added;
}

} // namespace zelto::datamodule
