// The main window and the account windows that live with the client: what the account picker and
// the account sheet take from the journal entry, and the account the picker or the standard chart
// hands back (`WM_KONTOWAHL`).

#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "platform/db/table.h"
#include "platform/ui/message_box.h"
#include "shell/ui/journal_cell_delegate.h"
#include "shell/ui/main_window.h"

#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

using S = JournalGridModel;

namespace {

// `Art` bits of the rows of a compound booking.
constexpr int sammelbuchungBits = 512 | 256;

} // namespace

QString TD_A1::eingabeziffern() const
{
    const QModelIndex aktuell = DBGrid1->currentIndex();
    auto *edit = qobject_cast<QLineEdit *>(delegate_->editor());
    if (!aktuell.isValid() || !edit)
        return {};
    const S::Spalte spalte = gridModel_->spalteAn(aktuell.column());
    if (spalte != S::Soll && spalte != S::Haben)
        return {};
    QString ziffern;
    for (const QChar c : edit->text()) {
        if (c.isDigit())
            ziffern += c;
    }
    return ziffern;
}

int TD_A1::kontoDerLetztenSeite() const
{
    db::Table &J = datamodule::D_B1->J;
    if (!J.active() || (selindex != 1 && selindex != 2))
        return -1;
    try {
        return J.fieldByName(selindex == 1 ? u"Soll"_s : u"Haben"_s).asInteger();
    } catch (const db::DbError &) {
        return -1;
    }
}

// An account chosen in the picker or the standard chart goes into the selected debit or credit
// cell when that cell takes input and the row belongs to no compound booking; the field's rules
// then run the account automatic. `nurNeueZeile` (the standard chart): only a row being entered
// takes it. A posted row under the reversal lock is refused silently by the journal module.
void TD_A1::WMKontowahl(int konto, bool nurNeueZeile)
{
    db::Table &J = datamodule::D_B1->J;
    const QModelIndex aktuell = DBGrid1->currentIndex();
    if (!aktuell.isValid() || !J.active())
        return;
    const S::Spalte spalte = gridModel_->spalteAn(aktuell.column());
    if ((spalte != S::Soll && spalte != S::Haben) || !gridModel_->editierbar(aktuell.column()))
        return;
    try {
        if (J.fieldByName(u"Art"_s).asInteger() & sammelbuchungBits)
            return;
        if (nurNeueZeile && J.state() != db::DataSetState::Insert)
            return;
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return;
    }
    // Choosing an account for the cell of a stored row is the user's choice to change that row.
    if (gespeicherteZeileGesperrt())
        zeileFreigeben();
    // What was typed in the cell gives way to the account chosen.
    if (QWidget *editor = delegate_->editor())
        Q_EMIT delegate_->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    gridModel_->setData(aktuell, QString::number(konto), Qt::EditRole);
}

} // namespace zelto::shell
