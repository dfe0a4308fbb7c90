// `TA66`, "Liste der Anlagengüter": the assets of a fiscal year with their cost, depreciation of
// the year and book value (assets/asset_list_print.h). The year `ComboBox1` ("Jahr", 1960 to ten
// years ahead, "2023/2024" when the fiscal year does not start in January), the currency, the
// order `ComboBox2` ("Gliederung") and "Nur vorhandene Anlagegüter" `CheckBox1` lay the list out
// again at once; `UpDown1` chooses the page shown; printed on the printer of print kind 4.
#pragma once

#include "assets/ui/asset_print_frame.h"

class QCheckBox;
class QSpinBox;

namespace zelto::assets {

class TA66 : public Druckfenster {
    Q_OBJECT

public:
    explicit TA66(QWidget *parent = nullptr);

    QComboBox *ComboBox1 = nullptr; // year
    QComboBox *ComboBox2 = nullptr; // order
    QCheckBox *CheckBox1 = nullptr;
    QSpinBox *UpDown1 = nullptr;

    static constexpr int ersterJahrgang = 1960;
    // The chosen year: its place in the year choice from 1960 on.
    int jahr() const;
    void printliste();

protected:
    void showEvent(QShowEvent *event) override;
    void waehrungGewechselt() override { printliste(); }

private:
    int seiten_ = 1;
};

// "&Liste..." of the register window.
void anlagenlisteZeigen(QWidget *besitzer);

} // namespace zelto::assets
