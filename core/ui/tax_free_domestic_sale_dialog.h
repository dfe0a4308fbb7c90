// `TD_C4`, "Nachfrage zu einem steuerfreien Umsatz": what a domestic sale without VAT rests on
// (`RadioGroup1`, twelve answers, the first preselected; the keys "1" to "6" choose the first
// six). It takes the client's window colour when shown.
#pragma once

#include "core/ui/vat_query_dialog.h"

namespace zelto::coreui {

class RadioGroup;

class TD_C4 : public VatQueryDialog {
    Q_OBJECT

public:
    TD_C4();

    RadioGroup *RadioGroup1;

    // The index of the answer chosen, -1 for none.
    int antwort() const;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace zelto::coreui
