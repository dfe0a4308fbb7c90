/*
 * Reads a SELECT row by row straight from an SQLite statement. The constructor prepares the
 * statement and binds its parameters, next() steps it, and the getters read a column of the
 * current row, counted from 0. They are meaningful only after next() returned true. Each getter
 * looks at the storage class of the value itself, not at the declared column type, and takes the
 * direct SQLite call where it can; other values go through the shared conversion functions.
 */
#include "platform/db/rows.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"

#include <sqlite3.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::db {

Rows::Rows(Database &db, const QString &sql, const QVariantList &params)
    : m_statement(std::make_unique<Statement>(db.connection().prepare(sql)))
{
    // Checked here because SQLite takes an unbound parameter as NULL, and the query would quietly
    // find too little.
    if (m_statement->parameterCount() != params.size())
        throw DbError(u"Die SQL-Anweisung erwartet %1 Parameter, übergeben wurden %2."_s
                          .arg(m_statement->parameterCount())
                          .arg(params.size()));
    // SQLite counts parameters from 1, the list from 0.
    for (int i = 0; i < params.size(); ++i)
        m_statement->bind(i + 1, params[i]);
}

Rows::Rows(Database &db, const QString &sql, const QVariantMap &params)
    : m_statement(std::make_unique<Statement>(db.connection().prepare(sql)))
{
    m_statement->bindNamed(params);
}

// Defined here, where Statement is a complete type; unique_ptr needs that to delete it.
Rows::~Rows() = default;

bool Rows::next()
{
    // Stepping a finished SQLite statement again would start it from the beginning, so the end is
    // remembered.
    if (m_done)
        return false;
    m_done = !m_statement->step();
    return !m_done;
}

qint64 Rows::largeInt(int column) const
{
    sqlite3_stmt *st = m_statement->handle();
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(st, column);
    case SQLITE_FLOAT:
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        return std::llround(sqlite3_column_double(st, column));
    case SQLITE_NULL:
        return 0;
    default:
        return readLargeInt(m_statement->value(column));
    }
}

// The value must fit an int; read larger ones with largeInt().
int Rows::integer(int column) const
{
    return int(largeInt(column));
}

double Rows::number(int column) const
{
    sqlite3_stmt *st = m_statement->handle();
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, column);
    case SQLITE_NULL:
        return 0;
    default:
        return readNumber(m_statement->value(column));
    }
}

QString Rows::text(int column) const
{
    sqlite3_stmt *st = m_statement->handle();
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_TEXT:
        // With the byte count passed along, a text holding a zero character is not cut short
        // there.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, column)),
                                 sqlite3_column_bytes(st, column));
    case SQLITE_NULL:
        return {};
    default:
        return m_statement->value(column).toString();
    }
}

// A whole number is true unless it is 0; fractions and texts are left to readBoolean().
bool Rows::boolean(int column) const
{
    sqlite3_stmt *st = m_statement->handle();
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(st, column) != 0;
    case SQLITE_NULL:
        return false;
    default:
        return readBoolean(m_statement->value(column));
    }
}

bool Rows::isNull(int column) const
{
    return sqlite3_column_type(m_statement->handle(), column) == SQLITE_NULL;
}

QVariant Rows::value(int column) const
{
    return m_statement->value(column);
}

} // namespace zelto::db
