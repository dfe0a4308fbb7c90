#include "tablebridge/type_map.h"

#include "platform/db/day_number.h"

#include <QDateTime>
#include <QTimeZone>

namespace zelto::tablebridge {

namespace {

using db::FieldType;
using PxType = paradox::FieldType;

constexpr double msPerDay = 86400000.0;

} // namespace

db::FieldDef targetField(const paradox::Field &f)
{
    db::FieldDef d{f.name, FieldType::String, 0, false};
    switch (f.type) {
    case PxType::Alpha:
        d.size = f.size;
        break;
    case PxType::Date:
        d.type = FieldType::Date;
        break;
    case PxType::Time:
        d.type = FieldType::Time;
        break;
    case PxType::Timestamp:
        d.type = FieldType::DateTime;
        break;
    case PxType::Short:
        d.type = FieldType::SmallInt;
        break;
    case PxType::Long:
    case PxType::AutoInc:
        d.type = FieldType::Integer;
        break;
    case PxType::Number:
    case PxType::Money:
    case PxType::Bcd:
        d.type = FieldType::Float;
        break;
    case PxType::Logical:
        d.type = FieldType::Boolean;
        break;
    case PxType::Memo:
    case PxType::FormattedMemo:
        d.type = FieldType::Memo;
        break;
    case PxType::Blob:
    case PxType::Graphic:
    case PxType::Ole:
    case PxType::Bytes:
        d.type = FieldType::Blob;
        break;
    }
    return d;
}

QVariant storageValue(const QVariant &value, const db::FieldDef &target)
{
    if (!value.isValid())
        return db::emptyValue(target.type);
    switch (target.type) {
    case FieldType::Date:
        return db::dayNumber(value.toDate());
    case FieldType::Time:
        return value.toTime().msecsSinceStartOfDay() / msPerDay;
    case FieldType::DateTime: {
        const QDateTime t = value.toDateTime();
        return db::dayNumber(t.date()) + t.time().msecsSinceStartOfDay() / msPerDay;
    }
    default:
        return value;
    }
}

paradox::Field exportField(const db::FieldDef &f)
{
    paradox::Field p{f.name, PxType::Alpha, 0, 0};
    switch (f.type) {
    case FieldType::String:
        p.size = std::clamp(f.size > 0 ? f.size : db::defaultStringSize, 1, 255);
        break;
    case FieldType::Memo:
        p.type = PxType::Memo;
        p.size = 20;
        break;
    case FieldType::Boolean:
        p.type = PxType::Logical;
        break;
    case FieldType::SmallInt:
        p.type = PxType::Short;
        break;
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::AutoInc:
        p.type = PxType::Long;
        break;
    case FieldType::Float:
        p.type = PxType::Number;
        break;
    case FieldType::Currency:
        p.type = PxType::Money;
        break;
    case FieldType::Date:
        p.type = PxType::Date;
        break;
    case FieldType::Time:
        p.type = PxType::Time;
        break;
    case FieldType::DateTime:
        p.type = PxType::Timestamp;
        break;
    case FieldType::Blob:
    case FieldType::Graphic:
        p.type = PxType::Blob;
        p.size = 20;
        break;
    }
    p.size = paradox::recordSize(p.type, p.size);
    return p;
}

QVariant exportValue(const QVariant &stored, const paradox::Field &field)
{
    if (!stored.isValid() || stored.isNull())
        return QVariant();
    switch (field.type) {
    case PxType::Date: {
        const int day = stored.toInt();
        return day == 0 ? QVariant() : QVariant(db::dateOfDayNumber(day));
    }
    case PxType::Time:
        return QTime::fromMSecsSinceStartOfDay(int(stored.toDouble() * msPerDay + 0.5));
    case PxType::Timestamp: {
        const double v = stored.toDouble();
        if (v == 0)
            return QVariant();
        const int day = int(v);
        return QDateTime(db::dateOfDayNumber(day),
                         QTime::fromMSecsSinceStartOfDay(int((v - day) * msPerDay + 0.5)),
                         QTimeZone::utc());
    }
    case PxType::Logical:
        return stored.toBool();
    case PxType::Short:
    case PxType::Long:
        return stored.toInt();
    case PxType::Number:
    case PxType::Money:
        return stored.toDouble();
    case PxType::Blob:
        return stored.toByteArray();
    default: {
        const QString text = stored.toString();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    }
}

} // namespace zelto::tablebridge
