/*
 * Checks both conversions by packing numbers into little-endian buffers and comparing the results
 * with fixed texts or storage values. The helpers ms and day build the engine's clock and day
 * counts from readable times and dates, and buffer lays them out as bytes. The text cases run from
 * one table, the storage cases are written out singly.
 */
#include "tablebridge/bde_value_text.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::tablebridge;
using zelto::paradox::LogicalType;

namespace {

template <typename T> QByteArray buffer(T value)
{
    QByteArray b(sizeof(T), '\0');
    qToLittleEndian<T>(value, b.data());
    return b;
}

// ms(13, 30) is (13 * 60 + 30) * 60 * 1000 = 48600000; a whole day, 86400000, still fits in 32
// bits.
constexpr qint32 ms(int h, int m, int s = 0)
{
    return ((h * 60 + m) * 60 + s) * 1000;
}

// Days from 1 January of the year 1 (day 1), as the engine counts.
qint32 day(int y, int m, int d)
{
    return qint32(QDate(y, m, d).toJulianDay() - 1721425);
}

} // namespace

TEST(BdeValueToText, TextsAsTheOldEngineWroteThem)
{
    // The product is formed in double because milliseconds since the year 1 far exceed 32 bits;
    // the whole number stays exact.
    const double stamp = double(day(2024, 3, 5)) * 86400000.0 + ms(9, 7, 41);
    // The Bytes case shows that a type without a text gives an empty string even when its buffer
    // is filled.
    const struct {
        QByteArray value;
        LogicalType type;
        QString text;
    } cases[] = {
        {buffer<qint32>(ms(13, 30)), LogicalType::Time, u"1:30:0 PM"_s},
        {buffer<qint32>(ms(12, 5)), LogicalType::Time, u"0:5:0 PM"_s},
        {buffer<qint32>(ms(9, 7, 41)), LogicalType::Time, u"9:7:41 AM"_s},
        {buffer<qint32>(-1), LogicalType::Time, u"NOW"_s},
        {buffer<qint32>(-1), LogicalType::Date, u"TODAY"_s},
        {buffer<qint32>(day(2024, 3, 5)), LogicalType::Date, u"3/5/2024"_s},
        {buffer<double>(0), LogicalType::Timestamp, u"NOW"_s},
        {buffer<double>(stamp), LogicalType::Timestamp, u"3/5/2024 @ 9:7:41 AM"_s},
        {buffer<qint16>(-7), LogicalType::Int16, u"-7"_s},
        {buffer<qint32>(123456), LogicalType::Int32, u"123456"_s},
        {buffer<quint16>(65535), LogicalType::UInt16, u"65535"_s},
        {u"Müller"_s.toUtf8() + '\0' + "Rest", LogicalType::String, u"Müller"_s},
        {buffer<qint16>(1), LogicalType::Logical, QString()},
        {QByteArray(8, 'x'), LogicalType::Bytes, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bdeValueToText(c.value, c.type), c.text) << qPrintable(c.text);
}

TEST(BdeValueToText, FloatsUseTheUsersDecimalSeparator)
{
    // The expected text comes from the system locale too, so the test holds with a decimal point
    // or a comma.
    EXPECT_EQ(bdeValueToText(buffer<double>(2.5), LogicalType::Float),
              QLocale::system().toString(2.5, 'g', QLocale::FloatingPointShortest));
}

TEST(BdeValueToStorage, ClockValuesAndDayNumbers)
{
    EXPECT_EQ(bdeValueToStorage(buffer<qint32>(-1), LogicalType::Date), QVariant(u"TODAY"_s));
    EXPECT_EQ(bdeValueToStorage(buffer<double>(0), LogicalType::Timestamp), QVariant(u"NOW"_s));
    // Day numbers count from 30.12.1899.
    EXPECT_EQ(bdeValueToStorage(buffer<qint32>(day(1900, 1, 1)), LogicalType::Date), QVariant(2));
    // Noon is 43200000 of 86400000 ms, and 0.5 has an exact binary form, so plain equality works.
    EXPECT_EQ(bdeValueToStorage(buffer<qint32>(ms(12, 0)), LogicalType::Time), QVariant(0.5));
}
