#include "platform/db/deferred_writes.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/db/write_log.h"

#include <algorithm>

namespace zelto::db {

namespace {
// Changes held in a transaction with only its outermost guard open before they are written and
// dropped: a year imported in one transaction keeps a few megabytes, not a list of every posting.
constexpr size_t heldLimit = 65536;
} // namespace

DeferredWrites::DeferredWrites(Database &db, const std::vector<Target> &targets) : m_db(db)
{
    WriteLog &log = db.writeLog();
    for (const Target &t : targets) {
        TableWrites &table = log.table(t.table.toLower());
        m_tables.push_back(&table);
        if (t.rows)
            m_rows.push_back(&table);
        for (const QString &column : t.columns)
            m_columns.push_back(&table.columns[column.toLower()]);
    }
}

DeferredWrites::~DeferredWrites() = default;

bool DeferredWrites::touches(const std::vector<TableWrites *> &tables) const
{
    return std::any_of(tables.begin(), tables.end(), [this](TableWrites *t) {
        return std::find(m_tables.begin(), m_tables.end(), t) != m_tables.end();
    });
}

void DeferredWrites::flush()
{
    if (!pending())
        return;
    Transaction tx(m_db);
    writeOut();
    tx.commit();
}

void DeferredWrites::writeBeforeCommit()
{
    if (pending())
        writeOut();
}

void DeferredWrites::writeOut()
{
    m_writing = true;
    try {
        const size_t to = held();
        write(m_written, to);
        m_written = to;
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
}

void DeferredWrites::transactionEnded()
{
    drop(0);
    m_written = 0;
}

void DeferredWrites::rolledBackTo(const Mark &mark)
{
    // SQLite undid what went out since the mark; what was held before it is held again.
    drop(std::min(mark.held, held()));
    m_written = std::min(mark.written, held());
}

void DeferredWrites::released(int depth)
{
    if (depth != 1 || held() < heldLimit)
        return;
    writeBeforeCommit();
    // No savepoint is open that could take these changes back apart from the whole transaction,
    // which takes back everything anyway.
    transactionEnded();
}

void DeferredWrites::noteHeld()
{
    WriteLog &log = m_db.writeLog();
    const quint64 stamp = log.next();
    for (TableWrites *t : m_rows)
        t->rows = stamp;
    for (quint64 *c : m_columns)
        *c = stamp;
    m_db.noteChange();
}

} // namespace zelto::db
