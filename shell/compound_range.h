// The rows of a compound booking in the journal: a row with `Art` bit 512 followed by rows with
// bit 256, at consecutive counters.
#pragma once

#include <QList>

#include <utility>

namespace zelto::db {
class Database;
}

namespace zelto::shell {

// First and last counter of the compound booking that holds row `zaehler`: forwards while the
// next row continues it, then back from its last row to the row that starts it. A further row
// without a first row before it (damaged data) is taken from the first row of its run.
std::pair<int, int> sammelbereich(db::Database &books, int zaehler);
// The counters of the journal from `von` to `bis`, ascending.
QList<int> zaehlerZwischen(db::Database &books, int von, int bis);

} // namespace zelto::shell
