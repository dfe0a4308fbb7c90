// `TD_C10`, "Nachfrage zu einem Erwerb": a purchase whose tax the recipient owes (§13b UStG):
// what the acquisition is (`RadioGroup2`), its rate in percent (`Edit1`, opening with the
// standard rate), the paragraph group (`RadioGroup1`) and the input-tax deduction (`CheckBox1`).
// It opens on the answer that changes no tax ("ohne Vorsteuerabzug"): the question comes for
// every expense without a rate, and plain rent must not turn into a reverse-charge service by
// pressing Enter. "Abbrechen" (`BitBtn2`, also Esc) books nothing and returns to the row.
#pragma once

#include "core/datamodule/vat_queries.h"
#include "core/ui/vat_query_dialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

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
    QPushButton *BitBtn2;

    datamodule::Erwerb13bAntwort antwort() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool abgebrochen_ = false;
};

} // namespace zelto::coreui
