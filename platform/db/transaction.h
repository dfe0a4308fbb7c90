// The transaction guard: a journal row and all its ledger updates, or one batch of a bulk
// writer, are stored together or not at all.
//
//     zelto::db::Transaction tx(db);
//     ... post the row, update the ledger ...
//     tx.commit();
//
// The guard rolls back in its destructor unless commit() ran, so an exception (DbError, Abort)
// anywhere leaves nothing behind. Guards nest: the outermost one is BEGIN IMMEDIATE ... COMMIT,
// inner ones are savepoints whose rollback undoes only their part. Datasets of the database
// refetch their rows after a rollback. Writes held back by the database's deferred writer
// (deferred_writes.h) go out before the outermost commit and are forgotten by a rollback.
#pragma once

#include "platform/db/deferred_writes.h"

namespace zelto::db {

class Database;

class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    // Rolls back now (the destructor then does nothing).
    void rollback();
    bool isActive() const { return m_active; }

private:
    Database &m_db;
    int m_depth;
    bool m_active = true;
    // Where the database's held writes stood when this guard began.
    DeferredWrites::Mark m_mark;
};

} // namespace zelto::db
