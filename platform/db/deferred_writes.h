// Writes held back while their transaction is open: a bulk writer that changes the same few rows
// again and again (the balance of the bank account, the turnover of its month) keeps its changes
// in memory and writes them out together.
//
// The database has at most one such writer (Database::setDeferredWrites). It writes what is
// held before its outermost transaction commits and before any statement that reads or writes
// one of the writer's tables, so nobody sees those tables without the held changes. A rollback
// takes back what was held since the rolled-back guard began; what went out meanwhile is undone
// by SQLite, and what was held before that guard is held again. The file therefore ends exactly
// as if every change had been written when it was made. Change watches and datasets hear of a
// change when it is held (noteHeld), not when it goes out.
//
// A writer keeps its changes as a list in the order they were made; the layer keeps how much of
// the list is written and where each open guard began.
#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

namespace zelto::db {

class Database;
struct TableWrites;

class DeferredWrites {
public:
    // A table the writer's changes go to: the columns they update, whether they may add rows.
    struct Target {
        QString table;
        QStringList columns;
        bool rows = false;
    };

    DeferredWrites(Database &db, const std::vector<Target> &targets);
    virtual ~DeferredWrites();
    DeferredWrites(const DeferredWrites &) = delete;
    DeferredWrites &operator=(const DeferredWrites &) = delete;

    // Whether changes are held that are not in the database yet.
    bool pending() const { return !m_writing && m_written < held(); }
    // Whether a statement that touches `tables` has to wait for the held changes.
    bool touches(const std::vector<TableWrites *> &tables) const;
    // Writes what is held, inside a savepoint of its own: a failure leaves it held.
    void flush();

    // For the transaction guard.
    struct Mark {
        size_t written = 0;
        size_t held = 0;
    };
    Mark mark() const { return {m_written, held()}; }
    // Before the outermost COMMIT: writes what is held (the guard rolls back on a failure).
    void writeBeforeCommit();
    // After the outermost COMMIT or ROLLBACK: nothing is held any more.
    void transactionEnded();
    // After a savepoint rolled back to where `mark` was taken.
    void rolledBackTo(const Mark &mark);
    // After a savepoint was released and `depth` guards are left open: with only the outermost
    // one left, a long list is written and dropped so that a long transaction stays small.
    void released(int depth);

protected:
    // Tells change watches and datasets that held changes went to the targets.
    void noteHeld();
    // The number of changes kept, written or not.
    virtual size_t held() const = 0;
    // Writes changes [from, to), in the order they were made, with ordinary statements.
    virtual void write(size_t from, size_t to) = 0;
    // Drops the changes from position `count` on.
    virtual void drop(size_t count) = 0;

    Database &m_db;

private:
    void writeOut();

    std::vector<TableWrites *> m_tables;
    std::vector<TableWrites *> m_rows;
    std::vector<quint64 *> m_columns;
    size_t m_written = 0;
    bool m_writing = false;
};

} // namespace zelto::db
