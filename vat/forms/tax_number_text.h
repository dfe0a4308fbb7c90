// The tax number as the annual return's pages print it: as the tax office writes it in its
// letters ("27/815/08151"), so that every page carries the number the client and the office know.
#pragma once

#include <QString>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::vatforms {

// The text the user typed in the client settings while its digits are still the stored number
// (which the filings read); otherwise, e.g. for a number stored without a typed form or changed
// since, the stored number.
QString steuernummerWieGeschrieben(datamodule::TD_C1 &c1);

} // namespace zelto::vatforms
