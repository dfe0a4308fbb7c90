/*
 * Compares the write log's stamps for the watched tables with a mark kept from the previous call.
 * The constructor resolves the log's table entries once, so a check needs no lookup by table name.
 * A newer stamp on a table's rows, or on a column not ignored, counts as a change.
 */
#include "platform/db/change_watch.h"

#include "platform/db/database.h"
#include "platform/db/write_log.h"

namespace zelto::db {

ChangeWatch::ChangeWatch(Database &db, const QStringList &tables, const QStringList &ignoredColumns)
    : m_log(&db.writeLog())
{
    for (const QString &table : tables)
        m_tables.push_back(&m_log->table(table.toLower()));
    for (const QString &column : ignoredColumns)
        m_ignored << column.toLower();
}

bool ChangeWatch::changed()
{
    // Nothing at all was written since the last look: the common case between two lookups.
    if (!m_first && m_log->last() == m_seen)
        return false;
    bool changed = m_first || m_log->everything() > m_seen;
    for (const TableWrites *t : m_tables) {
        if (changed)
            break;
        if (t->rows > m_seen) {
            changed = true;
            break;
        }
        for (const auto &[column, stamp] : t->columns) {
            if (stamp > m_seen && !m_ignored.contains(column)) {
                changed = true;
                break;
            }
        }
    }
    // Moves past ignored writes too, so the next call can return early.
    m_seen = m_log->last();
    m_first = false;
    return changed;
}

} // namespace zelto::db
