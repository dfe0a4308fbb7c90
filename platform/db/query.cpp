/*
 * Runs a SQL statement and keeps its whole result in memory as a read-only data set. Opening wraps
 * the statement in the filter if there is one, binds the values, derives the field types and reads
 * all rows; fetching and counting then work on these rows by position. A record's rowId is its
 * position counted from 1, so it is valid only until the rows are read again. Statements without a
 * result set go through execSql instead, which leaves the rows alone.
 */
#include "platform/db/query.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/filter_expression.h"

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::db {

Query::Query(Database &db, const QString &sql) : DataSet(db), m_sql(sql) {}

Query::~Query()
{
    // Closing happens here while m_rows still exists; in the destructor of DataSet it would
    // already be gone.
    closeQuietly();
}

void Query::setSql(const QString &sql)
{
    // Closed first, so that rows of the old statement are never served under the new one.
    close();
    m_sql = sql;
}

void Query::setParam(const QString &name, const QVariant &value)
{
    // Names are kept without the colon, so ":nr" and "nr" set the same parameter.
    m_params.insert(name.startsWith(u':') ? name.mid(1) : name, value);
}

QVariant Query::param(const QString &name) const
{
    return m_params.value(name.startsWith(u':') ? name.mid(1) : name);
}

int Query::execSql()
{
    m_rowsAffected = database().exec(m_sql, m_params);
    return m_rowsAffected;
}

namespace {

void bindParams(Statement &st, const QVariantMap &params)
{
    // SQLite counts parameters from 1. The loop goes over those of the statement, so a value the
    // statement does not use is ignored, while a named parameter without a value throws.
    for (int i = 1; i <= st.parameterCount(); ++i) {
        const QString name = st.parameterName(i).mid(1);
        if (name.isEmpty())
            continue; // a literal of the filter expression, bound by the caller
        bool found = false;
        for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                st.bind(i, it.value());
                found = true;
                break;
            }
        }
        if (!found)
            throw DbError(u"Kein Wert für Parameter '%1'."_s.arg(name));
    }
}

// Used for columns without a declared type, such as count(*). Text falls to the default.
FieldType typeOfValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return FieldType::LargeInt;
    case QMetaType::Double:
        return FieldType::Float;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::Memo;
    }
}

} // namespace

std::vector<DataSet::FieldSpec> Query::openSource()
{
    Connection &c = database().connection();
    QString sql = m_sql;
    QVariantList filterParams;
    if (hasFilterText()) {
        // The filter names result columns; they are known from the statement itself.
        QStringList columns;
        {
            // Preparing is enough to learn the column names; this statement is never stepped.
            Statement probe = c.prepare(m_sql);
            for (int i = 0; i < probe.columnCount(); ++i)
                columns << probe.columnName(i);
        }
        const QString where = filterToSql(
            filter(),
            [&](const QString &name) -> std::optional<QString> {
                for (const QString &col : columns) {
                    if (col.compare(name, Qt::CaseInsensitive) == 0)
                        return col;
                }
                return std::nullopt;
            },
            filterParams);
        // The statement goes into parentheses, where a closing semicolon would be a syntax error.
        // "SELECT a FROM t;" with the condition "a" > ? becomes SELECT * FROM (SELECT a FROM t)
        // WHERE "a" > ?. Both parts are filled in by one arg call, so a "%2" within the statement
        // is not replaced.
        QString inner = m_sql.trimmed();
        if (inner.endsWith(u';'))
            inner.chop(1);
        sql = u"SELECT * FROM (%1) WHERE %2"_s.arg(inner, where);
    }
    Statement st = c.prepare(sql);
    // Both checks are needed: an INSERT with RETURNING has columns but writes, and other
    // statements are read-only but return no columns.
    if (!sqlite3_stmt_readonly(st.handle()) || st.columnCount() == 0)
        throw DbError(u"Die Abfrage liefert keine Ergebnismenge."_s);
    // Filter literals are positional and come after the named parameters of the query.
    bindParams(st, m_params);
    // The literals occupy the last positions: with three parameters in all and two literals, they
    // go to 3 - 2 + 0 + 1 = 2 and to 3.
    for (int i = 0; i < filterParams.size(); ++i)
        st.bind(st.parameterCount() - int(filterParams.size()) + i + 1, filterParams[i]);

    const int n = st.columnCount();
    std::vector<FieldSpec> specs;
    std::vector<bool> typed(size_t(n), false);
    for (int i = 0; i < n; ++i) {
        FieldSpec fieldSpec{st.columnName(i), FieldType::Memo, 0, false};
        const QString declared = st.columnDeclaredType(i);
        if (!declared.isEmpty()) {
            // The prefix with its blank is nine characters long and is cut off before the type is
            // looked up.
            fieldSpec.type = fieldTypeFromDeclared(
                declared.startsWith(u"REQUIRED "_s) ? declared.mid(9) : declared, &fieldSpec.size);
            typed[size_t(i)] = true;
        }
        specs.push_back(fieldSpec);
    }
    m_rows.clear();
    while (st.step()) {
        Record r;
        // Taken before the row is appended, so the first row gets 1 and row n sits at index n - 1.
        r.rowId = qint64(m_rows.size()) + 1;
        r.values.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            QVariant v = st.value(i);
            // The first value that is not NULL decides the type of an undeclared column, and later
            // rows do not change it. A column with nothing but NULL stays a Memo.
            if (!typed[size_t(i)] && v.isValid()) {
                specs[size_t(i)].type = typeOfValue(v);
                typed[size_t(i)] = true;
            }
            r.values.push_back(std::move(v));
        }
        m_rows.push_back(std::move(r));
    }
    return specs;
}

void Query::closeSource()
{
    m_rows.clear();
    // clear() alone would keep the memory of a large result reserved.
    m_rows.shrink_to_fit();
}

void Query::refreshSource()
{
    // Runs the statement again with the present parameters and filter. The field list it returns
    // is dropped, and the rows are numbered anew.
    if (active())
        openSource();
}

std::vector<Record> Query::fetchFirst(int limit)
{
    return fetchRange(0, limit);
}

std::vector<Record> Query::fetchLast(int limit)
{
    std::vector<Record> out;
    // Goes backwards from the last row: of ten rows with a limit of 3, rows 10, 9 and 8 come back
    // in this order.
    for (qint64 i = qint64(m_rows.size()) - 1; i >= 0 && int(out.size()) < limit; --i)
        out.push_back(m_rows[size_t(i)]);
    return out;
}

std::vector<Record> Query::fetchAfter(const Record &from, bool inclusive, int limit)
{
    // Row 5 has index 4, so reading starts at index 4 with the row itself and at 5 without it.
    return fetchRange(int(from.rowId) - (inclusive ? 1 : 0), limit);
}

std::vector<Record> Query::fetchBefore(const Record &from, int limit)
{
    std::vector<Record> out;
    // The row before row 5 has index 3, hence the 2. The result runs backwards, nearest row first.
    for (qint64 i = from.rowId - 2; i >= 0 && int(out.size()) < limit; --i)
        out.push_back(m_rows[size_t(i)]);
    return out;
}

std::vector<Record> Query::fetchRange(int offset, int limit)
{
    std::vector<Record> out;
    // A negative offset starts at the first row; one past the end gives an empty list.
    for (qint64 i = std::max(offset, 0); i < qint64(m_rows.size()) && int(out.size()) < limit; ++i)
        out.push_back(m_rows[size_t(i)]);
    return out;
}

std::optional<Record> Query::fetchRow(qint64 rowId)
{
    if (rowId < 1 || rowId > qint64(m_rows.size()))
        return std::nullopt;
    return m_rows[size_t(rowId - 1)];
}

int Query::countAll()
{
    return int(m_rows.size());
}

int Query::countBefore(const Record &record)
{
    return int(record.rowId) - 1;
}

qint64 Query::storeInsert(const std::vector<QVariant> &)
{
    throw DbError(u"Die Datenmenge kann nur gelesen werden."_s);
}

void Query::storeUpdate(qint64, const std::vector<QVariant> &, const std::vector<bool> &)
{
    throw DbError(u"Die Datenmenge kann nur gelesen werden."_s);
}

void Query::storeDelete(qint64)
{
    throw DbError(u"Die Datenmenge kann nur gelesen werden."_s);
}

} // namespace zelto::db
