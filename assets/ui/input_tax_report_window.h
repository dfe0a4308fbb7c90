// `TK1`, "Berichtigung der Vorsteuer nach §15a UStG": the report of the input-tax corrections of
// the calendar year chosen in `ListBox1` (eight years back to three ahead), laid out again at once
// for every year and currency, printed on the printer of print kind 4
// (assets/input_tax_report.h).
#pragma once

#include "assets/ui/asset_print_frame.h"

namespace zelto::assets {

class Zeilenliste;

class TK1 : public Druckfenster {
    Q_OBJECT

public:
    explicit TK1(QWidget *parent = nullptr);

    Zeilenliste *ListBox1 = nullptr;

    int jahr() const;
    void berichtdrucken();

protected:
    void showEvent(QShowEvent *event) override;
    void waehrungGewechselt() override { berichtdrucken(); }
};

// "&Vorsteuerberichtigungen..." of the register window.
void vorsteuerberichtigungenZeigen(QWidget *besitzer);

} // namespace zelto::assets
