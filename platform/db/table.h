// A table opened on an index: the dataset the program's data code is written against.
//
// Order: the fields of the index (with the German collation for a case-insensitive index), then
// the row id, so rows with equal keys keep a stable order and a non-unique "primary" index works.
// Without an index name the table opens on its primary index, or in row-id order when it has
// none. setIndexFieldNames("Datum;Nummer;ZUS") orders by fields instead of a named index.
//
// The cursor never holds more than a window of rows: each refill is one indexed SELECT that
// continues after the boundary row, `WHERE (k1, ..., kn, rowid) > (?, ..., ?) ORDER BY ... LIMIT`,
// combined with the range and the filter expression as bound parameters.
//
// Key lookups use the current index:
//   findKey({v1, v2})     - exact match on the first fields of the index; false = not found,
//                           the cursor stays where it was;
//   findNearest({v1})     - the first row whose key is >= the values, else the last row;
//   setRange(start, end)  - only rows whose leading key fields lie between start and end
//                           (inclusive; fewer values than index fields compare a key prefix).
#pragma once

#include "platform/db/dataset.h"
#include "platform/db/table_def.h"

namespace zelto::db {

class Table : public DataSet {
public:
    explicit Table(Database &db, const QString &tableName = {});
    ~Table() override;

    const QString &tableName() const { return m_tableName; }
    void setTableName(const QString &name); // only while closed
    const QString &indexName() const { return m_indexName; }
    // Switching the index of an open table keeps the current row.
    void setIndexName(const QString &name);
    void setIndexFieldNames(const QString &fields);
    // The fields of the current order, without the row id.
    QStringList indexFields() const;

    bool exists();
    // The layout as stored (fields and indexes).
    TableDef tableDef();

    bool locate(const QString &fields, const QVariantList &values, int options = 0) override;

    bool findKey(const QVariantList &keyValues);
    void findNearest(const QVariantList &keyValues);
    void setRange(const QVariantList &startValues, const QVariantList &endValues);
    void cancelRange();
    bool hasRange() const { return m_hasRange; }

    // Deletes every row (the dataset may be open; it is then empty).
    void emptyTable();

    bool canModify() const override { return true; }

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
    bool hasRowLimits() const override { return m_hasRange || hasFilterText(); }

private:
    // One column of the cursor order. Row-value comparisons name the plain column and put the
    // collation on the parameter: SQLite uses the index for (a, rowid) > (? COLLATE c, ?) but
    // scans for (a COLLATE c, rowid) > (?, ?).
    struct KeyPart {
        int field;      // data field index; -1 = rowid
        QString column; // quoted column name or rowid
        QString expr;   // column with its collation (ORDER BY, equality)
        QString param;  // "?" with the collation
    };
    struct Conditions {
        QString sql; // range and filter expression, "" when none
        QVariantList params;
    };
    // Statement texts cached per table and cursor order.
    enum Slot {
        SlotFirst,
        SlotLast,
        SlotFromIncl,
        SlotAfter,
        SlotBefore,
        SlotRange,
        SlotRow,
        SlotInsert,
        SlotInsertCounter,
        SlotFindKey = 100, // + 2 * key parts (+1: continuing after a row)
        SlotNearest = 200,
    };
    void resolveOrder();
    const QString &columnList() const { return m_columnList; }
    const QString &orderBy(bool descending) const { return descending ? m_orderDesc : m_orderAsc; }
    const Conditions &conditions() const;
    void conditionsChanged();
    QString keyTuple(int parts) const;
    QString keyParams(int parts) const;
    void bindKeyValues(const Record &r, QVariantList &params) const;
    const QString &selectSql(int slot, bool descending, bool withOffset,
                             const std::function<QString()> &extra = {});
    std::vector<Record> select(const QString &sql, const QVariantList &params, int limit,
                               int offset = -1);
    std::vector<Record> lookup(const QVariantList &keyValues, bool exact);
    // Rows found by findKey, reused while nothing was written to the database since: the
    // booking rules ask for the same few accounts many times per row.
    struct KeyHit {
        QVariantList key;
        Record record;
    };
    const Record *keyHit(const QVariantList &key);
    void rememberKeyHit(const QVariantList &key, const Record &record);
    QVariant keyParam(int part, const QVariant &value) const;

    QString m_tableName;
    QString m_indexName;
    QString m_indexFieldNames;
    TableDef m_def;
    std::vector<KeyPart> m_key; // index fields then rowid
    int m_autoIncField = -1;
    // SQL pieces fixed at open.
    QString m_quotedTable;
    QString m_columnList;
    QString m_orderAsc;
    QString m_orderDesc;
    mutable std::optional<Conditions> m_conditions;
    QHash<int, QString> m_sqlCache;
    QHash<QByteArray, QString> m_updateSql; // by changed-field mask
    std::vector<KeyHit> m_keyHits;
    quint64 m_keyHitsStamp = 0;
    bool m_hasRange = false;
    QVariantList m_rangeStart;
    QVariantList m_rangeEnd;
};

} // namespace zelto::db
