// The month-by-month turnover overview of an account sheet: which month or fiscal year each row
// of the overview grid stands for, and the text of each of its cells.
//
// The grid has five columns ("Zeitraum", "Sollumsätze", "Habenumsätze", "Umsatzsaldo",
// "Kontensaldo") and up to 80 rows: the titles, the balance carried forward from before month
// -36, then six fiscal years of twelve month rows and one closing row each (three before the
// open fiscal year, up to three from its start). Months are offsets relative to the start of the
// open fiscal year as in `TUMSMATRIX` (1 its first month, -1 the month before; 0 no month).
#pragma once

#include "core/datamodule/client_data_module.h"

#include <QString>

namespace zelto::accounts {

inline constexpr int umsatzspalten = 5;

enum class Umsatzzeilenart { Titel, Vortrag, Monat, Jahr };

struct Umsatzzeile {
    Umsatzzeilenart art = Umsatzzeilenart::Titel;
    int monat = 0; // month offset (the last month of the year for a closing row)
    int jahr = 0;  // fiscal year -3..-1, 1..3 of a closing row
};

// The rows shown for today and the start of the open fiscal year: 41 while the open year has not
// begun, then 54, 67 and 80 as today lies up to 365, up to 730 or more days after its start.
int umsatzzeilen(int heute, int wjstart);

// What row `row` (0..79) of the grid stands for.
Umsatzzeile umsatzzeile(int row);

// The cut-off day of the turnover matrix: the last day of the month before month -36.
int umsatzstichtag(int wjstart);

// A balance column's text: the absolute amount with " S" (debit) or " H" (credit), two blanks
// for zero.
QString umsatzsaldotext(double betrag);

// The text of a cell, amounts multiplied by `faktor`.
QString umsatzzelle(const datamodule::TUMSMATRIX &um, int row, int column, double faktor,
                    int wjstart);

} // namespace zelto::accounts
