// The fixed map between Paradox field types and the field types of the program's database files.
//
// | Paradox                          | database field      |
// |----------------------------------|---------------------|
// | alphanumeric (n)                 | String(n)           |
// | date / time / time stamp         | Date / Time / DateTime |
// | short, long, auto-increment      | SmallInt, Integer, Integer |
// | number, money, BCD               | Float               |
// | logical                          | Boolean             |
// | memo, formatted memo             | Memo                |
// | binary, graphic, OLE, bytes      | Blob                |
//
// The export goes the other way: String(n) to alphanumeric (n, at most 255), Memo to memo,
// Boolean to logical, SmallInt to short, Integer, LargeInt and AutoInc to long, Float to number,
// Currency to money, Date, Time and DateTime to date, time and time stamp, Blob and Graphic to
// binary.
#pragma once

#include "platform/db/table_def.h"
#include "platform/paradox/paradox_table.h"

#include <QVariant>

namespace zelto::tablebridge {

db::FieldDef targetField(const paradox::Field &field);
// A record value (paradox_table.h) in the storage form of `target`; blank gives the type's empty
// value, as the database stores no blanks.
QVariant storageValue(const QVariant &value, const db::FieldDef &target);

paradox::Field exportField(const db::FieldDef &field);
// A stored value as the Paradox record value of `field`.
QVariant exportValue(const QVariant &stored, const paradox::Field &field);

} // namespace zelto::tablebridge
