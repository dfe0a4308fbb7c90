// The account cache (see account_cache.h).

#include "core/datamodule/account_cache.h"

#include "platform/db/database.h"
#include "platform/db/rows.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

AccountCache::AccountCache(db::Database &books)
    : m_db(books),
      m_watch(books, {u"K"_s}, {u"Saldo"_s, u"Ebwert"_s, u"Erstebuchung"_s, u"Letztebuchung"_s})
{}

const Kontodaten *AccountCache::konto(int nr)
{
    // Checking before the lookup keeps an entry read before a change from being returned. Clearing
    // destroys all nodes, so pointers from earlier calls dangle from here on, even those for other
    // account numbers.
    if (m_watch.changed())
        m_konten.clear();
    auto it = m_konten.find(nr);
    if (it == m_konten.end()) {
        // The columns are read by position: this list, the indexes 0 to 15 and the member order of
        // Kontodaten after ktonr must agree. A column inserted in the middle shifts all later
        // ones.
        db::Rows row(m_db,
                     u"SELECT Ktoart, Kalkulation, Vkto, Isvkto, Ustart, Ustvorgabe, Landstatus,"
                     u" Ustidnr, Abzugsverfahren, Barzahlung, Zahlung, Vstanzahlung, Ustanzahlung,"
                     u" Anlage, Bilpos, Kostenstelle FROM K WHERE Ktonr = ? LIMIT 1"_s,
                     {nr});
        // Stays empty when there is no row and is stored all the same, so an unknown number costs
        // one query, not one per call.
        std::optional<Kontodaten> konto;
        if (row.next()) {
            konto = Kontodaten{nr,
                               qint16(row.integer(0)),
                               qint16(row.integer(1)),
                               row.integer(2),
                               qint16(row.integer(3)),
                               qint16(row.integer(4)),
                               qint16(row.integer(5)),
                               qint16(row.integer(6)),
                               row.text(7),
                               qint16(row.integer(8)),
                               row.boolean(9),
                               row.boolean(10),
                               row.boolean(11),
                               row.boolean(12),
                               row.boolean(13),
                               row.integer(14),
                               row.text(15)};
        }
        it = m_konten.emplace(nr, std::move(konto)).first;
    }
    // Inserting other accounts may rehash the map but does not move this element.
    return it->second ? &*it->second : nullptr;
}

} // namespace zelto::datamodule
