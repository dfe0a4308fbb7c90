// What keeps the journal grid from changing a booking the user did not mean to change:
//   - a stored row is only marked by a click or the cursor keys; typing changes it only after
//     the user chose to (a double click on a cell, Enter on the row), from the cell chosen;
//   - when the window has the focus again after another window or dialog, the cursor is on the
//     row being entered, or on a fresh one, never left on a stored row by the other window;
//   - the popup menu works on the row under the mouse (which becomes the current row), or from
//     the keyboard on the current row;
//   - Escape closes the client only after the question;
//   - an account the automatic took from the chart for a row that is then dropped goes again;
//   - the names of the row's accounts stand under the grid while the row is typed;
//   - a further row of a compound booking proposes the amount still open.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/unused_accounts.h"
#include "core/routines/amounts.h"
#include "platform/db/table.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"
#include "shell/close_codes.h"
#include "shell/ui/journal_cell_delegate.h"
#include "shell/ui/main_window.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

using S = JournalGridModel;

bool TD_A1::gespeicherteZeileGesperrt() const
{
    const int zeile = DBGrid1->currentIndex().row();
    return zeile >= 0 && !gridModel_->zeileAenderbar(zeile);
}

bool TD_A1::eingabeAbgelehnt()
{
    return std::exchange(eingabeAbgelehnt_, false);
}

void TD_A1::zeileFreigeben()
{
    const int zaehler = gridModel_->zaehlerAn(DBGrid1->currentIndex().row());
    if (zaehler <= 0)
        return;
    gridModel_->setFreigegebeneZeile(zaehler);
    kontennamenZeigen();
}

bool TD_A1::haltespalte(int column) const
{
    if (gridModel_->editierbar(column))
        return true;
    if (column < 0 || column >= gridModel_->columnCount() || Splitwindow->isHidden() ||
        !datamodule::D_B1 || datamodule::D_B1->J.state() != db::DataSetState::Insert)
        return false;
    const S::Spalte spalte = gridModel_->spalteAn(column);
    return spalte == S::Belegdatum || spalte == S::Beleg || spalte == S::Soll || spalte == S::Haben;
}

bool TD_A1::schutzTaste(QKeyEvent &key)
{
    db::Table &J = datamodule::D_B1->J;
    const QModelIndex aktuell = DBGrid1->currentIndex();
    const bool ohneZusatz =
        !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!ohneZusatz || !J.active())
        return false;
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (enter && gespeicherteZeileGesperrt()) {
        zeileFreigeben();
        if (gridModel_->flags(aktuell) & Qt::ItemIsEditable) {
            DBGrid1->edit(aktuell);
        } else {
            gridforward = true;
            spalteUeberspringen();
        }
        return true;
    }
    if (key.key() == Qt::Key_Down && J.state() == db::DataSetState::Browse &&
        aktuell.row() == gridModel_->rowCount() - 1) {
        WMNeueBuchung();
        return true;
    }
    // A character typed where nothing can be typed is dropped (the grid would otherwise search
    // the rows for it and move the cursor).
    const QString text = key.text();
    if (!text.isEmpty() && text.at(0).isPrint() && aktuell.isValid() &&
        !(gridModel_->flags(aktuell) & Qt::ItemIsEditable))
        return true;
    return false;
}

bool TD_A1::kontextmenue(QContextMenuEvent &event)
{
    if (closeisinprocess)
        return true;
    QPoint global = event.globalPos();
    if (event.reason() == QContextMenuEvent::Mouse) {
        const QModelIndex unter = DBGrid1->indexAt(DBGrid1->viewport()->mapFromGlobal(global));
        if (unter.isValid()) {
            if (unter != DBGrid1->currentIndex())
                DBGrid1->setCurrentIndex(unter);
            // The rules kept the journal on its row (a row in entry or edit they refuse to
            // store): the grid shows that row again and no popup opens, which would work on a
            // row other than the one clicked.
            const int zeile = datenModel_->currentRow();
            if (zeile != unter.row()) {
                DBGrid1->setCurrentIndex(gridModel_->index(std::max(0, zeile), unter.column()));
                return true;
            }
        }
    } else {
        const QRect zelle = DBGrid1->visualRect(DBGrid1->currentIndex());
        global = DBGrid1->viewport()->mapToGlobal(zelle.isValid() ? zelle.bottomLeft() : QPoint());
    }
    popupZeigen(global);
    return true;
}

// Escape has closed the client at once; the other ways to close it ask first, and so does this.
// A row typed but not stored brings its own question when the window closes.
void TD_A1::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (closeisinprocess)
            return;
        const bool zeileFragt = condition != codeAnsehen && zeileInArbeit();
        if (zeileFragt || ui::confirm(u"Mandant schließen?"_s, ui::Button::No))
            close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Leaving the window for another one and coming back posts the check of the input row, so that
// what the returning window and its caller still do comes first.
void TD_A1::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !gezeigt_ || closeisinprocess)
        return;
    if (!isActiveWindow()) {
        verlassen_ = true;
        return;
    }
    if (std::exchange(verlassen_, false))
        ui::postWindowMessage(this, WM_FOKUSZURUECK);
}

// The row being entered keeps the cursor; a stored row being changed stays; a row the window
// moved to on purpose ("Gehe zu", a search) stays; otherwise a fresh row is begun.
void TD_A1::WMFokusZurueck()
{
    if (closeisinprocess || !datamodule::D_B1)
        return;
    db::Table &J = datamodule::D_B1->J;
    const int behalten = std::exchange(zeileBehalten_, 0);
    if (!J.active() || J.state() == db::DataSetState::Edit)
        return;
    if (J.state() == db::DataSetState::Insert) {
        const int zeile = datenModel_->currentRow();
        if (DBGrid1->currentIndex().row() != zeile)
            gridAufSpalte(std::max(0, ersteEditierbareSpalte()));
        return;
    }
    if (behalten != 0 && !J.isEmpty() && J.fieldByName(u"Zaehler"_s).asInteger() == behalten)
        return;
    WMNeueBuchung();
}

// The open amount is the one the compound-booking panel shows (gross: net plus tax, in the
// display currency); a grid without the gross column gets it as the net amount to overwrite.
// Bulk writers fill their rows themselves.
void TD_A1::restbetragVorschlagen(db::DataSet &zeile)
{
    if (!datamodule::D_B1 || datamodule::D_B1->einlesen || !sammelbuchungSichtbar())
        return;
    QString ziffern;
    for (const QChar c : SDBetrag->text()) {
        if (c.isDigit() || c == u',')
            ziffern += c;
    }
    const double offen = routines::zahlaustext(ziffern).value_or(0) / AWaehrungsfaktor;
    if (offen < 0.005)
        return;
    const bool brutto = gridModel_->column(S::Bruttobetrag) >= 0;
    zeile.fieldByName(brutto ? u"Bruttobetrag"_s : u"Nettobetrag"_s).setAsFloat(offen);
}

void TD_A1::kontoAngelegt(int konto)
{
    if (!angelegteKonten_.contains(konto))
        angelegteKonten_ << konto;
}

void TD_A1::journalGeaendert(int aenderung)
{
    const auto art = db::DataSetChange(aenderung);
    if (art == db::DataSetChange::RecordChanged || art == db::DataSetChange::Scrolled) {
        if (!gridSync_ && datamodule::D_B1 && !datamodule::D_B1->einlesen)
            kontennamenZeigen();
        return;
    }
    if (art != db::DataSetChange::StateChanged && art != db::DataSetChange::Closed)
        return;
    if (angelegteKonten_.isEmpty() || !datamodule::D_B1)
        return;
    const db::Table &J = datamodule::D_B1->J;
    if (J.state() == db::DataSetState::Insert || J.state() == db::DataSetState::Edit)
        return;
    ueberzaehligeKontenEntfernen();
}

// A stored row names its accounts, which then stay; the accounts of a dropped row go.
void TD_A1::ueberzaehligeKontenEntfernen()
{
    const QList<int> konten = std::exchange(angelegteKonten_, {});
    if (!datamodule::D_C1)
        return;
    for (const int konto : konten) {
        try {
            datamodule::unbenutztesKontoLoeschen(*datamodule::D_C1, konto);
        } catch (const std::exception &) {
            // An account that cannot be removed now stays, as the other accounts do.
        }
    }
}

void TD_A1::kontennamenZeigen()
{
    if (!Kontennamen || closeisinprocess || !datamodule::D_B1 || !datamodule::D_C1)
        return;
    db::Table &J = datamodule::D_B1->J;
    if (!J.active() || (J.isEmpty() && J.state() != db::DataSetState::Insert)) {
        Kontennamen->clear();
        return;
    }
    int soll = 0;
    int haben = 0;
    try {
        soll = J.fieldByName(u"Soll"_s).asInteger();
        haben = J.fieldByName(u"Haben"_s).asInteger();
    } catch (const db::DbError &) {
        Kontennamen->clear();
        return;
    }
    // The account being typed counts with the digits typed so far.
    const QModelIndex aktuell = DBGrid1->currentIndex();
    if (auto *edit = qobject_cast<QLineEdit *>(delegate_->editor()); edit && aktuell.isValid()) {
        const S::Spalte spalte = gridModel_->spalteAn(aktuell.column());
        QString ziffern;
        for (const QChar c : edit->text()) {
            if (c.isDigit())
                ziffern += c;
        }
        if (spalte == S::Soll)
            soll = ziffern.toInt();
        else if (spalte == S::Haben)
            haben = ziffern.toInt();
    }
    const auto seite = [](const QString &titel, int konto) -> QString {
        if (konto == 0)
            return titel + u": –"_s;
        QString name;
        try {
            name = datamodule::D_C1->getbezeichnung(konto, 0);
        } catch (const db::DbError &) {
        }
        if (name.isEmpty())
            name = u"(Konto nicht vorhanden)"_s;
        return u"%1: %2 %3"_s.arg(titel).arg(konto).arg(name);
    };
    QString text = seite(u"Soll"_s, soll) + u"    "_s + seite(u"Haben"_s, haben);
    if (gespeicherteZeileGesperrt())
        text += u"    (Buchung ändern: Doppelklick oder Enter)"_s;
    Kontennamen->setText(text);
}

} // namespace zelto::shell
