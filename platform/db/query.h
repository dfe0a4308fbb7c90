// A SELECT as a read-only dataset, and statements with parameters.
//
//     Query q(db, u"SELECT ktonr, saldo FROM k WHERE ktonr >= :von"_s);
//     q.setParam(u"von"_s, 1000);
//     q.open();
//     for (; !q.eof(); q.next()) ... q.fieldByName(u"saldo"_s).asFloat() ...
//
// Parameters are SQLite's named parameters (":name"), always bound, never spliced. A query's
// result is read completely when it opens (it offers the same navigation and field access as a
// table); scan a large table with Table instead. Field types come from the declared column types
// where the column is a table column, else from the first non-empty value.
//
// execSql() runs a statement that returns no rows (UPDATE, DELETE, INSERT, CREATE, DROP TABLE,
// ALTER TABLE). "ALTER TABLE t ADD [COLUMN] IF NOT EXISTS c type" is accepted as the original's
// dialect: adding a column that exists is no error. A bare type names this layer's field types
// (e.g. "ADD IF NOT EXISTS Kennung VARCHAR(10)" is a String(10) field).
#pragma once

#include "platform/db/dataset.h"

#include <QVariantMap>

namespace zelto::db {

class Query : public DataSet {
public:
    explicit Query(Database &db, const QString &sql = {});
    ~Query() override;

    const QString &sql() const { return m_sql; }
    void setSql(const QString &sql); // closes the query
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    void clearParams() { m_params.clear(); }

    // Runs a statement without a result; returns the rows changed.
    int execSql();
    int rowsAffected() const { return m_rowsAffected; }

    bool canModify() const override { return false; }

protected:
    std::vector<FieldSpec> openSource() override;
    void closeSource() override;
    void refreshSource() override;
    std::vector<Record> fetchFirst(int limit) override;
    std::vector<Record> fetchLast(int limit) override;
    std::vector<Record> fetchAfter(const Record &from, bool inclusive, int limit) override;
    std::vector<Record> fetchBefore(const Record &from, int limit) override;
    std::vector<Record> fetchRange(int offset, int limit) override;
    std::optional<Record> fetchRow(qint64 rowId) override;
    int countAll() override;
    int countBefore(const Record &r) override;
    qint64 storeInsert(const std::vector<QVariant> &values) override;
    void storeUpdate(qint64 rowId, const std::vector<QVariant> &values,
                     const std::vector<bool> &changed) override;
    void storeDelete(qint64 rowId) override;

private:
    QString m_sql;
    QVariantMap m_params;
    std::vector<Record> m_rows; // rowId = position + 1
    int m_rowsAffected = 0;
};

} // namespace zelto::db
