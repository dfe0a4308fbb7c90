// Damaged Paradox tables for tests: a small valid table written with pxlib at test time, and the
// kinds of damage old clients' files arrive with, done to a copy of its bytes.
#pragma once

#include "platform/paradox/paradox_table.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>

namespace zelto::paradox::testing {

enum class Damage {
    CountTooLow,      // the header's record count lowered from 300 to 150
    CountTooHigh,     // ... raised to 400
    LastBlockCut,     // the last 100 bytes of the file missing
    CutInMidBlock,    // the file ends in the middle of its third data block
    NoFields,         // the field count zeroed
    BadBlockSize,     // a block size of 5 KB, which the format does not know
    FieldTooLong,     // the text field's length raised from 40 to 200, beyond the record
    EndlessFieldName, // the field names run into the end of the header without a zero byte
    BlockLoop,        // the second data block points back to the first
};

struct DamageCase {
    Damage damage;
    const char *name;  // a table name for the case
    const char *fault; // a part of the German message that says what is wrong
};

inline const QList<DamageCase> &damageCases()
{
    static const QList<DamageCase> cases = {
        {Damage::CountTooLow, "ZUWENIG",
         "der Kopf nennt 150 Datensätze, die Datenblöcke "
         "enthalten 300"},
        {Damage::CountTooHigh, "ZUVIEL",
         "der Kopf nennt 400 Datensätze, die Datenblöcke "
         "enthalten 300"},
        {Damage::LastBlockCut, "ENDE", "Datenblöcke brauchen"},
        {Damage::CutInMidBlock, "MITTE", "Datenblöcke brauchen"},
        {Damage::NoFields, "FELDLOS", "der Kopf nennt 0 Felder"},
        {Damage::BadBlockSize, "BLOCK", "die Blockgröße von 5 KB ist ungültig"},
        {Damage::FieldTooLong, "LANG",
         "die Felder brauchen 212 Bytes, der Kopf nennt 52 Bytes "
         "je Datensatz"},
        {Damage::EndlessFieldName, "NAME", "ist ungültig"},
        {Damage::BlockLoop, "KETTE", "die Kette der Datenblöcke ist beim Block"},
    };
    return cases;
}

inline TableLayout smallLayout()
{
    TableLayout layout;
    layout.fields = {{QStringLiteral("Nr"), FieldType::Long, 4, 0},
                     {QStringLiteral("Name"), FieldType::Alpha, 40, 0},
                     {QStringLiteral("Betrag"), FieldType::Money, 8, 0}};
    layout.keyFields = 1;
    return layout;
}

inline QVariantList smallRecord(int n)
{
    return {n, QStringLiteral("Müller %1").arg(n), n * 0.5};
}

// Writes the valid table: 300 records in several data blocks, with its ".PX" index.
inline void writeSmallTable(const QString &dbFile, int records = 300)
{
    TableWriter writer(dbFile, smallLayout());
    for (int n = 1; n <= records; ++n)
        writer.append(smallRecord(n));
    writer.finish();
}

inline QByteArray damaged(QByteArray b, Damage damage)
{
    const int headerSize = qFromLittleEndian<quint16>(b.constData() + 2);
    const int blockSize = uchar(b[5]) * 1024;
    switch (damage) {
    case Damage::CountTooLow:
        qToLittleEndian<qint32>(150, b.data() + 6);
        break;
    case Damage::CountTooHigh:
        qToLittleEndian<qint32>(400, b.data() + 6);
        break;
    case Damage::LastBlockCut:
        b.chop(100);
        break;
    case Damage::CutInMidBlock:
        b.truncate(headerSize + 2 * blockSize + blockSize / 2);
        break;
    case Damage::NoFields:
        b[0x21] = 0;
        b[0x22] = 0;
        break;
    case Damage::BadBlockSize:
        b[5] = 5;
        break;
    case Damage::FieldTooLong:
        b[0x78 + 3] = char(200);
        break;
    case Damage::EndlessFieldName:
        for (int i = 0x78 + 3 * 2 + 4 + 3 * 4 + 261; i < headerSize; ++i)
            b[i] = 'A';
        break;
    case Damage::BlockLoop:
        // Block 2's next pointer names block 1, whose successor is block 2 again.
        qToLittleEndian<quint16>(1, b.data() + headerSize + blockSize);
        break;
    }
    return b;
}

// Replaces `dbFile` by a damaged copy of itself.
inline bool damageFile(const QString &dbFile, Damage damage)
{
    QFile f(dbFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = damaged(f.readAll(), damage);
    f.close();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

} // namespace zelto::paradox::testing
