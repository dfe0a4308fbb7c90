/*
 * Turns a table's validity check file into a list of checks whose values are native value buffers.
 * readValidityChecks walks the entries front to back with one moving position, taking each value's
 * width and type from the table layout because an entry holds neither. Values that are present go
 * through valueBuffer, which picks a decoder by logicalType, while pictures and lookups are only
 * stepped over. One wrong width would shift every later entry, so bounds are tested along the way
 * and a violation throws instead of returning a partial list.
 */
#include "platform/paradox/validity_checks.h"

#include "platform/os/code_page.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace zelto::paradox {

namespace {

constexpr int firstEntry = 0x35;
constexpr int entryHead = 29;
// 80 bytes, skipped as one block because ValidityCheck keeps nothing of the lookup.
constexpr int lookupSize = 0x1A + 0x36;

// Does no bounds check: the caller must ensure that at + 4 does not pass the end of b.
qint32 littleLong(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<qint32>(b.constData() + at);
}

// Record coding: big-endian with the sign bit set for values >= 0; all bytes 0 is a blank.
bool decodeInteger(const QByteArray &bytes, qint64 *value)
{
    // An empty array counts as blank too (0 == 0), so b[0] below always exists.
    if (bytes.count('\0') == bytes.size())
        return false;
    QByteArray b = bytes;
    b[0] = char(uchar(b[0]) ^ 0x80);
    // Reading the first byte as signed carries the sign into the wider result: 7F FF becomes FF FF
    // and gives -1, 80 05 becomes 00 05 and gives 5.
    qint64 v = qint8(b[0]);
    for (qsizetype i = 1; i < b.size(); ++i)
        v = (v << 8) | uchar(b[i]);
    *value = v;
    return true;
}

bool decodeDouble(const QByteArray &bytes, double *value)
{
    if (bytes.size() != 8 || bytes.count('\0') == 8)
        return false;
    QByteArray b = bytes;
    // A set top bit means a value >= 0 and is simply cleared. Otherwise all bits were inverted:
    // -10.5 is stored as 3F DA and six FF bytes, and inverting gives C0 25 and six zero bytes.
    if (uchar(b[0]) & 0x80)
        b[0] = char(uchar(b[0]) & 0x7f);
    else
        for (char &c : b)
            c = char(~c);
    *value = qFromBigEndian<double>(b.constData());
    return true;
}

template <typename T> QByteArray native(T value)
{
    QByteArray b(sizeof(T), '\0');
    qToLittleEndian<T>(value, b.data());
    return b;
}

} // namespace

LogicalType logicalType(FieldType type)
{
    switch (type) {
    case FieldType::Alpha:
        return LogicalType::String;
    case FieldType::Date:
        return LogicalType::Date;
    case FieldType::Short:
        return LogicalType::Int16;
    case FieldType::Long:
    case FieldType::AutoInc:
        return LogicalType::Int32;
    case FieldType::Money:
    case FieldType::Number:
        return LogicalType::Float;
    case FieldType::Logical:
        return LogicalType::Logical;
    case FieldType::Memo:
    case FieldType::Blob:
    case FieldType::FormattedMemo:
    case FieldType::Ole:
    case FieldType::Graphic:
        return LogicalType::LargeObject;
    case FieldType::Time:
        return LogicalType::Time;
    case FieldType::Timestamp:
        return LogicalType::Timestamp;
    case FieldType::Bcd:
        return LogicalType::Bcd;
    case FieldType::Bytes:
        return LogicalType::Bytes;
    }
    return LogicalType::Unknown;
}

QByteArray valueBuffer(const Field &field, const QByteArray &bytes, int codePage)
{
    qint64 i = 0;
    double d = 0;
    switch (logicalType(field.type)) {
    case LogicalType::String: {
        const QByteArray text =
            bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
        // A code page that is not found falls back to Windows-1252 instead of failing.
        const auto cp = os::CodePage::byName(u"CP%1"_s.arg(codePage));
        return (cp ? *cp : os::CodePage::windows1252()).toUnicode(text).toUtf8() + '\0';
    }
    case LogicalType::Date:
    case LogicalType::Time:
    case LogicalType::Int32:
        // A blank yields 0, so the buffer alone does not tell it from a stored 0.
        return native<qint32>(decodeInteger(bytes, &i) ? qint32(i) : 0);
    case LogicalType::Int16:
        return native<qint16>(decodeInteger(bytes, &i) ? qint16(i) : 0);
    case LogicalType::Logical:
        return native<qint16>(decodeInteger(bytes, &i) && i != 0 ? 1 : 0);
    case LogicalType::Float:
    case LogicalType::Timestamp:
        return native<double>(decodeDouble(bytes, &d) ? d : 0.0);
    default:
        return bytes;
    }
}

QList<ValidityCheck> readValidityChecks(const QString &valFile, const TableLayout &layout)
{
    QFile file(valFile);
    if (!file.exists())
        return {};
    const QString label = QDir::toNativeSeparators(valFile);
    if (!file.open(QIODevice::ReadOnly))
        throw ParadoxError(
            u"Die Gültigkeitsprüfungen \"%1\" können nicht gelesen werden."_s.arg(label));
    const QByteArray b = file.readAll();
    auto broken = [&]() {
        return ParadoxError(
            u"Die Gültigkeitsprüfungen \"%1\" haben ein unbekanntes Format."_s.arg(label));
    };
    if (b.size() < firstEntry)
        throw broken();
    const int version = uchar(b[1]);
    if (version < 9 || version > 11)
        throw broken();
    const int count = uchar(b[2]);
    // A footer position of zero or less means the entries may run to the end of the file. A larger
    // one is cut to the file size, so passing a check against end also keeps reads inside b.
    const qsizetype end =
        littleLong(b, 9) > 0 ? std::min<qsizetype>(littleLong(b, 9), b.size()) : b.size();
    QList<ValidityCheck> checks;
    qsizetype at = firstEntry;
    for (int n = 0; n < count; ++n) {
        if (at + entryHead > end)
            throw broken();
        ValidityCheck check;
        check.fieldNumber = uchar(b[at]);
        if (check.fieldNumber < 1 || check.fieldNumber > layout.fields.size())
            throw broken();
        const Field &field = layout.fields[check.fieldNumber - 1];
        const int size = recordSize(field.type, field.size);
        const int pictureSize = uchar(b[at + 1]);
        const bool lookup = littleLong(b, at + 4) != 0;
        check.hasMinimum = littleLong(b, at + 12) != 0;
        check.hasMaximum = littleLong(b, at + 16) != 0;
        check.hasDefault = littleLong(b, at + 20) != 0;
        const bool picture = littleLong(b, at + 24) != 0;
        check.required = b[at + 28] != 0;
        qsizetype value = at + entryHead;
        auto take = [&](bool present, QByteArray *target) {
            if (!present)
                return;
            // Checked before mid, which would quietly return fewer bytes at the end of the data.
            if (value + size > end)
                throw broken();
            *target = valueBuffer(field, b.mid(value, size), layout.codePage);
            value += size;
        };
        // The calls advance the same position, so their order must match the file. For a field 2
        // bytes wide in an entry at 53, the three values start at 82, 84 and 86, and the next
        // entry at 88.
        take(check.hasMinimum, &check.minimum);
        take(check.hasMaximum, &check.maximum);
        take(check.hasDefault, &check.defaultValue);
        if (picture)
            value += pictureSize;
        if (lookup)
            value += lookupSize;
        if (value > end)
            throw broken();
        at = value;
        checks << check;
    }
    return checks;
}

} // namespace zelto::paradox
