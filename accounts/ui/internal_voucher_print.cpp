#include "accounts/ui/internal_voucher_print.h"

#include "accounts/internal_voucher.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/td_c1.h"
#include "core/ui/print_button.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/ui/message_box.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

constexpr int druckartAllgemein = 0;

} // namespace

TD_D2::TD_D2(QObject *parent) : QObject(parent)
{
    setObjectName(u"TD_D2"_s);
    ReportWorks1.setObjectName(u"ReportWorks1"_s);
}

int TD_D2::printbeleg(const QString &nr, int beldat)
{
    return internenBelegDrucken(ReportWorks1, datamodule::D_C1->books(), nr, beldat, waehrung,
                                waehrungsfaktor);
}

int belegDrucken(QWidget *parent, const QString &nr, int beldat)
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    coreui::druckerwaehlen(druckartAllgemein);
    if (!coreui::druckvorbereiten(parent, druckartAllgemein))
        return 0;
    TD_D2 druck;
    try {
        druck.waehrung = c1.getsystemwaehrung(beldat);
        druck.waehrungsfaktor = c1.wf(beldat);
        return druck.printbeleg(nr, beldat);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return 0;
    }
}

void markiertenBelegDrucken(QWidget &hauptfenster)
{
    datamodule::JournalMainWindow *journal = datamodule::journalMainWindow();
    const int zaehler = journal ? journal->markierterZaehler() : 0;
    if (zaehler <= 0 || !datamodule::D_C1)
        return;
    QString beleg;
    int datum = 0;
    try {
        db::Query q(datamodule::D_C1->books(),
                    u"SELECT Beleg, Belegdatum FROM J WHERE Zaehler = :z"_s);
        q.setParam(u"z"_s, zaehler);
        q.open();
        if (q.eof())
            return;
        beleg = q.field(0).asString();
        datum = q.field(1).asInteger();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return;
    }
    belegDrucken(&hauptfenster, beleg, datum);
}

} // namespace zelto::accounts
