#include "platform/paradox/paradox_table.h"

#include "platform/os/code_page.h"
#include "platform/paradox/table_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

// pxlib's header declares its C functions without C linkage.
extern "C" {
#include <paradox.h>
}

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace zelto::paradox {

namespace {

// Day 1 of Paradox dates is 1 January of the year 1; this is its Julian day minus one.
constexpr qint64 julianOffset = 1721425;
constexpr qint64 msPerDay = 86400000;

QString fileLabel(const QString &file)
{
    return QDir::toNativeSeparators(file);
}

os::CodePage codePageOf(int number)
{
    if (number > 0) {
        if (auto cp = os::CodePage::byName(u"CP%1"_s.arg(number)))
            return *cp;
    }
    return os::CodePage::windows1252();
}

// The error handler of every document: the last message is kept for the exception.
void keepMessage(pxdoc_t *, int type, const char *msg, void *data)
{
    if (type == PX_Warning || !data)
        return;
    *static_cast<QString *>(data) = QString::fromUtf8(msg);
}

struct Document {
    QString lastError;
    pxdoc_t *doc = nullptr;

    Document() : doc(PX_new3(keepMessage, nullptr, nullptr, nullptr, &lastError))
    {
        if (!doc)
            throw ParadoxError(u"Die Paradox-Bibliothek steht nicht zur Verfügung."_s);
        PX_set_parameter(doc, "warning", "false");
    }
    ~Document()
    {
        PX_close(doc);
        PX_delete(doc);
    }
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;
};

// Record coding of numbers: big-endian with the sign bit set for values >= 0 (doubles: all bits
// inverted for negatives); all bytes 0 is a blank. Decoded here because pxlib 0.6.8 reads 8 bytes
// for a 4-byte field on 64-bit machines.
bool decodeInteger(const char *data, int size, qint64 *value)
{
    const auto *u = reinterpret_cast<const uchar *>(data);
    bool blank = true;
    for (int i = 0; i < size; ++i)
        blank = blank && u[i] == 0;
    if (blank)
        return false;
    qint64 v = qint8(u[0] ^ 0x80);
    for (int i = 1; i < size; ++i)
        v = (v << 8) | u[i];
    *value = v;
    return true;
}

bool decodeDouble(const char *data, double *value)
{
    uchar b[8];
    std::memcpy(b, data, 8);
    bool blank = true;
    for (uchar c : b)
        blank = blank && c == 0;
    if (blank)
        return false;
    if (b[0] & 0x80)
        b[0] &= 0x7f;
    else
        for (uchar &c : b)
            c = uchar(~c);
    quint64 bits = 0;
    for (uchar c : b)
        bits = (bits << 8) | c;
    std::memcpy(value, &bits, 8);
    return true;
}

qint32 littleLong(const char *p)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    return qint32(quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24);
}

class PxlibReader : public TableReader {
public:
    explicit PxlibReader(const QString &dbFile) : dbFile_(dbFile), checked_(checkTable(dbFile))
    {
        const QByteArray path = QFile::encodeName(dbFile);
        if (PX_open_file(db_.doc, path.constData()) < 0)
            throw ParadoxError(u"Die Paradox-Tabelle \"%1\" kann nicht gelesen werden: %2"_s.arg(
                fileLabel(dbFile), db_.lastError));
        pxhead_t *head = db_.doc->px_head;
        layout_.keyFields = head->px_primarykeyfields;
        layout_.codePage = head->px_doscodepage > 0 ? head->px_doscodepage : 1252;
        codePage_ = codePageOf(layout_.codePage);
        int offset = 0;
        for (int i = 0; i < head->px_numfields; ++i) {
            const pxfield_t &f = head->px_fields[i];
            Field field;
            field.name = codePage_.toUnicode(QByteArray(f.px_fname));
            field.type = FieldType(uchar(f.px_ftype));
            field.size = f.px_flen;
            field.decimals = field.type == FieldType::Bcd ? f.px_fdc : 0;
            if (field.size != recordSize(field.type, field.size) ||
                (isBlobType(field.type) && field.size <= 10) || field.decimals > 32)
                throw ParadoxError(
                    u"Das Feld %1 der Paradox-Tabelle \"%2\" ist beschädigt."_s.arg(i + 1).arg(
                        fileLabel(dbFile)));
            layout_.fields << field;
            offsets_ << offset;
            offset += f.px_flen;
        }
        // pxlib read the same header; its descriptors must describe the record that was checked.
        if (offset != checked_.recordSize)
            throw ParadoxError(u"Die Felder der Paradox-Tabelle \"%1\" passen nicht zu ihren "
                               u"Datensätzen."_s.arg(fileLabel(dbFile)));
        record_.resize(checked_.recordSize);
        // Alpha fields come as UTF-8 through pxlib's iconv conversion from the file's code page.
        if (PX_set_parameter(db_.doc, "targetencoding", "UTF-8") < 0)
            throw ParadoxError(u"Die Zeichen der Paradox-Tabelle \"%1\" (Codepage %2) können "
                               u"nicht umgewandelt werden."_s.arg(fileLabel(dbFile))
                                   .arg(layout_.codePage));
        data_.setFileName(dbFile);
        if (!data_.open(QIODevice::ReadOnly))
            throw ParadoxError(
                u"Die Paradox-Tabelle \"%1\" kann nicht gelesen werden."_s.arg(fileLabel(dbFile)));
        const QString blobFile = companion(u"MB"_s);
        if (!blobFile.isEmpty()) {
            blobs_.setFileName(blobFile);
            if (!blobs_.open(QIODevice::ReadOnly))
                throw ParadoxError(
                    u"Die Memodatei \"%1\" kann nicht gelesen werden."_s.arg(fileLabel(blobFile)));
        }
    }

    const TableLayout &layout() const override { return layout_; }
    int recordCount() const override { return checked_.records; }

    // Records are read from the blocks the check found, in their chain's order; pxlib's primary
    // index is never attached, because its reader trusts a damaged ".PX" file.
    QVariantList record(int n) override
    {
        if (n < 0 || n >= checked_.records || !seekRecord(n) ||
            data_.read(record_.data(), record_.size()) != record_.size())
            throw ParadoxError(u"Der Datensatz %1 der Paradox-Tabelle \"%2\" kann nicht gelesen "
                               u"werden."_s.arg(n + 1)
                                   .arg(fileLabel(dbFile_)));
        QVariantList values;
        values.reserve(layout_.fields.size());
        for (int i = 0; i < layout_.fields.size(); ++i)
            values << value(layout_.fields[i], record_.data() + offsets_[i]);
        return values;
    }

private:
    // The companion file with the extension `ext` (any case), empty when there is none.
    QString companion(const QString &ext) const
    {
        for (const QString &file : tableFiles(dbFile_)) {
            if (QFileInfo(file).suffix().compare(ext, Qt::CaseInsensitive) == 0)
                return file;
        }
        return QString();
    }

    bool seekRecord(int n)
    {
        // Records are mostly read in order: the search starts from the block of the last one.
        if (n < blockStart_) {
            block_ = 0;
            blockStart_ = 0;
        }
        while (block_ < checked_.blocks.size() &&
               n >= blockStart_ + checked_.blocks[block_].records) {
            blockStart_ += checked_.blocks[block_].records;
            ++block_;
        }
        if (block_ >= checked_.blocks.size())
            return false;
        return data_.seek(checked_.blocks[block_].offset +
                          qint64(n - blockStart_) * checked_.recordSize);
    }

    QString alpha(char *data, int len)
    {
        char *text = nullptr;
        if (PX_get_data_alpha(db_.doc, data, len, &text) <= 0 || !text)
            return QString();
        QString s = QString::fromUtf8(text);
        db_.doc->free(db_.doc, text);
        return s;
    }

    // Blob data from the record's pointer: the leader holds short values, longer ones live in a
    // block of the blob file, either alone (block type 2) or among others (type 3).
    QByteArray blob(const char *data, int len, bool graphic)
    {
        const int leader = len - 10;
        const quint32 pointer = quint32(littleLong(data + leader));
        qint64 size = littleLong(data + leader + 4);
        if (size <= 0)
            return QByteArray();
        const int headerSize = graphic ? 17 : 9;
        const qint64 dataSize = graphic ? size - 8 : size;
        if (dataSize <= 0)
            return QByteArray();
        if (dataSize <= leader)
            return QByteArray(data, int(dataSize));
        const qint64 block = pointer & 0xffffff00u;
        const int index = int(pointer & 0xff);
        auto broken = [&]() {
            return ParadoxError(
                u"Die Memodatei \"%1\" ist beschädigt."_s.arg(fileLabel(blobs_.fileName())));
        };
        if (!blobs_.isOpen() || block == 0 || !blobs_.seek(block))
            throw broken();
        const QByteArray head = blobs_.read(12);
        if (head.size() < 3)
            throw broken();
        if (uchar(head[0]) == 2) {
            if (index != 0xff || head.size() < 7 || littleLong(head.constData() + 3) != size ||
                block + headerSize + dataSize > blobs_.size() || !blobs_.seek(block + headerSize))
                throw broken();
            const QByteArray bytes = blobs_.read(dataSize);
            if (bytes.size() != dataSize)
                throw broken();
            return bytes;
        }
        if (uchar(head[0]) == 3) {
            if (!blobs_.seek(block + 12 + index * 5))
                throw broken();
            const QByteArray entry = blobs_.read(5);
            if (entry.size() != 5)
                throw broken();
            const qint64 stored = (qint64(uchar(entry[1])) - 1) * 16 + uchar(entry[4]);
            if (stored != size || size < 8 * int(graphic) ||
                !blobs_.seek(block + qint64(uchar(entry[0])) * 16))
                throw broken();
            const QByteArray bytes = blobs_.read(size);
            if (bytes.size() != size)
                throw broken();
            return graphic ? bytes.mid(8) : bytes;
        }
        throw broken();
    }

    QVariant value(const Field &f, char *data)
    {
        pxdoc_t *doc = db_.doc;
        switch (f.type) {
        case FieldType::Alpha: {
            const QString s = alpha(data, f.size);
            return s.isNull() ? QVariant() : QVariant(s);
        }
        case FieldType::Date: {
            qint64 v = 0;
            if (!decodeInteger(data, 4, &v))
                return QVariant();
            return QDate::fromJulianDay(v + julianOffset);
        }
        case FieldType::Time: {
            qint64 v = 0;
            if (!decodeInteger(data, 4, &v))
                return QVariant();
            return QTime::fromMSecsSinceStartOfDay(int(v % msPerDay));
        }
        case FieldType::Timestamp: {
            double v = 0;
            // Beyond any calendar (or no number at all) counts as blank, never as a wrapped day.
            if (!decodeDouble(data, &v) || !std::isfinite(v) || std::abs(v) > 1e15)
                return QVariant();
            const qint64 ms = qint64(v);
            return QDateTime(QDate::fromJulianDay(ms / msPerDay + julianOffset),
                             QTime::fromMSecsSinceStartOfDay(int(ms % msPerDay)), QTimeZone::utc());
        }
        case FieldType::Short:
        case FieldType::Long:
        case FieldType::AutoInc: {
            qint64 v = 0;
            if (!decodeInteger(data, f.type == FieldType::Short ? 2 : 4, &v))
                return QVariant();
            return int(v);
        }
        case FieldType::Money:
        case FieldType::Number: {
            double v = 0;
            if (!decodeDouble(data, &v))
                return QVariant();
            return v;
        }
        case FieldType::Logical: {
            qint64 v = 0;
            if (!decodeInteger(data, 1, &v))
                return QVariant();
            return v != 0;
        }
        case FieldType::Bcd: {
            // A value whose head names other decimals than its field is damaged; pxlib would
            // refuse it too, but only after allocating the text it never hands back.
            if ((static_cast<unsigned char>(data[0]) & 0x3f) != f.decimals)
                return QVariant();
            char *text = nullptr;
            const int gelesen =
                PX_get_data_bcd(doc, reinterpret_cast<unsigned char *>(data), f.decimals, &text);
            QVariant v;
            if (gelesen > 0 && text)
                v = QByteArray(text).toDouble();
            if (text)
                doc->free(doc, text);
            return v;
        }
        case FieldType::Bytes: {
            const QByteArray bytes(data, f.size);
            return bytes.count('\0') == bytes.size() ? QVariant() : QVariant(bytes);
        }
        case FieldType::Memo:
        case FieldType::FormattedMemo: {
            const QByteArray bytes = blob(data, f.size, false);
            return bytes.isEmpty() ? QVariant() : QVariant(codePage_.toUnicode(bytes));
        }
        case FieldType::Blob:
        case FieldType::Ole:
        case FieldType::Graphic: {
            const QByteArray bytes = blob(data, f.size, f.type == FieldType::Graphic);
            return bytes.isEmpty() ? QVariant() : QVariant(bytes);
        }
        }
        return QVariant();
    }

    QString dbFile_;
    CheckedTable checked_;
    Document db_;
    QFile data_;
    qsizetype block_ = 0;
    int blockStart_ = 0;
    TableLayout layout_;
    QList<int> offsets_;
    QByteArray record_;
    os::CodePage codePage_ = os::CodePage::windows1252();
    QFile blobs_;
};

} // namespace

ParadoxError::ParadoxError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8())
{}

bool isBlobType(FieldType type)
{
    switch (type) {
    case FieldType::Memo:
    case FieldType::Blob:
    case FieldType::FormattedMemo:
    case FieldType::Ole:
    case FieldType::Graphic:
        return true;
    default:
        return false;
    }
}

int recordSize(FieldType type, int size)
{
    switch (type) {
    case FieldType::Date:
    case FieldType::Long:
    case FieldType::Time:
    case FieldType::AutoInc:
        return 4;
    case FieldType::Short:
        return 2;
    case FieldType::Money:
    case FieldType::Number:
    case FieldType::Timestamp:
        return 8;
    case FieldType::Logical:
        return 1;
    case FieldType::Bcd:
        return 17;
    default:
        return size;
    }
}

std::unique_ptr<TableReader> openTable(const QString &dbFile)
{
    if (!QFileInfo(dbFile).isFile())
        throw ParadoxError(
            u"Die Paradox-Tabelle \"%1\" wurde nicht gefunden."_s.arg(fileLabel(dbFile)));
    return std::make_unique<PxlibReader>(dbFile);
}

struct TableWriter::Impl {
    QString dbFile;
    QString indexFile;
    QString blobFile;
    TableLayout layout;
    os::CodePage codePage = os::CodePage::windows1252();
    std::unique_ptr<Document> db;
    QList<int> offsets;
    QByteArray record;
    int count = 0;
    bool finished = false;

    [[noreturn]] void fail(const QString &what)
    {
        const QString reason = db ? db->lastError : QString();
        db.reset();
        removeFiles();
        throw ParadoxError(u"Die Paradox-Tabelle \"%1\" kann nicht geschrieben werden: %2%3"_s.arg(
            fileLabel(dbFile), what, reason.isEmpty() ? QString() : u" ("_s + reason + u')'));
    }

    void removeFiles()
    {
        for (const QString &f : {dbFile, indexFile, blobFile})
            if (!f.isEmpty())
                QFile::remove(f);
    }
};

TableWriter::TableWriter(const QString &dbFile, const TableLayout &layout) : d(new Impl)
{
    d->dbFile = dbFile;
    d->layout = layout;
    d->codePage = codePageOf(layout.codePage);
    const QFileInfo info(dbFile);
    const QString base = info.absolutePath() + u'/' + info.completeBaseName();
    for (const QString &old : tableFiles(dbFile))
        QFile::remove(old);
    bool needsBlobs = false;
    for (const Field &f : layout.fields)
        needsBlobs = needsBlobs || isBlobType(f.type);
    if (layout.keyFields > 0)
        d->indexFile = base + u".PX"_s;
    if (needsBlobs)
        d->blobFile = base + u".MB"_s;

    d->db = std::make_unique<Document>();
    pxdoc_t *doc = d->db->doc;
    auto *fields = static_cast<pxfield_t *>(
        doc->malloc(doc, sizeof(pxfield_t) * std::max<size_t>(1, layout.fields.size()), "fields"));
    int offset = 0;
    for (int i = 0; i < layout.fields.size(); ++i) {
        const Field &f = layout.fields[i];
        fields[i].px_fname = PX_strdup(doc, d->codePage.fromUnicode(f.name).constData());
        fields[i].px_ftype = char(f.type);
        fields[i].px_flen = recordSize(f.type, f.size);
        fields[i].px_fdc = f.type == FieldType::Bcd ? f.decimals : 0;
        d->offsets << offset;
        offset += fields[i].px_flen;
    }
    d->record.resize(offset);
    const QByteArray path = QFile::encodeName(dbFile);
    if (PX_create_file(doc, fields, int(layout.fields.size()), path.constData(),
                       layout.keyFields > 0 ? pxfFileTypIndexDB : pxfFileTypNonIndexDB) < 0)
        d->fail(u"Die Datei kann nicht angelegt werden."_s);
    PX_set_tablename(doc, info.completeBaseName().toLocal8Bit().constData());
    if (PX_set_value(doc, "codepage", float(layout.codePage)) < 0 ||
        PX_set_value(doc, "numprimkeys", float(layout.keyFields)) < 0)
        d->fail(u"Der Kopf der Datei kann nicht geschrieben werden."_s);
    // pxlib converts alpha values only while a target encoding is set as well.
    if (PX_set_parameter(doc, "targetencoding", "UTF-8") < 0 ||
        PX_set_parameter(doc, "inputencoding", "UTF-8") < 0)
        d->fail(u"Die Codepage %1 wird nicht unterstützt."_s.arg(layout.codePage));
    if (needsBlobs && PX_set_blob_file(doc, QFile::encodeName(d->blobFile).constData()) < 0)
        d->fail(u"Die Memodatei kann nicht angelegt werden."_s);
}

TableWriter::~TableWriter()
{
    if (!d->finished) {
        d->db.reset();
        d->removeFiles();
    }
}

void TableWriter::append(const QVariantList &values)
{
    pxdoc_t *doc = d->db->doc;
    d->record.fill('\0');
    for (int i = 0; i < d->layout.fields.size() && i < values.size(); ++i) {
        const Field &f = d->layout.fields[i];
        const QVariant &v = values[i];
        if (!v.isValid() || v.isNull())
            continue;
        char *data = d->record.data() + d->offsets[i];
        switch (f.type) {
        case FieldType::Alpha: {
            QByteArray text = v.toString().toUtf8();
            PX_put_data_alpha(doc, data, f.size, text.data());
            break;
        }
        case FieldType::Date:
            PX_put_data_long(doc, data, 4, int(v.toDate().toJulianDay() - julianOffset));
            break;
        case FieldType::Time:
            PX_put_data_long(doc, data, 4, v.toTime().msecsSinceStartOfDay());
            break;
        case FieldType::Timestamp: {
            const QDateTime t = v.toDateTime();
            const double ms = double(t.date().toJulianDay() - julianOffset) * msPerDay +
                              t.time().msecsSinceStartOfDay();
            PX_put_data_double(doc, data, 8, ms);
            break;
        }
        case FieldType::Short:
            PX_put_data_short(doc, data, 2, short(v.toInt()));
            break;
        case FieldType::Long:
        case FieldType::AutoInc:
            PX_put_data_long(doc, data, 4, v.toInt());
            break;
        case FieldType::Money:
        case FieldType::Number:
            PX_put_data_double(doc, data, 8, v.toDouble());
            break;
        case FieldType::Logical:
            PX_put_data_byte(doc, data, 1, v.toBool() ? 1 : 0);
            break;
        case FieldType::Bcd: {
            QByteArray text = QByteArray::number(v.toDouble(), 'f', f.decimals);
            PX_put_data_bcd(doc, data, f.decimals, text.data());
            break;
        }
        case FieldType::Bytes: {
            QByteArray bytes = v.toByteArray().left(f.size);
            bytes.resize(f.size, '\0');
            PX_put_data_bytes(doc, data, f.size, bytes.data());
            break;
        }
        case FieldType::Memo:
        case FieldType::FormattedMemo:
        case FieldType::Blob:
        case FieldType::Ole:
        case FieldType::Graphic: {
            QByteArray bytes = f.type == FieldType::Memo || f.type == FieldType::FormattedMemo
                                   ? d->codePage.fromUnicode(v.toString())
                                   : v.toByteArray();
            if (!bytes.isEmpty() &&
                PX_put_data_blob(doc, data, f.size, bytes.data(), int(bytes.size())) < 0)
                d->fail(u"Das Memo des Datensatzes %1 kann nicht geschrieben werden."_s.arg(
                    d->count + 1));
            break;
        }
        }
    }
    if (PX_put_recordn(doc, d->record.data(), d->count) < 0)
        d->fail(u"Der Datensatz %1 kann nicht geschrieben werden."_s.arg(d->count + 1));
    ++d->count;
}

void TableWriter::finish()
{
    pxdoc_t *doc = d->db->doc;
    if (d->layout.keyFields > 0) {
        Document index;
        auto *fields = static_cast<pxfield_t *>(
            index.doc->malloc(index.doc, sizeof(pxfield_t) * d->layout.keyFields, "fields"));
        for (int i = 0; i < d->layout.keyFields; ++i) {
            const Field &f = d->layout.fields[i];
            fields[i].px_fname = PX_strdup(index.doc, d->codePage.fromUnicode(f.name).constData());
            fields[i].px_ftype = char(f.type);
            fields[i].px_flen = recordSize(f.type, f.size);
            fields[i].px_fdc = 0;
        }
        if (PX_create_file(index.doc, fields, d->layout.keyFields,
                           QFile::encodeName(d->indexFile).constData(), pxfFileTypPrimIndex) < 0 ||
            PX_write_primary_index(doc, index.doc) < 0)
            d->fail(u"Der Primärindex kann nicht geschrieben werden."_s);
    }
    d->db.reset();
    d->finished = true;
}

QStringList tableFiles(const QString &dbFile)
{
    const QFileInfo info(dbFile);
    const QString base = info.completeBaseName();
    QStringList files;
    const QDir folder = info.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (QFileInfo(name).completeBaseName().compare(base, Qt::CaseInsensitive) == 0)
            files << folder.filePath(name);
    }
    return files;
}

QStringList folderTables(const QString &folder)
{
    QStringList tables;
    for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        if (QFileInfo(name).suffix().compare(u"db"_s, Qt::CaseInsensitive) == 0)
            tables << name;
    }
    return tables;
}

} // namespace zelto::paradox
