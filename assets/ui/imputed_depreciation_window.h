// `TL2`, "Buchungsliste (Kalulatorische Abschreibungen)": the imputed depreciation of a year and
// a run of months (assets/imputed_depreciation_list.h), one posting per month and account kind or,
// with "Einzelne Buchungen für  jedes Anlagegut", per asset. The figures are computed anew on
// opening and whenever that option changes; the list is laid out again for every choice of year,
// months or currency and printed on the printer of print kind 4.
#pragma once

#include "assets/ui/asset_print_frame.h"

class QCheckBox;

namespace zelto::assets {

class Zeilenliste;

class TL2 : public Druckfenster {
    Q_OBJECT

public:
    explicit TL2(QWidget *parent = nullptr);

    Zeilenliste *ListBox1 = nullptr; // years
    Zeilenliste *ListBox2 = nullptr; // months
    QCheckBox *CheckBox1 = nullptr;

    int jahr() const;
    // Lays the list out; with `neu` the imputed depreciation is computed first.
    void kalkliste(bool neu);
    void monatGeklickt(int monat);
    void monatDoppelklick(int monat);

protected:
    void showEvent(QShowEvent *event) override;
    void waehrungGewechselt() override { kalkliste(false); }
};

// "Buchungsliste (&Kalkulatorisch)..." of the register window.
void kalkulatorischeBuchungslisteZeigen(QWidget *besitzer);

} // namespace zelto::assets
