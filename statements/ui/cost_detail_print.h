// The print of the detail list of a matrix position (`listedrucken`): portrait, Arial 8, a
// heading on every page, 49 bookings on the first page and 50 on each further one (the 50th,
// 100th ... booking starts a new page). Comment and cost-object text are cut to 23 characters.
#pragma once

#include "statements/cost_detail_list.h"

#include <QString>

#include <vector>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::statements {

// Renders the whole document to the component's destination; `ueberschrift` is what follows
// "Einzelaufstellung für " (position and period). The page count.
int listedrucken(report::TReportWorks &rw, const QString &ueberschrift,
                 const std::vector<Nachweiszeile> &liste);

} // namespace zelto::statements
