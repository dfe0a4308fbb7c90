/*
 * Wraps SQLite connections and prepared statements and turns SQLite errors into German DbError
 * messages. Connection::prepare lends out a statement, from its cache of idle ones if the same
 * text is there, and Statement's destructor gives it back, so a Statement must not outlive its
 * Connection. While preparing, the collector gathers the tables a statement touches; step() uses
 * that set to write out held writes first and to stamp changes in the write log, which change
 * watches read. Failed binds, steps and prepares end in throwError().
 */
#include "platform/db/connection.h"

#include "platform/db/field_type.h"

#include "platform/db/day_number.h"
#include "platform/db/db_error.h"
#include "platform/db/deferred_writes.h"
#include "platform/db/german_collation.h"
#include "platform/db/log_file_writes.h"
#include "platform/db/savepoint_journal.h"

#include <QDate>
#include <QDateTime>
#include <sqlite3.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zelto::db {

namespace {
// Idle statements kept per connection; beyond this the cache starts over.
constexpr int statementCacheLimit = 256;
} // namespace

QString germanSqliteMessage(int code, const QString &detail)
{
    // The low byte of an extended code is its primary code: 2067 (SQLITE_CONSTRAINT_UNIQUE) & 0xff
    // is 19 (SQLITE_CONSTRAINT). The constraint branch then looks at the full code, so it needs
    // extended codes to name the cause.
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
        if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
            return u"Schlüsselverletzung: ein Datensatz mit diesem Schlüssel existiert bereits."_s;
        if (code == SQLITE_CONSTRAINT_NOTNULL)
            return u"Ein Pflichtfeld hat keinen Wert."_s;
        return u"Der Datensatz verletzt eine Bedingung der Tabelle (%1)."_s.arg(detail);
    case SQLITE_FULL:
        return u"Der Datenträger ist voll; die Änderung wurde nicht gespeichert."_s;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return u"Die Datenbank ist gesperrt. Bitte später erneut versuchen."_s;
    case SQLITE_READONLY:
        return u"Die Datenbank ist schreibgeschützt; die Änderung wurde nicht gespeichert."_s;
    case SQLITE_IOERR:
        return u"Lese- oder Schreibfehler in der Datenbankdatei."_s;
    case SQLITE_CORRUPT:
        return u"Die Datenbankdatei ist beschädigt."_s;
    case SQLITE_NOTADB:
        return u"Die Datei ist keine Datenbank dieses Programms."_s;
    case SQLITE_CANTOPEN:
        return u"Die Datenbankdatei kann nicht geöffnet werden."_s;
    case SQLITE_NOMEM:
        return u"Nicht genügend Arbeitsspeicher für die Datenbank."_s;
    default:
        return u"Datenbankfehler: %1"_s.arg(detail);
    }
}

// --- Statement ---

Statement::Statement(Connection &connection, sqlite3_stmt *stmt, QString sql)
    : m_connection(&connection), m_stmt(stmt), m_sql(std::move(sql)),
      m_writes(connection.writesOf(stmt))
{}

Statement::Statement(Statement &&other) noexcept
    : m_connection(other.m_connection), m_stmt(other.m_stmt), m_sql(std::move(other.m_sql)),
      m_writes(other.m_writes)
{
    // The source no longer owns the statement; otherwise both destructors would release it.
    other.m_stmt = nullptr;
}

Statement::~Statement()
{
    if (m_stmt)
        m_connection->release(m_stmt, m_sql);
}

void Statement::bind(int position, const QVariant &value)
{
    int rc = SQLITE_OK;
    if (isIntegerVariant(value)) {
        rc = sqlite3_bind_int64(m_stmt, position, value.toLongLong());
    } else {
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(m_stmt, position);
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, position, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            // A local copy that dies with this block, hence SQLITE_TRANSIENT, which makes SQLite
            // take its own copy.
            const QByteArray b = value.toByteArray();
            rc = sqlite3_bind_blob64(m_stmt, position, b.constData(), sqlite3_uint64(b.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
            // Dates go in as whole day numbers and date-times as floating-point numbers, so SQL
            // compares them as numbers and not as text.
            rc = sqlite3_bind_int64(m_stmt, position, dayNumber(value.toDate()));
            break;
        case QMetaType::QDateTime:
            rc = sqlite3_bind_double(m_stmt, position, dateTimeNumber(value.toDateTime()));
            break;
        default: {
            const QByteArray u = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, position, u.constData(), sqlite3_uint64(u.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        m_connection->throwError(rc, m_sql);
}

void Statement::bindInt64(int position, qint64 value)
{
    const int rc = sqlite3_bind_int64(m_stmt, position, value);
    if (rc != SQLITE_OK)
        m_connection->throwError(rc, m_sql);
}

void Statement::bindDouble(int position, double value)
{
    const int rc = sqlite3_bind_double(m_stmt, position, value);
    if (rc != SQLITE_OK)
        m_connection->throwError(rc, m_sql);
}

void Statement::bindText(int position, const QString &value)
{
    const QByteArray u = value.toUtf8();
    const int rc = sqlite3_bind_text64(m_stmt, position, u.constData(), sqlite3_uint64(u.size()),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK)
        m_connection->throwError(rc, m_sql);
}

void Statement::bindNamed(const QVariantMap &params)
{
    const int count = parameterCount();
    for (int i = 1; i <= count; ++i) {
        // The name as SQLite keeps it, ":name"; compared in place.
        const char *raw = sqlite3_bind_parameter_name(m_stmt, i);
        // A plain "?" has no name and is refused, since values are matched by name only.
        if (!raw || !raw[0] || !raw[1])
            throw DbError(u"Die SQL-Anweisung hat Parameter ohne Namen."_s);
        const QLatin1StringView name(raw + 1);
        const QVariant *value = nullptr;
        // ":k" is looked up as "k" and matches a key "K" as well. Entries of params that the
        // statement does not use are ignored.
        for (auto it = params.constBegin(); it != params.constEnd() && !value; ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                value = &it.value();
        }
        if (!value)
            throw DbError(u"Kein Wert für Parameter '%1'."_s.arg(name));
        bind(i, *value);
    }
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

QString Statement::parameterName(int position) const
{
    return QString::fromUtf8(sqlite3_bind_parameter_name(m_stmt, position));
}

bool Statement::step()
{
    // A statement on the tables of held writes sees them written first.
    DeferredWrites *deferred = m_connection->deferred;
    if (deferred && m_writes && deferred->pending() && deferred->touches(m_writes->touched))
        deferred->flush();
    const int rc = sqlite3_step(m_stmt);
    // Before the result is looked at, so that a failed step is stamped too.
    if (m_connection->m_log)
        noteWrites(rc);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // A failed statement must be reset before it can be bound again; the reset keeps the error
    // that throwError() reads next.
    sqlite3_reset(m_stmt);
    m_connection->throwError(rc, m_sql);
}

void Statement::noteWrites(int rc)
{
    WriteLog &log = *m_connection->m_log;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        // A failed step may have rolled back more than this statement.
        log.stampEverything();
        return;
    }
    // An update that matches no row ends with SQLITE_DONE and a count of 0 and is not stamped.
    // Schema statements leave the counter alone, and a statement that returns rows, as with
    // RETURNING, may have written before its count is final; both are stamped without asking it.
    if (m_writes && m_writes->writes() &&
        (m_writes->schema || m_writes->everything || rc == SQLITE_ROW ||
         sqlite3_changes64(m_connection->m_db) > 0))
        m_writes->stamp(log);
}

void Statement::exec()
{
    while (step()) {
    }
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString Statement::columnDeclaredType(int column) const
{
    return QString::fromUtf8(sqlite3_column_decltype(m_stmt, column));
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)),
                              sqlite3_column_bytes(m_stmt, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                                   sqlite3_column_bytes(m_stmt, column)));
    // NULL becomes an invalid QVariant, which bind() turns back into NULL.
    default:
        return QVariant();
    }
}

qint64 Statement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

// --- Connection ---

Connection::Connection(const QString &fileName, bool create, WriteLog *log) : m_log(log)
{
    // Every database call runs on the GUI thread, so SQLite's per-call mutexes buy nothing.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    keepSavepointJournalsInMemory();
    // The log's writes go out once per commit (log_file_writes.h).
    const int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &m_db, flags, logWritesVfsName());
    if (rc != SQLITE_OK) {
        const QString detail = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
        // SQLite usually hands back a handle even when opening fails, so it is closed here, after
        // the message was copied from it.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw DbError(germanSqliteMessage(rc, detail) + u" (%1)"_s.arg(fileName), rc);
    }
    // Lets germanSqliteMessage() tell a duplicate key from a missing mandatory value.
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 5000);
    // Deleted content is overwritten with zeros, so that a password of a table dropped after a
    // migration (or any row deleted) cannot be read from the file afterwards; SQLite's builds do
    // not all turn this on by default. It holds for every database of the connection.
    sqlite3_exec(m_db, "PRAGMA secure_delete = ON", nullptr, nullptr, nullptr);
    try {
        registerGermanCollation(m_db);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handle would stay open.
        sqlite3_close_v2(m_db);
        throw;
    }
    if (m_log)
        m_collector = std::make_unique<WriteCollector>(m_db, *m_log);
}

Connection::~Connection()
{
    // Statements go first: SQLite keeps a connection closed with sqlite3_close_v2 alive until its
    // last statement is finalized.
    clearStatementCache();
    m_collector.reset();
    sqlite3_close_v2(m_db);
}

void Connection::clearStatementCache()
{
    for (sqlite3_stmt *stmt : std::as_const(m_idle))
        finalize(stmt);
    m_idle.clear();
    for (sqlite3_stmt *stmt : std::as_const(m_idleLiterals))
        finalize(stmt);
    m_idleLiterals.clear();
}

void Connection::finalize(sqlite3_stmt *stmt)
{
    // SQLite may give a later statement the same address. A leftover entry would make emplace() in
    // prepare() keep the old statement's set for it.
    m_writeSets.erase(stmt);
    sqlite3_finalize(stmt);
}

const WriteSet *Connection::writesOf(sqlite3_stmt *stmt) const
{
    if (m_writeSets.empty())
        return nullptr;
    const auto it = m_writeSets.find(stmt);
    return it == m_writeSets.end() ? nullptr : &it->second;
}

namespace {
// A statement text from a string literal (static data) is found by its address: no hashing of
// the text on every call.
std::optional<Connection::LiteralKey> literalKey(const QString &sql)
{
    // Without a header the string owns no heap buffer. A text built at run time has one and is
    // cached by its content instead.
    if (const_cast<QString &>(sql).data_ptr().d_ptr() != nullptr)
        return std::nullopt;
    return Connection::LiteralKey{sql.constData(), sql.size()};
}
} // namespace

Statement Connection::prepare(const QString &sql)
{
    if (const auto key = literalKey(sql)) {
        const auto it = m_idleLiterals.find(*key);
        if (it != m_idleLiterals.end()) {
            sqlite3_stmt *stmt = it.value();
            // A lent statement leaves the cache, so two Statements with the same text at the same
            // time work on separate ones.
            m_idleLiterals.erase(it);
            return Statement(*this, stmt, sql);
        }
    } else {
        const auto it = m_idle.find(sql);
        if (it != m_idle.end()) {
            sqlite3_stmt *stmt = it.value();
            m_idle.erase(it);
            return Statement(*this, stmt, sql);
        }
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    WriteSet writes;
    if (m_collector)
        m_collector->target = &writes;
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    // Cleared before any throw, because the set is a local variable and the collector outlives it.
    if (m_collector)
        m_collector->target = nullptr;
    if (rc != SQLITE_OK)
        throwError(rc, sql);
    // A text of blanks or comments prepares without an error but gives no statement.
    if (!stmt)
        throw DbError(u"Die SQL-Anweisung ist leer."_s);
    // The tail is what follows the first statement: "DELETE FROM K; ;" leaves " ;" and passes,
    // while "DELETE FROM K; DELETE FROM L" leaves a second command and is refused.
    if (tail && !QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";") {
        sqlite3_finalize(stmt);
        throw DbError(u"Eine SQL-Anweisung darf nur einen Befehl enthalten: %1"_s.arg(sql));
    }
    // Stored before the Statement is built, whose constructor looks the set up by the statement's
    // address. It stays there while the statement is idle, so a cached one need not be collected
    // again.
    if (!writes.empty())
        m_writeSets.emplace(stmt, std::move(writes));
    return Statement(*this, stmt, sql);
}

void Connection::release(sqlite3_stmt *stmt, const QString &sql)
{
    sqlite3_reset(stmt);
    // Values of the last use must not reach the next borrower; unbound parameters are NULL.
    sqlite3_clear_bindings(stmt);
    // Counts idle statements of both caches; lent ones are not in them and survive the clearing.
    if (m_idle.size() + m_idleLiterals.size() >= statementCacheLimit)
        clearStatementCache();
    // One lookup: a text borrowed twice at the same time keeps one idle copy.
    const auto key = literalKey(sql);
    sqlite3_stmt *&idle = key ? m_idleLiterals[*key] : m_idle[sql];
    if (idle)
        finalize(stmt);
    else
        idle = stmt;
}

void Connection::execScript(const QString &sql, HeldWrites held)
{
    // Held writes go out first so that the script finds them in the tables.
    if (deferred && held == HeldWrites::Write)
        deferred->flush();
    char *error = nullptr;
    // A script runs each statement right after preparing it: its writes are stamped at once.
    if (m_collector)
        m_collector->immediate = true;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    // Switched off before the error check, so that a throw cannot leave it on.
    if (m_collector)
        m_collector->immediate = false;
    if (rc != SQLITE_OK) {
        // Statements before the failing one may already have written, and it is not known which.
        if (m_log)
            m_log->stampEverything();
        const QString detail = QString::fromUtf8(error);
        sqlite3_free(error);
        throw DbError(germanSqliteMessage(sqlite3_extended_errcode(m_db), detail),
                      sqlite3_extended_errcode(m_db));
    }
}

qint64 Connection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

void Connection::throwError(int code, const QString &context) const
{
    const int extended = m_db ? sqlite3_extended_errcode(m_db) : code;
    // The connection's extended code is used only if it belongs to the code passed in: for 19 an
    // extended 2067 fits, for 21 it does not and 21 stays.
    const int used = (extended & 0xff) == (code & 0xff) ? extended : code;
    QString detail = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
    if (!context.isEmpty() && (used & 0xff) == SQLITE_ERROR)
        detail += u" [%1]"_s.arg(context);
    throw DbError(germanSqliteMessage(used, detail), used);
}

} // namespace zelto::db
