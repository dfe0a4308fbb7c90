// The turnover print: for each chosen account its month-by-month overview (debit, credit, net
// turnover and balance of every month, and a line per fiscal year) from the earliest of the three
// previous fiscal years with turnovers up to the months of the open fiscal year reached today.
//
// A4 portrait, two boxes a page, each box at most two fiscal years; every account starts in a new
// box. Positions are centimetres (`uMM`) from the top left margin (left 2, top 0). On the preview
// the layout ends where it would go on to a second page.
#pragma once

#include "core/datamodule/client_data_module.h"

#include <QString>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::accounts {

struct Umsatzdruck {
    QString konten; // "1200", "alle", "1000-1999" ...
    double waehrungsfaktor = 1;
    QString waehrung;
    int heute = 0; // today's day number
};

// The last month shown for today: 36, 24 or 12 as today lies more than 730, more than 365 or
// any days after the start of the open fiscal year, else -1.
int letzterUmsatzmonat(int heute, int wjstart);

// Lays the overviews out on `rw`. Returns the number of accounts begun.
int umsatzuebersichtenDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1,
                              const Umsatzdruck &druck);

} // namespace zelto::accounts
