// The asset list of the Anlage EÜR ("Anlage AVEÜR"): per form line the acquisition cost, the
// book value at the start, additions, special depreciation (§ 7g EStG), depreciation, disposals
// and the book value at the end of the statement period, summed from the fixed-asset register
// (`anlk`, its schedule `anlspieg` of the year and its plan `anlplan`), with four totals.
//
// Amounts are the absolute values of the stored ones × the currency factor (the form's currency).
// The register's tables may be missing (the asset module was never used): then there is no list.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace zelto::db {
class Database;
}

namespace zelto::euer {

// Rows of seven columns; cell (r, c), r from 0 and c from 1, is element 7 × r + c − 1.
using Tanlvz = std::array<double, 153>;
using TSummen = std::array<double, 11>;

inline constexpr int anlvzSpalten = 7;
inline constexpr int anlvzZeilen = 19;

struct Anlagenverzeichnis {
    Tanlvz anlvz{};
    // Entries 0 (column 5 of rows 0 to 2), 3 and 4 (columns 4 and 5 of rows 7 to 9) and 5
    // (column 5 of the collective items, rows 10 and 14 to 18); the others stay 0.
    TSummen summen{};

    double zelle(int zeile, int spalte) const { return anlvz[std::size_t(7 * zeile + spalte - 1)]; }
    double &zelle(int zeile, int spalte) { return anlvz[std::size_t(7 * zeile + spalte - 1)]; }
    // Whether every cell is 0 (nothing to report or to send).
    bool leer() const;
};

// `makeanlvz`: the list of the period `von`..`bis` (day numbers). None when the register's
// tables cannot be read.
std::optional<Anlagenverzeichnis> makeanlvz(db::Database &books, int von, int bis,
                                            double waehrungsfaktor);

} // namespace zelto::euer
