// The validity checks of a Paradox table: its ".VAL" file, which pxlib does not read.
//
// The file is read from its publicly documented layout (little-endian throughout):
//   header   byte 1 the file version (9 to 11), byte 2 the number of check entries, bytes 9-12
//            the position of the footer; the entries start at 0x35;
//   entry    byte 0 the field's number (from 1), byte 1 the length of the picture, bytes 4-7 a
//            lookup table (non-zero when there is one), bytes 12-15, 16-19 and 20-23 non-zero
//            when a minimum, a maximum and a default follow, bytes 24-27 non-zero when a picture
//            follows, byte 28 the required flag; from byte 29 the values that are present, in
//            the order minimum, maximum, default, each as long as the field is in the record and
//            coded as in a record; then the picture (zero-terminated) and the lookup table's
//            name (26 bytes) with 54 further bytes;
//   footer   the table's fields, their types and names (not needed here: the ".DB" file has them).
//
// A value is handed on as the value buffer of the old database engine, in the native little-
// endian form of the field's logical type (`LogicalType`): text as zero-terminated UTF-8, a date
// as 32-bit days from 1 January of the year 1 (day 1), a time as 32-bit milliseconds since
// midnight, a time stamp as a double of milliseconds on the same day count, numbers as 16-bit,
// 32-bit or double values. A negative date or time means "today"/"now", a time stamp of 0 "now".
#pragma once

#include "platform/paradox/paradox_table.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace zelto::paradox {

// The logical field types of the old database engine, by their codes.
enum class LogicalType {
    Unknown = 0,
    String = 1,
    Date = 2,
    LargeObject = 3,
    Logical = 4,
    Int16 = 5,
    Int32 = 6,
    Float = 7,
    Bcd = 8,
    Bytes = 9,
    Time = 10,
    Timestamp = 11,
    UInt16 = 12,
    UInt32 = 13,
};

LogicalType logicalType(FieldType type);

struct ValidityCheck {
    int fieldNumber = 0; // the field's position in the table, from 1
    bool required = false;
    bool hasMinimum = false;
    bool hasMaximum = false;
    bool hasDefault = false;
    QByteArray minimum; // value buffers, see the file comment
    QByteArray maximum;
    QByteArray defaultValue;
};

// The checks of the table whose ".DB" file has `layout`. No file: no checks. Throws ParadoxError
// for a file that does not follow the layout.
QList<ValidityCheck> readValidityChecks(const QString &valFile, const TableLayout &layout);

// The value buffer of a field value coded as in a record (`bytes` as long as the field).
QByteArray valueBuffer(const Field &field, const QByteArray &bytes, int codePage);

} // namespace zelto::paradox
