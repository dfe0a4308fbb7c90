// Tells a cache whether the tables it was filled from may have changed since it last looked.
//
//     ChangeWatch watch(db, {u"USTST"_s, u"ustcases"_s});
//     if (watch.changed())
//         cache.clear();  // the first call always says so
//
// Counted are rows added, deleted or updated by any statement of the database (a table's rows,
// a Query, Database::exec, copies), the table created, altered or dropped, a rollback, a failed
// statement, and the database closed or opened. Updates that set only `ignoredColumns` of the
// watched tables do not count: a cache of account names need not be refilled when a posting
// moves a balance. Writes by another program, or through a second database name on the same
// file, are not seen.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zelto::db {

class Database;
class WriteLog;
struct TableWrites;

class ChangeWatch {
public:
    ChangeWatch(Database &db, const QStringList &tables, const QStringList &ignoredColumns = {});

    // Whether anything counted happened since the previous call (true on the first call).
    bool changed();

private:
    WriteLog *m_log;
    std::vector<TableWrites *> m_tables;
    QStringList m_ignored; // lower case
    quint64 m_seen = 0;
    bool m_first = true;
};

} // namespace zelto::db
