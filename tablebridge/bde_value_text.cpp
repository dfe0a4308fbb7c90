/*
 * Turns a raw little-endian value buffer into display text or into a storable QVariant, the
 * logical type deciding how the bytes are read. Both conversions take numbers out through read and
 * turn day counts into dates through dateOf. The text side then formats with dateText and
 * clockText, while the storage side computes day numbers and fractions of a day. The tests for
 * TODAY and NOW stand in both switches, so a change to one has to be matched in the other.
 */
#include "tablebridge/bde_value_text.h"

#include "platform/db/day_number.h"

#include <QDate>
#include <QLocale>
#include <QtEndian>

using namespace Qt::Literals::StringLiterals;

namespace zelto::tablebridge {

namespace {

using paradox::LogicalType;

// Day 1 of the engine's dates is 1 January of the year 1.
constexpr qint64 julianOffset = 1721425;
constexpr qint64 msPerDay = 86400000;

// A buffer shorter than T yields zero instead of a read past its end, so an empty time stamp comes
// out as NOW. Bytes beyond sizeof(T) are ignored.
template <typename T> T read(const QByteArray &b)
{
    if (b.size() < qsizetype(sizeof(T)))
        return T();
    return qFromLittleEndian<T>(b.constData());
}

QDate dateOf(qint64 days)
{
    return QDate::fromJulianDay(days + julianOffset);
}

QString clockText(qint64 ms)
{
    // 48600000 ms gives hour 13, minute 810 % 60 = 30 and second 0, hence 1:30:0 PM.
    const int hour = int(ms / 3600000);
    const int minute = int(ms / 60000 % 60);
    const int second = int(ms % 60000 / 1000);
    return hour < 12 ? u"%1:%2:%3 AM"_s.arg(hour).arg(minute).arg(second)
                     : u"%1:%2:%3 PM"_s.arg(hour - 12).arg(minute).arg(second);
}

QString dateText(const QDate &d)
{
    return u"%1/%2/%3"_s.arg(d.month()).arg(d.day()).arg(d.year());
}

} // namespace

QString bdeValueToText(const QByteArray &value, LogicalType type)
{
    switch (type) {
    case LogicalType::String:
        // The text ends at the first zero byte; a buffer without one is taken whole.
        return QString::fromUtf8(
            value.left(value.indexOf('\0') < 0 ? value.size() : value.indexOf('\0')));
    case LogicalType::Date: {
        const qint32 days = read<qint32>(value);
        return days < 0 ? u"TODAY"_s : dateText(dateOf(days));
    }
    case LogicalType::Int16:
        return QString::number(read<qint16>(value));
    case LogicalType::Int32:
    case LogicalType::UInt32:
        return QString::number(read<qint32>(value));
    case LogicalType::Float:
        return QLocale::system().toString(read<double>(value), 'g', QLocale::FloatingPointShortest);
    case LogicalType::Time: {
        const qint32 ms = read<qint32>(value);
        return ms < 0 ? u"NOW"_s : clockText(ms);
    }
    case LogicalType::Timestamp: {
        const double stamp = read<double>(value);
        if (stamp == 0)
            return u"NOW"_s;
        // One millisecond count holds day and clock: 129600000 splits into day 1 and a remainder
        // of 43200000, which is noon.
        const qint64 ms = qint64(stamp);
        return dateText(dateOf(ms / msPerDay)) + u" @ "_s + clockText(ms % msPerDay);
    }
    case LogicalType::UInt16:
        return QString::number(read<quint16>(value));
    default:
        return QString();
    }
}

QVariant bdeValueToStorage(const QByteArray &value, LogicalType type)
{
    switch (type) {
    case LogicalType::String:
        return bdeValueToText(value, type);
    case LogicalType::Date: {
        const qint32 days = read<qint32>(value);
        return days < 0 ? QVariant(u"TODAY"_s) : QVariant(db::dayNumber(dateOf(days)));
    }
    case LogicalType::Int16:
        return int(read<qint16>(value));
    case LogicalType::Int32:
    case LogicalType::UInt32:
        return int(read<qint32>(value));
    case LogicalType::UInt16:
        return int(read<quint16>(value));
    case LogicalType::Float:
        return read<double>(value);
    case LogicalType::Time: {
        const qint32 ms = read<qint32>(value);
        // The cast comes before the division, as integer division would turn each time within the
        // day into 0.
        return ms < 0 ? QVariant(u"NOW"_s) : QVariant(double(ms) / msPerDay);
    }
    case LogicalType::Timestamp: {
        const double stamp = read<double>(value);
        if (stamp == 0)
            return u"NOW"_s;
        const qint64 ms = qint64(stamp);
        return db::dayNumber(dateOf(ms / msPerDay)) + double(ms % msPerDay) / msPerDay;
    }
    case LogicalType::Logical:
        return read<qint16>(value) != 0;
    default:
        return QVariant();
    }
}

} // namespace zelto::tablebridge
