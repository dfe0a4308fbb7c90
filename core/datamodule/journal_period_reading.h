// How the journal rows of a period are read fastest. A row found through an index is looked up in
// the table by its row number, which costs about as much as reading five rows in place; so once a
// period holds a fifth of the journal, one pass over the table beats the date index.
#pragma once

#include <QtGlobal>

namespace zelto::db {
class Database;
}

namespace zelto::datamodule {

struct Zeitraumlesung {
    // What reading every row of the period costs, in lookups.
    qint64 lookups = 0;
    // True: one pass over the table; false: through the date index.
    bool durchgang = false;
    // At most this many rows come back: the journal's for a pass, the period's otherwise.
    qint64 zeilen = 0;
};

// For the days `von` to `bis` of the journal `J` of `books`. The counts read index entries only
// and stop as soon as the answer is clear.
Zeitraumlesung zeitraumlesung(db::Database &books, int von, int bis);

} // namespace zelto::datamodule
