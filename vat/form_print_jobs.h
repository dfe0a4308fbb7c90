// The print jobs of the official VAT forms: the advance return (2 pages), the annual return with
// its Anlage UR (6 pages) and the EC sales list (4 pages and 2 per continuation sheet), each to
// the preview of its report component or to the printer.
//
// A job decides the period and loads its data, sets the title, makes the passes over the pages
// for the copies and draws each page through the table of page functions (form_pages.h). The
// window has asked the print dialog before (`Druckauftrag`); the jobs make every copy themselves,
// so the printer's own copy count stays 1.
//
// Passes: on the printer with collation one pass per copy, each printing copy c of every page;
// otherwise one pass printing each page `kopien` times in a row (once in the preview). A page is
// produced in the preview always and on the printer within the chosen range; a new page is
// started before every page but the document's first. In the preview only the page shown is
// drawn.
#pragma once

#include "vat/form_pages.h"

#include <QString>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::report {
class TReportWorks;
}

namespace zelto::vat {

class GeteilteUstMatrix;

// What the print dialog decided (on the printer only).
struct Druckauftrag {
    int vonSeite = 1;
    int bisSeite = 999;
    int kopien = 1;
    bool sortieren = true;
};

struct Formularjob {
    report::TReportWorks &rw;
    datamodule::TD_C1 &c1;
    GeteilteUstMatrix &matrix;
    const Formulardaten &daten;
    Druckauftrag auftrag;
};

// The advance return of year `jahr` and period code `zeitraum` (months 1..12, quarters 41..44)
// with ticket `tft` and the filing options `flags`.
void printUStVoranmeldung(Formularjob &job, const QString &tft, int jahr, int zeitraum, int flags);
// The annual return of `jahr`: pages 1 to 4 and the two Anlage UR pages.
void printUStErklaerung(Formularjob &job, const QString &tft, int jahr, int flags);
// The lines of the EC sales list of year `jahr` and period code `zeitraum` (months, quarters
// 13..16, 0 the year) built afresh into the client's `USTQuery`; the number of records that take
// a line (a record whose sum is 0 takes none).
int zmZeilen(datamodule::TD_C1 &c1, int jahr, int zeitraum);
// The EC sales list of the period; its lines are built afresh. The number of lines (`zmZeilen`).
int printZM(Formularjob &job, const QString &tft, int jahr, int zeitraum, int flags);

} // namespace zelto::vat
