#include "core/ui/entry_popup_menu.h"

#include "platform/db/dataset.h"
#include "platform/db/db_error.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QAbstractItemView>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;

namespace zelto::coreui {

namespace {

// A refusal of the data set's rules has said why; a database error is shown.
template <typename F> void sicher(F &&f)
{
    try {
        f();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
}

} // namespace

void eintragMenueAnhaengen(QAbstractItemView &grid, db::DataSet &daten)
{
    auto *menu = new QMenu(&grid);
    menu->setObjectName(u"PopupMenu2"_s);
    QAction *hinzufuegen = menu->addAction(u"Eintrag hinzufügen"_s);
    hinzufuegen->setObjectName(u"Eintraghinzufuegen1"_s);
    QAction *loeschen = menu->addAction(u"Eintrag löschen"_s);
    loeschen->setObjectName(u"Eintragloeschen1"_s);
    QObject::connect(hinzufuegen, &QAction::triggered, &grid,
                     [&daten] { sicher([&daten] { daten.append(); }); });
    QObject::connect(loeschen, &QAction::triggered, &grid, [&daten, &grid] {
        sicher([&daten, &grid] {
            // The row the user is on in the grid.
            auto *model = qobject_cast<ui::DataSetTableModel *>(grid.model());
            if (model && grid.currentIndex().isValid())
                model->setCurrentRow(grid.currentIndex().row());
            if (daten.active() && !daten.isEmpty())
                daten.deleteRecord();
        });
    });
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        &grid, &QWidget::customContextMenuRequested, menu,
        [menu, &grid](const QPoint &pos) { menu->popup(grid.viewport()->mapToGlobal(pos)); });
}

} // namespace zelto::coreui
