// `TD_D2`: prints the internal voucher of a document (accounts/internal_voucher.h). Never shown;
// it carries the report component. The main window's popup entry "(internen) Beleg drucken"
// reaches it through the handler `registerInternalVoucher` registers.
#pragma once

#include "report/report_works.h"

#include <QObject>
#include <QString>

class QWidget;

namespace zelto::coreui {
struct Belegdruck;
}

namespace zelto::accounts {

class TD_D2 : public QObject {
    Q_OBJECT
public:
    explicit TD_D2(QObject *parent = nullptr);

    // The currency the amounts are printed in and its factor to the stored amounts.
    QString waehrung;
    double waehrungsfaktor = 1;

    report::TReportWorks ReportWorks1;

    // Prints every journal line of document `nr` dated `beldat` to the printer. The number of
    // lines printed.
    int printbeleg(const QString &nr, int beldat);
};

// The popup entry's part: the printer of print kind 0 ("Allgemein") selected, the print dialog
// when the user asks for it before printing (cancelled: nothing is printed), the printer chosen
// stored for kind 0; then the voucher of the document in the currency the main window passes.
// The number of lines printed.
int belegDrucken(QWidget &hauptfenster, const coreui::Belegdruck &beleg);

// Registers `belegDrucken` as the main window's voucher print (from `registerAccountMenus`).
void registerInternalVoucher();

} // namespace zelto::accounts
