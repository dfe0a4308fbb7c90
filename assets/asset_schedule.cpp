#include "assets/asset_schedule.h"

#include "assets/asset_plan.h"
#include "assets/fiscal_years.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"

#include <QVariantList>

#include <algorithm>
#include <map>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

constexpr int ersterGespeicherterJahrgang = 1900;

bool abgang(int art)
{
    return art >= planart::Abgang && art <= planart::AfAA;
}

} // namespace

// Normalising, row by row in key order (rows without an amount stay as they are):
//   1. the amount rounded at its date, added to the running book value;
//   2. a complete disposal: a book value left below 0.1 is taken out with it;
//   3. any other row: a book value within 0.1 of the lower limit (or below it) is set to it.
void planNormalisieren(Anlagenplan &plan, double untergrenze,
                       const std::function<double(int datum)> &faktor)
{
    double buchwert = 0;
    std::vector<int> nummern;
    for (const Planzeile &z : plan.zeilen())
        nummern.push_back(z.indexdummy);
    for (int nummer : nummern) {
        Planzeile &z = *plan.aendern(nummer);
        if (routines::betraggleich(z.betrag, 0))
            continue;
        // Step 1:
        const double f = faktor(z.termin);
        z.betrag = routines::rundebetrag(routines::currencyDecimals, z.betrag, f);
        buchwert += z.betrag;
        z.restwert = routines::rundebetrag(routines::currencyDecimals, buchwert, f);
        if (abgang(z.art) && z.bemessungsgrundlage == 100) {
            // Step 2:
            if (buchwert < 0.1) {
                z.betrag -= buchwert;
                z.restwert = 0;
                buchwert = 0;
            }
        } else if (buchwert - untergrenze < 0.1) {
            // Step 3:
            z.betrag -= buchwert - untergrenze;
            z.restwert = untergrenze;
            buchwert = untergrenze;
        }
    }
}

// The schedule, walking the rows in key order with the running values of the year:
//   1. a row of a later year closes the current one (totals, depreciation leaving as the
//      difference) and carries its totals into the next;
//   2. the row's amount goes to the book value and, by kind, to additions, depreciation of the
//      year or disposals (a partial disposal takes its percentage of cost and depreciation);
//   3. the row's `Restwert` is the book value after it;
//   4. after the last row the last year is closed and years without movements follow while the
//      cost total is positive, up to `bisJahr`;
//   5. missing years from the acquisition year on get the totals of the year before.
std::vector<Spiegelzeile> spiegelBerechnen(Anlagenplan &plan, const Wirtschaftsjahre &wj,
                                           int bisJahr)
{
    std::map<int, Spiegelzeile> jahre;
    double cv = 0, zu = 0, ab = 0, dv = 0, dj = 0, da = 0, rw = 0, rv = 0;
    std::optional<int> aktuell;
    std::optional<int> anschaffungsjahr;
    const auto abschliessen = [&](int jahr) {
        const double cs = cv + zu - ab;
        const double ds = cs - rw;
        da = dv + dj - ds;
        if (jahr >= ersterGespeicherterJahrgang)
            jahre[jahr] = {jahr, cv, zu, ab, cs, dv, dj, da, ds, rv, rw};
        cv = cs;
        dv = ds;
        rv = rw;
        zu = ab = dj = da = 0;
    };

    std::vector<int> nummern;
    for (const Planzeile &z : plan.zeilen())
        nummern.push_back(z.indexdummy);
    for (int nummer : nummern) {
        Planzeile &z = *plan.aendern(nummer);
        const int jahr = wj.spiegeljahr(std::max(z.termin, 1));
        // Step 1:
        if (!aktuell)
            aktuell = jahr;
        if (jahr > *aktuell) {
            abschliessen(*aktuell);
            aktuell = jahr;
        }
        // Step 2:
        rw += z.betrag;
        switch (z.art) {
        case planart::Anschaffung:
            zu += z.betrag;
            anschaffungsjahr = routines::jahrvon(std::max(z.termin, 1));
            break;
        case planart::Zugang:
            zu += z.betrag;
            break;
        case planart::Abgang:
            ab = cv + zu;
            da = dv + dj;
            break;
        case planart::TeilAbgang:
        case planart::AfAA:
            ab += z.bemessungsgrundlage / 100 * (cv + zu - ab);
            da += z.bemessungsgrundlage / 100 * (dv + dj - da);
            break;
        default:
            if (planart::abschreibung(z.art) ||
                (z.art >= planart::Teilwert && z.art <= planart::Zuschreibung))
                dj -= z.betrag;
            break;
        }
        // Step 3:
        z.restwert = rw;
    }
    if (!aktuell)
        return {};

    // Step 4:
    abschliessen(*aktuell);
    for (int jahr = *aktuell + 1; cv >= 0.005 && jahr <= bisJahr; ++jahr)
        abschliessen(jahr);

    // Step 5:
    if (anschaffungsjahr && !jahre.empty()) {
        const int letztes = jahre.rbegin()->first;
        for (int jahr = std::max(*anschaffungsjahr, 1950); jahr <= letztes; ++jahr) {
            if (jahre.contains(jahr))
                continue;
            Spiegelzeile neu{jahr};
            if (const auto vorjahr = jahre.find(jahr - 1); vorjahr != jahre.end()) {
                const Spiegelzeile &v = vorjahr->second;
                neu.aVortrag = neu.aSumme = v.aSumme;
                neu.abVortrag = neu.abSumme = v.abSumme;
                neu.restVortrag = neu.rest = v.rest;
            }
            jahre[jahr] = neu;
        }
    }

    std::vector<Spiegelzeile> ergebnis;
    ergebnis.reserve(jahre.size());
    for (const auto &[jahr, zeile] : jahre)
        ergebnis.push_back(zeile);
    return ergebnis;
}

void spiegelSchreiben(db::Database &books, int kto, const std::vector<Spiegelzeile> &zeilen)
{
    books.exec(u"DELETE FROM AnlSpieg WHERE Betrieb = 1 AND KtoNr = ?"_s, QVariantList{kto});
    for (const Spiegelzeile &s : zeilen) {
        books.exec(u"INSERT INTO AnlSpieg (Betrieb, KtoNr, Jahr, A_Vortrag, A_Zugang, A_Abgang,"
                   u" A_Summe, Ab_Vortrag, Ab_DiesesJahr, Ab_Abgang, Ab_Summe, Rest_Vortrag, Rest)"
                   u" VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   QVariantList{kto, s.jahr, s.aVortrag, s.aZugang, s.aAbgang, s.aSumme,
                                s.abVortrag, s.abDiesesJahr, s.abAbgang, s.abSumme, s.restVortrag,
                                s.rest});
    }
}

} // namespace zelto::assets
