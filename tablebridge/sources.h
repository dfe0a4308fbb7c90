// Where tables come from: a folder of Paradox tables or an alias.
//
// Aliases stand in for the old database engine's alias list: the file "tablebridge.ini" in the
// program folder, section "Aliase", one key per alias with its folder as value:
//
//   [Aliase]
//   Trevo=/srv/trevo/daten
//
// Alias names match without regard to case.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelto::tablebridge {

// The alias names of "tablebridge.ini" in the program folder, in file order.
QStringList aliasNames();
// The folder of an alias; none for an unknown one.
std::optional<QString> aliasFolder(const QString &alias);

// The Paradox tables of a folder with their extension ("J.DB"), sorted by name.
QStringList tablesOf(const QString &folder);

// The tables of `tables` that the table words name (without regard to case), in list order;
// all of them when there are no table words.
QStringList markedTables(const QStringList &tables, const QStringList &tableWords);

} // namespace zelto::tablebridge
