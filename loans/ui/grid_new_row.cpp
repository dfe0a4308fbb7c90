/*
 * Watches a grid's key presses and double clicks through an event filter and turns some of them
 * into a new row of its data set. The filter appends through the data set, then looks the row up
 * as the last one of the grid's model and opens its first visible column. While a row is being
 * inserted, keys pass through untouched.
 */
#include "loans/ui/grid_new_row.h"

#include "platform/db/dataset.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>

namespace zelto::loans {

namespace {

class NeueZeile : public QObject {
public:
    // The grid becomes the QObject parent and so deletes the filter; the data set must live at
    // least as long.
    NeueZeile(QTableView &grid, db::DataSet &daten) : QObject(&grid), grid_(grid), daten_(daten)
    {
        grid.installEventFilter(this);
        // A view's mouse events arrive at its viewport and its keys at the view itself, hence the
        // two installations.
        grid.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && objekt == &grid_) {
            const auto *taste = static_cast<QKeyEvent *>(event);
            // A row just started is typed first; its own Down posts it.
            if (taste->modifiers() != Qt::NoModifier || daten_.state() == db::DataSetState::Insert)
                return false;
            const int zeilen = grid_.model() ? grid_.model()->rowCount() : 0;
            // With three rows, Down appends on row 2 but still moves the cursor on row 1.
            const bool amEnde = zeilen == 0 || grid_.currentIndex().row() == zeilen - 1;
            if (taste->key() == Qt::Key_Insert || (taste->key() == Qt::Key_Down && amEnde)) {
                anhaengen();
                // Returning true keeps the grid from handling the same key as well.
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick && objekt == grid_.viewport()) {
            const auto *maus = static_cast<QMouseEvent *>(event);
            // A double click on a cell is passed on, so the grid can open that cell's editor.
            if (!grid_.indexAt(maus->position().toPoint()).isValid()) {
                anhaengen();
                return true;
            }
        }
        return false;
    }

private:
    // A row the rules refuse has said why; the grid stays as it was.
    void anhaengen()
    {
        try {
            daten_.append();
        } catch (const db::DbError &e) {
            ui::showError(e.message());
            return;
        } catch (const db::Abort &) {
            return;
        }
        QAbstractItemModel *model = grid_.model();
        if (!model || model->rowCount() == 0)
            return;
        int spalte = 0;
        while (spalte < model->columnCount() && grid_.isColumnHidden(spalte))
            ++spalte;
        const QModelIndex neu = model->index(model->rowCount() - 1, spalte);
        grid_.setCurrentIndex(neu);
        // The grid takes the focus before the editor opens, because taking it afterwards would
        // draw it away from the editor.
        grid_.setFocus();
        grid_.edit(neu);
    }

    QTableView &grid_;
    db::DataSet &daten_;
};

} // namespace

void neueZeileAnbieten(QTableView &grid, db::DataSet &daten)
{
    new NeueZeile(grid, daten);
}

} // namespace zelto::loans
