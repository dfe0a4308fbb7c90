// Pieces the list windows of the accounts share: their buttons and their read-only grids.
#pragma once

#include "core/datamodule/client_data_module.h"

#include <QAbstractItemView>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QTableView;
class QWidget;

namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::accounts {

// A button that is never the default; an order button (`umschalter`) toggles and takes no focus.
QPushButton *knopf(QWidget *parent, const QString &name, const QString &text,
                   bool umschalter = false);
// A read-only grid over `model` that selects whole rows.
void listenraster(QTableView &grid, QAbstractItemModel *model,
                  QAbstractItemView::SelectionMode auswahl);
// The grid (over `daten` or a model standing on it row for row) and the data set follow each
// other's current row; `bewegt` runs after either moved. A data set that cannot move says why.
void zeilenVerbinden(QTableView &grid, ui::DataSetTableModel &daten,
                     std::function<void()> bewegt = {});
// The grid's titles in the window's colour (after the window took the user's colour).
void titelInFensterfarbe(QTableView &grid, const QWidget &fenster);

// Fills the currency box with the client's system currencies (`waehrungen` receives them) and
// chooses the one valid today; that currency, or none when every one lies in the future.
std::optional<datamodule::TD_C1::Waehrung>
waehrungenFuellen(QComboBox &box, QList<datamodule::TD_C1::Waehrung> &waehrungen);

// The buttons of a search dialog: "Suche (oder)" (default, `Button1`), "Suche (und)"
// (`Button2`), each calling `suchen` with whether the criteria are joined by AND, and
// "Schließen" (`Button3`, cancel).
QHBoxLayout *suchknoepfe(QDialog &dialog, const std::function<void(bool und)> &suchen);

// A window shown beside the modal main window can be used only as a window of its own: it is
// made one (its owner still frees it first).
void nebenHauptfenster(QWidget &fenster, QWidget &hauptfenster);

} // namespace zelto::accounts
