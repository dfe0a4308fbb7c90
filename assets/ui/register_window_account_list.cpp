// `TA1`: the standard-account list as the picker of the asset's ledger account (see
// register_window.h).
//
// The register window is modal, and a modal window blocks every window that is not its own. So
// the list, a window of the open client, is lent to the register window while it is shown from
// there: it becomes a window of the register window (and stays usable beside it) until the
// register window closes, when it is handed back hidden. Its hand-over (when the user returns
// to the register window after moving to another row) goes to the register window, which writes
// the account into the asset's `FiBuKto`.

#include "accounts/ui/standard_chart_window.h"
#include "assets/ui/register_window.h"
#include "core/datamodule/journal_windows.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

void TA1::standardkontenZeigen()
{
    accounts::TD_Q1 *liste = accounts::D_Q1;
    if (!liste)
        return;
    if (liste->parent() != this) {
        liste->hide();
        liste->setParent(this, Qt::Dialog);
    }
    // Beside the register window: right of it when there is room on the screen, else left.
    const QRect frei = screen() ? screen()->availableGeometry() : QRect();
    const QRect eigen = frameGeometry();
    const int breite = liste->frameGeometry().width();
    int x = eigen.right() + 1;
    if (frei.isValid() && x + breite > frei.right())
        x = std::max(frei.left(), eigen.left() - breite);
    liste->move(x, eigen.top());
    liste->oeffnen(this);
}

void TA1::standardkontenZurueckgeben()
{
    accounts::TD_Q1 *liste = accounts::D_Q1;
    if (!liste || liste->parent() != this)
        return;
    liste->hide();
    liste->aufrufer = nullptr;
    liste->setParent(nullptr, Qt::Dialog);
}

void TA1::fibuKontoGewaehlt(int konto)
{
    db::Table &anlk = b1_.ANLK;
    if (!anlk.active() || anlk.isEmpty() || konto <= 0)
        return;
    try {
        if (anlk.state() == db::DataSetState::Browse)
            anlk.edit();
        anlk.fieldByName(u"FiBuKto"_s).setAsInteger(konto);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

} // namespace zelto::assets
