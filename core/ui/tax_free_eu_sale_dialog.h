// `TD_C5`, "Nachfrage zu einem steuerfreien Umsatz": what a tax-free sale to an EU partner
// without VAT ID rests on (`RadioGroup1`, seven answers, the first preselected; the keys "1" to
// "7" choose them).
#pragma once

#include "core/ui/vat_query_dialog.h"

namespace zelto::coreui {

class RadioGroup;

class TD_C5 : public VatQueryDialog {
    Q_OBJECT

public:
    TD_C5();

    RadioGroup *RadioGroup1;

    // The index of the answer chosen, -1 for none.
    int antwort() const;
};

} // namespace zelto::coreui
