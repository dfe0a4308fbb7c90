// The report of the input-tax corrections under § 15a UStG for a calendar year: first the total
// correction that concerns the year (its corrections' periods end in it), to be paid to or refunded
// by the tax office; then the corrections due in the year by month, quarter and year, as they go
// into the periodic VAT returns. A4 portrait on one page, centimetres from the margins.
#pragma once

#include <QString>

#include <array>

namespace zelto::db {
class Database;
}
namespace zelto::report {
class TReportWorks;
}

namespace zelto::assets {

struct Vorsteuerbericht {
    int jahr = 0;
    double jahressumme = 0;          // corrections whose period ends in the year
    std::array<double, 12> monate{}; // corrections due in each month of the year
    QString waehrung;                // the display currency: its name and factor
    double faktor = 1;
    QString kopfzeile;
    QString name1;

    // The corrections due from month `von` to month `bis` (1 to 12).
    double summe(int von, int bis) const;
};

// The sums of year `jahr` from `Anlp15a` (business 1); the texts and the currency stay empty.
Vorsteuerbericht vorsteuerberichtLesen(db::Database &books, int jahr);

void berichtdrucken(report::TReportWorks &rw, const Vorsteuerbericht &bericht);

} // namespace zelto::assets
