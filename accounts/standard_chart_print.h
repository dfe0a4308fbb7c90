// The print of the standard chart of accounts: the chart's accounts in the list's order, in bold
// those the client already has; in number order with a heading for every account class and
// group.
#pragma once

#include <QString>

#include <vector>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::accounts {

// One row of the list as it is printed.
struct Kontenplanzeile {
    int nr = 0;
    QString text;
    int position = 0; // `ea` for a cash-basis client, else `bp`
    int ust = 0;
};

// Lays the rows out on `rw` from StartDoc to EndDoc; the caller has chosen the destination.
// `kr` names the chart (title and headings); `nachNummer` adds the class and group headings.
void standardkontenDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1,
                           const std::vector<Kontenplanzeile> &zeilen, int kr, bool nachNummer);

} // namespace zelto::accounts
