// Field types and how each is stored in SQLite. The mapping is fixed here, once:
//
// | FieldType | declared column type | stored as                         | read back (null)  |
// |-----------|----------------------|-----------------------------------|-------------------|
// | String    | VARCHAR(n)           | TEXT, at most n characters        | ""                |
// | Memo      | CLOB                 | TEXT of any length; bytes given   | ""                |
// |           |                      | as QByteArray stay bytes (BLOB)   |                   |
// | Boolean   | BOOLEAN              | INTEGER 0/1                       | false             |
// | SmallInt  | SMALLINT             | INTEGER                           | 0                 |
// | Integer   | INTEGER              | INTEGER                           | 0                 |
// | LargeInt  | BIGINT               | INTEGER                           | 0                 |
// | AutoInc   | INTEGER PRIMARY KEY AUTOINCREMENT (the rowid) | INTEGER  | assigned on insert |
// | Float     | DOUBLE               | REAL                              | 0.0               |
// | Currency  | CURRENCY             | REAL (amounts are double)         | 0.0               |
// | Date      | DATE                 | INTEGER day number, 0 = not set   | 0                 |
// | Time      | TIME                 | REAL fraction of a day            | 0.0               |
// | DateTime  | DATETIME             | REAL days + fraction of a day     | 0.0               |
// | Blob      | BLOB                 | BLOB                              | empty             |
// | Graphic   | GRAPHIC              | BLOB                              | empty             |
//
// Day numbers are the Delphi serial: 0 = 30.12.1899, 1 = 31.12.1899 (day_number.h).
// Every column except AutoInc is `NOT NULL ON CONFLICT REPLACE DEFAULT <empty>`: a NULL written by
// any statement becomes the type's empty value, so no NULL is ever stored. That keeps key order
// and row-value comparisons (which NULL would break) total, and "NULL reads as 0" holds for rows
// written by SQL as well. The declared type carries the field type and size, so a reopened file
// knows its layout without a side table.
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace zelto::db {

enum class FieldType {
    String,
    Memo,
    Boolean,
    SmallInt,
    Integer,
    LargeInt,
    AutoInc,
    Float,
    Currency,
    Date,
    Time,
    DateTime,
    Blob,
    Graphic,
};

// The default size of a string field declared without one.
inline constexpr int defaultStringSize = 20;

// The column type text of a field (without the NOT NULL clause), e.g. "VARCHAR(40)".
QString declaredType(FieldType type, int size);
// The reverse of declaredType; `size` receives the string size (0 for other types). A type this
// layer did not write maps by SQLite's affinity rules (text, integer, real, blob).
FieldType fieldTypeFromDeclared(const QString &declared, int *size = nullptr);
// The value a field of this type holds when nothing was stored: "", 0, 0.0, false, empty blob.
QVariant emptyValue(FieldType type);
// The literal used in DEFAULT clauses.
QString emptyLiteral(FieldType type);
// The value converted to the type's storage form (text cut to `size` for String). A value that
// does not convert (e.g. "abc" for an integer) gives no value.
std::optional<QVariant> toStorage(FieldType type, int size, const QVariant &value);
bool isTextType(FieldType type);
// Whether a value holds an integer (Bool and every integer width): bound and compared as one.
bool isIntegerVariant(const QVariant &v);
bool isNumericType(FieldType type);

} // namespace zelto::db
