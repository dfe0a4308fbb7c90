/*
 * Binds values by position to one prepared statement, runs it and makes it ready for the next row.
 * The bind calls return the object so they can be chained up to run().
 */
#include "platform/db/command.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"

#include <sqlite3.h>

namespace zelto::db {

Command::Command(Database &db, const QString &sql)
    : m_db(db), m_statement(std::make_unique<Statement>(db.connection().prepare(sql)))
{}

Command::~Command() = default;

Command &Command::bind(int position, int value)
{
    return bind(position, qint64(value));
}

Command &Command::bind(int position, qint64 value)
{
    m_statement->bindInt64(position, value);
    return *this;
}

Command &Command::bind(int position, double value)
{
    m_statement->bindDouble(position, value);
    return *this;
}

Command &Command::bind(int position, const QString &value)
{
    m_statement->bindText(position, value);
    return *this;
}

Command &Command::bind(int position, const QVariant &value)
{
    m_statement->bind(position, value);
    return *this;
}

int Command::run()
{
    sqlite3 *h = m_db.connection().handle();
    // Throws on failure and skips the rest; the statement was then already reset by step(), so new
    // values can be bound.
    m_statement->exec();
    // The count belongs to the connection, so it is read before another statement can replace it.
    const int changed = sqlite3_changes(h);
    sqlite3_reset(m_statement->handle());
    sqlite3_clear_bindings(m_statement->handle());
    if (!sqlite3_stmt_readonly(m_statement->handle()))
        m_db.noteChange();
    return changed;
}

} // namespace zelto::db
