// The loan data sheet ("Darlehensdaten"): the terms, disbursements, rates and special repayments
// of one loan in words, then its interest and repayment plan and its overview by fiscal year.
// Amounts are the stored ones × `faktor`, followed by the currency's name where a column has
// room for it. Laid out on the caller's report component (destination, printer) from the stored
// rows of the loan.
#pragma once

#include <QString>

namespace zelto::datamodule {
class TD_C1;
}
namespace zelto::report {
class TReportWorks;
}

namespace zelto::loans {

void printdarlehensdaten(report::TReportWorks &rw, datamodule::TD_C1 &c1, int konto,
                         const QString &waehrung, double faktor);

} // namespace zelto::loans
