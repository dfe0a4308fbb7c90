/*
 * Loads the whole of `BIL` into a hash; if a position occurs twice, the later row replaces the
 * earlier one.
 */
#include "euer/position_values.h"

#include "platform/db/rows.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

Positionswerte Positionswerte::lesen(db::Database &books)
{
    Positionswerte p;
    db::Rows rows(books, u"SELECT Bilpos, Summe, Vergleich FROM BIL"_s);
    while (rows.next())
        p.setzen(rows.integer(0), rows.number(1), rows.number(2));
    return p;
}

} // namespace zelto::euer
