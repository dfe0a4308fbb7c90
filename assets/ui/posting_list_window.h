// `TL1`, "Buchungsliste": the postings the register implies for a calendar year and a run of
// months (assets/posting_list_print.h), laid out again at once for every choice of months, year
// or currency, printed on the printer of print kind 4. The month list `ListBox2` takes a run of
// months by clicks (a double click takes one month alone); the year list `ListBox1` below it
// offers eight years back to three ahead.
#pragma once

#include "assets/ui/asset_print_frame.h"

#include <array>

class QListWidgetItem;

namespace zelto::assets {

class Zeilenliste;

class TL1 : public Druckfenster {
    Q_OBJECT

public:
    explicit TL1(QWidget *parent = nullptr);

    Zeilenliste *ListBox2 = nullptr; // months
    Zeilenliste *ListBox1 = nullptr; // years

    int jahr() const;
    void buchungslistedrucken();
    // A click on month `monat` (1 to 12) and a double click on it.
    void monatGeklickt(int monat);
    void monatDoppelklick(int monat);

protected:
    void showEvent(QShowEvent *event) override;
    void waehrungGewechselt() override { buchungslistedrucken(); }
};

// "&Buchungsliste (Standard)..." of the register window.
void buchungslisteZeigen(QWidget *besitzer);

// The month list of the posting lists: "Jan" to "Dez", several selectable, all selected.
Zeilenliste *monatsliste(QWidget *parent);
// Its selection; a click has toggled `monat` (1 to 12) and the run is made whole.
std::array<bool, 12> monatsauswahl(const Zeilenliste &liste);
void monatsauswahlSetzen(Zeilenliste &liste, const std::array<bool, 12> &auswahl);

} // namespace zelto::assets
