/*
 * Tests the reader against files built byte by byte in the test. The coding helpers are the
 * inverse of the reader's decoders, writeVal assembles header, entries and footer from Entry
 * values, and layout supplies the matching fields. Both tests use the same path below ZELTO_HOME,
 * so that variable must be set, and a missing-file check needs a folder where nothing has been
 * written yet.
 */
#include "platform/paradox/validity_checks.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::paradox;

namespace {

QString valFile()
{
    return qEnvironmentVariable("ZELTO_HOME") + u"/J.VAL"_s;
}

// Record coding of a 32-bit or 16-bit number: big-endian, sign bit set for values >= 0.
QByteArray coded(qint64 v, int size)
{
    QByteArray b(size, '\0');
    for (int i = size - 1; i >= 0; --i, v >>= 8)
        b[i] = char(v & 0xff);
    b[0] = char(uchar(b[0]) ^ 0x80);
    return b;
}

QByteArray codedDouble(double v)
{
    QByteArray b(8, '\0');
    qToBigEndian<double>(v, b.data());
    // Negative values are inverted in full, so that larger numbers also have larger byte
    // sequences.
    if (v >= 0)
        b[0] = char(uchar(b[0]) | 0x80);
    else
        for (char &c : b)
            c = char(~c);
    return b;
}

// An empty array means that the part is absent from the entry. Values must already be coded and
// exactly as wide as the field, and the picture includes its terminating zero.
struct Entry {
    int field;
    QByteArray minimum, maximum, defaultValue;
    bool required = false;
    QByteArray picture;
};

void putLong(QByteArray &b, int at, qint32 v)
{
    qToLittleEndian<qint32>(v, b.data() + at);
}

// A ".VAL" file after the documented layout, as the old database engine wrote it.
void writeVal(const QList<Entry> &entries)
{
    QByteArray b(0x35, '\0');
    b[1] = 0x09;
    b[2] = char(entries.size());
    for (const Entry &e : entries) {
        QByteArray head(29, '\0');
        head[0] = char(e.field);
        head[1] = char(e.picture.size());
        // Only the difference from zero matters to the reader, which does not use these numbers as
        // positions.
        putLong(head, 12, e.minimum.isEmpty() ? 0 : 0x6b000001);
        putLong(head, 16, e.maximum.isEmpty() ? 0 : 0x6b000002);
        putLong(head, 20, e.defaultValue.isEmpty() ? 0 : 0x6b000003);
        putLong(head, 24, e.picture.isEmpty() ? 0 : 1);
        head[28] = e.required ? 1 : 0;
        b += head + e.minimum + e.maximum + e.defaultValue + e.picture;
    }
    // Set before the footer is appended, so the size is the footer's position: one entry with a
    // 2-byte default gives 53 + 29 + 2 = 84.
    putLong(b, 9, int(b.size()));
    b += QByteArray("\x02\x00\x00\x00\x00\x00", 6); // the footer, which the reader skips
    QFile f(valFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

TableLayout layout()
{
    TableLayout l;
    l.fields = {{u"Nr"_s, FieldType::Short, 2},
                {u"Betrag"_s, FieldType::Number, 8},
                {u"Name"_s, FieldType::Alpha, 10},
                {u"Datum"_s, FieldType::Date, 4},
                {u"Zeit"_s, FieldType::Time, 4}};
    return l;
}

qint32 int32(const QByteArray &b)
{
    return qFromLittleEndian<qint32>(b.constData());
}

} // namespace

TEST(ValidityChecks, MinimumMaximumAndDefaultComeAsValueBuffers)
{
    QByteArray name("M\xfcller", 6);
    // Padded to the field's 10 bytes, otherwise the reader would take the start of the next entry
    // as part of the name.
    name.resize(10, '\0');
    // The second entry has a 5-byte picture, so the third is found only if the picture is skipped
    // by its stored length.
    writeVal({{1, coded(1, 2), coded(999, 2), coded(5, 2), true, QByteArray()},
              {2, codedDouble(-10.5), codedDouble(1e6), QByteArray(), false, "#,##\0"_ba},
              {3, QByteArray(), QByteArray(), name, false, QByteArray()},
              {4, QByteArray(), QByteArray(), coded(-1, 4), false, QByteArray()},
              {5, coded(8 * 3600000, 4), coded(13 * 3600000 + 30 * 60000, 4), QByteArray(), false,
               QByteArray()}});

    const QList<ValidityCheck> checks = readValidityChecks(valFile(), layout());
    ASSERT_EQ(checks.size(), 5);
    EXPECT_EQ(checks[0].fieldNumber, 1);
    EXPECT_TRUE(checks[0].required);
    EXPECT_TRUE(checks[0].hasMinimum && checks[0].hasMaximum && checks[0].hasDefault);
    EXPECT_EQ(qFromLittleEndian<qint16>(checks[0].minimum.constData()), 1);
    EXPECT_EQ(qFromLittleEndian<qint16>(checks[0].maximum.constData()), 999);
    EXPECT_EQ(qFromLittleEndian<qint16>(checks[0].defaultValue.constData()), 5);
    EXPECT_FALSE(checks[1].hasDefault);
    EXPECT_EQ(qFromLittleEndian<double>(checks[1].minimum.constData()), -10.5);
    EXPECT_EQ(qFromLittleEndian<double>(checks[1].maximum.constData()), 1e6);
    EXPECT_EQ(checks[2].defaultValue, u"Müller"_s.toUtf8() + '\0');
    EXPECT_EQ(int32(checks[3].defaultValue), -1);
    EXPECT_EQ(int32(checks[4].maximum), 13 * 3600000 + 30 * 60000);
}

TEST(ValidityChecks, NoFileNoChecksAndABrokenFileIsRefused)
{
    EXPECT_TRUE(readValidityChecks(valFile(), layout()).isEmpty());
    // Field 9 does not exist in the five-field layout, so the entry is refused before its default
    // is read.
    writeVal({{9, QByteArray(), QByteArray(), coded(1, 2), false, QByteArray()}});
    EXPECT_THROW(readValidityChecks(valFile(), layout()), ParadoxError);
}
