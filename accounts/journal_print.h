// The journal print (`TD_L3`): the bookings of the journal query as a landscape list
// "Buchungsjournal" with the columns chosen in the journal window, optionally with the account
// descriptions beside the accounts ("Klartext") and the recorded states of changed bookings under
// them ("Stornos").
//
// `printjournal` reads the rows of the data set it is given from the first to the last and draws
// through the report component on whatever destination it has; positions are centimetres.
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

struct Journaldruck {
    // Empty, or "Suchergebnis" for a search result: then the header has no range line.
    QString headertext;
    // Kind of range: 1 document dates, 2 journal counters, 3 document numbers (0: none).
    int reihenfolge = 0;
    int vonD = 0, bisD = 0;
    int vonBu = 0, bisBu = 0;
    QString vonBel, bisBel;
    int spalten = 0; // one bit per column (journal_query.h, `druckbit`)
    QString waehrung;
    double waehrungsfaktor = 1;
    bool klartext = false; // "Klartext"
    bool stornos = false;  // "Stornos"
};

struct Journaldruckspalte {
    int bit = 0;
    QString titel;
    double links = 0; // from the left margin
    double breite = 0;
    report::TJustify ausrichtung = report::jRight;
};

// The printed columns with their edges, measured in Arial 8 bold on `rw`.
std::vector<Journaldruckspalte> journaldruckspalten(report::TReportWorks &rw,
                                                    const Journaldruck &druck);

// `text` with characters removed from its end until its printed length is at most
// `breite` - 0.1 (unchanged when `breite` is below 0.1).
QString kuerzen(const report::TReportWorks &rw, const QString &text, double breite);

struct Journaldruckergebnis {
    int seiten = 0;
    bool vollstaendig = true; // false: stopped after the page asked for
};

// Lays the document out once on the component's destination and ends it. With `bisSeite` above
// 0 the layout stops once that page is complete (a preview needs no more). A document without
// rows is one page with its header.
Journaldruckergebnis printjournal(report::TReportWorks &rw, datamodule::TD_C1 &c1,
                                  db::DataSet &zeilen, const Journaldruck &druck, int bisSeite = 0);

} // namespace zelto::accounts
