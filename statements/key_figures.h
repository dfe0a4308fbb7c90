// The business key figures ("Betriebswirtschaftliche Kennzahlen"): per calendar month the value of
// every standard number 0 to 80 in the cache table `BILDAT`, and the report columns formed from
// the cached months.
//
// Standard numbers: 0 no position, 1-21 assets, 22-41 equity and liabilities (28 the result),
// 42-72 profit and loss, association and cash-basis positions, 79 and 80 loan liabilities due
// after one and up to five years and after more than five years. Signs follow the books: assets
// and expenses positive, equity, liabilities, revenues and the loan values negative.
//
// A month's cache row holds the balances at its end (0-41), its turnovers (42-72) and the loan
// maturities at its end (79, 80). A posting into a month marks that month and every later one out
// of date (`TD_C1::WriteKtn`); a computation for the other calculation kind replaces the row.
#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::statements {

constexpr int hoechsterstandard = 80;
// The period columns a report can have; a longer range is refused.
constexpr int hoechstespaltenzahl = 480;

// The values of one column indexed by standard number.
using TWerte = std::array<double, hoechsterstandard + 1>;

// First and last day of one column.
struct TDaten {
    double von = 0;
    double bis = 0;
};

struct Kennzahlspalte {
    TDaten daten;
    TWerte werte{};
};

// Brings `BILDAT` up to date for every month from the month of `v` to the month of `b`, for the
// calculatory key figures (accounts of `Kalkulation` 0 and 2) or the ordinary ones (0 and 1).
// `ywert` of 0 or more recomputes every month; a negative one keeps the months whose row is
// current for the kind. One transaction: the rows of the run and the work columns of `K` (left
// with the figures of the last month computed) commit together; a failure (db::DbError) leaves
// both as they were and reaches the caller. Returns the months computed as year × 12 + month.
//
// The month's balances and loan maturities read only the accounts refreshed for the kind
// (no summary account, `Kalkulation` of the kind), so accounts of the other kind never add work
// values of an earlier run.
QList<int> makekennzahlen(datamodule::TD_C1 &c1, double v, double b, bool kalkulatorischmachen,
                          int ywert);

// The number of period columns of `staffelung` months (1, 3, 6 or 12) from `v` until the first
// column that ends on or after `b`.
int periodenzahl(double v, double b, int staffelung);

// The German refusal of a range that needs more period columns than a report holds; none when
// the range fits.
std::optional<QString> zeitraumzulang(double v, double b, int staffelung);

// The period columns of `staffelung` months from `v` on, then the total column over `v`..`b`,
// from `BILDAT`: positions 0-41, 79 and 80 show the last month of a column, 42-75 add its months,
// 76-78 stay 0; a column whose first month has no row stays 0. A range that `zeitraumzulang`
// refuses gives no columns (the window refuses it with the message before anything is computed).
std::vector<Kennzahlspalte> fillkennzahlen(datamodule::TD_C1 &c1, double v, double b,
                                           int staffelung);

// The name of a standard number; "---" for 0, empty for numbers without a name.
QString getstandardname(int standard);

} // namespace zelto::statements
