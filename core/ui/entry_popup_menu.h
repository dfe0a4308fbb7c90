// The popup menu "Eintrag hinzufügen" / "Eintrag löschen" that grids of settings lists and of the
// loan window attach: it appends a row to the data set of the grid it was opened on, or deletes
// that grid's current row without asking.
#pragma once

class QAbstractItemView;

namespace zelto::db {
class DataSet;
}

namespace zelto::coreui {

// Gives `grid` the menu over `daten` (the data set the grid shows); the menu lives with the grid.
void eintragMenueAnhaengen(QAbstractItemView &grid, db::DataSet &daten);

} // namespace zelto::coreui
