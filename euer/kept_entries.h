// The Anlage EÜR entries kept in the client's settings store (`EMD`) from one opening of the
// dialog to the next: per year the cumulated over(+)/under(−)-withdrawals (15), "Betriebsaufgabe"
// (41), "Grundstücksverkäufe" (42) and the four manual amounts of the asset list (46 to 49);
// undated the name (16), first name (17), kind (18) and assignment (19) of the business.
//
// An empty text never overwrites a kept one (the store keeps it), so an emptied field comes back
// at the next refresh. The rows of one rendering are written together or not at all.
#pragma once

#include "euer/form_entries.h"
#include "euer/interest_deduction.h"

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::euer {

namespace kept {
inline constexpr int kumuliert = 15;
inline constexpr int name = 16;
inline constexpr int vorname = 17;
inline constexpr int art = 18;
inline constexpr int zuordnung = 19;
inline constexpr int betriebsaufgabe = 41;
inline constexpr int grundstuecke = 42;
inline constexpr int kz600 = 46; // 46 to 49: Kz 600, 602, 605, 606
} // namespace kept

// The manual amounts of the asset list, in the order of the settings 46 to 49.
inline constexpr int anlvzKennzahlen[] = {600, 602, 605, 606};

// Into `e` for statement year `jahr`: the previous year's cumulated amount × `waehrungsfaktor`
// as amount text ("0,00" when none is kept), the manual amounts of the asset list, and the kind,
// assignment (only when one is kept), name and first name of the business.
void gehalteneLesen(datamodule::TD_C1 &c1, int jahr, double waehrungsfaktor, Euereingaben &e);

// `storeformwerte`, after every rendering of the form: the year's cumulated amount, the previous
// year's as typed (only when it is not 0), the descriptive entries and the two questions.
void storeformwerte(datamodule::TD_C1 &c1, int jahr, double waehrungsfaktor, const Euereingaben &e,
                    const TSchuldzinsen &z);

// After every rendering of the asset list: its four manual amounts as typed.
void anlvzwerteSpeichern(datamodule::TD_C1 &c1, int jahr, const Euereingaben &e);

} // namespace zelto::euer
