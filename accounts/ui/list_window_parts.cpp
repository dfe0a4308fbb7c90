/*
 * Builds and wires the pieces from which list windows are put together: buttons, a read-only grid,
 * the link between its rows and a data set, a currency box and search buttons. A grid goes through
 * listenraster first, because zeilenVerbinden connects to the selection model that comes with
 * setting the model. Nothing here keeps state between calls; the flag the row link needs lives in
 * its two lambdas.
 */
#include "accounts/ui/list_window_parts.h"

#include "core/ui/control_makers.h"
#include "platform/db/db_error.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace zelto::accounts {

QPushButton *knopf(QWidget *parent, const QString &name, const QString &text, bool umschalter)
{
    QPushButton *button = coreui::knopf(name, text, parent);
    if (umschalter) {
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    return button;
}

void listenraster(QTableView &grid, QAbstractItemModel *model,
                  QAbstractItemView::SelectionMode auswahl)
{
    grid.setModel(model);
    grid.verticalHeader()->hide();
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(auswahl);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setWordWrap(false);
    grid.horizontalHeader()->setSectionsMovable(false);
}

// The grid must already have its model: setModel installs a new selection model, and a link made
// earlier would stay on the old one. `daten` is held by reference, so it must last as long as the
// grid can change rows.
void zeilenVerbinden(QTableView &grid, ui::DataSetTableModel &daten, std::function<void()> bewegt)
{
    // Set while one side follows the other, so that the other does not answer back.
    auto folgt = std::make_shared<bool>(false);
    QObject::connect(grid.selectionModel(), &QItemSelectionModel::currentRowChanged, &grid,
                     [&daten, folgt, bewegt](const QModelIndex &aktuell) {
                         // When the data set moves to row 4, setCurrentIndex below fires this
                         // handler with folgt true, and it returns before bewegt; the data set's
                         // handler then runs bewegt itself.
                         if (*folgt || !aktuell.isValid())
                             return;
                         *folgt = true;
                         try {
                             daten.setCurrentRow(aktuell.row());
                         } catch (const db::DbError &e) {
                             ui::showError(e.message());
                         } catch (const db::Abort &) {
                         }
                         *folgt = false;
                         if (bewegt)
                             bewegt();
                     });
    QObject::connect(&daten, &ui::DataSetTableModel::currentRowChanged, &grid,
                     [&grid, folgt, bewegt](int zeile) {
                         // A negative row leaves the grid where it is, but bewegt still runs.
                         if (!*folgt && zeile >= 0) {
                             *folgt = true;
                             grid.setCurrentIndex(grid.model()->index(zeile, 0));
                             grid.scrollTo(grid.model()->index(zeile, 0));
                             *folgt = false;
                         }
                         if (bewegt)
                             bewegt();
                     });
}

void titelInFensterfarbe(QTableView &grid, const QWidget &fenster)
{
    QPalette kopf = grid.horizontalHeader()->palette();
    kopf.setColor(QPalette::Button, fenster.palette().color(QPalette::Window));
    grid.horizontalHeader()->setPalette(kopf);
}

std::optional<datamodule::TD_C1::Waehrung>
waehrungenFuellen(QComboBox &box, QList<datamodule::TD_C1::Waehrung> &waehrungen)
{
    box.clear();
    const int heute = datamodule::D_C1->setwaehrungsliste(waehrungen, false);
    for (const auto &w : waehrungen)
        box.addItem(w.name);
    // Adding the first item to an empty box selects it, so this call is needed even for -1, which
    // clears that choice again.
    box.setCurrentIndex(heute);
    if (heute < 0)
        return std::nullopt;
    return waehrungen[heute];
}

QHBoxLayout *suchknoepfe(QDialog &dialog, const std::function<void(bool und)> &suchen)
{
    auto *oder = new QPushButton(QStringLiteral("Suche (oder)"), &dialog);
    oder->setObjectName(QStringLiteral("Button1"));
    oder->setDefault(true);
    auto *und = new QPushButton(QStringLiteral("Suche (und)"), &dialog);
    und->setObjectName(QStringLiteral("Button2"));
    auto *schliessen = new QPushButton(QStringLiteral("Schließen"), &dialog);
    schliessen->setObjectName(QStringLiteral("Button3"));
    // Both search buttons hold a copy of suchen, so the caller's function object may go, but
    // whatever it captured by reference must last as long as the dialog.
    QObject::connect(oder, &QPushButton::clicked, &dialog, [suchen] { suchen(false); });
    QObject::connect(und, &QPushButton::clicked, &dialog, [suchen] { suchen(true); });
    QObject::connect(schliessen, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(oder);
    knoepfe->addWidget(und);
    knoepfe->addWidget(schliessen);
    return knoepfe;
}

void nebenHauptfenster(QWidget &fenster, QWidget &hauptfenster)
{
    // setParent hides a window, so one already owned by the main window is left alone and any
    // other has to be shown after this call. Without Qt::Window it would become an area inside the
    // main window.
    if (fenster.parentWidget() != &hauptfenster)
        fenster.setParent(&hauptfenster, fenster.windowFlags() | Qt::Window);
}

} // namespace zelto::accounts
