#include "accounts/ui/account_window_opening.h"

#include "accounts/ui/account_window.h"
#include "core/ui/window_geometry.h"

#include <QApplication>
#include <QPointer>

namespace zelto::accounts {

namespace {

// Shows `fenster` modally between restoring and storing its geometry. The window that was active
// gets the activation and its focus back: without that the keys the user goes on typing (the
// booking in the main window that opened this one) reach a window without focus, and a cell
// editor opened by them stores a half-typed account number.
int zeigen(TD_I1 &fenster)
{
    const QPointer<QWidget> aktiv = QApplication::activeWindow();
    const QPointer<QWidget> fokus = QApplication::focusWidget();
    coreui::sset(fenster);
    const int ergebnis = fenster.exec();
    coreui::sstore(fenster);
    if (aktiv && aktiv->isVisible()) {
        aktiv->activateWindow();
        if (fokus && fokus->isVisible())
            fokus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return ergebnis;
}

QWidget *hauptfenster()
{
    return QApplication::activeWindow();
}

} // namespace

AccountWindowOpening::AccountWindowOpening()
{
    datamodule::accountMaintenance = this;
}

AccountWindowOpening::~AccountWindowOpening()
{
    if (datamodule::accountMaintenance == this)
        datamodule::accountMaintenance = nullptr;
}

void AccountWindowOpening::neuesKonto(int ktonr, int standardbilpos)
{
    TD_I1 fenster(hauptfenster());
    fenster.ktonr = ktonr;
    fenster.standardbilpos = standardbilpos;
    zeigen(fenster);
}

int AccountWindowOpening::kapitalkonto(int standardbilpos, const QString &standardnewbilpos,
                                       const QString &hinweis, const QString &neueskontoname)
{
    TD_I1 fenster(hauptfenster());
    fenster.standardbilpos = standardbilpos;
    fenster.standardnewbilpos = standardnewbilpos;
    fenster.hinweis = hinweis;
    fenster.neueskontoname = neueskontoname;
    zeigen(fenster);
    return fenster.angelegt();
}

void kontenPflegen(QWidget *parent)
{
    TD_I1 fenster(parent);
    zeigen(fenster);
}

} // namespace zelto::accounts
