// The list of the imputed depreciation ("Liste der kalkulatorische Buchungen") of a year and a run
// of months from `KALK` (which `TC1::makekalk` fills): per month and account kind, or per asset
// with the detailed option, the posting from the kind's account to the contra account. A4
// portrait, centimetres from the margins.
#pragma once

#include "assets/posting_list_print.h"

#include <QList>
#include <QString>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::assets {

class TC1;

struct Kalkzeile {
    int datum = 0; // the last day of the row's month
    int soll = 0;
    int haben = 0;
    double betrag = 0; // absolute, stored currency
    QString text;
};

struct Kalkliste {
    int jahr = 0;
    QList<Kalkzeile> zeilen; // the rows of the year in key order
    Monatsauswahl monate{};
    QString waehrung;
    double faktor = 1;
    QString kopfzeile;
    QString name1;
};

// The `KALK` rows of year `jahr` as postings; `detailliert` names the asset in the text.
QList<Kalkzeile> kalkzeilen(TC1 &c1, int jahr, bool detailliert);

// Lays the list out; the number of pages.
int kalklistedrucken(report::TReportWorks &rw, const Kalkliste &liste);

} // namespace zelto::assets
