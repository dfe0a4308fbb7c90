// `TD_S2` "Datareset": the choices of the data reset (data_reset.h) and its run.
//
// "Journal": "Alle Buchungen entfernen", "... ab Belegdatum (inkl)" (the start, tomorrow),
// "... ab Buchungsnummer (inkl.)" (1) and "... bis Belegdatum (inkl.)" (the day before the open
// fiscal year). "Konten": "EB Werte auf 0,00 setzen", "EB Werte belassen" (the start) and "EB
// Werte setzen auf den Saldo am", the first and the last only with "Alle" or "bis Belegdatum";
// the date of "Saldo am" and the one of "bis Belegdatum" mirror each other. Each field shows only
// while its choice is selected. A comma typed into a date field becomes a point.
//
// "Datareset durchführen" checks the fields (German dates whatever the locale), asks once whether
// the irreversible run shall start (default "Nein"), runs the reset, says where the fiscal year
// starts when the reset removed a closing and opened its year again, runs the integrity check
// when "anschließende Datenprüfung" is ticked, and closes; a refused field, a "Nein" or a reset
// that could not run leaves the dialog open. "Schließen" (default) and Escape close.
#pragma once

#include "shell/data_reset.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace zelto::coreui {
class RadioGroup;
}

namespace zelto::shell {

class TD_S2 : public QDialog {
    Q_OBJECT
public:
    // `kapitalkonto` gives the capital account for the opening values from the balances.
    explicit TD_S2(Kapitalkonto kapitalkonto, QWidget *parent = nullptr);

    void durchfuehren();

private:
    void auswahlGeaendert();
    // The field's date; shows "<text> ist keine gültige Datumsangabe!" and gives nullopt.
    std::optional<int> datum(QLineEdit &feld);

    Kapitalkonto kapitalkonto_;
    coreui::RadioGroup *Journal = nullptr;
    coreui::RadioGroup *Konten = nullptr;
    QLineEdit *AbDatum = nullptr;
    QLineEdit *AbNummer = nullptr;
    QLineEdit *BisDatum = nullptr;
    QLineEdit *SaldoDatum = nullptr;
    QCheckBox *Pruefung = nullptr;
    QLabel *Fortschritt = nullptr;
};

} // namespace zelto::shell
