// The four orders in which the account picker lists the accounts of table `K`, and the key its
// incremental search looks up.
//
// An order is chosen by index field names. Client files of older program versions lack the
// balance-position indexes: setting such an order first adds the missing index to `K`, so the
// list is sorted by an index as every other order is.
#pragma once

#include <QString>

namespace zelto::db {
class Table;
}

namespace zelto::accounts {

enum class Kontenordnung { Matchcode, Numerisch, Bilanzposition, EBilanz };

// "matchcode", "ktonr", "bilpos;ktonr" or "newbilpos;ktonr".
QString indexfeldnamen(Kontenordnung ordnung);

// Sets the order of `liste` (a data set over `K`, open or closed). When `K` has no index on the
// order's fields, `liste` is closed, the index is added to the table of `k` (the account table of
// the client module) and `liste` is opened again on the new order.
void ordnungSetzen(db::Table &liste, db::Table &k, Kontenordnung ordnung);

// The matchcode key of a typed text: trimmed, upper-cased, "Ä", "Ö", "Ü" as "AE", "OE", "UE" and
// "ß" as "SS".
QString matchcodeSchluessel(const QString &text);

} // namespace zelto::accounts
