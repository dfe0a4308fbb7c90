// The pages of the official paper form of the EC sales list ("Zusammenfassende Meldung"), drawn on
// the current page of a report component: the cover page, the first line page (lines 1 to 33),
// the line pages of the main form (34 to 71 and 72 to 109) and of the continuation sheets, and
// the front of each continuation sheet ("Einlagebogen", 28 lines). A sheet carries 66 lines.
//
// The lines are the records of the client's `USTQuery` as `TD_C1::erzeugeZMdata` built them
// (VAT ID, kind 0 goods / 1 other services / 2 triangular deal, sum in the ledger's base unit).
// A record whose sum is 0 takes no line and no number. Every line page walks the query from its
// first record, so a page drawn alone is right.
//
// The form is the historical paper layout, printed as a record with its texts as they stood. The
// report component's `Tag` chooses the background: 0 the grey page with white entry boxes, 1 a
// white page.
#pragma once

#include <QString>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::db {
class Query;
}

namespace zelto::report {
class TReportWorks;
}

namespace zelto::vatforms {

// "Januar" .. "Dezember".
QString zmmonatsname(int monat);

// The factor from the ledger's base unit to the currency of the reporting year: the euro
// (1 / 1.95583) from 2002 on, the mark before.
double zmBetragsfaktor(int jahr);

// Whether a record's sum takes a line of the form (its sum is not 0).
bool zmZeileZaehlt(double summe);
// The records of `zeilen` that take a line; the query is left on its first record.
int zmZeilenzahl(db::Query &zeilen);

// Period codes of the EC sales list: 0 the calendar year, 1..12 a month, 13..16 a quarter.
// Flags: bit 0 corrected report.

// The cover page: own VAT ID, the client, the period, field 03 (corrected report) and field 04
// (`einlagebogen`, the number of continuation sheets), the adviser and, with a transfer ticket
// `ticket`, the record of the transmission.
void printZMSeite1(report::TReportWorks &rw, datamodule::TD_C1 &c1, int jahr, int zeitraum,
                   int einlagebogen, const QString &ticket, int flags);
// Lines 1 to 33.
void printZMSeite2(report::TReportWorks &rw, datamodule::TD_C1 &c1, int jahr);
// A page of 38 lines: with `bogen` 0 the main form's page from line `ersteZeile` (34 or 72); with
// `bogen` n the back of continuation sheet n (its lines 29 to 66).
void printZMZeilenseite(report::TReportWorks &rw, datamodule::TD_C1 &c1, int jahr, int ersteZeile,
                        int bogen);
// The front of continuation sheet `bogen`: its number, the period's year digit, lines 1 to 28.
void printZMEinlagebogen(report::TReportWorks &rw, datamodule::TD_C1 &c1, int jahr, int zeitraum,
                         int bogen);

} // namespace zelto::vatforms
