// The check of a Paradox table's ".DB" file before anything else reads it.
//
// A table's header is not trusted: damaged or cut-off files of the previous program generation
// arrive with record counts that do not match their data, field descriptors that overrun the
// record, block sizes the format does not know and names without an end. Everything the header
// says is checked against the file itself: the field descriptors against the record size, every
// name against the header's end, the chain of data blocks against the file's length, and the
// records the blocks hold against the count the header names. Only a table that passes is
// handed to pxlib, which trusts what it reads.
#pragma once

#include <QList>
#include <QString>

namespace zelto::paradox {

// Where the records of one data block lie in the ".DB" file.
struct DataBlock {
    qint64 offset = 0; // of its first record
    int records = 0;
};

struct CheckedTable {
    int recordSize = 0;
    int records = 0;
    QList<DataBlock> blocks; // in the order of the table's records
};

// Reads the header and follows the block chain of `dbFile`. Throws ParadoxError with a German
// message that names the table and what is wrong with it.
CheckedTable checkTable(const QString &dbFile);

} // namespace zelto::paradox
