// `TD_M5` (caption "Ergänzungen zur Anlage UR"): the supplementary figures of the Anlage UR that
// the books cannot supply, for one year. It edits the workbench's record (AnlageURWerte,
// vat/forms/annual_return_inputs.h): four paragraph texts as typed, and three amounts in whole
// currency units; three further fields show the bases of keys 10, 14 and 68, read-only.
//
// An amount is read as a German amount and cut to whole units, which the field then shows
// ("1500,50" gives 1500); letters cannot be typed. "OK" keeps the entries in the record,
// "Abbrechen" and Escape leave it as it was.
#pragma once

#include "vat/forms/annual_return_inputs.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

namespace zelto::vat {

class TD_M5 : public QDialog {
    Q_OBJECT

public:
    TD_M5(vatforms::AnlageURWerte &werte, QWidget *parent = nullptr);

    // `Edit1` to `Edit10` (index 1..10).
    std::array<QLineEdit *, 11> edit{};
    QPushButton *ButtonOK = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;

public Q_SLOTS:
    void accept() override;

private:
    void betragFertig(int index);

    vatforms::AnlageURWerte &werte_;
};

} // namespace zelto::vat
