// The client's chart of accounts as the standard-chart window lists it: the account rows of the
// reference table `Rahmen` for the client's chart, in one of three orders, the search in that
// list, and setting up chart accounts in the client's books.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace zelto::db {
class Query;
}

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::accounts {

// The orders of the list; the values are the window's `Tag`. `Ohne`: as the table stores them.
enum class Kontenplanordnung { Ohne = 0, Kontonr = 1, Bezeichnung = 2, Bilanzpos = 3 };

// The name of chart `kr` (0 to 13): the window's caption and the print's title. Empty outside.
QString kontenrahmenname(int kr);

// Sets the list's SQL on `query` and opens it: the account rows (`art` 1) of chart `kr` with a
// cash-basis position (`ea`) for a cash-basis client, else with a balance position (`bp`), in
// `ordnung`. Fields `nr`, `text`, `bp`, `ust`, `ea`.
void standardkontenAbfragen(db::Query &query, int kr, bool ea, Kontenplanordnung ordnung);

// The row the list moves to for a number typed in number or position order: searching from the
// last row backwards, the first whose key is not greater than `wert`; the first row when none is.
int zeileZurNummer(const std::vector<qint64> &schluessel, qint64 wert);
// The row for a text typed in name order: the first row of the bottom-most run of rows whose name
// begins with the text, compared after `grossumlaut` on both sides; the first row when none does.
int zeileZumNamen(const QStringList &namen, const QString &text);

// Sets up every account of `nummern` that the client does not have, from the chart
// (`TD_C1.ktonew` in its standards mode: accounts the chart does not allow for the client's legal
// form are left out), all in one transaction. Returns how many were created.
int standardkontenEinrichten(datamodule::TD_C1 &c1, const QList<int> &nummern);

} // namespace zelto::accounts
