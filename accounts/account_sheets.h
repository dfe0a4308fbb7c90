// The account sheets of a selection of accounts, as the account-sheet print and export take them:
// which accounts a "Konten" text names, which of them get a sheet, and each sheet's lines read
// back from the work table `ktoblatt` after `TD_C1.MakeKontoblattDatei` built them. The lines are
// read a chunk at a time, so a preview that stops at its first page reads no more than it shows.
#pragma once

#include "core/datamodule/client_data_module.h"

#include <QList>
#include <QString>

#include <functional>

namespace zelto::accounts {

// One line of an account sheet, amounts in stored units.
struct Kontoblattzeile {
    int datum = 0;
    int nummer = 0; // journal counter; 0 on the opening line
    int zus = 0;    // 1 for the tax line after its booking line
    QString beleg;
    QString kommentar;
    QString gegenkonto;
    QString erfolgsrechnung;
    double ust = 0; // the VAT rate as a fraction
    double soll = 0;
    double haben = 0;
    double saldo = 0;
};

struct Kontoblatt {
    int konto = 0;
    double anfangssaldo = 0;
    double endsaldo = 0;
    double sollumsatz = 0;
    double habenumsatz = 0;
    bool bebucht = false; // a line besides the opening line
};

// What sheets a run builds.
struct Kontoblattauswahl {
    QString konten; // "1200", "alle", "1000-1999", "1200,1400" ...
    int von = 0;    // the period
    int bis = 0;
    bool ustextra = false;       // tax lines of their own ("Steuerbuchungen extra")
    bool stornos = true;         // cancelled bookings ("inkl. Stornos")
    bool nurBebucht = true;      // "Nur wenn bebucht / Saldo <> 0" down
    bool ohneVerdichtung = true; // "auch Verdichtungsktn." up: summary accounts left out
};

// The accounts the text names: the number itself when the text is an integer, otherwise
// `TD_C1.makektoblktnliste` (every account for "alle" or an empty text, else numbers and
// ranges).
QList<int> kontenDerAuswahl(datamodule::TD_C1 &c1, const QString &konten);

// The lines of the sheet in the work table in key order (date, counter, tax line after its
// booking line), the opening line first.
class Kontoblattleser {
public:
    explicit Kontoblattleser(datamodule::TD_C1 &c1);
    // The next line; false after the last.
    bool naechste(Kontoblattzeile &zeile);

private:
    void nachladen();

    datamodule::TD_C1 &c1_;
    QList<Kontoblattzeile> puffer_;
    qsizetype pos_ = 0;
    bool ende_ = false;
};

// Every line of the sheet in the work table.
QList<Kontoblattzeile> kontoblattLesen(datamodule::TD_C1 &c1);

// Whether a sheet is put out while "Nur wenn bebucht / Saldo <> 0" is `nurBebucht`: it has a
// line besides the opening line, or its closing balance differs from 0 by more than 0.04.
bool kontoblattAusgeben(const Kontoblatt &blatt, bool nurBebucht);

// Builds the sheet of every chosen account in turn and hands it to `nimm`, which returns false to
// end the run. Accounts that do not exist and, with `ohneVerdichtung`, summary accounts are
// skipped; so are sheets that `kontoblattAusgeben` leaves out.
void kontoblaetter(datamodule::TD_C1 &c1, const Kontoblattauswahl &auswahl,
                   const std::function<bool(const Kontoblatt &)> &nimm);

} // namespace zelto::accounts
