// The one-stop-shop summary ("MOSS Zusammenstellung"): the VAT due in other EU member states for
// electronic services to consumers, per member state and rate, for a quarter or a year. A list of
// the program's own design drawn on a report component, with no official form behind it.
//
// The bases are rounded to cents and cut to whole currency units; the tax of each rate is
// computed from the cut base. Member states follow the index of the program (1 "BE Belgien" to
// 28 "UK Vereinigtes Königreich", which stays for bookings of earlier years).
#pragma once

#include "core/datamodule/vat_return_figures.h"

#include <QString>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::vat {

// The text of member state `index` (1..28); `text` unchanged for any other index.
QString mosslandname(int index, const QString &text = {});

struct Mosskopf {
    int jahr = 0;
    // 13..16 the quarters I to IV, 0 the calendar year.
    int quartal = 0;
    QString steuernummer;
    QString ustIdNr;
};

// The summary of `daten` as one document on `rw` (its destination as set): from StartDoc to
// EndDoc, titled "MOSS Zusammenstellung". A period without data prints its tax number line and
// "Es ist nichts anzumelden".
void printmoss(report::TReportWorks &rw, const datamodule::TMossData &daten, const Mosskopf &kopf);

} // namespace zelto::vat
