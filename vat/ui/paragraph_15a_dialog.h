// `TD_M7` (caption "Angaben zu § 15 a UStG"): the data on the correction of input tax under
// § 15a UStG for one year. It edits the workbench's record (Paragraph15aWerte,
// vat/forms/annual_return_inputs.h): the questions of first use and of changed circumstances
// per group, the reasons of change with a free text, and per group the input tax subsequently
// deductible and to be repaid.
//
// The amounts are kept in the stored currency and shown in the workbench's currency (times its
// factor); only digits, "," and "." can be typed (`p15abetrag` reads them). An amount in a group
// ticks the group's question; clearing it leaves the tick. "OK" keeps the entries, "Abbrechen"
// and Escape leave the record as it was.
#pragma once

#include "vat/forms/annual_return_inputs.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelto::vat {

class TD_M7 : public QDialog {
    Q_OBJECT

public:
    // `waehrung` and `waehrungsfaktor`: the workbench's currency.
    TD_M7(vatforms::Paragraph15aWerte &werte, const QString &waehrung, double waehrungsfaktor,
          QWidget *parent = nullptr);

    // `CheckBox1` to `CheckBox12` (index 1..12); `CheckBox5` has no place in the dialog.
    std::array<QCheckBox *, 13> checkBox{};
    QLineEdit *Edit1 = nullptr;
    // `Edit2` to `Edit7` (index 2..7): group 1, 2, 3, each deductible then to be repaid.
    std::array<QLineEdit *, 8> edit{};
    std::array<QLabel *, 6> waehrungslabel{};
    QPushButton *ButtonOK = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;

public Q_SLOTS:
    void accept() override;

private:
    void betragGeaendert();

    vatforms::Paragraph15aWerte &werte_;
    double faktor_;
};

} // namespace zelto::vat
