// The EU member-state index of a two-letter country code: BE 1, BG 2, CZ 3, DK 4, DE 5, EE 6,
// EL 7, ES 8, FR 9, HR 10, IE 11, IT 12, CY 13, LV 14, LT 15, LU 16, HU 17, MT 18, NL 19, AT 20,
// PL 21, PT 22, RO 23, SI 24, SK 25, FI 26, SE 27, UK 28. The EU rates (settings 200 + index),
// the rate keys of consumer sales and the one-stop-shop figures use it.
#pragma once

#include <QString>

namespace zelto::datamodule {

// 0 for a code outside the list.
int eulandindex(const QString &kfz);

} // namespace zelto::datamodule
