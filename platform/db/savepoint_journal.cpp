/*
 * Implements an SQLite file whose content lives in one growing block of memory.
 * openSavepointJournal() builds the object in storage that the caller provides and attaches the
 * method table; from then on SQLite works through those function pointers until it calls
 * journalClose(). Reads, writes and truncation act on the same byte vector, and truncation decides
 * whether its memory is kept. Locking, syncing and device questions get neutral answers, as there
 * is no disk behind the file.
 */
#include "platform/db/savepoint_journal.h"

#include <sqlite3.h>

#include <cstring>
#include <new>
#include <vector>

namespace zelto::db {

namespace {

// An emptied journal that grew beyond this (a large statement inside a transaction) gives its
// memory back; a posted row's journal (about fifteen pages) stays well below it.
constexpr size_t keptCapacity = size_t(1) << 20;

// The base must stay the first member: SQLite holds a pointer to it, and journal() casts that
// pointer back to the whole object.
struct JournalFile {
    sqlite3_file base;
    std::vector<char> bytes;
};

JournalFile *journal(sqlite3_file *file)
{
    return reinterpret_cast<JournalFile *>(file);
}

int journalClose(sqlite3_file *file)
{
    // Only the destructor runs, which frees the bytes; the storage of the object itself belongs to
    // whoever passed it to openSavepointJournal().
    journal(file)->~JournalFile();
    return SQLITE_OK;
}

// Copies what exists and reports a short read for the rest. With 10 bytes stored, reading 8 at
// offset 6 copies 4, zeroes 4 and returns SQLITE_IOERR_SHORT_READ.
int journalRead(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset)
{
    const std::vector<char> &bytes = journal(file)->bytes;
    const sqlite3_int64 size = sqlite3_int64(bytes.size());
    const sqlite3_int64 available =
        offset < size ? std::min<sqlite3_int64>(amount, size - offset) : 0;
    if (available > 0)
        std::memcpy(data, bytes.data() + offset, size_t(available));
    if (available == amount)
        return SQLITE_OK;
    // SQLite expects the part beyond the end zeroed.
    std::memset(static_cast<char *>(data) + available, 0, size_t(amount - available));
    return SQLITE_IOERR_SHORT_READ;
}

int journalWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    // An exception must not pass through SQLite's C code, so failed growth becomes an error code.
    std::vector<char> &bytes = journal(file)->bytes;
    const auto *from = static_cast<const char *>(data);
    try {
        // SQLite appends to a savepoint journal; a write elsewhere, which the file interface
        // allows, is taken as well.
        if (size_t(offset) == bytes.size()) {
            bytes.insert(bytes.end(), from, from + amount);
            return SQLITE_OK;
        }
        // A write past the end first fills the gap with zeros: 8 bytes at offset 100 of a 40-byte
        // journal make it 108 long. A write inside leaves the size alone.
        if (size_t(offset) + size_t(amount) > bytes.size())
            bytes.resize(size_t(offset) + size_t(amount));
    } catch (const std::bad_alloc &) {
        return SQLITE_IOERR_NOMEM;
    }
    std::memcpy(bytes.data() + offset, from, size_t(amount));
    return SQLITE_OK;
}

// Shrinking a vector keeps its capacity, so the next row writes without allocating. Only a journal
// emptied to 0 with a capacity above the limit is swapped for a fresh vector, because resize()
// would not give memory back. A size beyond the end changes nothing.
int journalTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    std::vector<char> &bytes = journal(file)->bytes;
    if (size == 0 && bytes.capacity() > keptCapacity)
        std::vector<char>().swap(bytes);
    else if (size_t(size) < bytes.size())
        bytes.resize(size_t(size));
    return SQLITE_OK;
}

int journalSync(sqlite3_file *, int)
{
    return SQLITE_OK;
}

int journalFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    *size = sqlite3_int64(journal(file)->bytes.size());
    return SQLITE_OK;
}

// Serves as both lock and unlock; no other process can reach this memory.
int journalLock(sqlite3_file *, int)
{
    return SQLITE_OK;
}

int journalCheckReservedLock(sqlite3_file *, int *result)
{
    *result = 0;
    return SQLITE_OK;
}

// SQLite's answer for a control code that a file does not handle.
int journalFileControl(sqlite3_file *, int, void *)
{
    return SQLITE_NOTFOUND;
}

int journalSectorSize(sqlite3_file *)
{
    return 0;
}

int journalDeviceCharacteristics(sqlite3_file *)
{
    return 0;
}

const sqlite3_io_methods *journalMethods()
{
    // Static, because open files keep a pointer to this table. Version 1 promises SQLite only the
    // methods set here, without shared memory or memory mapping.
    static const sqlite3_io_methods methods = [] {
        sqlite3_io_methods m{};
        m.iVersion = 1;
        m.xClose = journalClose;
        m.xRead = journalRead;
        m.xWrite = journalWrite;
        m.xTruncate = journalTruncate;
        m.xSync = journalSync;
        m.xFileSize = journalFileSize;
        m.xLock = journalLock;
        m.xUnlock = journalLock;
        m.xCheckReservedLock = journalCheckReservedLock;
        m.xFileControl = journalFileControl;
        m.xSectorSize = journalSectorSize;
        m.xDeviceCharacteristics = journalDeviceCharacteristics;
        return m;
    }();
    return &methods;
}

} // namespace

// sqlite3_config() refuses once SQLite is initialised. The static runs it a single time, and later
// calls return that first result.
bool keepSavepointJournalsInMemory()
{
    // A spill size of 0 makes SQLite open every savepoint journal through the file layer.
    static const bool configured = sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, 0) == SQLITE_OK;
    return configured;
}

int openSavepointJournal(sqlite3_file *file)
{
    // Placement new: the vector must be constructed before SQLite's first write, and the memory is
    // the caller's.
    JournalFile *f = new (file) JournalFile{};
    f->base.pMethods = journalMethods();
    return SQLITE_OK;
}

int savepointJournalSize()
{
    return int(sizeof(JournalFile));
}

} // namespace zelto::db
