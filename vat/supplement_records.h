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

// A whole number of the text, 0 when the text is no whole number (the amounts of the Anlage UR).
float ganzzahlwert(const QString &text);

// The reset of the §15a values for `jahr`: text empty, amount edits "0,00", amounts 0, every box
// unchecked.
void p15azuruecksetzen(Paragraph15aWerte &werte, int jahr);

// The prefill of the Anlage UR values for `jahr`: paragraph edits 1, 6, 7, 9 empty; `Edit5`,
// `Edit2`, `Edit8` the bases of keys 10, 14 and 68 over all slots (German number text); `Edit10`,
// `Edit4`, `Edit3` "0" and their amounts 0.
void anlageURvorbelegen(AnlageURWerte &werte, int jahr, const vatforms::FormFigures &figures);

} // namespace zelto::vat
