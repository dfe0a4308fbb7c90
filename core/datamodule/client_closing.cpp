// Closing the client: the data sets of the module (`schliessen`), then both databases and, in
// memory mode, the write-back of every memory table into its file (`schliessen2`).
//
// The files are left closed and checkpointed (no -wal companion), so the shell can copy the
// working copies back into the client folder as plain, self-contained files.

#include "core/datamodule/client_data_module.h"

#include "platform/db/database.h"
#include "platform/db/table_def.h"
#include "platform/ui/message_box.h"

#include <QCoreApplication>

#include <algorithm>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// The per-user tables: the settings `EUD` and the window geometry `SS`. Every other table belongs
// to the books.
bool isUserTable(const QString &table)
{
    const QString upper = table.toUpper();
    return upper == u"SS"_s || upper == u"EUD"_s;
}

} // namespace

// Closing, first part:
//   1. pump events;
//   2. close every open data set; a failure shows its message and the next one follows;
//   3. drop the temporary Trevo database when its file exists.
void TD_C1::schliessen()
{
    // Step 1:
    QCoreApplication::processEvents();

    // Step 2:
    for (db::DataSet *dataSet : dataSets()) {
        if (!dataSet->active())
            continue;
        try {
            dataSet->close();
        } catch (const db::DbError &e) {
            ui::showInformation(e.message());
        } catch (const db::Abort &) {
            // Refused silently by its own handler; the database closing closes it later.
        }
    }

    // Step 3: a failure here must not keep `schliessen2` from writing the books back, so it is
    // shown like a failed close.
    if (db::Database *trevo = db::Database::find(u"TrevoV1"_s); trevo && trevo->fileExists()) {
        try {
            trevo->deleteFile();
        } catch (const db::DbError &e) {
            ui::showInformation(e.message());
        }
    }
}

// Closing, second part:
//   1. close the user database, then the client database (errors ignored);
//   2. memory mode only: write every memory table back into its file and delete it from memory.
bool TD_C1::schliessen2()
{
    // Step 1:
    for (db::Database *file : {zeltov23u, zeltov23}) {
        try {
            file->close();
        } catch (const db::DbError &) {
        }
    }

    // Step 2:
    if (datenbankmodus != 1)
        return true;
    return writeBackFromMemory();
}

// Memory-mode write-back. Unless `nocopy` is set, every memory table is copied with its indexes
// into the user file ("SS", "EUD") or the client file (all others), replacing the table there
// (the client file as a whole, page for page, when it can be); a table that was copied in at the
// opening and deleted while the client was open (the VAT tables of close code 5) is dropped from
// its file too, so the next opening rebuilds it. Then the memory table is deleted, whatever
// happened, so that no table of this client can leak into the next one. A table that cannot be
// written back keeps its earlier state in the file (a copy is all or nothing); the user is told
// which tables those are instead of hearing nothing.
bool TD_C1::writeBackFromMemory()
{
    db::Database &memory = db::Database::memory();
    QStringList failures;
    QStringList tables;
    try {
        tables = memory.tableNames();
    } catch (const db::DbError &e) {
        failures << e.message();
    }

    bool filesOpen = false;
    if (!nocopy) {
        try {
            zeltov23u->open();
            zeltov23->open();
            filesOpen = true;
        } catch (const db::DbError &e) {
            failures << e.message();
        }
    }

    // The books are written whole, page for page, when every table can go there: the user's
    // tables then leave the copy of the books again. A table whose name the layer refuses, or a
    // copy SQLite refuses, sends the books table by table, so that only that table fails.
    bool booksWhole = false;
    if (filesOpen && std::all_of(tables.cbegin(), tables.cend(), db::isValidIdentifier)) {
        try {
            memory.copyDatabase(*zeltov23);
            booksWhole = true;
        } catch (const db::DbError &) {
        }
    }
    for (const QString &table : std::as_const(tables)) {
        if (filesOpen) {
            try {
                if (booksWhole && isUserTable(table)) {
                    if (zeltov23->tableExists(table))
                        zeltov23->deleteTable(table);
                }
                if ((!booksWhole || isUserTable(table)) && memory.tableExists(table))
                    memory.copyTable(table, isUserTable(table) ? *zeltov23u : *zeltov23, table);
            } catch (const db::DbError &e) {
                failures << table + u": "_s + e.message();
            }
        }
        try {
            if (memory.tableExists(table))
                memory.deleteTable(table);
        } catch (const db::DbError &) {
        }
    }

    if (filesOpen) {
        const auto dropDeleted = [&tables, &failures](db::Database &file,
                                                      const QStringList &copied) {
            for (const QString &table : copied) {
                if (tables.contains(table, Qt::CaseInsensitive))
                    continue;
                try {
                    if (file.tableExists(table))
                        file.deleteTable(table);
                } catch (const db::DbError &e) {
                    failures << table + u": "_s + e.message();
                }
            }
        };
        dropDeleted(*zeltov23, m_copiedFromBooks);
        dropDeleted(*zeltov23u, m_copiedFromUser);
    }
    m_copiedFromBooks.clear();
    m_copiedFromUser.clear();

    for (db::Database *file : {zeltov23u, zeltov23}) {
        try {
            file->close();
        } catch (const db::DbError &e) {
            failures << e.message();
        }
    }

    if (failures.isEmpty())
        return true;
    ui::showError(u"Die Daten des Arbeitsspeichers konnten nicht vollständig in die "
                  "Datenbankdateien zurückgeschrieben werden:\n"_s +
                  failures.join(u'\n'));
    return false;
}

} // namespace zelto::datamodule
