// The limitation of the interest deduction of sole traders (§ 4 Abs. 4a EStG) as the Anlage EÜR
// computes it on every rendering: the over- and under-withdrawals of the year, the cumulated
// over-withdrawals and 6 % of them, the ceiling (interest paid less the allowance of 2,050) and
// the non-deductible interest, the lower of the two.
//
// The computation runs in the books' currency: typed amounts (form currency) are divided by the
// currency factor where they enter it; the printed results are multiplied by it. No rounding.
// Until 2011 losses are moved into `verlust` and the previous years come from the kept
// cumulated amount; from 2012 the profit includes the typed additions and the previous years'
// withdrawals come from Kz 325. Until 2013 the ceiling is all interest less investment interest;
// from 2014 "Übrige abziehbare Schuldzinsen" less Kz 405.
//
// Withdrawals exclude the non-deductible interest booked as a withdrawal (210115), which stands
// under 210110: it counts as interest.
#pragma once

#include "euer/form_entries.h"
#include "euer/position_values.h"

namespace zelto::euer {

struct TSchuldzinsen {
    double entnahmen = 0;
    double einlagen = 0; // positive
    double gewinn = 0;
    double verlust = 0;       // until 2011: 0 or negative
    double zwischensumme = 0; // until 2011
    double differenz = 0;     // over-withdrawal positive, under-withdrawal negative
    double ueberentnahme = 0; // until 2011
    double unterentnahme = 0; // until 2011
    double vorjahre = 0;
    double verbleibend = 0;
    double abzug = 0; // 0 or negative
    double kumuliert = 0;
    double sechsprozent = 0;
    double zinsen = 0;
    double investitionszinsen = 0;
    double kuerzungsbetrag = 0;
    double uebrigezinsen = 0; // from 2012
    double korrekturzinsen = 0;
    double hoechstbetrag = 0;
    double nichtabziehbar = 0;
    double steuergewinn = 0; // from 2012
    // As typed, in the form's currency.
    double steuerfreiegewinne = 0;
    double veraeusserungsgewinn = 0;
    double unterentnahmenvorjahre = 0;
};

// The positions of the computation.
namespace pos {
inline constexpr int einnahmen = 510000;
inline constexpr int ausgaben = 520000;
inline constexpr int wieAusgaben = 530000;
inline constexpr int kinderbetreuung = 530101;
inline constexpr int schuldzinsen = 527000;
inline constexpr int investitionszinsen = 527001;
inline constexpr int uebrigezinsen = 527101;
inline constexpr int entnahmenA = 210104;
inline constexpr int entnahmenB = 210105;
inline constexpr int privatentnahmen = 210110;
inline constexpr int nichtabziehbareZinsen = 210115;
inline constexpr int eigenverbrauch = 210120;
inline constexpr int einlagenA = 210106;
inline constexpr int privateinlagen = 210130;
} // namespace pos

// The allowance of the ceiling, in the form's currency.
inline constexpr double zinsfreibetrag = 2050;

// `gewinnabzug` (form currency) is taken off the profit from 2012: the ELSTER document takes off
// the home-office costs that may not be deducted (Kz 162), the form print does not.
TSchuldzinsen makeschuldzinsen(const Positionswerte &werte, const Euereingaben &eingaben, int jahr,
                               double waehrungsfaktor, double gewinnabzug = 0);

} // namespace zelto::euer
