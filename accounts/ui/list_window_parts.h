// Pieces the list windows of the accounts share: their buttons and their read-only grids.
#pragma once

#include <QAbstractItemView>
#include <QString>

class QPushButton;
class QTableView;
class QWidget;

namespace zelto::accounts {

// A button that is never the default; an order button (`umschalter`) toggles and takes no focus.
QPushButton *knopf(QWidget *parent, const QString &name, const QString &text,
                   bool umschalter = false);
// A read-only grid over `model` that selects whole rows.
void listenraster(QTableView &grid, QAbstractItemModel *model,
                  QAbstractItemView::SelectionMode auswahl);
// The grid's titles in the window's colour (after the window took the user's colour).
void titelInFensterfarbe(QTableView &grid, const QWidget &fenster);

// A window shown beside the modal main window can be used only as a window of its own: it is
// made one (its owner still frees it first).
void nebenHauptfenster(QWidget &fenster, QWidget &hauptfenster);

} // namespace zelto::accounts
