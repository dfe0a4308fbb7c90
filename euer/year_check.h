// What the Anlage EÜR of a year would not show as the books hold it, checked after every year
// refresh so that the workbench can say so before anything is printed or sent:
//   - accounts with bookings in the year that have no cash-basis position (none, or one missing
//     from the outline): the statement cannot place them, so their amounts would be missing from
//     the form, the ELSTER document and the cash-basis statement;
//   - the depreciation of the asset list (AVEÜR: depreciation and special depreciation of every
//     row, low-value assets included) against the form's depreciation fields (Kz 136, 131, 130,
//     134, 132 and 137), which come from the books.
#pragma once

#include <QString>

#include <vector>

namespace zelto::db {
class Database;
}

namespace zelto::euer {

struct Jahreswerte;

struct KontoOhnePosition {
    int konto = 0;
    QString bezeichnung;
    double betrag = 0; // net debit less credit of the year's journal rows × the currency factor
};

struct Jahrespruefung {
    std::vector<KontoOhnePosition> ohnePosition;
    bool mitAnlagen = false; // the register could be read
    double abschreibungenAnlagen = 0;
    double abschreibungenFormular = 0;

    double differenz() const { return abschreibungenAnlagen - abschreibungenFormular; }
    bool abschreibungenWeichenAb() const;
    // Nothing to warn about.
    bool inOrdnung() const { return ohnePosition.empty() && !abschreibungenWeichenAb(); }
    // The German warning, one finding a line; empty when all is in order.
    QString text() const;
};

// The form's depreciation fields: the positions of Kz 136, 131, 130, 134, 132 and 137.
inline constexpr int abschreibungspositionen[] = {525301, 525401, 525501, 526001, 525101, 525201};

// After the year refresh of `w`: the accounts with journal rows in its period but without
// position (their net amounts), and the depreciation of `w`'s asset list and form.
Jahrespruefung jahrPruefen(db::Database &books, const Jahreswerte &w);

} // namespace zelto::euer
