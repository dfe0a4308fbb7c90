/*
 * Reads and writes one column of the dataset's current record and converts between its storage
 * form and the type a caller asks for. A Field holds no value itself: reads fetch it from the
 * DataSet by index, and writes hand it back there. The free read functions carry the conversion
 * rules, so code without a Field gets the same results. Shown and edited texts pass through
 * onGetText and onSetText when these are set, otherwise through the default forms.
 */
#include "platform/db/field.h"

#include "platform/db/dataset.h"
#include "platform/db/day_number.h"

#include <QLocale>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::db {

namespace {

bool isNumber(const QVariant &v)
{
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double ||
           v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Bool;
}

std::optional<double> numberFromText(const QString &text)
{
    // Two failures end here: a text that toStorage refuses, and one it accepts but turns into no
    // value.
    if (const auto v = toStorage(FieldType::Float, 0, text); v && v->isValid())
        return v->toDouble();
    return std::nullopt;
}

QString germanNumber(double value)
{
    // Fifteen digits hide binary rounding noise, so 0.1 + 0.2 gives "0,3" and not
    // "0,30000000000000004".
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

} // namespace

// A String field without a usable size gets the default length; other types keep the size as
// given.
Field::Field(DataSet &dataSet, int index, QString name, FieldType type, int size, FieldKind kind)
    : m_dataSet(&dataSet), m_index(index), m_name(std::move(name)), m_type(type),
      m_size(type == FieldType::String && size <= 0 ? defaultStringSize : size), m_kind(kind)
{}

QVariant Field::value() const
{
    return m_dataSet->currentValue(m_index);
}

bool Field::isNull() const
{
    const QVariant v = value();
    if (!v.isValid())
        return true;
    switch (m_type) {
    case FieldType::String:
    case FieldType::Memo:
        return v.toString().isEmpty();
    case FieldType::Date:
        return v.toLongLong() == 0;
    case FieldType::Blob:
    case FieldType::Graphic:
        return v.toByteArray().isEmpty();
    // A stored 0 or false in the remaining types is a value, not null.
    default:
        return false;
    }
}

QString Field::asString() const
{
    const QVariant v = value();
    if (!v.isValid())
        return {};
    switch (m_type) {
    case FieldType::String:
    case FieldType::Memo:
        return v.toString();
    case FieldType::Boolean:
        return asBoolean() ? u"True"_s : u"False"_s;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::AutoInc:
        // Goes through the number rules, so a text "12,5" stored in an integer column reads as
        // "13".
        return QString::number(asLargeInt());
    case FieldType::Float:
    case FieldType::Currency:
        return germanNumber(asFloat());
    case FieldType::Date:
        return dayNumberText(asDate());
    case FieldType::Time:
        return timeNumberText(asFloat());
    case FieldType::DateTime:
        return dateTimeNumberText(asFloat());
    case FieldType::Blob:
    case FieldType::Graphic:
        return QString::fromUtf8(v.toByteArray());
    }
    return {};
}

qint64 readLargeInt(const QVariant &v)
{
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    // Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (v.typeId() == QMetaType::Double)
        return std::llround(v.toDouble());
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        // Tried as an integer first, because a double is exact only up to 2^53: "9007199254740993"
        // would lose its last digit. A text such as "1234,5" fails here and is rounded to 1235
        // below.
        const qint64 i = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return i;
        if (const auto d = numberFromText(v.toString()))
            return std::llround(*d);
    }
    return isNumber(v) ? v.toLongLong() : 0;
}

double readNumber(const QVariant &v)
{
    if (isNumber(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString)
        return numberFromText(v.toString()).value_or(0.0);
    return 0.0;
}

qint64 Field::asLargeInt() const
{
    return readLargeInt(value());
}

int Field::asInteger() const
{
    // Narrows to int; values that may exceed it need asLargeInt.
    return int(asLargeInt());
}

double Field::asFloat() const
{
    return readNumber(value());
}

bool readBoolean(const QVariant &v)
{
    if (isNumber(v))
        return v.toDouble() != 0;
    if (v.typeId() == QMetaType::QString) {
        const auto b = toStorage(FieldType::Boolean, 0, v);
        // A text that is refused or yields no value reads as false.
        return b && b->toLongLong() != 0;
    }
    return false;
}

bool Field::asBoolean() const
{
    return readBoolean(value());
}

int Field::asDate() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString) {
        // The date form is tried first, and an empty text gives 0 here. A text such as "45292" is
        // no date and falls through to the number rules.
        if (const auto d = parseDayNumber(v.toString()))
            return *d;
    }
    // Drops the time of day: 45292.75 becomes 45292.
    return int(std::floor(asFloat()));
}

double Field::asDateTime() const
{
    return asFloat();
}

QByteArray Field::asBlob() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    // Other values are returned as the UTF-8 bytes of their text, and an unassigned field as an
    // empty array.
    return v.isValid() ? v.toString().toUtf8() : QByteArray();
}

void Field::setValue(const QVariant &value)
{
    m_dataSet->assignValue(m_index, value);
}

void Field::setAsString(const QString &value)
{
    setValue(QVariant(value));
}

QString Field::defaultText(bool displayText) const
{
    // Only the display form has two decimals and grouping: 1234.5 shows as "1.234,50" but is
    // edited as "1234,5". An unassigned amount stays empty instead of showing "0,00".
    if (displayText && m_type == FieldType::Currency && value().isValid())
        return QLocale(QLocale::German, QLocale::Germany).toString(asFloat(), 'f', 2);
    return asString();
}

QString Field::text() const
{
    if (onGetText) {
        QString t;
        // The handler takes a non-const Field, hence the cast. Its text is used even when left
        // empty, and it must not call text() or displayText() on this field, which would call it
        // again.
        onGetText(const_cast<Field &>(*this), t, false);
        return t;
    }
    return defaultText(false);
}

QString Field::displayText() const
{
    if (onGetText) {
        QString t;
        onGetText(const_cast<Field &>(*this), t, true);
        return t;
    }
    return defaultText(true);
}

void Field::setText(const QString &text)
{
    // With a handler nothing is assigned here; the handler has to set the value itself.
    if (onSetText)
        onSetText(*this, text);
    else
        setAsString(text);
}

} // namespace zelto::db
