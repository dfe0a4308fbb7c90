// One SQLite connection with its cache of prepared statements. Internal to platform/db: code
// above this layer talks to Database, Table, Query and Transaction.
//
// Statements are borrowed from the cache by SQL text (a string literal by its address) and
// returned reset when the Statement handle dies, so no statement stays active between calls (an
// active statement would block DROP TABLE and keep a read transaction open). A statement text that
// is borrowed twice at the same time gets a second prepared copy. Values are bound from QVariant:
// null -> NULL, bool and integers -> INTEGER, double -> REAL, QString -> TEXT (UTF-8), QByteArray
// -> BLOB, QDate -> day number.
//
// With a write log (write_log.h) every statement's writes are noted when it is prepared and
// stamped when it has changed rows; a failed step stamps everything.
#pragma once

#include "platform/db/write_log.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zelto::db {

class Connection;
class DeferredWrites;

class Statement {
public:
    Statement(Connection &connection, sqlite3_stmt *stmt, QString sql);
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&) = delete;
    ~Statement();

    // Binds by 1-based position.
    void bind(int position, const QVariant &value);
    void bindInt64(int position, qint64 value);
    void bindDouble(int position, double value);
    void bindText(int position, const QString &value);
    // Binds every ":name" parameter to the value of that name (letter case aside). Throws
    // DbError for a parameter without name or value.
    void bindNamed(const QVariantMap &params);
    int parameterCount() const;
    QString parameterName(int position) const;

    // Steps once; true while a row is available. Throws DbError on failure.
    bool step();
    // Runs a statement that returns no rows.
    void exec();
    int columnCount() const;
    QString columnName(int column) const;
    QString columnDeclaredType(int column) const;
    QVariant value(int column) const;
    qint64 int64(int column) const;
    sqlite3_stmt *handle() const { return m_stmt; }

private:
    void noteWrites(int rc);

    Connection *m_connection;
    sqlite3_stmt *m_stmt;
    QString m_sql;
    const WriteSet *m_writes = nullptr;
};

class Connection {
public:
    // Opens the file (":memory:" for the memory database). Throws DbError. `log` (optional)
    // receives the writes of the connection's statements.
    Connection(const QString &fileName, bool create, WriteLog *log = nullptr);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    Statement prepare(const QString &sql);
    // Runs one or several statements without parameters (schema work of this layer only). Held
    // writes (deferred_writes.h) go out first unless `held` keeps them (a rollback).
    enum class HeldWrites { Write, Keep };
    void execScript(const QString &sql, HeldWrites held = HeldWrites::Write);
    qint64 lastInsertRowId() const;
    sqlite3 *handle() const { return m_db; }
    void clearStatementCache();

    // The address and length of a statement text that is a string literal.
    using LiteralKey = std::pair<const QChar *, qsizetype>;

    // Transaction nesting depth (0 = autocommit); managed by Transaction.
    int transactionDepth = 0;
    // The database's deferred writer, if it has one; set by Database.
    DeferredWrites *deferred = nullptr;

    // Converts the current SQLite error into a DbError with German text.
    [[noreturn]] void throwError(int code, const QString &context = {}) const;

private:
    friend class Statement;
    void release(sqlite3_stmt *stmt, const QString &sql);
    void finalize(sqlite3_stmt *stmt);
    const WriteSet *writesOf(sqlite3_stmt *stmt) const;

    sqlite3 *m_db = nullptr;
    WriteLog *m_log = nullptr;
    std::unique_ptr<WriteCollector> m_collector;
    // Node-based: a Statement keeps a pointer to its entry while it is borrowed.
    std::unordered_map<sqlite3_stmt *, WriteSet> m_writeSets;
    QHash<QString, sqlite3_stmt *> m_idle;
    QHash<LiteralKey, sqlite3_stmt *> m_idleLiterals;
};

// The German message of an SQLite result code.
QString germanSqliteMessage(int code, const QString &detail);

} // namespace zelto::db
