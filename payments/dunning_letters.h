// The dunning letters: the payment reminder and the two dunning letters with the client's
// letterhead, the customer's address, the stage's text with its placeholders filled in and the
// bank footer; the court-order draft; and the record of a printed stage.
//
// Letters go through the report engine (print kind 3). A letter whose text is missing is not
// made: the user has been told, and the stage stays unrecorded.
#pragma once

#include "core/datamodule/client_data_module.h"

#include <QString>

namespace zelto::db {
class DataSet;
}

namespace zelto::report {
class TReportWorks;
}

namespace zelto::payments {

// One row of the dunning list as the letters need it. Dates are day numbers, 0 when empty;
// amounts are stored amounts.
struct Mahnfall {
    int re = 0;
    int kunde = 0;
    QString referenz;
    int verzug = 0;
    int edat = 0;
    int m1dat = 0;
    // The current stage: 1 reminder, 2 1st letter, 3 2nd letter, 4 court-order draft.
    int stufe = 1;
    double mahnbetrag = 0;
    int mahndatum = 0;
    int tage = 0;
};

// The current row of the dunning data set (`TD_B1.MAHN` with its calculated fields).
Mahnfall mahnfallAus(db::DataSet &mahn, datamodule::TD_C1 &c1);

// Letter style bits, stored per stage: letter paper (nothing printed in the letterhead and footer
// areas), letterhead picture, standard letterhead, stamp.
enum Briefstil { Briefbogen = 1, Grafikkopf = 2, Standardkopf = 4, Stempel = 8 };

// `text` with the placeholders of the row filled in, in their order; amounts in `waehrung`.
// "MAHNSUMME" adds the fee and interest only when their placeholder came earlier in the text.
QString ersetzeplatzhalter(datamodule::TD_C1 &c1, const QString &text, const Mahnfall &fall,
                           const datamodule::TD_C1::Waehrung &waehrung);

// Lays the letter of stages 1 to 3 out on `rw` (StartDoc to EndDoc) in style `stil`. False, with
// nothing laid out, when the stage's text is missing (the user has been told).
bool mahnungDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1, const Mahnfall &fall,
                    const datamodule::TD_C1::Waehrung &waehrung, int stil);
// The court-order draft of the row.
void mahnbescheidDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1, const Mahnfall &fall,
                         const datamodule::TD_C1::Waehrung &waehrung);

// Records the printed letter of the row (`re`, `kunde`) at stage `stufe`: when it was due, the
// stage's date becomes `heute`; stages 1 to 3 keep `stil`; the row is no longer due.
void mahnungVermerken(datamodule::TD_C1 &c1, int re, int kunde, int stufe, int stil, int heute);

} // namespace zelto::payments
