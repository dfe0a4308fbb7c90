// Row helpers of the settings catalogues (see settings_rows.h).

#include "core/datamodule/settings_rows.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

// Without dates involved, the smallest `ab` wins and `texta` breaks ties, so repeated reads agree
// on one row.
std::optional<StoredSetting> firstSettingRow(db::Database &books, int art)
{
    db::Query q(books, u"SELECT texta, textb, werta, ab FROM emd WHERE art = :art "
                       "ORDER BY ab, texta LIMIT 1"_s);
    q.setParam(u"art"_s, art);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return StoredSetting{q.field(0).asString(), q.field(1).asString(), q.field(2).asFloat(),
                         q.field(3).asFloat()};
}

void upsertFirstRow(db::Table &table, int art,
                    const std::function<void(db::Table &table, bool neu)> &set)
{
    // The search below gives only the leading key column, so the index order decides which of
    // several rows is edited.
    table.setIndexName(u"idxPrimaryKey"_s);
    const bool neu = !table.findKey({art});
    if (neu) {
        table.append();
        table.field(0).setValue(art);
    } else {
        table.edit();
    }
    set(table, neu);
    // `set` must leave the row in edit state, since the post happens here.
    table.post();
}

std::optional<int> storedInteger(const QString &text)
{
    // " 12 " gives 12; "", "12a" and a value beyond the int range give nothing, which keeps a
    // stored 0 distinct.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace zelto::datamodule
