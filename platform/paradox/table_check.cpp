#include "platform/paradox/table_check.h"

#include "platform/paradox/paradox_table.h"

#include <QDir>
#include <QFile>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace zelto::paradox {

namespace {

// The fixed part of the header: record size, header size, file type, block size in KB, record
// count, blocks, first and last block, field and key counts, file version.
constexpr int fixedHeader = 0x58;
// From file version 4.0 on, a second part follows up to here before the field descriptors.
constexpr int dataHeaderEnd = 0x78;
constexpr int longestFieldName = 25;
constexpr int blockHeader = 6;

int word(const QByteArray &b, int at)
{
    return int(uchar(b[at])) | int(uchar(b[at + 1])) << 8;
}

qint64 longValue(const QByteArray &b, int at)
{
    return qint64(quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 |
                  quint32(uchar(b[at + 2])) << 16 | quint32(uchar(b[at + 3])) << 24);
}

bool knownType(int type)
{
    switch (FieldType(type)) {
    case FieldType::Alpha:
    case FieldType::Date:
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::Money:
    case FieldType::Number:
    case FieldType::Logical:
    case FieldType::Memo:
    case FieldType::Blob:
    case FieldType::FormattedMemo:
    case FieldType::Ole:
    case FieldType::Graphic:
    case FieldType::Time:
    case FieldType::Timestamp:
    case FieldType::AutoInc:
    case FieldType::Bcd:
    case FieldType::Bytes:
        return true;
    }
    return false;
}

// The bytes a field takes in the record, or 0 when its descriptor's length does not fit its
// type. A BCD field's descriptor holds its decimals; its value always takes 17 bytes.
int checkedLength(FieldType type, int length)
{
    switch (type) {
    case FieldType::Alpha:
    case FieldType::Bytes:
        return length >= 1 ? length : 0;
    case FieldType::Memo:
    case FieldType::Blob:
    case FieldType::FormattedMemo:
    case FieldType::Ole:
    case FieldType::Graphic:
        // A leader of 1 to 240 bytes and the 10 bytes that point into the blob file.
        return length >= 11 && length <= 250 ? length : 0;
    case FieldType::Bcd:
        return length <= 32 ? 17 : 0;
    default:
        return length == recordSize(type, length) ? length : 0;
    }
}

class Checker {
public:
    explicit Checker(const QString &dbFile) : file_(dbFile) {}

    CheckedTable run()
    {
        if (!file_.open(QIODevice::ReadOnly))
            throw ParadoxError(u"Die Paradox-Tabelle \"%1\" kann nicht gelesen werden."_s.arg(
                QDir::toNativeSeparators(file_.fileName())));
        const qint64 length = file_.size();
        QByteArray head = file_.read(fixedHeader);
        if (head.size() < fixedHeader)
            fail(u"die Datei ist mit %1 Bytes kürzer als der Kopf einer Tabelle"_s.arg(length));
        CheckedTable table;
        table.recordSize = word(head, 0x00);
        const int headerSize = word(head, 0x02);
        const int fileType = uchar(head[0x04]);
        const int blockKb = uchar(head[0x05]);
        const qint64 headerRecords = longValue(head, 0x06);
        const int fileBlocks = word(head, 0x0c);
        const int firstBlock = word(head, 0x0e);
        const int lastBlock = word(head, 0x10);
        const int fieldCount = word(head, 0x21);
        const int keyFields = word(head, 0x23);
        const int version = uchar(head[0x39]);

        if (fileType != 0 && fileType != 2)
            fail(u"die Datei ist keine Datentabelle (Dateityp %1)"_s.arg(fileType));
        if (version < 3 || version > 12)
            fail(u"die Dateiversion %1 ist unbekannt"_s.arg(version));
        if (headerSize < (version >= 5 ? dataHeaderEnd : fixedHeader) || headerSize > length)
            fail(u"der Kopf nennt %1 Bytes, die Datei ist %2 Bytes lang"_s.arg(headerSize)
                     .arg(length));
        head += file_.read(headerSize - fixedHeader);
        if (head.size() != headerSize)
            fail(u"der Kopf kann nicht gelesen werden"_s);
        // A password-protected table: its blocks are scrambled, and nothing here can read them.
        qint64 encryption = longValue(head, 0x25);
        if (encryption == 0xff00ff00 && version >= 5)
            encryption = longValue(head, 0x5c);
        if (encryption != 0)
            throw ParadoxError(u"Die Paradox-Tabelle \"%1\" ist mit einem Kennwort verschlüsselt "
                               u"und kann nicht gelesen werden."_s.arg(
                                   QDir::toNativeSeparators(file_.fileName())));
        if (fieldCount < 1 || fieldCount > 255)
            fail(u"der Kopf nennt %1 Felder"_s.arg(fieldCount));
        if (keyFields > fieldCount)
            fail(u"der Kopf nennt %1 Schlüsselfelder bei %2 Feldern"_s.arg(keyFields).arg(
                fieldCount));
        const bool knownBlockSize = blockKb == 1 || blockKb == 2 || blockKb == 3 || blockKb == 4 ||
                                    blockKb == 8 || blockKb == 16 || blockKb == 32;
        if (!knownBlockSize)
            fail(u"die Blockgröße von %1 KB ist ungültig"_s.arg(blockKb));
        const int blockSize = blockKb * 1024;

        // Field descriptors (type and length), the pointers to the names, the table name, then
        // the field names, each ended by a zero byte.
        const int descriptors = version >= 5 ? dataHeaderEnd : fixedHeader;
        const int tableNameLength = version >= 12 ? 261 : 79;
        const int tableName = descriptors + 2 * fieldCount + 4 + 4 * fieldCount;
        int namePos = tableName + tableNameLength;
        if (namePos > headerSize)
            fail(u"die Felder reichen über das Ende des Kopfes hinaus"_s);
        if (head.indexOf('\0', tableName) < 0 || head.indexOf('\0', tableName) >= namePos)
            fail(u"der Tabellenname ist ungültig"_s);
        int sum = 0;
        for (int i = 0; i < fieldCount; ++i) {
            const int type = uchar(head[descriptors + 2 * i]);
            const int length = uchar(head[descriptors + 2 * i + 1]);
            if (!knownType(type))
                fail(u"das Feld %1 hat den unbekannten Typ %2"_s.arg(i + 1).arg(type));
            const int bytes = checkedLength(FieldType(type), length);
            if (bytes == 0)
                fail(u"das Feld %1 hat die ungültige Länge %2"_s.arg(i + 1).arg(length));
            sum += bytes;
            const qsizetype end = head.indexOf('\0', namePos);
            if (end < 0 || end == namePos || end - namePos > longestFieldName)
                fail(u"der Name des Feldes %1 ist ungültig"_s.arg(i + 1));
            namePos = int(end) + 1;
        }
        if (sum != table.recordSize)
            fail(u"die Felder brauchen %1 Bytes, der Kopf nennt %2 Bytes je Datensatz"_s.arg(sum)
                     .arg(table.recordSize));
        if (table.recordSize > blockSize - blockHeader)
            fail(u"ein Datensatz von %1 Bytes passt nicht in einen Block von %2 KB"_s
                     .arg(table.recordSize)
                     .arg(blockKb));

        const qint64 needed = qint64(headerSize) + qint64(fileBlocks) * blockSize;
        if (length < needed)
            fail(u"die Datei ist %1 Bytes lang, ihre %2 Datenblöcke brauchen %3 Bytes"_s.arg(length)
                     .arg(fileBlocks)
                     .arg(needed));
        followBlocks(table, headerSize, blockSize, fileBlocks, firstBlock, lastBlock);
        if (headerRecords != table.records)
            fail(u"der Kopf nennt %1 Datensätze, die Datenblöcke enthalten %2"_s.arg(headerRecords)
                     .arg(table.records));
        return table;
    }

private:
    void followBlocks(CheckedTable &table, int headerSize, int blockSize, int fileBlocks,
                      int firstBlock, int lastBlock)
    {
        QSet<int> seen;
        int previous = 0;
        for (int block = firstBlock; block != 0;) {
            if (block > fileBlocks || seen.contains(block))
                fail(u"die Kette der Datenblöcke ist beim Block %1 unterbrochen"_s.arg(block));
            seen.insert(block);
            const qint64 at = headerSize + qint64(block - 1) * blockSize;
            QByteArray b;
            if (file_.seek(at))
                b = file_.read(blockHeader);
            if (b.size() != blockHeader)
                fail(u"der Datenblock %1 kann nicht gelesen werden"_s.arg(block));
            const int next = word(b, 0);
            const int prev = word(b, 2);
            const int addDataSize = qint16(word(b, 4));
            const int records = addDataSize / table.recordSize + 1;
            if (prev != previous || addDataSize < -table.recordSize ||
                addDataSize % table.recordSize != 0 ||
                blockHeader + qint64(records) * table.recordSize > blockSize)
                fail(u"der Datenblock %1 ist beschädigt"_s.arg(block));
            table.blocks << DataBlock{at + blockHeader, records};
            table.records += records;
            previous = block;
            block = next;
        }
        if (previous != lastBlock)
            fail(u"der Kopf nennt den Block %1 als letzten, die Kette endet beim Block %2"_s
                     .arg(lastBlock)
                     .arg(previous));
    }

    [[noreturn]] void fail(const QString &what) const
    {
        throw ParadoxError(u"Die Paradox-Tabelle \"%1\" ist beschädigt: %2."_s.arg(
            QDir::toNativeSeparators(file_.fileName()), what));
    }

    QFile file_;
};

} // namespace

CheckedTable checkTable(const QString &dbFile)
{
    return Checker(dbFile).run();
}

} // namespace zelto::paradox
