// `TD_C10`, "Nachfrage zu einem Erwerb": a purchase whose tax the recipient owes (§13b UStG):
// what the acquisition is (`RadioGroup2`), its rate in percent (`Edit1`, opening with the
// standard rate), the paragraph group (`RadioGroup1`) and the input-tax deduction (`CheckBox1`).
#pragma once

#include "core/datamodule/vat_queries.h"
#include "core/ui/vat_query_dialog.h"

class QCheckBox;
class QLineEdit;

namespace zelto::coreui {

class RadioGroup;

class TD_C10 : public VatQueryDialog {
    Q_OBJECT

public:
    explicit TD_C10(double standardsatz);

    QLineEdit *Edit1;
    RadioGroup *RadioGroup2;
    RadioGroup *RadioGroup1;
    QCheckBox *CheckBox1;

    datamodule::Erwerb13bAntwort antwort() const;
};

} // namespace zelto::coreui
