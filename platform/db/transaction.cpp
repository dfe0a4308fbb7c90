#include "platform/db/transaction.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/deferred_writes.h"

#include <sqlite3.h>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace zelto::db {

namespace {
QString savepointName(int depth)
{
    return u"zelto_sp%1"_s.arg(depth);
}

// The statement texts of the savepoints of the first nesting depths, built once: a posting opens
// and releases one per journal row.
QString savepointStatement(bool release, int depth)
{
    constexpr int kept = 8;
    static const auto texts = [] {
        std::array<std::array<QString, kept>, 2> t;
        for (int d = 0; d < kept; ++d) {
            t[0][d] = u"SAVEPOINT "_s + savepointName(d);
            t[1][d] = u"RELEASE "_s + savepointName(d);
        }
        return t;
    }();
    if (depth < kept)
        return texts[release ? 1 : 0][depth];
    return (release ? u"RELEASE "_s : u"SAVEPOINT "_s) + savepointName(depth);
}

void run(Connection &c, const QString &sql)
{
    c.prepare(sql).exec();
}
} // namespace

Transaction::Transaction(Database &db) : m_db(db)
{
    Connection &c = db.connection();
    m_depth = c.transactionDepth;
    if (c.deferred)
        m_mark = c.deferred->mark();
    if (m_depth == 0)
        run(c, db.isMemory() ? u"BEGIN"_s : u"BEGIN IMMEDIATE"_s);
    else
        run(c, savepointStatement(false, m_depth));
    ++c.transactionDepth;
}

Transaction::~Transaction()
{
    if (!m_active)
        return;
    try {
        rollback();
    } catch (const DbError &) {
        // Nothing more can be done while unwinding; SQLite has already undone a failed
        // transaction or will do so when the connection closes.
    }
}

void Transaction::commit()
{
    if (!m_active)
        throw DbError(u"Die Transaktion ist bereits beendet."_s);
    Connection &c = m_db.connection();
    if (c.transactionDepth != m_depth + 1)
        throw DbError(u"Eine innere Transaktion ist noch offen."_s);
    if (m_depth == 0 && c.deferred)
        c.deferred->writeBeforeCommit();
    run(c, m_depth == 0 ? u"COMMIT"_s : savepointStatement(true, m_depth));
    --c.transactionDepth;
    m_active = false;
    if (!c.deferred)
        return;
    if (m_depth == 0)
        c.deferred->transactionEnded();
    else
        c.deferred->released(m_depth);
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (!m_db.isOpen())
        return;
    Connection &c = m_db.connection();
    c.transactionDepth = m_depth;
    m_db.noteChange();
    // SQLite may have ended the transaction itself after an error.
    const bool ended = sqlite3_get_autocommit(c.handle()) != 0;
    if (!ended) {
        // Held writes stay held: those of this guard are dropped below, the others stay.
        if (m_depth == 0)
            c.execScript(u"ROLLBACK"_s, Connection::HeldWrites::Keep);
        else
            c.execScript(u"ROLLBACK TO %1; RELEASE %1"_s.arg(savepointName(m_depth)),
                         Connection::HeldWrites::Keep);
    }
    if (!c.deferred)
        return;
    if (m_depth == 0 || ended)
        c.deferred->transactionEnded();
    else
        c.deferred->rolledBackTo(m_mark);
}

} // namespace zelto::db
