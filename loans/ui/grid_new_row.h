// The ways an editable grid of the loan window takes a new entry besides its popup menu, as in
// the other lists of the program: Insert, Down on the last row, and a double click below the
// last row (or into an empty grid). The new row is appended to the grid's data set and its first
// column opened for typing.
#pragma once

class QTableView;

namespace zelto::db {
class DataSet;
}

namespace zelto::loans {

// Gives `grid` those keys over `daten`, the data set the grid shows; they live with the grid.
void neueZeileAnbieten(QTableView &grid, db::DataSet &daten);

} // namespace zelto::loans
