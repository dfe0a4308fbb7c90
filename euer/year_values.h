// Everything of one Anlage EÜR year that the form print, the asset-list page and the ELSTER
// document read: the period, the position values of the books, the entries of the dialog, the
// asset list and the interest-deduction values of the last rendering. The dialog owns one and
// refreshes it when a year is chosen; the prints only read it.
#pragma once

#include "euer/asset_list.h"
#include "euer/form_entries.h"
#include "euer/interest_deduction.h"
#include "euer/position_values.h"
#include "euer/statement_period.h"
#include "euer/year_check.h"

#include <QStringList>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::euer {

struct Jahreswerte {
    Euerzeitraum zeitraum;
    Positionswerte positionen;
    Euereingaben eingaben;
    Anlagenverzeichnis anlagen;
    // Set once the register's tables could not be read: the list is not computed again.
    bool keineanlagenverwaltung = false;
    TSchuldzinsen schuldzinsen;
    // What the year's form would not show as the books hold it (euer/year_check.h).
    Jahrespruefung pruefung;

    int jahr() const { return zeitraum.jahr(); }
    double waehrungsfaktor() const { return zeitraum.waehrungsfaktor; }
    // A position's value of the year as a form field or an ELSTER field shows it: × the factor,
    // and negated from 300000 to 519999 and from 540000 on (income shows positive).
    double formwert(int position) const;
};

// The year refresh for statement year `jahr`: the period, the statement engine's cash-basis run
// (`BIL` then holds the year in `Summe` and the previous year in `Vergleich`), the position values,
// the asset list (unless the register was found missing before), the check of the year and the
// kept entries. Returns the engine's fault lines.
QStringList jahrAktualisieren(datamodule::TD_C1 &c1, int jahr, Jahreswerte &w);

} // namespace zelto::euer
