// Row helpers shared by the settings catalogues: the first row of a number (the row the undated
// readers use) and the upsert of that row through a table of the store.
#pragma once

#include "platform/db/table.h"

#include <QString>

#include <functional>
#include <optional>

namespace zelto::db {
class Database;
}

namespace zelto::datamodule {

// The first row of `art` in `EMD` in key order (rows without a date first); `ab` 0 when it has
// no date.
struct StoredSetting {
    QString texta;
    QString textb;
    double werta = 0;
    double ab = 0;
};
std::optional<StoredSetting> firstSettingRow(db::Database &books, int art);

// Edits the first row of `art` in `table`, or appends one with that number, lets `set` fill the
// fields (`neu`: the row was appended) and posts. A refused post raises the store's silent stop.
void upsertFirstRow(db::Table &table, int art,
                    const std::function<void(db::Table &table, bool neu)> &set);

// The integer in a stored text; nothing when the text is no integer.
std::optional<int> storedInteger(const QString &text);

} // namespace zelto::datamodule
