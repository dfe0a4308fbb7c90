/*
 * Provides a SQLite file layer that hands its work to the system's default layer, apart from two
 * kinds of file. Write-ahead logs get an object of their own that gathers consecutive writes in
 * memory; subjournals are opened by the savepoint journal. For a log, writes extend or overwrite
 * the buffer, and a write elsewhere, the page of a commit frame or a call that depends on the
 * file's content sends it out first. The layer has to be registered before it is used, since its
 * functions go through the base layer found at registration.
 */
#include "platform/db/log_file_writes.h"

#include "platform/db/savepoint_journal.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace zelto::db {

namespace {

constexpr const char *vfsName = "zelto-log-writes";
// SQLite's frame header: page number, database size after a commit (0 for other frames),
// salts and checksums.
constexpr int frameHeaderSize = 24;
// More than a large batch commits at once; a longer run of writes goes out in pieces.
constexpr size_t bufferLimit = size_t(4) << 20;
// The system's file layer writes at most 128 KiB less one byte in one call.
constexpr size_t writeLimit = size_t(120) << 10;

// Both are set once during registration. SQLite keeps the address of g_vfs afterwards, so it has
// to live as long as the program uses the layer.
sqlite3_vfs *g_base = nullptr;
sqlite3_vfs g_vfs;

// A log file: the system's file object follows this one in the memory SQLite gives us.
struct LogFile {
    // Must stay the first member: SQLite knows the object only as a sqlite3_file, and logFile()
    // casts that pointer back.
    sqlite3_file base;
    sqlite3_file *real;
    // Holds the bytes for the file offsets from start up to, but not including, end(), without
    // gaps. While it is empty, start has no meaning.
    std::vector<char> buffer;
    sqlite3_int64 start = 0;
    // Where the page of a commit frame whose header has just arrived will start; -1 without.
    sqlite3_int64 commitPage = -1;

    int flush()
    {
        if (buffer.empty())
            return SQLITE_OK;
        int rc = SQLITE_OK;
        // A buffer of 300 KiB goes out as 120, 120 and 60 KiB, at start, start + 120 KiB and start
        // + 240 KiB. The first failing piece ends the loop.
        for (size_t from = 0; from < buffer.size() && rc == SQLITE_OK; from += writeLimit) {
            const size_t amount = std::min(writeLimit, buffer.size() - from);
            rc = real->pMethods->xWrite(real, buffer.data() + from, int(amount),
                                        start + sqlite3_int64(from));
        }
        // The buffer is emptied after a failed write too, so the returned code is the only trace
        // of the failure and callers have to pass it on.
        buffer.clear();
        return rc;
    }
    sqlite3_int64 end() const { return start + sqlite3_int64(buffer.size()); }
};

LogFile *logFile(sqlite3_file *file)
{
    return reinterpret_cast<LogFile *>(file);
}

bool isCommitHeader(const void *data, int amount, sqlite3_int64 offset)
{
    // The log's own header (32 bytes at offset 0) is no frame.
    if (amount != frameHeaderSize || offset == 0)
        return false;
    const auto *bytes = static_cast<const unsigned char *>(data);
    // The four bytes are the frame's database size. Only zero or not zero matters, so their byte
    // order plays no part.
    return (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0;
}

int logWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    LogFile *f = logFile(file);
    // Must be read before the next line clears commitPage: the expectation set by a commit header
    // holds for the very next write only.
    const bool pageOfCommit = f->commitPage >= 0 && offset == f->commitPage;
    f->commitPage = -1;
    const auto *bytes = static_cast<const char *>(data);
    // Only a write lying wholly inside the buffer is patched in place. With bytes 1000 to 1199
    // buffered, 50 bytes at 1100 overwrite, 50 at 1200 are appended, and 50 at 1180 overlap the
    // end and take the last branch, which flushes first.
    if (!f->buffer.empty() && offset >= f->start && offset + amount <= f->end()) {
        // A frame written again within the same run of writes.
        std::memcpy(f->buffer.data() + (offset - f->start), bytes, size_t(amount));
    } else if (!f->buffer.empty() && offset == f->end() &&
               f->buffer.size() + size_t(amount) <= bufferLimit) {
        f->buffer.insert(f->buffer.end(), bytes, bytes + amount);
    } else {
        // Older bytes go to the file before the new ones, so overlapping writes keep the order in
        // which SQLite issued them.
        if (const int rc = f->flush(); rc != SQLITE_OK)
            return rc;
        // A commit header that does not continue a run (a rewritten checksum, a one-page commit)
        // goes out at once: no commit waits for a later write.
        if (size_t(amount) > bufferLimit || isCommitHeader(data, amount, offset)) {
            if (const int rc = f->real->pMethods->xWrite(f->real, data, amount, offset);
                rc != SQLITE_OK)
                return rc;
            // For a commit header at offset 32 the page is expected at 56. That write finds an
            // empty buffer, starts a new run there and is flushed below as the page of a commit.
            if (isCommitHeader(data, amount, offset))
                f->commitPage = offset + frameHeaderSize;
            return SQLITE_OK;
        }
        f->start = offset;
        f->buffer.assign(bytes, bytes + amount);
    }
    // The commit is complete with this page. Returning the result of the flush lets SQLite see a
    // failed write as part of the commit.
    if (pageOfCommit)
        return f->flush();
    // A commit header that joined the buffer stays there until its page arrives, so both leave
    // together with the frames before them.
    if (isCommitHeader(data, amount, offset))
        f->commitPage = offset + frameHeaderSize;
    return SQLITE_OK;
}

// The system's file is closed even when the last flush failed, and the flush error takes
// precedence in the result. The destructor is called by hand because the object was built in
// memory that SQLite owns and frees; it releases only the buffer.
int logClose(sqlite3_file *file)
{
    LogFile *f = logFile(file);
    const int flushed = f->flush();
    const int closed = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
    f->~LogFile();
    return flushed != SQLITE_OK ? flushed : closed;
}

int logRead(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset)
{
    LogFile *f = logFile(file);
    // The bytes asked for may still be in the buffer, where the system's file does not see them.
    if (const int rc = f->flush(); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xRead(f->real, data, amount, offset);
}

int logTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    LogFile *f = logFile(file);
    if (const int rc = f->flush(); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xTruncate(f->real, size);
}

int logSync(sqlite3_file *file, int flags)
{
    LogFile *f = logFile(file);
    // Without the flush, the sync would leave out the buffered frames and still report success.
    if (const int rc = f->flush(); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xSync(f->real, flags);
}

int logFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    LogFile *f = logFile(file);
    // Buffered frames beyond the file's present end would be missing from the size.
    if (const int rc = f->flush(); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xFileSize(f->real, size);
}

int logLock(sqlite3_file *file, int level)
{
    // Locks do not depend on the file's content, so no flush is needed here.
    sqlite3_file *real = logFile(file)->real;
    return real->pMethods->xLock(real, level);
}

int logUnlock(sqlite3_file *file, int level)
{
    sqlite3_file *real = logFile(file)->real;
    return real->pMethods->xUnlock(real, level);
}

int logCheckReservedLock(sqlite3_file *file, int *result)
{
    sqlite3_file *real = logFile(file)->real;
    return real->pMethods->xCheckReservedLock(real, result);
}

int logFileControl(sqlite3_file *file, int op, void *arg)
{
    LogFile *f = logFile(file);
    if (const int rc = f->flush(); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xFileControl(f->real, op, arg);
}

int logSectorSize(sqlite3_file *file)
{
    sqlite3_file *real = logFile(file)->real;
    return real->pMethods->xSectorSize(real);
}

int logDeviceCharacteristics(sqlite3_file *file)
{
    sqlite3_file *real = logFile(file)->real;
    return real->pMethods->xDeviceCharacteristics(real);
}

// Version 1: the shared memory and the mapping belong to the database file, never to its log.
const sqlite3_io_methods *logMethods()
{
    // Built once, on the first open of a log; it is static because open files keep pointing to it.
    static const sqlite3_io_methods methods = [] {
        sqlite3_io_methods m{};
        m.iVersion = 1;
        m.xClose = logClose;
        m.xRead = logRead;
        m.xWrite = logWrite;
        m.xTruncate = logTruncate;
        m.xSync = logSync;
        m.xFileSize = logFileSize;
        m.xLock = logLock;
        m.xUnlock = logUnlock;
        m.xCheckReservedLock = logCheckReservedLock;
        m.xFileControl = logFileControl;
        m.xSectorSize = logSectorSize;
        m.xDeviceCharacteristics = logDeviceCharacteristics;
        return m;
    }();
    return &methods;
}

int realOffset()
{
    // The system's file object starts at the next 8-byte boundary after ours.
    return int((sizeof(LogFile) + 7) & ~size_t(7));
}

int vfsOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    // The system's layer is not asked for these files, so the granted flags are reported here as
    // the requested ones.
    if (flags & SQLITE_OPEN_SUBJOURNAL) {
        if (outFlags)
            *outFlags = flags;
        return openSavepointJournal(file);
    }
    // The system's layer sets its own methods in the object, so later calls on such a file bypass
    // the log functions altogether.
    if (!(flags & SQLITE_OPEN_WAL))
        return g_base->xOpen(g_base, name, file, flags, outFlags);
    // The system's file is opened in its place behind ours first; the LogFile is built only after
    // that worked.
    auto *real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + realOffset());
    const int rc = g_base->xOpen(g_base, name, real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // SQLite closes a file whose methods are set even when opening failed.
        file->pMethods = nullptr;
        // SQLite never learns of the inner object, so a half-opened one has to be closed here.
        if (real->pMethods)
            real->pMethods->xClose(real);
        return rc;
    }
    LogFile *f = new (file) LogFile{};
    f->base.pMethods = logMethods();
    f->real = real;
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return g_base->xDelete(g_base, name, syncDir);
}

int vfsAccess(sqlite3_vfs *, const char *name, int flags, int *result)
{
    return g_base->xAccess(g_base, name, flags, result);
}

int vfsFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return g_base->xFullPathname(g_base, name, size, out);
}

void *vfsDlOpen(sqlite3_vfs *, const char *name)
{
    return g_base->xDlOpen(g_base, name);
}

void vfsDlError(sqlite3_vfs *, int size, char *out)
{
    g_base->xDlError(g_base, size, out);
}

void (*vfsDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return g_base->xDlSym(g_base, handle, symbol);
}

void vfsDlClose(sqlite3_vfs *, void *handle)
{
    g_base->xDlClose(g_base, handle);
}

int vfsRandomness(sqlite3_vfs *, int size, char *out)
{
    return g_base->xRandomness(g_base, size, out);
}

int vfsSleep(sqlite3_vfs *, int microseconds)
{
    return g_base->xSleep(g_base, microseconds);
}

int vfsCurrentTime(sqlite3_vfs *, double *now)
{
    return g_base->xCurrentTime(g_base, now);
}

int vfsLastError(sqlite3_vfs *, int size, char *out)
{
    return g_base->xGetLastError ? g_base->xGetLastError(g_base, size, out) : 0;
}

int vfsCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *now)
{
    return g_base->xCurrentTimeInt64(g_base, now);
}

void registerVfs()
{
    // Finds the default layer, to which all forwarded calls go.
    g_base = sqlite3_vfs_find(nullptr);
    g_vfs = sqlite3_vfs{};
    // Version 2 of the structure adds xCurrentTimeInt64, set below. The system call hooks of
    // version 3 are not offered.
    g_vfs.iVersion = 2;
    // SQLite allocates this many bytes for a file of whatever kind, so it must fit the larger of
    // the two layouts: a LogFile with the system's object behind it, or a savepoint journal.
    g_vfs.szOsFile = std::max(realOffset() + g_base->szOsFile, savepointJournalSize());
    g_vfs.mxPathname = g_base->mxPathname;
    g_vfs.zName = vfsName;
    g_vfs.xOpen = vfsOpen;
    g_vfs.xDelete = vfsDelete;
    g_vfs.xAccess = vfsAccess;
    g_vfs.xFullPathname = vfsFullPathname;
    g_vfs.xDlOpen = vfsDlOpen;
    g_vfs.xDlError = vfsDlError;
    g_vfs.xDlSym = vfsDlSym;
    g_vfs.xDlClose = vfsDlClose;
    g_vfs.xRandomness = vfsRandomness;
    g_vfs.xSleep = vfsSleep;
    g_vfs.xCurrentTime = vfsCurrentTime;
    g_vfs.xGetLastError = vfsLastError;
    g_vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // The 0 leaves the default layer as it is; only connections opened with this layer's name use
    // it.
    sqlite3_vfs_register(&g_vfs, 0);
}

} // namespace

const char *logWritesVfsName()
{
    static std::once_flag once;
    // Threads opening their first database at the same time wait here until the one registration
    // is complete.
    std::call_once(once, registerVfs);
    return vfsName;
}

} // namespace zelto::db
