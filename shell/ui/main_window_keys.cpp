// Keyboard entry in the journal grid: the direction of the last move, skipping columns that take
// no input, Enter moving on (and storing the row at its end), and the keys typed into cells.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/table.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"
#include "shell/ui/journal_cell_delegate.h"
#include "shell/ui/main_window.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

using S = JournalGridModel;

int TD_A1::ersteEditierbareSpalte() const
{
    for (int c = 0; c < gridModel_->columnCount(); ++c) {
        if (haltespalte(c))
            return c;
    }
    return -1;
}

int TD_A1::letzteEditierbareSpalte() const
{
    for (int c = gridModel_->columnCount() - 1; c >= 0; --c) {
        if (gridModel_->editierbar(c))
            return c;
    }
    return -1;
}

void TD_A1::gridAufSpalte(int spalte)
{
    const int zeile = std::max(0, datenModel_->currentRow());
    if (gridModel_->rowCount() == 0 || spalte < 0)
        return;
    DBGrid1->setCurrentIndex(gridModel_->index(zeile, spalte));
}

// Entering a column: the side entered last, a first row for an empty journal, and a column
// without input is left again once the grid has finished its move.
void TD_A1::DBGrid1ColEnter()
{
    if (closeisinprocess)
        return;
    const int c = DBGrid1->currentIndex().column();
    if (c < 0)
        return;
    const S::Spalte spalte = gridModel_->spalteAn(c);
    if (spalte == S::Soll)
        selindex = 1;
    else if (spalte == S::Haben)
        selindex = 2;
    db::Table &J = datamodule::D_B1->J;
    if (J.active() && J.state() != db::DataSetState::Insert && J.isEmpty())
        anhaengen();
    if (!gridModel_->editierbar(c))
        ui::postWindowMessage(this, WM_SPALTEUEBERSPRINGEN);
}

// Leaving a column: the amount columns lock each other, and a one-amount entry currency ends.
void TD_A1::DBGrid1ColExit(int alteSpalte)
{
    if (closeisinprocess)
        return;
    nettoBruttoSperren();
    if (alteSpalte >= 0 && (alteSpalte == nettoindex || alteSpalte == bruttoindex))
        eingabewaehrungZurueck();
}

// Forwards to the next column, from the last editable one to the first; backwards likewise. The
// column entered is tested again, so the cursor comes to rest on a column that takes input.
void TD_A1::spalteUeberspringen()
{
    if (closeisinprocess || DBGrid1->editTriggers() == QAbstractItemView::NoEditTriggers)
        return;
    // In a stored row the cursor only marks the cell until the user chooses to change the row.
    const int c = DBGrid1->currentIndex().column();
    if (c < 0 || haltespalte(c) || gespeicherteZeileGesperrt())
        return;
    const int erste = ersteEditierbareSpalte();
    const int letzte = letzteEditierbareSpalte();
    if (erste < 0) {
        gridAufSpalte(0);
        return;
    }
    int ziel = 0;
    if (gridforward)
        ziel = c >= letzte ? erste : c + 1;
    else
        ziel = c <= erste ? letzte : c - 1;
    gridAufSpalte(ziel);
}

void TD_A1::naechsteSpalte()
{
    const int c = DBGrid1->currentIndex().column();
    const int letzte = gridModel_->columnCount() - 1;
    gridforward = true;
    if (c < 0 || c >= letzte)
        gridAufSpalte(std::max(0, ersteEditierbareSpalte()));
    else
        gridAufSpalte(c + 1);
}

// Enter: on the last column that takes input the row is stored; a new row follows a new row and
// the end of the journal, otherwise the cursor goes to the next row. Then on to the next column.
void TD_A1::enterGedrueckt()
{
    db::Table &J = datamodule::D_B1->J;
    const int c = DBGrid1->currentIndex().column();
    gridforward = true;
    if (c >= 0 && c == letzteEditierbareSpalte()) {
        try {
            if (J.state() == db::DataSetState::Insert) {
                J.post();
                anhaengen();
                gridAufSpalte(std::max(0, ersteEditierbareSpalte()));
                return;
            }
            if (J.state() == db::DataSetState::Edit)
                J.post();
            if (datenModel_->currentRow() >= datenModel_->rowCount() - 1) {
                anhaengen();
                return;
            }
            J.next();
        } catch (const db::DbError &e) {
            ui::showError(e.message());
            return;
        } catch (const db::Abort &) {
            // The rules of the row refused it and said why; the row stays in entry.
            return;
        }
    }
    ui::postWindowMessage(this, WM_NAECHSTESPALTE);
}

// Keys of the grid itself (no cell editor open).
bool TD_A1::eventFilter(QObject *watched, QEvent *event)
{
    if (!DBGrid1)
        return QDialog::eventFilter(watched, event);
    if ((watched == DBGrid1 || watched == DBGrid1->viewport()) &&
        event->type() == QEvent::ContextMenu)
        return kontextmenue(*static_cast<QContextMenuEvent *>(event));
    // A double click on a stored row is the user's choice to change it, at the cell clicked.
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QPoint bei = static_cast<QMouseEvent *>(event)->position().toPoint();
        const QModelIndex zelle = DBGrid1->indexAt(bei);
        if (zelle.isValid() && zelle.row() == DBGrid1->currentIndex().row() &&
            gespeicherteZeileGesperrt())
            zeileFreigeben();
        return false;
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        gridforward = key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Left;
        if (schutzTaste(*key))
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            enterGedrueckt();
            return true;
        }
        const int c = DBGrid1->currentIndex().column();
        if (c >= 0 && zelleTaste(nullptr, int(gridModel_->spalteAn(c)), key))
            return true;
    }
    if (watched == DBGrid1->viewport() && event->type() == QEvent::Resize && mousewasdown && !fs) {
        spaltenaufbauen(false);
        return false;
    }
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            einBetragListeEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A key typed in a cell (`editor` null: the grid's own key before an editor opens). True when it
// was used up here.
bool TD_A1::zelleTaste(QWidget *editor, int spalte, QKeyEvent *event)
{
    gridforward = event->key() != Qt::Key_Backtab && event->key() != Qt::Key_Left;
    const bool betrag = spalte == S::Nettobetrag || spalte == S::Bruttobetrag;
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit)
        return false;
    if (textmakroTaste(*edit, spalte, *event))
        return true;
    const QString text = event->text();
    if ((betrag || spalte == S::UStSatz) && text == u"."_s) {
        edit->insert(u","_s);
        return true;
    }
    if (spalte != S::Belegdatum || text.isEmpty() || !text.at(0).isPrint())
        return false;
    if (text == u"+"_s || text == u"-"_s) {
        datumVerschieben(edit, text == u"+"_s ? 1 : -1);
        return true;
    }
    const bool allesMarkiert = edit->hasSelectedText() && edit->selectedText() == edit->text();
    if (allesMarkiert) {
        edit->deselect();
        edit->setCursorPosition(0);
    }
    if (!text.at(0).isDigit())
        return true;
    // The digit replaces the character at the cursor; a separator there is stepped over.
    int pos = edit->cursorPosition();
    while (pos < edit->text().size() && !edit->text().at(pos).isDigit())
        ++pos;
    if (pos < edit->text().size())
        edit->setSelection(pos, 1);
    else
        edit->setCursorPosition(pos);
    return false;
}

// "+" and "-" in the date cell: the date a day on or back, in the cell and in the row. A text
// that is no date is left alone.
void TD_A1::datumVerschieben(QWidget *editor, int tage)
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit)
        return;
    int datum = 0;
    try {
        datum = routines::textdatum(edit->text());
    } catch (const routines::DateError &) {
        return;
    }
    datum += tage;
    db::Table &J = datamodule::D_B1->J;
    try {
        if (J.state() == db::DataSetState::Browse)
            J.edit();
        J.fieldByName(u"Belegdatum"_s).setAsDate(datum);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return;
    } catch (const db::Abort &) {
        return;
    }
    edit->setText(routines::datumttmmjjjj(datum));
    edit->setModified(false);
    edit->selectAll();
}

} // namespace zelto::shell
