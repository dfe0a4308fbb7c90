#include "accounts/ui/account_window_opening.h"

#include "accounts/ui/account_window.h"
#include "core/ui/window_geometry.h"

#include <QApplication>

namespace zelto::accounts {

namespace {

// Shows `fenster` modally between restoring and storing its geometry.
int zeigen(TD_I1 &fenster)
{
    coreui::sset(fenster);
    const int ergebnis = fenster.exec();
    coreui::sstore(fenster);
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
