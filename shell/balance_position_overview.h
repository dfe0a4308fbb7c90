// The balance-position editor's work that needs no window: the position a search text points
// at, and the overview of every position of `BIL` on paper.
#pragma once

#include <QString>

namespace zelto::datamodule {
class TD_C1;
}
namespace zelto::report {
class TReportWorks;
}

namespace zelto::shell {

// The number the "Suche" field stands for: its first six characters filled up with zeros on the
// right to six digits ("3" is 300000, "1234567" is 123456); 0 for an empty field or one that
// does not start with six digits' worth of digits.
int bilanzpositionAusSuche(const QString &text);

// The name of a position's section, by its hundred-thousands digit; empty for none.
QString bilanzabschnitt(int bilpos);

// The overview of all positions in number order, a section starting on a new page: each number
// at the tab of its level, a position proper (not ending in 00) in bold with "ja" or "nein" for
// its detailed disclosure, the text wrapped beside it. Starts and ends the document of `rw`.
void bilanzpositionenDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1);

} // namespace zelto::shell
