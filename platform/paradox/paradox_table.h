// Paradox tables (the ".DB" files of the previous program generation and of first-generation
// Trevo) through pxlib: the layout of a table, its records, and writing a new table.
//
// A table is its ".DB" file with companions of the same name in the same folder: the primary
// index ".PX" (written when the table has key fields), the blob file ".MB" (memos and other
// large objects that do not fit their field's leader), the validity checks ".VAL"
// (validity_checks.h) and secondary indexes ".Xnn"/".Ynn".
//
// Values travel as QVariant, one per field: text (alpha, memos) as QString converted from the
// file's code page to Unicode, short, long and auto-increment as int, number, money and BCD as
// double, logical as bool, date as QDate, time as QTime, time stamp as QDateTime (UTC, so that no
// daylight-saving gap shifts a clock time), blobs, graphics, OLE and bytes as QByteArray. A blank
// field is an invalid QVariant.
//
// A table is checked before pxlib opens it (table_check.h): pxlib trusts the header it reads. pxlib
// then reads the header and converts alpha fields with its iconv support; the records are read
// here from the data blocks the check found, and the primary index is never handed to pxlib,
// whose index reader fails on damaged ".PX" files. Blob files are read here from their documented
// block layout, because pxlib 0.6.8 overruns its stack while opening an existing ".MB" file.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <memory>

namespace zelto::paradox {

// The field types as the file's field descriptors code them.
enum class FieldType {
    Alpha = 0x01,
    Date = 0x02,
    Short = 0x03,
    Long = 0x04,
    Money = 0x05,
    Number = 0x06,
    Logical = 0x09,
    Memo = 0x0C,
    Blob = 0x0D,
    FormattedMemo = 0x0E,
    Ole = 0x0F,
    Graphic = 0x10,
    Time = 0x14,
    Timestamp = 0x15,
    AutoInc = 0x16,
    Bcd = 0x17,
    Bytes = 0x18,
};

struct Field {
    QString name;
    FieldType type = FieldType::Alpha;
    // Bytes in the record: characters of an alpha or bytes field, leader + 10 of a memo or blob;
    // the fixed size of the other types.
    int size = 0;
    int decimals = 0; // digits after the point of a BCD field

    friend bool operator==(const Field &, const Field &) = default;
};

struct TableLayout {
    QList<Field> fields;
    int keyFields = 0;   // the first keyFields fields form the primary key
    int codePage = 1252; // the code page of the file's text

    friend bool operator==(const TableLayout &, const TableLayout &) = default;
};

// Whether values of the type live in the blob file (with a leader in the record).
bool isBlobType(FieldType type);
// The bytes a field of the type takes in the record; `size` for alpha, memo, blob and bytes.
int recordSize(FieldType type, int size);

// A table that cannot be read or written; the message is German and names the file.
class ParadoxError : public std::exception {
public:
    explicit ParadoxError(QString message);
    const QString &message() const { return message_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A table open for reading. Records are read one at a time, so a table of any size needs the
// memory of one record.
class TableReader {
public:
    virtual ~TableReader() = default;
    virtual const TableLayout &layout() const = 0;
    virtual int recordCount() const = 0;
    // The values of record n (from 0), one per field. Throws ParadoxError.
    virtual QVariantList record(int n) = 0;
};

// Opens the ".DB" file, checked, with its blob file when it exists. Throws ParadoxError, which
// names the table and the fault of a damaged one.
std::unique_ptr<TableReader> openTable(const QString &dbFile);

// Writes a new table: the ".DB" file, its ".PX" when the layout has key fields and its ".MB"
// when a field needs one. Files of that name are replaced. Records must come in key order when
// the table has a key. Throws ParadoxError; the files written so far are removed then.
class TableWriter {
public:
    TableWriter(const QString &dbFile, const TableLayout &layout);
    ~TableWriter();
    TableWriter(const TableWriter &) = delete;
    TableWriter &operator=(const TableWriter &) = delete;

    void append(const QVariantList &values);
    // Writes the primary index and closes the files.
    void finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The files of the table `dbFile` in its folder: the ".DB" file and every file of the same base
// name (without regard to case), absolute paths. Other tables' files are never among them.
QStringList tableFiles(const QString &dbFile);

// The Paradox tables of a folder ("*.DB", without regard to case), file names sorted.
QStringList folderTables(const QString &folder);

} // namespace zelto::paradox
