// The print of the asset schedule ("Entwicklung des Anlagevermögens") of one fiscal year: per
// balance-sheet position the ten sums of the schedule (cost, depreciation and book values, each
// from the start to the end of the year), grouped into intangible, tangible, pool and financial
// assets with their totals and a grand total; on request ("Einzelnachweis") one line per asset
// under its position. A4 landscape, centimetres from the margins.
//
// Position 1 ("Aktivierte Aufwendungen ...") stands before the groups and in no total. Assets
// without a position (0), which the schedule's grids show, get a place of their own, "ohne
// Bilanzposition", after the financial assets and outside every total, so that the printed
// schedule accounts for every asset the grids list.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <array>

namespace zelto::db {
class Database;
}
namespace zelto::report {
class TReportWorks;
}

namespace zelto::assets {

// The ten columns in print order: A_Vortrag, A_Zugang, A_Abgang, A_Summe, Ab_Vortrag,
// Ab_DiesesJahr, Ab_Abgang, Ab_Summe, Rest_Vortrag, Rest.
using Spiegelbetraege = std::array<double, 10>;

struct Spiegelanlage {
    int ktonr = 0;
    QString bezeichnung;
    Spiegelbetraege betraege{};
};

struct Spiegeldruck {
    // The sums per balance-sheet position (the rows of the schedule window's query).
    QMap<int, Spiegelbetraege> positionen;
    // With `einzelnachweis`: the assets of each position, in asset-number order.
    QMap<int, QList<Spiegelanlage>> anlagen;
    bool einzelnachweis = false;
    int rechterRand = 15; // "Rechter Rand (mm)", 0 to 30: the table ends that much further left
    QString jahrtext;     // the year item: "2025" or "2024/2025"
    int startmonat = 1;   // first month of the client's fiscal year
    QString waehrung;     // the display currency: its name and factor
    double faktor = 1;
    QString kopfzeile; // the client's report header line
    QString name1;     // the client's first name line
};

// The ten sums per position of schedule year `jahr` by the schedule window's statement `sql`
// (parameter ":jahr").
QMap<int, Spiegelbetraege> spiegelsummen(db::Database &books, const QString &sql, int jahr);
// The assets of schedule year `jahr` with their schedule row, by position and asset number.
QMap<int, QList<Spiegelanlage>> spiegelanlagen(db::Database &books, int jahr);

// The caption of position 1 to 19 on the print; "ohne Bilanzposition" for 0.
QString spiegelpositionstext(int bilpos);
// Width of an amount column in centimetres for "Rechter Rand (mm)" `rand` (single precision, as
// the table's geometry has always been computed).
float spiegelspalte(int rand);

// Lays the whole schedule out on the component's destination (the caller sets the page the
// preview shows); the number of pages, 0 when there is nothing to print (no position).
int anlagenspiegeldrucken(report::TReportWorks &rw, const Spiegeldruck &druck);

} // namespace zelto::assets
