// The resets of the two supplement records of the annual VAT return
// (vat/forms/annual_return_inputs.h) and the reading of their amounts.
#pragma once

#include "vat/forms/annual_return_inputs.h"

#include <QString>

namespace zelto::vatforms {
class FormFigures;
}

namespace zelto::vat {

using vatforms::AnlageURWerte;
using vatforms::Paragraph15aWerte;

// The amounts of the Anlage UR: the text read as a German amount and cut to whole units
// ("1500,50" gives 1500); 0 when it is none.
float ganzzahlwert(const QString &text);

// The amounts of the § 15a corrections as typed: with a "," the points are thousands separators
// ("1.234,56" is 1234.56); without one the first point is the decimal comma ("12.5" is 12.5).
// 0 for an empty or unreadable text.
double p15abetrag(const QString &text);

// The reset of the §15a values for `jahr`: text empty, amount edits "0,00", amounts 0, every box
// unchecked.
void p15azuruecksetzen(Paragraph15aWerte &werte, int jahr);

// The prefill of the Anlage UR values for `jahr`: paragraph edits 1, 6, 7, 9 empty; `Edit5`,
// `Edit2`, `Edit8` the bases of keys 10, 14 and 68 over all slots (German number text); `Edit10`,
// `Edit4`, `Edit3` "0" and their amounts 0.
void anlageURvorbelegen(AnlageURWerte &werte, int jahr, const vatforms::FormFigures &figures);

} // namespace zelto::vat
