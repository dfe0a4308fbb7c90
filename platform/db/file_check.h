// Whether a closed database file can be copied on its own.
//
// A database is only whole in its file once its write-ahead log ("-wal") has been folded in. When
// the disc fills at the close, the log keeps the last commits and the file is left half-written:
// copying the file alone would lose them, and copying it over good books would destroy those.
// Every copy of books that replaces other books is checked here first.
#pragma once

#include <QString>

namespace zelto::db {

// Empty when the write-ahead log of `fileName` is empty or gone; otherwise a German sentence
// saying that the file was not closed whole.
QString logFault(const QString &fileName);

// Empty when `fileName` exists, has no log left (logFault) and passes SQLite's quick check;
// otherwise a German sentence saying what is wrong.
QString closedFileFault(const QString &fileName);

} // namespace zelto::db
