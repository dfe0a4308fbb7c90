// Shorthand for writing table layouts as data: the schemas of the books and of the asset
// register list their fields with these.
#pragma once

#include "platform/db/table_def.h"

namespace zelto::db::fields {

inline FieldDef str(const QString &name, int size)
{
    return {name, FieldType::String, size, false};
}
inline FieldDef f(const QString &name, FieldType type)
{
    return {name, type, 0, false};
}

constexpr FieldType Int = FieldType::Integer;
constexpr FieldType Small = FieldType::SmallInt;
constexpr FieldType Float = FieldType::Float;
constexpr FieldType Date = FieldType::Date;
constexpr FieldType Bool = FieldType::Boolean;
constexpr FieldType Memo = FieldType::Memo;
constexpr FieldType AutoInc = FieldType::AutoInc;

} // namespace zelto::db::fields
