#include "platform/db/field_type.h"

#include "platform/db/day_number.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::db {

QString declaredType(FieldType type, int size)
{
    switch (type) {
    case FieldType::String:
        return u"VARCHAR(%1)"_s.arg(size > 0 ? size : defaultStringSize);
    case FieldType::Memo:
        return u"CLOB"_s;
    case FieldType::Boolean:
        return u"BOOLEAN"_s;
    case FieldType::SmallInt:
        return u"SMALLINT"_s;
    case FieldType::Integer:
    case FieldType::AutoInc:
        return u"INTEGER"_s;
    case FieldType::LargeInt:
        return u"BIGINT"_s;
    case FieldType::Float:
        return u"DOUBLE"_s;
    case FieldType::Currency:
        return u"CURRENCY"_s;
    case FieldType::Date:
        return u"DATE"_s;
    case FieldType::Time:
        return u"TIME"_s;
    case FieldType::DateTime:
        return u"DATETIME"_s;
    case FieldType::Blob:
        return u"BLOB"_s;
    case FieldType::Graphic:
        return u"GRAPHIC"_s;
    }
    return {};
}

FieldType fieldTypeFromDeclared(const QString &declared, int *size)
{
    static const QRegularExpression sized(
        u"^\\s*(VARCHAR|CHAR|STRING|NVARCHAR)\\s*\\(\\s*(\\d+)\\s*\\)"_s,
        QRegularExpression::CaseInsensitiveOption);
    if (size)
        *size = 0;
    const QRegularExpressionMatch m = sized.match(declared);
    if (m.hasMatch()) {
        if (size)
            *size = m.captured(2).toInt();
        return FieldType::String;
    }
    const QString t = declared.trimmed().section(u' ', 0, 0).toUpper();
    static const QHash<QString, FieldType> known = {
        {u"VARCHAR"_s, FieldType::String},     {u"STRING"_s, FieldType::String},
        {u"CLOB"_s, FieldType::Memo},          {u"MEMO"_s, FieldType::Memo},
        {u"TEXT"_s, FieldType::Memo},          {u"BOOLEAN"_s, FieldType::Boolean},
        {u"LOGICAL"_s, FieldType::Boolean},    {u"SMALLINT"_s, FieldType::SmallInt},
        {u"WORD"_s, FieldType::SmallInt},      {u"INTEGER"_s, FieldType::Integer},
        {u"INT"_s, FieldType::Integer},        {u"BIGINT"_s, FieldType::LargeInt},
        {u"LARGEINT"_s, FieldType::LargeInt},  {u"AUTOINC"_s, FieldType::AutoInc},
        {u"DOUBLE"_s, FieldType::Float},       {u"FLOAT"_s, FieldType::Float},
        {u"REAL"_s, FieldType::Float},         {u"CURRENCY"_s, FieldType::Currency},
        {u"MONEY"_s, FieldType::Currency},     {u"DATE"_s, FieldType::Date},
        {u"TIME"_s, FieldType::Time},          {u"DATETIME"_s, FieldType::DateTime},
        {u"TIMESTAMP"_s, FieldType::DateTime}, {u"BLOB"_s, FieldType::Blob},
        {u"GRAPHIC"_s, FieldType::Graphic},    {u"IMAGE"_s, FieldType::Graphic},
    };
    const auto it = known.constFind(t);
    if (it != known.constEnd())
        return *it;
    // SQLite's affinity rules for anything else.
    if (t.contains(u"INT"_s))
        return FieldType::LargeInt;
    if (t.contains(u"CHAR"_s) || t.contains(u"CLOB"_s) || t.contains(u"TEXT"_s))
        return FieldType::Memo;
    if (t.contains(u"BLOB"_s))
        return FieldType::Blob;
    return FieldType::Float;
}

QVariant emptyValue(FieldType type)
{
    if (isTextType(type))
        return QString(u""_s);
    switch (type) {
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Time:
    case FieldType::DateTime:
        return 0.0;
    case FieldType::Blob:
    case FieldType::Graphic:
        return QByteArray();
    default:
        return qlonglong(0);
    }
}

QString emptyLiteral(FieldType type)
{
    if (isTextType(type))
        return u"''"_s;
    switch (type) {
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Time:
    case FieldType::DateTime:
        return u"0.0"_s;
    case FieldType::Blob:
    case FieldType::Graphic:
        return u"x''"_s;
    default:
        return u"0"_s;
    }
}

bool isTextType(FieldType type)
{
    return type == FieldType::String || type == FieldType::Memo;
}

bool isNumericType(FieldType type)
{
    return !isTextType(type) && type != FieldType::Blob && type != FieldType::Graphic;
}

bool isIntegerVariant(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

namespace {

bool isNumberVariant(const QVariant &v)
{
    return isIntegerVariant(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// German number text: "1.234,56" or "1234,56"; without a comma "1234.5" is read as well.
std::optional<double> parseNumber(QString text)
{
    text = text.trimmed();
    if (text.contains(u',')) {
        text.remove(u'.');
        text.replace(u',', u'.');
    }
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

std::optional<QVariant> toStorage(FieldType type, int size, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const bool number = isNumberVariant(value);
    const bool text = value.typeId() == QMetaType::QString;
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: {
        // A memo keeps the bytes it is given (a filed PDF, a protocol as written).
        if (type == FieldType::Memo && value.typeId() == QMetaType::QByteArray)
            return value;
        QString s;
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            s = QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
        else if (value.typeId() == QMetaType::QByteArray)
            s = QString::fromUtf8(value.toByteArray());
        else
            s = value.toString();
        if (type == FieldType::String)
            s.truncate(size > 0 ? size : defaultStringSize);
        return QVariant(s);
    }
    case FieldType::Boolean: {
        if (number)
            return QVariant(qlonglong(value.toDouble() != 0));
        if (text) {
            const QString s = value.toString().trimmed().toLower();
            if (s == u"true"_s || s == u"1"_s || s == u"ja"_s || s == u"j"_s || s == u"wahr"_s)
                return QVariant(qlonglong(1));
            if (s.isEmpty() || s == u"false"_s || s == u"0"_s || s == u"nein"_s || s == u"n"_s ||
                s == u"falsch"_s)
                return QVariant(qlonglong(0));
        }
        return std::nullopt;
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::AutoInc: {
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return QVariant(qlonglong(std::llround(value.toDouble())));
        if (number)
            return QVariant(value.toLongLong());
        if (text) {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            bool ok = false;
            const qlonglong i = s.toLongLong(&ok);
            if (ok)
                return QVariant(i);
            if (const auto d = parseNumber(s))
                return QVariant(qlonglong(std::llround(*d)));
        }
        return std::nullopt;
    }
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Time:
    case FieldType::DateTime: {
        if (number)
            return QVariant(value.toDouble());
        if (value.typeId() == QMetaType::QDateTime)
            return QVariant(dateTimeNumber(value.toDateTime()));
        if (value.typeId() == QMetaType::QDate)
            return QVariant(double(dayNumber(value.toDate())));
        if (text) {
            if (value.toString().trimmed().isEmpty())
                return QVariant();
            if (const auto d = parseNumber(value.toString()))
                return QVariant(*d);
        }
        return std::nullopt;
    }
    case FieldType::Date: {
        if (number)
            return QVariant(qlonglong(std::floor(value.toDouble())));
        if (value.typeId() == QMetaType::QDate)
            return QVariant(qlonglong(dayNumber(value.toDate())));
        if (value.typeId() == QMetaType::QDateTime)
            return QVariant(qlonglong(dayNumber(value.toDateTime().date())));
        if (text) {
            if (const auto d = parseDayNumber(value.toString()))
                return QVariant(qlonglong(*d));
        }
        return std::nullopt;
    }
    case FieldType::Blob:
    case FieldType::Graphic:
        if (value.typeId() == QMetaType::QByteArray)
            return value;
        if (text)
            return QVariant(value.toString().toUtf8());
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace zelto::db
