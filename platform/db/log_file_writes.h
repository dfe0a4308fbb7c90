// The writes to a database's write-ahead log gathered into one system call per commit.
//
// SQLite writes every page of a commit to the log as two calls, the 24-byte frame header and the
// page itself. A posting of one journal row changes about fifteen pages (the row, its indexes,
// the balances, the turnovers, the open items), so committing row by row spends most of its time
// entering and leaving the kernel. The file layer here keeps consecutive writes to a log file in
// memory and hands them to the file in one piece when the page of a commit frame has arrived (a
// header whose "database size" field is not 0 marks it), before any read, sync, size query,
// truncation or close of that file, and before a write elsewhere in the file. The bytes and their
// order in the file are those SQLite wrote; each commit is in the file when SQLite returns from
// it, as before. Other files (the database itself, temporary files) go to the system unchanged.
//
// A crash loses at most frames of a transaction that had not committed, which SQLite's recovery
// discards anyway; a commit torn by a crash fails the frames' checksums as it would without
// this layer. Frames of a transaction rolled back may stay in memory and reach the file later,
// beyond the log's valid end, where SQLite itself would have written them at once. That is only
// sound while no other connection writes the same log in between: Database::open holds its file
// in exclusive locking mode, which keeps every other connection out.
#pragma once

namespace zelto::db {

// The name of the file layer (SQLite "VFS") to open databases with; registered on first call.
const char *logWritesVfsName();

} // namespace zelto::db
