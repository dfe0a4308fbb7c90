// Table layouts as data. Each table is declared once as a TableDef (fields in their binding
// order, then indexes); creating a table and upgrading an older one derive from that value
// (Database::createTable, Database::restructureTable), and Database::tableDef reads one back.
//
// Indexes: `fields` lists field names separated by ";". The option Primary marks the index a
// table opens on when no index is named; it is not unique by itself (row identity is SQLite's
// rowid). CaseInsensitive orders and compares text with the German collation
// (german_collation.h). In the file an index is named "<table>|<index>" ("|P" appended for the
// primary index), because SQLite index names are global per database while ours are per table.
#pragma once

#include "platform/db/field_type.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zelto::db {

struct FieldDef {
    QString name;
    FieldType type = FieldType::Integer;
    int size = 0; // characters of a String field; 0 = defaultStringSize
    bool required = false;
    // Validity checks (field_checks.h), in the field's storage form; invalid = none. A Date,
    // Time or DateTime default may be the text "TODAY" or "NOW": the moment of the insert.
    QVariant defaultValue = QVariant();
    QVariant minValue = QVariant();
    QVariant maxValue = QVariant();

    friend bool operator==(const FieldDef &, const FieldDef &) = default;
};

enum class IndexOption { Primary = 1, Unique = 2, CaseInsensitive = 4 };

struct IndexDef {
    QString name;
    QString fields;  // "Belegdatum;Zaehler"
    int options = 0; // IndexOption bits

    bool primary() const { return options & int(IndexOption::Primary); }
    bool unique() const { return options & int(IndexOption::Unique); }
    bool caseInsensitive() const { return options & int(IndexOption::CaseInsensitive); }
    QStringList fieldList() const;

    friend bool operator==(const IndexDef &, const IndexDef &) = default;
};

constexpr int operator|(IndexOption a, IndexOption b)
{
    return int(a) | int(b);
}
constexpr int operator|(int a, IndexOption b)
{
    return a | int(b);
}

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;

    // Case-insensitive lookups, as the program names fields and indexes without regard to case.
    const FieldDef *findField(const QString &fieldName) const;
    int fieldIndex(const QString &fieldName) const;
    const IndexDef *findIndex(const QString &indexName) const;
    const IndexDef *primaryIndex() const;

    friend bool operator==(const TableDef &, const TableDef &) = default;
};

// Quotes a table, field or index name for SQL after checking it: names come from code, never
// from users, but a bad one must fail loudly instead of changing the statement. Allowed are
// letters (umlauts too), digits, '_', '-' and blanks; no quotes, no '|', at most 128 characters.
QString quoteIdentifier(const QString &name);
bool isValidIdentifier(const QString &name);

} // namespace zelto::db
