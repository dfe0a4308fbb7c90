// Databases by name and file.
//
// A Database is a named SQLite database: a file ("ZELTOV23" = "zeltov23.abs", "ZELTOV23U" =
// "zeltov23u.abs", "TrevoV1", "hinzuzufuegen", ...) or the in-memory database "MEMORY", which is
// open for the whole run and can hold the tables of several databases side by side. Databases
// live in a process-wide registry; names compare without regard to case.
//
// Each database has its own connection, so a statement's unqualified table names always mean the
// tables of the database it runs on (a client file being merged has the same table names as the
// open client). Copies between databases stream the rows from one connection to the other.
// File databases are working copies private to this process: WAL with an exclusive lock (no
// per-statement file locking, which makes lookups three times faster; another program cannot
// open the file meanwhile). close() checkpoints and leaves a self-contained single file.
//
// Every operation throws DbError with a German message on failure. Names of tables, fields and
// indexes are checked and quoted (quoteIdentifier); values travel as bound parameters only.
#pragma once

#include "platform/db/table_def.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace zelto::db {

class Connection;
class DataSet;
class DeferredWrites;
class WriteLog;

class Database {
public:
    // The registry. `define` registers a file database (or changes the file of a closed one).
    static Database &define(const QString &name, const QString &fileName);
    static Database &memory();
    // Throws DbError ("Die Datenbank \"X\" ist nicht bekannt.") for an unknown name.
    static Database &byName(const QString &name);
    static Database *find(const QString &name);
    static inline const QString memoryName = QStringLiteral("MEMORY");

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &name() const { return m_name; }
    const QString &fileName() const { return m_fileName; }
    bool isMemory() const { return m_memory; }

    // Files.
    bool fileExists() const;
    // Creates an empty database file (closed afterwards). Throws when the file exists.
    void createFile();
    // Opens the file. A missing file and a file that is no SQLite database (e.g. one of the old
    // Windows database engine) give a German DbError.
    void open();
    // Closes every open dataset of this database, checkpoints the WAL and closes the file.
    void close();
    bool isOpen() const;
    // Deletes the file (closing it first) with its -wal/-shm companions.
    void deleteFile();

    // Tables.
    QStringList tableNames();
    bool tableExists(const QString &table);
    void createTable(const TableDef &def);
    // Adds the fields and indexes of `def` that the table lacks, keeping its rows. Existing
    // fields keep their type; new fields are appended in the order of `def`.
    void restructureTable(const TableDef &def);
    TableDef tableDef(const QString &table);
    void deleteTable(const QString &table);
    void renameTable(const QString &table, const QString &newName);
    void emptyTable(const QString &table);
    void addIndex(const QString &table, const IndexDef &index);
    void deleteIndex(const QString &table, const QString &indexName);
    // Copies a table with its rows (row ids kept) and indexes into `target` under `targetName`,
    // replacing a table of that name there, all or nothing. A closed database file (this one or
    // the target) is opened for the copy and closed again, so memory tables can be written back
    // after the files were closed.
    void copyTable(const QString &table, Database &target, const QString &targetName);
    // Makes `target` a copy of this whole database, page for page with its indexes (SQLite's
    // online backup), all or nothing: every table `target` held before is gone. Far faster than
    // copying the tables one by one for large tables. Both databases must be open; `target` may
    // have no statement running. Throws DbError when SQLite refuses (different page sizes of a
    // memory or WAL target, for instance); `target` is unchanged then.
    void copyDatabase(Database &target);

    // SQL with bound parameters: named (":konto" with key "konto") or positional ("?").
    // `exec` returns the number of rows changed.
    int exec(const QString &sql, const QVariantMap &params = {});
    int exec(const QString &sql, const QVariantList &params);
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant selectValue(const QString &sql, const QVariantMap &params = {});
    QVariant selectValue(const QString &sql, const QVariantList &params);

    // Counts writes on this database; datasets refetch their row window when it moved.
    quint64 changeStamp() const { return m_changeStamp; }
    void noteChange() { ++m_changeStamp; }

    // The writer whose writes this database holds back until they are needed (deferred_writes.h);
    // null when there is none. Setting one writes out what a previous one held.
    DeferredWrites *deferredWrites() const { return m_deferred.get(); }
    void setDeferredWrites(std::unique_ptr<DeferredWrites> writer);

    // For the layer's own classes.
    Connection &connection();
    WriteLog &writeLog() { return *m_writeLog; }
    void registerDataSet(DataSet *dataSet);
    void unregisterDataSet(DataSet *dataSet);

private:
    Database(QString name, QString fileName, bool memory);
    void requireOpen() const;

    QString m_name;
    QString m_fileName;
    bool m_memory = false;
    std::unique_ptr<WriteLog> m_writeLog;
    std::unique_ptr<DeferredWrites> m_deferred;
    std::unique_ptr<Connection> m_connection;
    std::vector<DataSet *> m_dataSets;
    quint64 m_changeStamp = 0;
};

} // namespace zelto::db
