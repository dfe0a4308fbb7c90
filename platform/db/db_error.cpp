/*
 * Keeps the message as UTF-8 bytes inside the exception, so the pointer from what() lives as long
 * as the object.
 */
#include "platform/db/db_error.h"

#include <sqlite3.h>

namespace zelto::db {

DbError::DbError(QString message, int sqliteCode)
    : m_message(std::move(message)), m_sqliteCode(sqliteCode), m_utf8(m_message.toUtf8())
{}

bool DbError::isConstraint() const
{
    // The low byte of an extended code is the primary code: 2067 (unique) & 0xff = 19.
    return (m_sqliteCode & 0xff) == SQLITE_CONSTRAINT;
}

const char *DbError::what() const noexcept
{
    return m_utf8.constData();
}

} // namespace zelto::db
