// The journal search `TD_L2`: up to eight criteria over the journal `J`, joined by OR ("Suche
// (oder)") or AND ("Suche (und)"), as a condition with bound values that the journal window runs
// in place of its range condition.
//
// Unreadable numbers and dates never stop the search: they take replacement values. An empty
// upper bound of an amount or rate range means no upper limit (an empty lower bound is 0), and
// rates are compared as fractions rounded to four decimals, so 5.5 % finds 5.5 % and not 6 %.
// Amounts are typed in the chosen currency and compared with the stored amounts (typed / factor,
// rounded to the currency decimals). The comment matches without regard to letter case and
// umlauts; "%" and "_" typed by the user match themselves.
#pragma once

#include "accounts/sql_condition.h"

namespace zelto::accounts {

struct Journalsuche {
    QString kontoVon, kontoBis;
    QString kommentar;
    QString nettoVon, nettoBis;
    QString bruttoVon, bruttoBis;
    QString steuerVon, steuerBis;
    QString satzVon, satzBis; // percent
    QString datumVon, datumBis;
    QString belegVon, belegBis;
    double waehrungsfaktor = 1;
    int heute = 0; // the day an unreadable date stands for
};

// The condition; empty when no criterion is filled in.
SqlBedingung journalsuchbedingung(const Journalsuche &suche, bool und);

} // namespace zelto::accounts
