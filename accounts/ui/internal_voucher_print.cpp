/*
 * Connects the main window's voucher print to the report of one document. The registered handler
 * calls `belegDrucken`, which settles the printer, then fills a `TD_D2` made for this single print
 * and lets it read the open client's books. A result of 0 also stands for no open client, a
 * cancelled dialog or a database error.
 */
#include "accounts/ui/internal_voucher_print.h"

#include "accounts/internal_voucher.h"
#include "core/datamodule/client_data_module.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/print_button.h"
#include "platform/db/db_error.h"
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

int belegDrucken(QWidget &hauptfenster, const coreui::Belegdruck &beleg)
{
    if (!datamodule::D_C1)
        return 0;
    coreui::druckerwaehlen(druckartAllgemein);
    if (!coreui::druckvorbereiten(&hauptfenster, druckartAllgemein))
        return 0;
    TD_D2 druck;
    // Both are set before `printbeleg`, which hands them to the report; otherwise the factor would
    // stay 1.
    druck.waehrung = beleg.waehrung;
    druck.waehrungsfaktor = beleg.faktor;
    try {
        return druck.printbeleg(beleg.beleg, beleg.belegdatum);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return 0;
    }
}

void registerInternalVoucher()
{
    // The handler drops the line count.
    coreui::registerVoucherPrint([](QWidget &hauptfenster, const coreui::Belegdruck &beleg) {
        belegDrucken(hauptfenster, beleg);
    });
}

} // namespace zelto::accounts
