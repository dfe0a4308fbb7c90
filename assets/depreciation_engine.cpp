// `TC1`: the depreciation engine. An acquisition or addition is recorded with its parameter rows
// (`AddZugang`); the planned depreciation of an asset is recomputed month by month and written as
// one row per fiscal year (`AktualisiereAbschreibungen`). Both work on the asset's plan held in
// memory (asset_plan.h) and write it back in one transaction.

#include "assets/asset_master.h"
#include "assets/asset_plan.h"
#include "assets/asset_routines.h"
#include "assets/asset_schedule.h"
#include "assets/depreciation_module.h"
#include "assets/depreciation_rates.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_box.h"

#include <QVariantList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

using datamodule::D_C1;

// The months a recomputation looks at, at most.
constexpr int hoechstensMonate = 1000;

const QString zugangVorAnschaffung =
    u"Nachträgliche Herstellungskosten können nicht vor der Anschaffung des Wirtschaftsgutes "
    u"entstehen! Der Vorgang wird nicht in den Bewegungsplan eingetragen."_s;

} // namespace

void TC1::spiegelNeu(Anlagenplan &plan, const Anlagenstamm &anlage, bool schreiben)
{
    if (plan.leer())
        return;
    planNormalisieren(plan, std::max(anlage.restwert, anlage.ewert),
                      [](int datum) { return D_C1->wf(double(datum)); });
    const std::vector<Spiegelzeile> zeilen =
        spiegelBerechnen(plan, wirtschaftsjahre(), routines::jahrvon(routines::heute()) + 21);
    if (!schreiben)
        return;
    plan.speichern();
    spiegelSchreiben(books(), plan.kto(), zeilen);
}

int TC1::AddZugang(int kto, const Zugang &z, int index)
{
    db::Transaction transaction(books());
    const Anlagenstamm anlage = anlagenstammLesen(books(), kto);
    Anlagenplan plan(books(), kto);
    const int ergebnis = zugangEintragen(plan, anlage, z, index);
    if (ergebnis == 0)
        return 0;
    spiegelNeu(plan, anlage, true);
    transaction.commit();
    return ergebnis;
}

// Recording an acquisition (start rules 0 to 3) or an addition (10):
//   1. the movement row to rewrite (by number, or the acquisition row); its own parameter rows
//      are removed and its amount left out while the new ones are computed;
//   2. the effective date p by the start rule (additions: the fiscal year, not before the start
//      of depreciation);
//   3. an addition before the acquisition is refused;
//   4. an addition to a fully depreciated asset is written off in its fiscal year;
//   5. the method (acquisition); 6. the useful life when given or changed;
//   7. the schedule; 8. the residual value (acquisition);
//   9. the depreciation base from p, 10. for an addition to an asset that is not a building a
//      second base from the addition's date;
//  11. the asset kind when the plan has none; 12. the building dates;
//  13. the movement row with its references; 14. schedule and depreciation again.
int TC1::zugangEintragen(Anlagenplan &plan, const Anlagenstamm &anlage, const Zugang &z, int index)
{
    if (!anlage.vorhanden)
        return 0;
    const bool nachtraeglich = z.art == 10;
    const Wirtschaftsjahre wj = wirtschaftsjahre();

    // Step 1:
    int bewegung = 0;
    if (index != 0) {
        if (const Planzeile *alt = plan.zeile(index);
            alt && (alt->art == planart::Anschaffung || alt->art == planart::Zugang))
            bewegung = alt->indexdummy;
    } else if (!nachtraeglich) {
        if (const Planzeile *alt = plan.ersteZeile(planart::Anschaffung))
            bewegung = alt->indexdummy;
    }
    QString zus;
    if (bewegung != 0) {
        zus = plan.zeile(bewegung)->zus;
        for (const QString &schluessel : zusParameterschluessel()) {
            bool gefunden = false;
            const int nummer = zusNummer(zus, schluessel, &gefunden);
            if (!gefunden)
                continue;
            zus = zusOhne(zus, schluessel);
            if (nummer != 0 && nummer != bewegung)
                plan.entfernen(nummer);
        }
    }

    // Step 3 comes first: a refused addition leaves the plan untouched.
    if (nachtraeglich) {
        const int anschaffung = plan.ersterZugang() != 0 ? plan.ersterZugang() : anlage.anschaffung;
        if (z.termin < anschaffung) {
            ui::showInformation(zugangVorAnschaffung);
            return 0;
        }
    }

    // The movement row stands at its date with its amount from here on (its references and
    // effective date follow in step 13), so that every schedule rebuild in between sees it: a
    // write-off of step 4 must not be taken for a book value below zero. The look-ups of the
    // book value at its date leave it out by its kind.
    Planzeile bewegungszeile;
    if (bewegung != 0)
        bewegungszeile = *plan.zeile(bewegung);
    bewegungszeile.termin = z.termin;
    bewegungszeile.art = nachtraeglich ? planart::Zugang : planart::Anschaffung;
    bewegungszeile.betrag = z.betrag;
    bewegungszeile.vorsteuer = z.vorsteuer;
    bewegungszeile.davonVSt = z.davonVSt;
    bewegungszeile.davonNA = z.davonNA;
    bewegungszeile.ndat = z.nutzBeginn;
    bewegungszeile.nutzungsdauer = z.nutzungsdauer;
    bewegungszeile.zus = zus;
    if (bewegung != 0) {
        *plan.aendern(bewegung) = bewegungszeile;
        plan.ordnen();
    } else {
        bewegung = plan.einfuegen(bewegungszeile);
    }

    // Step 2:
    int p = z.termin;
    if (nachtraeglich)
        p = std::max(wj.ErsterTagDesJahres(z.termin), plan.abschreibungsbeginn());
    else if (z.art == 1)
        p = routines::monatsanfang(z.termin);
    else if (z.art == 2)
        p = wj.ErsterTagDesHalbjahres(z.termin);
    else if (z.art == 3)
        p = wj.ErsterTagDesJahres(z.termin);

    const auto parameter = [&](const QString &schluessel, int art, int termin,
                               const std::function<void(Planzeile &)> &fuellen) {
        Planzeile zeile;
        zeile.termin = termin;
        zeile.art = art;
        fuellen(zeile);
        zus = zusSetzen(zus, schluessel, plan.einfuegen(zeile));
    };

    // Step 4:
    double restwert = z.restwert;
    if (nachtraeglich) {
        restwert = plan.restwertbei(p);
        if (plan.buchwert(z.termin, planart::Zugang) <= 0) {
            parameter(u"SO="_s, planart::Individuell, wj.LetzterTagDesJahres(p),
                      [&](Planzeile &r) { r.betrag = -z.betrag; });
        }
    }

    // Step 5:
    int wgart = z.wgart;
    if (!nachtraeglich) {
        parameter(u"VF="_s, planart::Verfahren, p,
                  [&](Planzeile &r) { r.abschreibungsverfahren = z.verfahren; });
    } else {
        wgart = plan.wirtschaftsgutart();
    }

    // Step 6:
    if (z.nutzungsdauer != 0) {
        const int dauer =
            nachtraeglich ? plan.nutzungsdauerbei(z.termin) + z.nutzungsdauer : z.nutzungsdauer;
        parameter(u"ND="_s, planart::Nutzungsdauer, p,
                  [&](Planzeile &r) { r.nutzungsdauer = dauer; });
    }

    // Step 7:
    spiegelNeu(plan, anlage, false);

    // Step 8:
    if (!nachtraeglich) {
        parameter(u"UV="_s, planart::Restwert, p,
                  [&](Planzeile &r) { r.bemessungsgrundlage = z.restwert; });
    }

    // Steps 9 and 10:
    const bool gebaeude = Anlagenstamm::gebaeude(nachtraeglich ? plan.wirtschaftsgutart() : wgart);
    if (!nachtraeglich) {
        parameter(u"BM="_s, planart::Bemessungsgrundlage, p,
                  [&](Planzeile &r) { r.bemessungsgrundlage = z.betrag - z.restwert; });
    } else if (gebaeude) {
        const double basis = plan.bemessungsgrundlagebei(p) + z.betrag;
        parameter(u"BM="_s, planart::Bemessungsgrundlage, p,
                  [&](Planzeile &r) { r.bemessungsgrundlage = basis; });
    } else {
        // The remaining value is spread over the remaining life; scaled to the whole life it is
        // the base of the straight-line rate. A life already over leaves it unscaled.
        const double rest = plan.buchwert(z.termin, 9) + z.betrag - restwert;
        const int restdauer = plan.restnutzungsdauer(p);
        const auto skaliert = [&](int datum) {
            return restdauer > 0 ? rest * plan.nutzungsdauerbei(datum) / restdauer : rest;
        };
        const double basisP = skaliert(p);
        const double basisZ = skaliert(z.termin);
        parameter(u"BM="_s, planart::Bemessungsgrundlage, p,
                  [&](Planzeile &r) { r.bemessungsgrundlage = basisP; });
        parameter(u"B2="_s, planart::Bemessungsgrundlage, z.termin,
                  [&](Planzeile &r) { r.bemessungsgrundlage = basisZ; });
    }

    // Step 11:
    if (!plan.ersteZeile(planart::Wirtschaftsgutart))
        parameter(u"WA="_s, planart::Wirtschaftsgutart, p, [&](Planzeile &r) { r.wgart = wgart; });

    // Step 12: building dates that were not entered are not written.
    if (!nachtraeglich && Anlagenstamm::gebaeude(plan.wirtschaftsgutart())) {
        if (z.fertig > 0)
            parameter(u"BJ="_s, planart::Fertigstellung, z.fertig, [](Planzeile &) {});
        if (z.bauantrag > 0)
            parameter(u"BA="_s, planart::Bauantrag, z.bauantrag, [](Planzeile &) {});
    }

    // Step 13:
    Planzeile &zeile = *plan.aendern(bewegung);
    zeile.logDat1 = p;
    zeile.zus = zus;

    // Step 14: schedule, depreciation, input-tax correction.
    spiegelNeu(plan, anlage, false);
    const int beginn = plan.abschreibungsbeginn();
    abschreibungenBerechnen(plan, anlage, beginn, beginn);
    p15aNeu(plan);
    return bewegung;
}

double TC1::AktualisiereAbschreibungen(int kto, int ab, int bis)
{
    db::Transaction transaction(books());
    const Anlagenstamm anlage = anlagenstammLesen(books(), kto);
    Anlagenplan plan(books(), kto);
    const double ergebnis = abschreibungenBerechnen(plan, anlage, ab, bis);
    spiegelNeu(plan, anlage, true);
    transaction.commit();
    return ergebnis;
}

// Recomputing the planned depreciation:
//   1. nothing without a plan;
//   2. the computed rows (21 to 24) go, and every row before the start of depreciation except
//      the building dates;
//   3. an individual plan (method 5 in the master) ends here;
//   4. the values at the start: asset kind, building data, residual value, useful life, base,
//      method;
//   5. the month loop (at most 1000 months): each month adds its depreciation by the method in
//      force to the fiscal year's total; at the end of a fiscal year (or of the useful life) the
//      year's row is written unless an individual row holds that date, whose difference is
//      carried into the following years.
double TC1::abschreibungenBerechnen(Anlagenplan &plan, const Anlagenstamm &anlage, int ab, int bis)
{
    // Step 1:
    if (plan.leer() || !plan.ersteZeile(planart::Anschaffung))
        return 0;
    const Wirtschaftsjahre wj = wirtschaftsjahre();
    const int s = plan.abschreibungsbeginn();

    // Step 2:
    plan.entfernenWenn([s](const Planzeile &z) {
        return planart::berechnet(z.art) ||
               (z.termin < s && z.art != planart::Fertigstellung && z.art != planart::Bauantrag);
    });

    // Step 3:
    if (anlage.verfahren == 5)
        return 0;

    // Step 4:
    const int wgart = plan.wirtschaftsgutart();
    const bool gebaeude = Anlagenstamm::gebaeude(wgart);
    const Gebaeudedaten bau{wgart, plan.bauantrag(), plan.fertigstellung(), anlage.anschaffung};
    const double r0 = plan.restwertbei(s);
    int nutzungsdauer = plan.nutzungsdauerbei(s);
    int dauerInKraft = nutzungsdauer;
    double basis = plan.bemessungsgrundlagebei(s);
    double basisInKraft = basis;
    int verfahrenVorher = plan.verfahrenbei(s);
    const double ewert = anlage.ewert;
    const int startjahr = routines::jahrvon(s);

    // Step 5:
    double d = 0, l4 = 0, k4 = 0, korrektur = 0;
    bool linearGesetzt = false;
    double linearBasis = 0, linearSatz = 0;
    double ergebnis = 0;
    for (int i = 0; i < hoechstensMonate; ++i) {
        const int n = monatsendeplus(i, s);
        const int verfahren = plan.verfahrenbei(n);
        const int dauer = plan.nutzungsdauerbei(n);
        if (dauer != dauerInKraft) {
            dauerInKraft = dauer;
            nutzungsdauer = dauer;
        }
        if (gebaeude) {
            const double b = plan.bemessungsgrundlagebei(n);
            if (b != basisInKraft) {
                basisInKraft = b;
                basis = plan.buchwert(n, 0);
                nutzungsdauer -= 12 * (routines::jahrvon(n) - startjahr);
            }
        }
        if (verfahren != verfahrenVorher) {
            basis = plan.buchwert(n, 0);
            nutzungsdauer = dauer - 12 * (routines::jahrvon(n) - startjahr);
            verfahrenVorher = verfahren;
        }
        if (verfahren != 0) {
            const double satz = nutzungsdauer != 0 ? 1.0 / nutzungsdauer : 0;
            const bool letzterMonat = i == nutzungsdauer - 1;
            const int methode = gebaeude && i == nutzungsdauer ? 2 : verfahren;
            const double buchwert = plan.buchwert(n, 40);
            const double dVorher = d;
            double monat = 0;
            bool gesetzt = false; // D set by the last-month rule, not summed
            switch (methode) {
            case 1:
                if (letzterMonat) {
                    d = -(buchwert - ewert);
                    gesetzt = true;
                }
                monat = d - dVorher;
                break;
            case 2:
                d -= satz * basis;
                if (!gebaeude && letzterMonat) {
                    d = -(buchwert - r0 - ewert);
                    gesetzt = true;
                } else if (gebaeude && d < 2 - buchwert) {
                    d = -(buchwert - ewert);
                    gesetzt = true;
                }
                monat = d - dVorher;
                break;
            case 3:
                if (!gebaeude) {
                    const double rate = degressiverMonatssatz(anlage.anschaffung, nutzungsdauer);
                    d -= (plan.jahresbasis(wj, n) - r0) * rate;
                    if (letzterMonat) {
                        d = -(buchwert - r0 - ewert);
                        gesetzt = true;
                    }
                    monat = d - dVorher;
                } else {
                    // Special depreciation whose new base starts only after this month still
                    // belongs to the book value the yearly rate applies to.
                    double sonder = 0;
                    for (const Planzeile &z : plan.zeilen()) {
                        if (z.termin > n)
                            break;
                        if (z.art != planart::Sonderabschreibung)
                            continue;
                        const Planzeile *bm = plan.zeile(zusNummer(z.zus, u"BM="_s));
                        if (bm && bm->termin > n)
                            sonder += z.betrag;
                    }
                    const int jahr = routines::jahrvon(n) - startjahr + 1;
                    d = -gebaeudesatz(bau, jahr, basis, buchwert - sonder);
                    const int monate =
                        wj.monatebisjahresende(std::max(s, wj.ErsterTagDesJahres(n)));
                    monat = d / monate;
                }
                break;
            case 4: {
                const double jahresbasis = plan.jahresbasis(wj, n);
                const double k =
                    (jahresbasis - r0) * degressiverMonatssatz(anlage.anschaffung, nutzungsdauer);
                if (!linearGesetzt) {
                    linearBasis = jahresbasis - r0;
                    const int rest = plan.restnutzungsdauer(wj.ErsterTagDesJahres(n));
                    linearSatz = rest > 0 ? 1.0 / rest : 0;
                    linearGesetzt = true;
                }
                const double l = linearBasis * linearSatz;
                const double groesserVorher = std::min(l4, k4);
                k4 -= k;
                l4 -= l;
                if (k4 < l4)
                    linearGesetzt = false;
                monat = -std::max(k, l);
                if (letzterMonat) {
                    d = -(buchwert - r0 - ewert);
                    gesetzt = true;
                    monat = d - groesserVorher;
                }
                break;
            }
            default:
                d = 0;
                break;
            }
            if (n >= ab && n <= bis) {
                if (methode == 5)
                    ergebnis = 1.0;
                else
                    ergebnis += monat;
            }

            const int jahresende = wj.LetzterTagDesJahres(n);
            if (n == jahresende || letzterMonat) {
                int art = planart::Sofortabschreibung - 1 + methode;
                if (methode == 4 && !gesetzt) {
                    if (l4 <= k4) {
                        d = l4;
                        art = planart::Linear;
                    } else {
                        d = k4;
                        art = planart::Degressiv;
                    }
                }
                if (methode == 5)
                    art = planart::Individuell;
                if (!gesetzt)
                    d += korrektur;
                korrektur = 0;
                const Planzeile *vorhanden = nullptr;
                for (const Planzeile &z : plan.zeilen()) {
                    if (z.termin == jahresende && planart::abschreibung(z.art)) {
                        vorhanden = &z;
                        break;
                    }
                }
                if (!vorhanden || letzterMonat) {
                    const double buchwertEnde = plan.buchwert(jahresende, 40);
                    if (buchwertEnde + d < ewert)
                        d = -(buchwertEnde - ewert);
                    if (d < -0.005) {
                        Planzeile zeile;
                        zeile.termin = jahresende;
                        zeile.art = art;
                        zeile.betrag = d;
                        plan.einfuegen(zeile);
                        spiegelNeu(plan, anlage, false);
                    }
                } else {
                    korrektur = d - vorhanden->betrag;
                }
                d = l4 = k4 = 0;
            }
        }
        if (!gebaeude && i + 1 >= nutzungsdauer)
            break;
        if (gebaeude && plan.buchwert(wj.LetzterTagDesJahres(n), 40) <= 0)
            break;
    }
    return ergebnis;
}

bool TC1::PlanExists(int kto)
{
    return anlagenstammLesen(books(), kto).vorhanden &&
           books()
               .selectValue(u"SELECT 1 FROM AnlPlan WHERE Betrieb = 1 AND KtoNr = ?"_s, {kto})
               .isValid();
}

int TC1::PlanFirstZugang(int kto)
{
    return Anlagenplan(books(), kto).ersterZugang();
}

double TC1::GetVorsteuer(int kto)
{
    const Anlagenplan plan(books(), kto);
    const Planzeile *z = plan.ersteZeile(planart::Anschaffung);
    return z ? z->vorsteuer : 0;
}

int TC1::GetP15AWert(int kto, int indexdummy)
{
    const QVariant wert = books().selectValue(
        u"SELECT P15AWert FROM Anlp15a WHERE KtoNr = ? AND Indexnummer = ? AND Korrektur = 0"
        u" ORDER BY Termin, VIndex LIMIT 1"_s,
        {kto, indexdummy});
    return wert.isValid() ? wert.toInt() : -1;
}

int TC1::GetNutzBeginn(int kto)
{
    const Anlagenplan plan(books(), kto);
    const Planzeile *z = plan.ersteZeile(planart::Anschaffung);
    if (!z)
        return -1;
    const QVariant termin = books().selectValue(
        u"SELECT Termin FROM Anlp15a WHERE KtoNr = ? AND Indexnummer = ? AND Korrektur = 0"
        u" ORDER BY Termin, VIndex LIMIT 1"_s,
        {kto, z->indexdummy});
    return termin.isValid() ? termin.toInt() : -1;
}

double TC1::PlanAktuellerRestwert(int kto, int termin, int art)
{
    return Anlagenplan(books(), kto).buchwert(termin, art);
}

} // namespace zelto::assets
