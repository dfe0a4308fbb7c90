#include "core/datamodule/journal_period_reading.h"

#include "platform/db/database.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::datamodule {

Zeitraumlesung zeitraumlesung(db::Database &books, int von, int bis)
{
    // The cost of the pass, in lookups; SQLite counts a table from its pages' headers.
    const qint64 journal = books.selectValue(u"SELECT COUNT(*) FROM J"_s).toLongLong();
    const qint64 durchgang = journal / 5;
    const qint64 zeilen =
        books
            .selectValue(u"SELECT COUNT(*) FROM (SELECT 1 FROM J WHERE Belegdatum BETWEEN ?1 AND"
                         u" ?2 LIMIT ?3)"_s,
                         QVariantList{von, bis, durchgang + 1})
            .toLongLong();
    if (zeilen > durchgang)
        return {durchgang, true, journal};
    return {zeilen, false, zeilen};
}

} // namespace zelto::datamodule
