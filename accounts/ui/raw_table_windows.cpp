/*
 * Puts a database table into a modal dialog as an editable grid and runs that dialog for the
 * journal and the accounts. Cell edits go through the model, inserting and deleting straight to
 * the table. OK posts through the global `D_B1`, which must exist by then, while every close by
 * `reject()` cancels the row still open. For the journal a trace object spans the dialog, and what
 * it collected is handed to the integrity check's log afterwards.
 */
#include "accounts/ui/raw_table_windows.h"

#include "accounts/raw_journal_edits.h"
#include "accounts/ui/list_window_parts.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/dates.h"
#include "core/ui/integrity_check_run.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/db_error.h"
#include "platform/db/table.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

RawTableWindow::RawTableWindow(db::Table &table, const QString &name, const QString &caption,
                               bool fensterfarbe, QWidget *parent)
    : QDialog(parent), table_(table), fensterfarbe_(fensterfarbe)
{
    setObjectName(name);
    setWindowTitle(caption);
    model_ = std::make_unique<ui::DataSetTableModel>(table);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(model_.get());
    DBGrid1->installEventFilter(this);
    connect(model_.get(), &ui::DataSetTableModel::editFailed, this,
            [](const QString &meldung) { ui::showError(meldung); });
    auto *Button1 = new QPushButton(u"OK"_s, this);
    Button1->setObjectName(u"Button1"_s);
    // `accept()` does not pass through `reject()`, so nothing is cancelled on this way out.
    connect(Button1, &QPushButton::clicked, this, [this] {
        datamodule::D_B1->postall();
        accept();
    });
    auto *fuss = new QHBoxLayout;
    fuss->addStretch(1);
    fuss->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(fuss);
    resize(1000, 600);
}

RawTableWindow::~RawTableWindow()
{
    // The grid is a child widget and outlives the member `model_`, so it lets go of the model
    // first.
    DBGrid1->setModel(nullptr);
}

void RawTableWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!fensterfarbe_)
        return;
    coreui::applyFensterfarbe(*this);
    titelInFensterfarbe(*DBGrid1, *this);
}

void RawTableWindow::reject()
{
    // Only the row in edit or insert is dropped; rows posted earlier in the session stay changed.
    if (table_.state() != db::DataSetState::Browse)
        table_.cancel();
    QDialog::reject();
}

bool RawTableWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto *taste = static_cast<QKeyEvent *>(event);
        // Both database exceptions end here, since they must not travel through Qt's event
        // dispatch. An `Abort` passes without a message, a `DbError` is shown, and the key counts
        // as handled either way.
        try {
            if (taste->key() == Qt::Key_Insert && taste->modifiers() == Qt::NoModifier) {
                table_.append();
                return true;
            }
            if (taste->key() == Qt::Key_Delete && taste->modifiers() == Qt::ControlModifier) {
                const int zeile = DBGrid1->currentIndex().row();
                if (zeile >= 0 && ui::confirm(u"Datensatz löschen?"_s, ui::Button::No)) {
                    // The table deletes its own current record, so it is first moved to the row
                    // marked in the grid. Without a marked row (-1) nothing is asked or deleted.
                    model_->setCurrentRow(zeile);
                    table_.deleteRecord();
                }
                return true;
            }
        } catch (const db::Abort &) {
            return true;
        } catch (const db::DbError &e) {
            ui::showError(e.message());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace {

void zeigen(db::Table &table, const QString &name, const QString &caption, bool fensterfarbe,
            QWidget &hauptfenster)
{
    RawTableWindow fenster(table, name, caption, fensterfarbe, &hauptfenster);
    coreui::sset(fenster);
    fenster.exec();
    // The dialog is closed but still exists here, so its geometry can be read.
    coreui::sstore(fenster);
}

} // namespace

// The rows deleted meanwhile follow the lines of the integrity check that the frame runs next.
void journalRohdaten(QWidget &hauptfenster)
{
    db::Table &j2 = datamodule::D_B1->J2;
    // Created before the dialog and asked after it: the trace has to live through the whole
    // session to list its deletions.
    const RohjournalSpur spur(j2, routines::heute());
    zeigen(j2, u"TD_C8"_s, u"ZELTO - Journal (Rohdaten)"_s, true, hauptfenster);
    if (!spur.geloeschteZeilen().isEmpty())
        coreui::pruefprotokollNachtragen(QStringList{u"In den Rohdaten gelöschte Buchungen:"_s} +
                                         spur.geloeschteZeilen());
}

void kontenRohdaten(QWidget &hauptfenster)
{
    zeigen(datamodule::D_B1->K2, u"TD_C9"_s, u"ZELTO Konten (Rohdaten)"_s, false, hauptfenster);
}

} // namespace zelto::accounts
