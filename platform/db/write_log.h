// What the statements of one database wrote, by table and column, for change watches
// (change_watch.h). Internal to platform/db.
//
// Every statement is looked at once, when SQLite prepares it: its authorizer reports the tables
// it reads, inserts into, deletes from, updates (with the columns set), creates, alters or drops,
// and whether it rolls back. That list is kept with the prepared statement; each time the statement
// has changed rows (or is schema work, or failed) the entries are stamped with a new sequence
// number. A rollback, an error and the closing or opening of the database stamp everything.
#pragma once

#include <QString>
#include <QtGlobal>

#include <map>
#include <vector>

struct sqlite3;

namespace zelto::db {

// The stamps of one table: rows added or deleted (or the table's layout changed), and the
// columns updated.
struct TableWrites {
    quint64 rows = 0;
    std::map<QString, quint64> columns; // lower-case column name -> stamp
};

class WriteLog {
public:
    // The entry of a table, by its lower-case name; created on first use and kept for the life
    // of the log, so pointers to it stay valid.
    TableWrites &table(const QString &lowerName);
    quint64 last() const { return m_sequence; }
    quint64 everything() const { return m_everything; }
    // Everything may have changed (rollback, error, closing, opening).
    void stampEverything() { m_everything = ++m_sequence; }
    quint64 next() { return ++m_sequence; }

private:
    quint64 m_sequence = 0;
    quint64 m_everything = 0;
    std::map<QString, TableWrites> m_tables;
};

// The writes of one prepared statement, and every table it reads or writes.
struct WriteSet {
    std::vector<TableWrites *> rows;
    std::vector<quint64 *> columns;
    std::vector<TableWrites *> touched;
    bool schema = false;     // layout work: stamped whether rows changed or not
    bool everything = false; // a rollback

    bool writes() const { return !rows.empty() || !columns.empty() || schema || everything; }
    bool empty() const { return !writes() && touched.empty(); }
    void stamp(WriteLog &log) const;
};

// Collects the writes SQLite reports while it prepares statements on `db`, into `target` (a
// statement being prepared); with `immediate` set they are stamped at once instead (scripts,
// which run right after their preparation).
class WriteCollector {
public:
    WriteCollector(sqlite3 *db, WriteLog &log);
    ~WriteCollector();
    WriteCollector(const WriteCollector &) = delete;
    WriteCollector &operator=(const WriteCollector &) = delete;

    WriteSet *target = nullptr;
    bool immediate = false;
    WriteLog &log() { return m_log; }

private:
    static int authorize(void *self, int action, const char *a1, const char *a2, const char *,
                         const char *);
    void note(int action, const char *a1, const char *a2);

    sqlite3 *m_db;
    WriteLog &m_log;
};

} // namespace zelto::db
