/*
 * Computes the non-deductible interest in one pass from the position sums and the typed entries,
 * filling one result struct from top to bottom. The order of the steps matters: from 2012 the
 * third step overwrites the profit, the difference and what follows from them, while reading the
 * withdrawals, deposits and previous years' amount set before it. The ceiling and the final
 * minimum then work on whichever values stand last.
 */
#include "euer/interest_deduction.h"

namespace zelto::euer {

// Steps:
//   1. withdrawals, deposits and interest of the year;
//   2. the method until 2011 (computed for every year);
//   3. from 2012 the profit with the typed additions replaces part of step 2;
//   4. the ceiling;
//   5. the non-deductible interest: the lower of 6 % and the ceiling.
TSchuldzinsen makeschuldzinsen(const Positionswerte &w, const Euereingaben &e, int jahr, double wf,
                               double gewinnabzug)
{
    // In these sums income and deposits are negative, expenses and withdrawals positive; hence the
    // minus signs where a profit or deposit is formed.
    const auto S = [&](int p) { return w.getbilsumme(p); };
    const auto V = [&](int p) { return w.getbilvergleich(p); };
    TSchuldzinsen z;
    z.steuerfreiegewinne = e.betrag(151);
    z.veraeusserungsgewinn = e.betrag(kzVeraeusserungsgewinn);
    z.unterentnahmenvorjahre = e.betrag(335);
    z.korrekturzinsen = e.betrag(405) / wf;

    // Step 1: 210115 stands under 210110, so 210110 holds it already.
    z.entnahmen = S(pos::entnahmenA) + S(pos::privatentnahmen) - S(pos::nichtabziehbareZinsen) +
                  S(pos::entnahmenB) + S(pos::eigenverbrauch);
    z.einlagen = -(S(pos::einlagenA) + S(pos::privateinlagen));
    z.zinsen = S(pos::nichtabziehbareZinsen) + S(pos::schuldzinsen);
    z.investitionszinsen = -S(pos::investitionszinsen);
    // Kept negative, so the ceiling adds it.
    z.kuerzungsbetrag = -zinsfreibetrag / wf;

    // Step 2.
    const double ergebnis = -(S(pos::einnahmen) + S(pos::ausgaben) + S(pos::wieAusgaben));
    z.gewinn = ergebnis + z.steuerfreiegewinne / wf + z.veraeusserungsgewinn / wf;
    // Only a loss of the comparison year counts: income of -9000 with expenses of 1000 gives 8000,
    // which is cut to 0.
    z.verlust = -(V(pos::einnahmen) + V(pos::ausgaben) + V(pos::wieAusgaben));
    if (z.verlust > 0)
        z.verlust = 0;
    if (z.gewinn < 0) {
        z.verlust += z.gewinn;
        z.gewinn = 0;
    }
    z.zwischensumme = z.gewinn + z.einlagen;
    z.differenz = z.entnahmen - z.zwischensumme;
    if (z.differenz > 0) {
        z.ueberentnahme = z.differenz;
        z.unterentnahme = 0;
    } else {
        z.ueberentnahme = 0;
        z.unterentnahme = -z.differenz;
    }
    if (jahr <= 2011) {
        z.vorjahre = e.betrag(kzVorjahresentnahmen) / wf;
        // A negative carried amount is an under-withdrawal: with 6000 from the year, -1500 raises
        // it to 7500 and leaves nothing in vorjahre.
        if (z.vorjahre < 0) {
            z.unterentnahme -= z.vorjahre;
            z.vorjahre = 0;
        }
    } else {
        z.vorjahre = e.betrag(325) / wf;
    }
    z.verbleibend = z.unterentnahme + z.verlust;
    z.abzug = z.verbleibend > 0 ? -z.verbleibend : 0;
    z.kumuliert = z.ueberentnahme + z.vorjahre + z.abzug;
    z.sechsprozent = z.kumuliert > 0 ? z.kumuliert * 6 / 100 : 0;

    // Step 3.
    if (jahr >= 2012) {
        z.uebrigezinsen = S(pos::uebrigezinsen);
        const double hinzurechnungen = e.betrag(250) + e.betrag(262) + e.betrag(255) +
                                       e.betrag(180) + e.betrag(181) + e.betrag(182);
        // Child care is already inside the expenses in ergebnis, so adding it takes it out again:
        // 19000 + 1000 = 20000 before the typed additions.
        const double steuergewinn = (ergebnis + S(pos::kinderbetreuung)) * wf + hinzurechnungen;
        const double gewinn =
            steuergewinn + z.steuerfreiegewinne + z.veraeusserungsgewinn - gewinnabzug;
        z.steuergewinn = steuergewinn / wf;
        z.gewinn = gewinn / wf;
        // A loss must not raise the over-withdrawal, so it is left out here and reduces
        // verbleibend below: withdrawals of 1000 and a loss of 5000 give a difference of 1000, and
        // 2000 from previous years leaves -3000.
        z.differenz = z.gewinn > 0 ? z.entnahmen - z.gewinn - z.einlagen : z.entnahmen - z.einlagen;
        z.verbleibend = (z.differenz < 0 ? -z.differenz : 0) + z.unterentnahmenvorjahre / wf +
                        (z.gewinn < 0 ? z.gewinn : 0);
        z.abzug = z.verbleibend > 0 ? -z.verbleibend : 0;
        z.kumuliert = (z.differenz > 0 ? z.differenz : 0) + z.vorjahre + z.abzug;
        z.sechsprozent = 0.06 * z.kumuliert;
        if (z.sechsprozent < 0)
            z.sechsprozent = 0;
    }

    // Step 4.
    z.hoechstbetrag = jahr <= 2013 ? z.zinsen + z.investitionszinsen + z.kuerzungsbetrag
                                   : z.uebrigezinsen - z.korrekturzinsen + z.kuerzungsbetrag;
    if (z.hoechstbetrag < 0)
        z.hoechstbetrag = 0;

    // Step 5.
    z.nichtabziehbar = z.sechsprozent < z.hoechstbetrag ? z.sechsprozent : z.hoechstbetrag;
    return z;
}

} // namespace zelto::euer
