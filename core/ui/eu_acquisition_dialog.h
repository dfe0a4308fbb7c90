// `TD_C2`, "Nachfrage zum innergemeinschaftlichen Erwerb": an intra-EU acquisition or the
// service of an EU business, with its rate in percent (`Edit1`, `Edit2`, both opening with the
// standard rate), the input-tax deduction of either and whether the acquisition is a triangular
// deal.
#pragma once

#include "core/datamodule/vat_queries.h"
#include "core/ui/vat_query_dialog.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace zelto::coreui {

class TD_C2 : public VatQueryDialog {
    Q_OBJECT

public:
    explicit TD_C2(double standardsatz);

    QRadioButton *RadioButton1; // the acquisition
    QLineEdit *Edit1;
    QCheckBox *CheckBox1;       // deduction on the acquisition
    QCheckBox *CheckBox2;       // triangular deal
    QRadioButton *RadioButton2; // the service
    QLineEdit *Edit2;
    QCheckBox *CheckBox3; // deduction on the service

    datamodule::ErwerbAntwort antwort() const;
};

} // namespace zelto::coreui
