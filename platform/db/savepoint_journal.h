// The journal of a savepoint: one block of memory that is kept from row to row.
//
// A posting opens a savepoint for every journal row, so that a refused row leaves nothing behind
// inside the transaction of a batch; SQLite copies every page the row changes into the
// savepoint's journal. Kept by SQLite in memory it is made of pieces of 1 KiB, each allocated and
// freed again for every row (a sixth of a batch's instructions); kept as a temporary file it
// stays in memory only up to a size, again allocated anew for every row. Here SQLite opens the
// journal through the program's file layer (log_file_writes.h), which keeps it as one block of
// memory that an emptied journal keeps for the next row. The setting must come before SQLite's
// first use in the process.
#pragma once

struct sqlite3_file;

namespace zelto::db {

// Has SQLite open savepoint journals through the file layer, once, before SQLite is first used;
// true when it took effect (false when SQLite was already in use: the journals then stay in
// SQLite's own memory pieces, with temporary storage in memory).
bool keepSavepointJournalsInMemory();

// Opens a savepoint journal in `file`, which holds at least `savepointJournalSize()` bytes.
int openSavepointJournal(sqlite3_file *file);
int savepointJournalSize();

} // namespace zelto::db
