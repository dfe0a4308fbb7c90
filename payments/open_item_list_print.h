// The print of the open-item list: receivables, payables and the running-account items of both
// kinds, each in a section of its own with its total, sub-totals per account in account order,
// and the two closing sums when they fit on the last page.
#pragma once

#include "core/datamodule/client_data_module.h"

namespace zelto::report {
class TReportWorks;
}

namespace zelto::payments {

// Lays the list out on `rw` from StartDoc to EndDoc; the caller has chosen the destination and
// the page. Amounts are shown in `waehrung` (stored amount × its factor).
void offenePostenListeDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1, bool nachFaelligkeit,
                              const datamodule::TD_C1::Waehrung &waehrung);

} // namespace zelto::payments
