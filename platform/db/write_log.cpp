/*
 * Turns the reports of SQLite's authorizer into sequence stamps per table and column. With a
 * target set, note() gathers pointers to log entries there, and WriteSet::stamp() later writes a
 * new number through them; with immediate set, the stamps are made during preparation.
 */
#include "platform/db/write_log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace zelto::db {

TableWrites &WriteLog::table(const QString &lowerName)
{
    // A new entry starts with stamp 0. Map nodes never move, which the pointers held in write sets
    // rely on.
    return m_tables[lowerName];
}

void WriteSet::stamp(WriteLog &log) const
{
    // Rows and columns of one statement share a number, while everything takes a further one:
    // after 7, they get 8 and everything gets 9.
    const quint64 s = log.next();
    for (TableWrites *t : rows)
        t->rows = s;
    for (quint64 *c : columns)
        *c = s;
    if (everything)
        log.stampEverything();
}

WriteCollector::WriteCollector(sqlite3 *db, WriteLog &log) : m_db(db), m_log(log)
{
    // SQLite keeps one authorizer per connection and stores this pointer, so the collector has to
    // stay at its address.
    sqlite3_set_authorizer(m_db, &WriteCollector::authorize, this);
}

WriteCollector::~WriteCollector()
{
    // Needs the connection still open, so the collector must be destroyed before it is closed.
    sqlite3_set_authorizer(m_db, nullptr, nullptr);
}

int WriteCollector::authorize(void *self, int action, const char *a1, const char *a2, const char *,
                              const char *)
{
    static_cast<WriteCollector *>(self)->note(action, a1, a2);
    // Collecting only observes: no statement is ever refused here.
    return SQLITE_OK;
}

void WriteCollector::note(int action, const char *a1, const char *a2)
{
    // Outside a preparation of ours (SQLite preparing a statement again after a layout change)
    // the statement's writes are known already.
    if (!target && !immediate)
        return;
    const auto name = [](const char *s) { return QString::fromUtf8(s ? s : "").toLower(); };
    const auto rows = [&](const char *table, bool schema) {
        TableWrites &t = m_log.table(name(table));
        if (immediate) {
            t.rows = m_log.next();
            return;
        }
        if (std::find(target->rows.begin(), target->rows.end(), &t) == target->rows.end())
            target->rows.push_back(&t);
        target->schema = target->schema || schema;
    };
    const auto everything = [&] {
        if (immediate)
            m_log.stampEverything();
        else
            target->everything = true;
    };
    // Statements on tables whose writes are held back wait for them (deferred_writes.h).
    const auto touched = [&](const char *table) {
        // In immediate mode target may be null, so this return has to come before it is used.
        if (immediate)
            return;
        TableWrites *t = &m_log.table(name(table));
        if (std::find(target->touched.begin(), target->touched.end(), t) == target->touched.end())
            target->touched.push_back(t);
    };
    // Only the transaction and savepoint cases read this flag, as a1 names the operation there;
    // elsewhere it can be a table name.
    const bool rollback = a1 && std::strcmp(a1, "ROLLBACK") == 0;
    switch (action) {
    case SQLITE_READ:
        touched(a1);
        break;
    case SQLITE_INSERT:
    case SQLITE_DELETE:
        touched(a1);
        rows(a1, false);
        break;
    case SQLITE_UPDATE: {
        touched(a1);
        // An UPDATE marks just the column set, leaving the table's rows stamp alone. The reference
        // stays valid because the column map's nodes do not move either.
        quint64 &column = m_log.table(name(a1)).columns[name(a2)];
        if (immediate)
            column = m_log.next();
        else if (std::find(target->columns.begin(), target->columns.end(), &column) ==
                 target->columns.end())
            target->columns.push_back(&column);
        break;
    }
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
        touched(a1);
        rows(a1, true);
        break;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_ALTER_TABLE:
        // For index and ALTER TABLE reports the table name is in a2; a1 holds the index or
        // database name.
        touched(a2);
        rows(a2, true);
        break;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        if (rollback)
            everything();
        break;
    // These changes are not traced to single tables, so they count as a change to everything.
    case SQLITE_REINDEX:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        everything();
        break;
    default:
        break;
    }
}

} // namespace zelto::db
