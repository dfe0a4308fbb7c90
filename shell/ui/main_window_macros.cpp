// Booking macros in the main window: the popup items that play them (Ctrl+Shift and the
// shortcut), the recording of marked journal rows, and the text macros of the comment cell.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/ui/main_menu_items.h"
#include "platform/db/table.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"
#include "shell/booking_macros.h"
#include "shell/ui/journal_cell_delegate.h"
#include "shell/ui/main_window.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

using S = JournalGridModel;

namespace {

db::Table &J()
{
    return datamodule::D_B1->J;
}

} // namespace

// The 36 items "0" to "9" and "A" to "Z" of "Makro abrufen", each with Ctrl+Shift and its
// character, hidden and disabled until a macro takes its shortcut.
void TD_A1::baueMakroPunkte()
{
    QMenu *abrufen = menues_.value(coreui::menu::Makroabrufen1);
    for (int index = 0; index < 36; ++index) {
        const QChar zeichen = makrozeichen(index);
        auto *a = new QAction(QString(zeichen), this);
        a->setObjectName(u"Makro"_s + zeichen);
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key(zeichen.unicode())));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setVisible(false);
        a->setEnabled(false);
        abrufen->addAction(a);
        DBGrid1->addAction(a);
        aktionen_.insert(a->objectName(), a);
        makroPunkte_.append(a);
        connect(a, &QAction::triggered, this,
                [this, index] { ui::postWindowMessage(this, WM_MAKROABRUFEN, index, 0); });
    }
}

void TD_A1::makromenueAufbauen()
{
    try {
        for (const auto &[index, name] : makromenue(datamodule::D_C1->books())) {
            QAction *a = makroPunkte_.value(index);
            if (!a)
                continue;
            a->setText(name);
            a->setVisible(true);
            a->setEnabled(true);
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// Only on a new row, in its document date or number, outside a compound booking. What was typed
// into the cell is taken into the row first.
void TD_A1::makroAbrufen(int index)
{
    if (J().state() != db::DataSetState::Insert || sammelbuchungSichtbar())
        return;
    const int c = DBGrid1->currentIndex().column();
    const S::Spalte spalte = c >= 0 ? gridModel_->spalteAn(c) : S::Zaehler;
    if (spalte != S::Belegdatum && spalte != S::Beleg)
        return;
    delegate_->uebernehmen();
    const std::optional<Makro> makro = makroFuer(datamodule::D_C1->books(), makrozeichen(index));
    if (!makro)
        return;
    makroAbspielen(makro->name, makro->buchungen, J().fieldByName(u"Belegdatum"_s).asDate(),
                   J().fieldByName(u"Beleg"_s).asString());
}

void TD_A1::makroAbspielen(const QString &name, const QString &buchungen, int datum,
                           const QString &beleg)
{
    delegate_->uebernehmen();
    makroBuchen(*datamodule::D_B1, {name, buchungen}, datum, beleg, Ewaehrungsfaktor);
    if (J().state() != db::DataSetState::Insert)
        anhaengen();
    gridModel_->setNeueZeile(J().fieldByName(u"Zaehler"_s).asInteger());
    gridAufSpalte(std::max(0, ersteEditierbareSpalte()));
}

// The row being changed is stored, a new row dropped; the grid marks whole rows.
void TD_A1::makroaufzeichnungBeginnen(const QString &name, const QString &kurzzeichen)
{
    delegate_->uebernehmen();
    try {
        if (J().state() == db::DataSetState::Edit)
            J().post();
        else if (J().state() == db::DataSetState::Insert)
            J().cancel();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return;
    } catch (const db::Abort &) {
        return;
    }
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mspeichern = true;
    bmsave1 = kurzzeichen;
    bmsave2 = name;
    MakroSpeichern->show();
    DBGrid1->setFocus();
}

void TD_A1::makroSpeichernClick()
{
    if (!mspeichern)
        return;
    DBGrid1->setFocus();
    QList<int> zeilen;
    for (const QModelIndex &i : DBGrid1->selectionModel()->selectedRows())
        zeilen << i.row();
    std::sort(zeilen.begin(), zeilen.end());
    QList<int> zaehler;
    const int spalte = gridModel_->column(S::Zaehler);
    for (const int zeile : std::as_const(zeilen))
        zaehler
            << gridModel_->index(zeile, spalte).data(ui::DataSetTableModel::rawValueRole).toInt();
    try {
        makroSpeichern(*datamodule::D_C1, bmsave2, bmsave1,
                       makroAufzeichnen(*datamodule::D_C1, zaehler, Ewaehrungsfaktor));
        if (datamodule::D_B1->BM.active())
            datamodule::D_B1->BM.refresh();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    DBGrid1->clearSelection();
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setEditTriggers(zellbearbeitung);
    makromenueAufbauen();
    mspeichern = false;
    MakroSpeichern->hide();
    ui::postWindowMessage(this, WM_NEUEBUCHUNG);
    // A restart put off during the recording is made up now.
    WMNeustarten();
}

void TD_A1::zelleUebernehmen()
{
    delegate_->uebernehmen();
}

void TD_A1::zelleVerwerfen()
{
    delegate_->verwerfen();
}

QLineEdit *TD_A1::kommentarEditor()
{
    const int spalte = gridModel_->column(S::Kommentar);
    if (spalte < 0 || !J().active())
        return nullptr;
    if (DBGrid1->currentIndex().column() != spalte)
        gridAufSpalte(spalte);
    if (!qobject_cast<QLineEdit *>(delegate_->editor()))
        DBGrid1->edit(DBGrid1->currentIndex());
    return qobject_cast<QLineEdit *>(delegate_->editor());
}

// In the comment cell a letter between blanks becomes its text macro once the blank after it is
// typed; a key in any other cell starts the tracking afresh. Tab is left alone.
bool TD_A1::textmakroTaste(QLineEdit &edit, int spalte, const QKeyEvent &event)
{
    if (spalte != S::Kommentar) {
        textmakros_.zuruecksetzen();
        return false;
    }
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        return false;
    const QChar zeichen = event.key() == Qt::Key_Backspace
                              ? QChar(u'\b')
                              : (event.text().isEmpty() ? QChar() : event.text().at(0));
    if (zeichen.isNull())
        return false;
    const std::optional<QChar> buchstabe = textmakros_.getippt(zeichen);
    if (!buchstabe)
        return false;
    const QString makro = datamodule::D_C1->gettextmakro(*buchstabe);
    if (makro.isEmpty())
        return false;
    edit.insert(u" "_s);
    int cursor = edit.cursorPosition();
    edit.setText(textmakroEinsetzen(edit.text(), cursor, makro));
    edit.setCursorPosition(cursor);
    edit.setModified(true);
    return true;
}

} // namespace zelto::shell
