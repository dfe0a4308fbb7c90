// The print of the account list and trial balance (`TD_J3`): a landscape table over 26 cm with
// the chosen column groups, subtotals by account group and class (sorted by number) or by
// balance position, a grand total, and a page header on every page.
//
// The routine reads the rows of the list's work table (`ANSWER4`, account_list_table.h) through
// the data set it is given, in its order and with its filter, and draws through the report
// component on whatever destination it has; all positions are centimetres from the margins.
#pragma once

#include "report/report_types.h"

#include <QString>

#include <vector>

namespace zelto::db {
class DataSet;
}
namespace zelto::datamodule {
class TD_C1;
}
namespace zelto::report {
class TReportWorks;
}

namespace zelto::accounts {

struct Kontenlistendruck {
    bool verwaltungsdaten = false; // "Kalk." and "Bilanzposition"
    bool benutzungsdaten = false;  // "Erste Buchung" and "Letzte Buchung"
    bool saldo = false;            // the current balance
    bool verkehrszahlen = false;   // the four period columns
    QString vonstring;
    QString bisstring;
    double waehrungsfaktor = 1;
    QString waehrung;
    // 1 number, 2 matchcode, 3 balance position; plus 10 when separated by account kinds.
    int sortierung = 1;
    bool summenbilden = true; // "mit Summen"
    bool klein = true;        // "kleine Schrift"
};

// The width all columns share.
inline constexpr double kontenlistenBreite = 26.0;

enum class Kontenspalte {
    Kontonummer,
    Bezeichnung,
    Kalkulation,
    Bilanzposition,
    ErsteBuchung,
    LetzteBuchung,
    Saldo,
    Anfangssaldo,
    Sollumsatz,
    Habenumsatz,
    Endsaldo
};

struct Spaltenbox {
    Kontenspalte spalte;
    double links = 0; // from the left margin
    double breite = 0;
    report::TJustify ausrichtung = report::jLeft;
    bool mitBuchstabe = false; // a balance followed by "S" or "H"
};

// The chosen columns in print order; each gets 26 cm × its relative width / the sum of the
// relative widths of the chosen columns.
std::vector<Spaltenbox> kontenspalten(const Kontenlistendruck &druck);

// Lays the list out once on the component's destination (landscape, centimetres, the document
// titled "Summen- und Saldenliste " and the client's name) and ends the document; returns the
// number of pages. The display of `zeilen` is suspended meanwhile; its cursor ends after the
// last row.
int kontenlisteDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1, db::DataSet &zeilen,
                       const Kontenlistendruck &druck);

} // namespace zelto::accounts
