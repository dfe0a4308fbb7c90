// Opening the client (`oeffnen`): both database files, the memory copy, and every table of the
// books in a fixed order, created or upgraded where needed.

#include "core/datamodule/td_c1.h"

#include "core/datamodule/ledger_schema.h"
#include "platform/db/database.h"

#include <QCoreApplication>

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
//   5. chart frames `Rahmen`: reloaded;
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
//  22. `Unternehmensangaben`, 23. `Taxonomie`: reloaded;
//  24. `ustsaktn`: opened, or created and filled from the chart;
//  25. default tax accounts added to `ustsaktn`;
//  26. booking macros `BM`: opened (created when missing); the macro files of the working folder
//      (old ones, or imported by the user since the last opening) taken in.
//  27. when step 4 built `IBK`: IBAN and BIC added to the records of the personal accounts;
//  28. when step 14 added the E-Bilanz fields: the accounts' E-Bilanz positions filled;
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
    if (Rahmen.exists())
        Rahmen.database().deleteTable(Rahmen.tableName());
    hole(u"Rahmen"_s, Rahmen);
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
    if (Unternehmensangaben.exists())
        Unternehmensangaben.database().deleteTable(Unternehmensangaben.tableName());
    hole(u"Unternehmensangaben"_s, Unternehmensangaben);
    pump();

    // Step 23:
    if (Taxonomie.exists())
        Taxonomie.database().deleteTable(Taxonomie.tableName());
    hole(u"Taxonomie"_s, Taxonomie);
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
