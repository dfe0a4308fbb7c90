// Paradox tables for the tests of tablebridge, written with pxlib at test time: a journal "J"
// with a key, texts with umlauts, memos (short ones in the record, long ones in the ".MB"),
// dates and times, and a ".VAL" file after the documented layout.
#pragma once

#include "platform/paradox/paradox_table.h"

#include <QDir>
#include <QFile>
#include <QTime>
#include <QtEndian>

namespace zelto::tablebridge::testing {

inline paradox::TableLayout journalLayout()
{
    using paradox::FieldType;
    paradox::TableLayout layout;
    layout.fields = {{QStringLiteral("Zaehler"), FieldType::Long, 4, 0},
                     {QStringLiteral("Text"), FieldType::Alpha, 40, 0},
                     {QStringLiteral("Notiz"), FieldType::Memo, 20, 0},
                     {QStringLiteral("Datum"), FieldType::Date, 4, 0},
                     {QStringLiteral("Zeit"), FieldType::Time, 4, 0},
                     {QStringLiteral("Betrag"), FieldType::Money, 8, 0},
                     {QStringLiteral("Storno"), FieldType::Logical, 1, 0}};
    layout.keyFields = 1;
    layout.codePage = 1252;
    return layout;
}

inline QVariantList journalRecord(int n)
{
    return {n,
            QStringLiteral("Büromaterial Nr. %1").arg(n),
            n % 2 ? QStringLiteral("Überweisung an Müller & Söhne, Rechnung %1 vom März").arg(n)
                  : QStringLiteral("bar"),
            QDate(2024, 3, 5).addDays(n % 30),
            QTime(8, 0).addSecs(60 * n),
            n * 1.25,
            n % 7 == 0};
}

// Writes `name` (such as "J.DB") with `count` journal records into `folder`.
inline void writeJournal(const QString &folder, const QString &name, int count)
{
    QDir().mkpath(folder);
    paradox::TableWriter writer(QDir(folder).filePath(name), journalLayout());
    for (int n = 1; n <= count; ++n)
        writer.append(journalRecord(n));
    writer.finish();
}

// One entry of a ".VAL" file: values coded as in a record (big-endian, sign bit set for >= 0).
struct ValEntry {
    int field = 0; // from 1
    QByteArray minimum;
    QByteArray maximum;
    QByteArray defaultValue;
};

inline QByteArray codedInteger(qint64 v, int size)
{
    QByteArray b(size, '\0');
    for (int i = size - 1; i >= 0; --i, v >>= 8)
        b[i] = char(v & 0xff);
    b[0] = char(uchar(b[0]) ^ 0x80);
    return b;
}

inline QByteArray codedDouble(double v)
{
    QByteArray b(8, '\0');
    qToBigEndian<double>(v, b.data());
    if (v >= 0)
        b[0] = char(uchar(b[0]) | 0x80);
    else
        for (char &c : b)
            c = char(~c);
    return b;
}

// Writes the ".VAL" file `path` after the documented layout (see validity_checks.h).
inline void writeVal(const QString &path, const QList<ValEntry> &entries)
{
    auto putLong = [](QByteArray &b, int at, qint32 v) {
        qToLittleEndian<qint32>(v, b.data() + at);
    };
    QByteArray b(0x35, '\0');
    b[1] = 0x09;
    b[2] = char(entries.size());
    for (const ValEntry &e : entries) {
        QByteArray head(29, '\0');
        head[0] = char(e.field);
        putLong(head, 12, e.minimum.isEmpty() ? 0 : 0x6b000001);
        putLong(head, 16, e.maximum.isEmpty() ? 0 : 0x6b000002);
        putLong(head, 20, e.defaultValue.isEmpty() ? 0 : 0x6b000003);
        b += head + e.minimum + e.maximum + e.defaultValue;
    }
    putLong(b, 9, int(b.size()));
    b += QByteArray(6, '\0');
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(b);
}

} // namespace zelto::tablebridge::testing
