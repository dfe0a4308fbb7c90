// `TC1`: the events of an asset after its acquisition (disposals, write-downs, special
// depreciation, write-ups, changes of useful life, method and deductible use), their deletion,
// the re-recording of later events and the rebuild of every plan (see depreciation_module.h).
//
// An event is one plan row of its kind plus the parameter rows it brings, named in its `Zus`.
// Recording an event anew first removes the parameter rows it wrote before and writes them again,
// so that an event never leaves a stale or doubled parameter row behind.

#include "assets/asset_master.h"
#include "assets/asset_plan.h"
#include "assets/asset_routines.h"
#include "assets/depreciation_module.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"

#include <QVariantList>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

using datamodule::D_C1;

// Picks the rows that korrekturliste hands on for re-recording. The acquisition is a kind of its
// own that meets neither condition, so a chain does not record it anew.
bool neuZuErfassen(int art)
{
    return art == planart::Zugang || (art >= planart::Abgang && art <= planart::Zuschreibung);
}

} // namespace

// The frame of every event: the event row to rewrite (by asset, date, kind and number) loses its
// parameter rows; the references it keeps are those of other kinds ("PA=").
int TC1::ereignisVorbereiten(Anlagenplan &plan, int termin, int art, int index, QString &zus)
{
    // Cleared first, so the caller gets an empty text whenever 0 comes back. Index 0 stands for a
    // new event; a number whose row is gone or of another kind is treated the same way, and
    // ereignisSchreiben then inserts a row instead of overwriting one.
    zus.clear();
    if (index == 0)
        return 0;
    const Planzeile *alt = plan.zeile(index);
    if (!alt || alt->art != art)
        return 0;
    // Copied, because the removals below change the plan that `alt` points into.
    zus = alt->zus;
    for (const QString &schluessel : zusParameterschluessel()) {
        // The year's share written with a disposal stays unless the disposal writes it anew:
        // the year's depreciation it was taken from is gone once the asset has left.
        if (schluessel == u"AA="_s)
            continue;
        bool gefunden = false;
        const int nummer = zusNummer(zus, schluessel, &gefunden);
        if (!gefunden)
            continue;
        zus = zusOhne(zus, schluessel);
        // 0 names no row, and a reference to the event itself must not remove the row being
        // rewritten: aendern(index) below is dereferenced unchecked and relies on this.
        if (nummer != 0 && nummer != index)
            plan.entfernen(nummer);
    }
    Planzeile &zeile = *plan.aendern(index);
    zeile.zus = zus;
    // The row moves to its new date already here, so that the caller's calculations read the plan
    // in its new order.
    zeile.termin = termin;
    plan.ordnen();
    return index;
}

// Keeps the old number when there is one, so that numbers already listed by korrekturliste still
// find their rows. A nonzero `nummer` must name an existing row, as aendern is dereferenced
// unchecked.
int TC1::ereignisSchreiben(Anlagenplan &plan, int nummer, Planzeile zeile)
{
    if (nummer == 0)
        return plan.einfuegen(zeile);
    // The assignment replaces the whole row, so the number has to be put into the copy first.
    // Sorting follows because the date may differ from the one replaced.
    zeile.indexdummy = nummer;
    *plan.aendern(nummer) = zeile;
    plan.ordnen();
    return nummer;
}

// The result keeps the sign of the row, so depreciation comes back negative: 1.200,00 a year gives
// -1.200,00 for 30.6.2022. The loop relies on rows in date order; the first row on the year's last
// day decides, and a year without such a row gives 0.
double TC1::jahresabschreibung(const Anlagenplan &plan, int termin) const
{
    const Wirtschaftsjahre wj = wirtschaftsjahre();
    const int ende = wj.LetzterTagDesJahres(termin);
    // On the last day the year's row applies in full, so there is no part of it to split off.
    if (termin == ende)
        return 0;
    for (const Planzeile &z : plan.zeilen()) {
        if (z.termin == ende)
            return planart::abschreibung(z.art) ? z.betrag : 0;
        if (z.termin > ende)
            break;
    }
    return 0;
}

// Counts the days since the year began without the date itself: in a calendar year 1 January gives
// 0 and 30.6.2022 gives 180 / 365.
double TC1::abgelaufenerAnteil(int termin) const
{
    return (termin - wirtschaftsjahre().ErsterTagDesJahres(termin)) / 365.0;
}

// A disposal, extraordinary wear, write-down, special depreciation or write-up:
//   whole disposal (30, or 31/32 at 100 %): the year's planned depreciation up to the date as a
//   row of its own, the event taking the book value out, every later row removed;
//   partial events: the amount (a share of the book value less the year's depreciation so far,
//   or the amount given), a changed useful life from the next month, a new depreciation base
//   from the month after `nbemtermin`, the depreciation recomputed from the date.
int TC1::abgangEintragen(Anlagenplan &plan, const Anlagenstamm &anlage, int art, int termin,
                         double prozent, int p15a, int ndPlusMinus, int index, int nbemtermin)
{
    // 0 makes ereignisKette return before its commit.
    if (!anlage.vorhanden)
        return 0;
    const Wirtschaftsjahre wj = wirtschaftsjahre();
    QString zus;
    const int nummer = ereignisVorbereiten(plan, termin, art, index, zus);
    // Read before anything is removed, as a whole disposal deletes the year-end row this comes
    // from. With -1.200,00 for the year and 30.6.2022 it is -1.200,00 * 180 / 365 = -591,78.
    const double anteilig = jahresabschreibung(plan, termin) * abgelaufenerAnteil(termin);
    // Inserts a parameter row and notes its number in the local `zus`. The event row does not see
    // this until `zus` is written into it, which has to happen after the last call.
    const auto parameter = [&](const QString &schluessel, int pArt, int pTermin,
                               const std::function<void(Planzeile &)> &fuellen) {
        Planzeile zeile;
        zeile.termin = pTermin;
        zeile.art = pArt;
        fuellen(zeile);
        zus = zusSetzen(zus, schluessel, plan.einfuegen(zeile));
    };
    // A "PA=" entry kept from the earlier recording wins over `p15a`. This lets neuErfassen pass
    // -3 without overwriting the share stored with the event.
    const auto mitPa = [&] {
        bool gefunden = false;
        zusNummer(zus, u"PA="_s, &gefunden);
        if (!gefunden)
            zus += u"PA="_s + QString::number(p15a);
    };
    Planzeile ereignis;
    ereignis.termin = termin;
    ereignis.art = art;

    const bool ganz = art == planart::Abgang ||
                      ((art == planart::TeilAbgang || art == planart::AfAA) && prozent == 100);
    const int anteilsZeile = zusNummer(zus, u"AA="_s);
    if (ganz) {
        // The share is 0 on the first and last day of the year, but also when a disposal is
        // recorded again after its year-end row has gone. In that case the "AA=" row kept by
        // ereignisVorbereiten stands as it is.
        if (!routines::betraggleich(anteilig, 0)) {
            // An existing share row is moved and revalued rather than joined by a second one,
            // which would deduct the same months twice.
            if (Planzeile *alt = plan.aendern(anteilsZeile)) {
                alt->termin = termin;
                alt->betrag = anteilig;
                plan.ordnen();
            } else {
                parameter(u"AA="_s, planart::Individuell, termin,
                          [&](Planzeile &r) { r.betrag = anteilig; });
            }
            spiegelNeu(plan, anlage, false);
        }
        // Read after the share has been entered, so both together bring the asset to zero:
        // 9.600,00 less 591,78 leaves 9.008,22, entered as a negative amount.
        ereignis.betrag = -plan.buchwert(termin, art);
        // For events entered as a percentage this field holds that percentage; neuErfassen reads
        // it back from here.
        ereignis.bemessungsgrundlage = prozent;
        mitPa();
        ereignis.zus = zus;
        const int neu = ereignisSchreiben(plan, nummer, ereignis);
        // The event is spared by its number, since as a 31 or 32 it would meet the same-day
        // condition itself. The share row, of a lower kind, stays. Later events a chain had listed
        // disappear here, and neuErfassen skips their numbers.
        plan.entfernenWenn([&](const Planzeile &z) {
            return z.indexdummy != neu && (z.termin > termin || (z.termin == termin && z.art > 30));
        });
        spiegelNeu(plan, anlage, false);
        return neu;
    }

    // A share row can be left over when a whole disposal is changed to a partial one. The year is
    // depreciated by its regular rows again, so the share would count on top of them.
    if (anteilsZeile != 0) {
        plan.entfernen(anteilsZeile);
        zus = zusOhne(zus, u"AA="_s);
    }
    // For these kinds `prozent` is a percentage; for the others it is the amount itself and is
    // entered with the sign it was given.
    const bool anteilsweise = art == planart::TeilAbgang || art == planart::AfAA ||
                              art == planart::Nutzungsdaueraenderung;
    const double restwert = plan.restwertbei(termin);
    double bisher = 0;
    // `bisher` is the positive depreciation from the start of the year to the end of the event's
    // month, with the daily share as fallback. On the last day of the year it stays 0.
    if (termin != wj.LetzterTagDesJahres(termin)) {
        bisher = -abschreibungenBerechnen(plan, anlage, wj.ErsterTagDesJahres(termin),
                                          routines::monatsende(termin));
        if (bisher <= 0)
            bisher = -anteilig;
    }
    // `anteilig` is negative and so lowers the book value: 40 % of (9.600,00 - 591,78) gives
    // -3.603,29.
    ereignis.betrag =
        anteilsweise ? prozent * -(plan.buchwert(termin, art) + anteilig) / 100 : prozent;
    if (anteilsweise)
        ereignis.bemessungsgrundlage = prozent;
    // Written before the new base is worked out, because the base reads the event's amount back
    // from the plan.
    int neu = ereignisSchreiben(plan, nummer, ereignis);
    spiegelNeu(plan, anlage, false);

    if (ndPlusMinus != 0) {
        // The new length must be in the plan before the base is calculated, which asks for the
        // total and the remaining life from `ab` on.
        const int dauer = plan.nutzungsdauerbei(termin) + ndPlusMinus;
        parameter(u"ND="_s, planart::Nutzungsdauer, naechstermonatsanfang(termin),
                  [&](Planzeile &r) { r.nutzungsdauer = dauer; });
    }
    spiegelNeu(plan, anlage, false);
    const int ab = naechstermonatsanfang(nbemtermin);
    double basis = 0;
    // A building keeps its base and has the event's amount added: 1.000.000,00 with an event of
    // -100.000,00 becomes 900.000,00. The remaining life plays no part.
    if (Anlagenstamm::gebaeude(plan.wirtschaftsgutart())) {
        basis = plan.bemessungsgrundlagebei(nbemtermin, true) + plan.zeile(neu)->betrag;
    } else {
        const int rest = plan.restnutzungsdauer(ab);
        const double wert = plan.buchwert(nbemtermin, art + 1) - restwert - bisher;
        // Scaled up to the full life, so that depreciating the base over all its months uses up
        // the value in the remaining ones: 5.400,00 with 90 of 120 months left gives 7.200,00, and
        // both come to 60,00 a month. Without remaining life the value itself is the base.
        basis = rest > 0 ? wert * plan.nutzungsdauerbei(ab) / rest : wert;
    }
    parameter(u"BM="_s, planart::Bemessungsgrundlage, ab,
              [&](Planzeile &r) { r.bemessungsgrundlage = basis; });
    if (art == planart::TeilAbgang)
        mitPa();
    // Fetched again by number, as rows have been inserted since. The change of life is kept in
    // `nutzungsdauer`, from where neuErfassen takes it, and `zus` is complete by now.
    Planzeile &geschrieben = *plan.aendern(neu);
    geschrieben.nutzungsdauer = ndPlusMinus;
    geschrieben.zus = zus;
    abschreibungenBerechnen(plan, anlage, termin, termin);
    p15aNeu(plan);
    return neu;
}

int TC1::nutzungsdauerEintragen(Anlagenplan &plan, const Anlagenstamm &anlage, int termin,
                                int ndPlusMinus, int index)
{
    if (!anlage.vorhanden)
        return 0;
    QString zus;
    const int nummer =
        ereignisVorbereiten(plan, termin, planart::Nutzungsdaueraenderung, index, zus);
    Planzeile ereignis;
    ereignis.termin = termin;
    ereignis.art = planart::Nutzungsdaueraenderung;
    // The row goes in without amount or references; both the change of life and `zus` are added
    // once the parameter rows have their numbers.
    const int neu = ereignisSchreiben(plan, nummer, ereignis);
    const auto parameter = [&](const QString &schluessel, int pArt,
                               const std::function<void(Planzeile &)> &fuellen) {
        Planzeile zeile;
        zeile.termin = termin;
        zeile.art = pArt;
        fuellen(zeile);
        zus = zusSetzen(zus, schluessel, plan.einfuegen(zeile));
    };
    if (ndPlusMinus != 0) {
        // Taken from the day before, so that the change builds on the life valid until then: 120
        // months and 24 more give 144. Unlike with a disposal, the parameters start on the event's
        // own date.
        const int dauer = plan.nutzungsdauerbei(termin - 1) + ndPlusMinus;
        parameter(u"ND="_s, planart::Nutzungsdauer, [&](Planzeile &r) { r.nutzungsdauer = dauer; });
    }
    spiegelNeu(plan, anlage, false);
    // Buildings carry this base on unchanged; for other assets it is replaced below.
    double basis = plan.bemessungsgrundlagebei(termin - 1);
    if (!Anlagenstamm::gebaeude(plan.wirtschaftsgutart())) {
        const int rest = plan.restnutzungsdauer(termin);
        const double wert = plan.buchwert(termin - 1, 40) - plan.restwertbei(termin - 1);
        // With 8.400,00 left and 108 of now 144 months to go, the base is 11.200,00. The "ND=" row
        // had to be inserted first for both month counts to include the change.
        basis = rest > 0 ? wert * plan.nutzungsdauerbei(termin) / rest : wert;
    }
    parameter(u"BM="_s, planart::Bemessungsgrundlage,
              [&](Planzeile &r) { r.bemessungsgrundlage = basis; });
    Planzeile &geschrieben = *plan.aendern(neu);
    geschrieben.nutzungsdauer = ndPlusMinus;
    geschrieben.zus = zus;
    abschreibungenBerechnen(plan, anlage, termin, termin);
    p15aNeu(plan);
    return neu;
}

int TC1::verfahrenEintragen(Anlagenplan &plan, const Anlagenstamm &anlage, int termin, int index)
{
    if (!anlage.vorhanden)
        return 0;
    QString zus;
    const int nummer = ereignisVorbereiten(plan, termin, planart::NeuesVerfahren, index, zus);
    Planzeile ereignis;
    ereignis.termin = termin;
    ereignis.art = planart::NeuesVerfahren;
    const int neu = ereignisSchreiben(plan, nummer, ereignis);
    Planzeile verfahren;
    verfahren.termin = termin;
    verfahren.art = planart::Verfahren;
    verfahren.abschreibungsverfahren = 2;
    zus = zusSetzen(zus, u"VF="_s, plan.einfuegen(verfahren));
    const int rest = plan.restnutzungsdauer(termin);
    const double buchwert = plan.buchwert(termin - 1, 40);
    double basis = 0;
    if (Anlagenstamm::gebaeude(plan.wirtschaftsgutart())) {
        // Dividing by 0.03 gives a base of which 3 % equals one year's part of the book value,
        // before the factor from wf: 300.000,00 over 400 months is 9.000,00 a year and leads back
        // to 300.000,00. The residual value is deducted for other assets but not here.
        basis = rest > 0 ? buchwert * 12 / rest / 0.03 * D_C1->wf(double(termin)) : buchwert;
    } else {
        const double wert = buchwert - plan.restwertbei(termin - 1);
        basis = rest > 0 ? wert * plan.nutzungsdauerbei(termin) / rest : wert;
    }
    Planzeile bm;
    bm.termin = termin;
    bm.art = planart::Bemessungsgrundlage;
    bm.bemessungsgrundlage = basis;
    zus = zusSetzen(zus, u"BM="_s, plan.einfuegen(bm));
    Planzeile &geschrieben = *plan.aendern(neu);
    geschrieben.nutzungsdauer = 0;
    geschrieben.zus = zus;
    abschreibungenBerechnen(plan, anlage, termin, termin);
    return neu;
}

int TC1::nutzungEintragen(Anlagenplan &plan, const Anlagenstamm &anlage, int termin, int p15a,
                          int index)
{
    if (!anlage.vorhanden)
        return 0;
    QString zus;
    const int nummer = ereignisVorbereiten(plan, termin, planart::Nutzungsaenderung, index, zus);
    Planzeile ereignis;
    ereignis.termin = termin;
    ereignis.art = planart::Nutzungsaenderung;
    // "PA=" holds a percentage and not a row number, which is why ereignisVorbereiten leaves it
    // alone. Here the old value is dropped on purpose, so that the new share replaces it.
    ereignis.zus = zusSetzen(zusOhne(zus, u"PA="_s), u"PA="_s, p15a);
    const int neu = ereignisSchreiben(plan, nummer, ereignis);
    spiegelNeu(plan, anlage, false);
    p15aNeu(plan);
    return neu;
}

void TC1::ereignisEntfernen(Anlagenplan &plan, const Anlagenstamm &anlage, int termin, int art,
                            int indexdummy)
{
    const Planzeile *zeile = plan.zeile(indexdummy);
    // Number, kind and date must all match; otherwise the plan stays untouched.
    if (!zeile || zeile->art != art || zeile->termin != termin)
        return;
    // Copied before the row goes, as its references are needed afterwards. In contrast to a
    // rewriting, the "AA=" row is removed as well.
    const QString zus = zeile->zus;
    plan.entfernen(indexdummy);
    for (const QString &schluessel : zusParameterschluessel()) {
        bool gefunden = false;
        const int nummer = zusNummer(zus, schluessel, &gefunden);
        if (gefunden && nummer != 0)
            plan.entfernen(nummer);
    }
    spiegelNeu(plan, anlage, false);
    abschreibungenBerechnen(plan, anlage, termin, termin);
    p15aNeu(plan);
}

std::vector<int> TC1::korrekturliste(const Anlagenplan &plan, int abtermin, int abArt,
                                     int abindex) const
{
    std::vector<int> liste;
    for (const Planzeile &z : plan.zeilen()) {
        // Compares date, then kind, then number. With index 0 for a new event, events of the same
        // day and kind count as later ones and are listed.
        if (std::tie(z.termin, z.art, z.indexdummy) < std::tie(abtermin, abArt, abindex))
            continue;
        if (z.indexdummy == abindex || !neuZuErfassen(z.art))
            continue;
        // Numbers are collected instead of pointers, because recording an event inserts, removes
        // and sorts rows.
        liste.push_back(z.indexdummy);
    }
    return liste;
}

void TC1::neuErfassen(Anlagenplan &plan, const Anlagenstamm &anlage, int nummer)
{
    const Planzeile *zeile = plan.zeile(nummer);
    // An earlier step of the chain, such as a whole disposal, may have removed the row.
    if (!zeile)
        return;
    // A copy, since recording changes the very row it is read from.
    const Planzeile z = *zeile;
    if (z.art == planart::Zugang) {
        Zugang zugang;
        zugang.art = 10;
        zugang.termin = z.termin;
        zugang.nutzungsdauer = z.nutzungsdauer;
        zugang.betrag = z.betrag;
        zugang.davonVSt = z.davonVSt;
        zugang.vorsteuer = z.vorsteuer;
        zugang.davonNA = z.davonNA;
        zugang.nutzBeginn = z.ndat > 0 ? z.ndat : z.termin;
        // An addition that can no longer be recorded is taken out together with its parameter
        // rows, so that no stale amounts remain.
        if (zugangEintragen(plan, anlage, zugang, nummer) == 0)
            ereignisEntfernen(plan, anlage, z.termin, z.art, nummer);
        return;
    }
    if (z.art >= planart::Abgang && z.art <= planart::AfAA) {
        // The fields are read back as abgangEintragen stored them: percentage in the base, change
        // of life in `nutzungsdauer`. The new base starts in the month after the event's own date.
        const double prozent = z.art == planart::Abgang ? 100 : z.bemessungsgrundlage;
        abgangEintragen(plan, anlage, z.art, z.termin, prozent, -3, z.nutzungsdauer, nummer,
                        z.termin);
    }
}

// The chain of an event: the later additions and disposals are listed, the event is recorded,
// each listed one is recorded anew in order (all of them), the input-tax correction follows.
int TC1::ereignisKette(int kto, int termin, int art, int index,
                       const std::function<int(Anlagenplan &, const Anlagenstamm &)> &eintragen)
{
    db::Transaction transaction(books());
    const Anlagenstamm anlage = anlagenstammLesen(books(), kto);
    Anlagenplan plan(books(), kto);
    // Must be drawn up before the event is recorded, since recording can insert, move and delete
    // rows.
    const std::vector<int> liste = korrekturliste(plan, termin, art, index);
    const int neu = eintragen(plan, anlage);
    if (neu == 0)
        return 0;
    // Plan order matters: each re-recording calculates from book values and bases that the ones
    // before it have just changed.
    for (int nummer : liste)
        neuErfassen(plan, anlage, nummer);
    p15aNeu(plan);
    spiegelNeu(plan, anlage, true);
    transaction.commit();
    return neu;
}

int TC1::addabgang(int kto, int AArt, int ATermin, double AProzent, int AP15A, int ANDplusminus,
                   int index, int nbemtermin)
{
    return ereignisKette(kto, ATermin, AArt, index, [&](Anlagenplan &plan, const Anlagenstamm &a) {
        return abgangEintragen(plan, a, AArt, ATermin, AProzent, AP15A, ANDplusminus, index,
                               nbemtermin);
    });
}

int TC1::addnnd(int kto, int ATermin, int ANDplusminus, int index)
{
    return ereignisKette(kto, ATermin, planart::Nutzungsdaueraenderung, index,
                         [&](Anlagenplan &plan, const Anlagenstamm &a) {
                             return nutzungsdauerEintragen(plan, a, ATermin, ANDplusminus, index);
                         });
}

int TC1::addverfahren(int kto, int ATermin, int index)
{
    return ereignisKette(kto, ATermin, planart::NeuesVerfahren, index,
                         [&](Anlagenplan &plan, const Anlagenstamm &a) {
                             return verfahrenEintragen(plan, a, ATermin, index);
                         });
}

int TC1::addnutzung(int kto, int ATermin, int AP15A, int index)
{
    return ereignisKette(kto, ATermin, planart::Nutzungsaenderung, index,
                         [&](Anlagenplan &plan, const Anlagenstamm &a) {
                             return nutzungEintragen(plan, a, ATermin, AP15A, index);
                         });
}

int TC1::zugangMitFolgen(int kto, const Zugang &z, int index)
{
    // The kind is part of the sort key from which korrekturliste starts, so it has to be the one
    // the row will carry.
    const int art = z.art == 10 ? planart::Zugang : planart::Anschaffung;
    return ereignisKette(kto, z.termin, art, index, [&](Anlagenplan &plan, const Anlagenstamm &a) {
        return zugangEintragen(plan, a, z, index);
    });
}

void TC1::loescheereignis(int kto, int Termin, int art, int indexdummy)
{
    db::Transaction transaction(books());
    const Anlagenstamm anlage = anlagenstammLesen(books(), kto);
    Anlagenplan plan(books(), kto);
    // Listed while the event still exists; the later events are then recorded again on a plan
    // without it.
    const std::vector<int> liste = korrekturliste(plan, Termin, art, indexdummy);
    ereignisEntfernen(plan, anlage, Termin, art, indexdummy);
    for (int nummer : liste)
        neuErfassen(plan, anlage, nummer);
    p15aNeu(plan);
    spiegelNeu(plan, anlage, true);
    transaction.commit();
}

std::vector<int> TC1::getkorrlist(int kto, int abtermin, int abArt, int abindex)
{
    return korrekturliste(Anlagenplan(books(), kto), abtermin, abArt, abindex);
}

// Records a single row anew and leaves later events as they are, unlike the chain.
void TC1::LoeschenUndNeu(int kto, int z)
{
    db::Transaction transaction(books());
    const Anlagenstamm anlage = anlagenstammLesen(books(), kto);
    Anlagenplan plan(books(), kto);
    neuErfassen(plan, anlage, z);
    spiegelNeu(plan, anlage, true);
    transaction.commit();
}

// Every plan rebuilt from the asset master: the plan rows go, each asset's acquisition is
// recorded again (later events are lost, as the master knows none of them). One transaction.
void TC1::makeanlplan()
{
    db::Database &b = books();
    db::Transaction transaction(b);
    b.exec(u"DELETE FROM AnlPlan"_s);
    QList<int> anlagen;
    {
        // The numbers are read out in a scope of their own, so that the query is finished before
        // the loop starts writing plans.
        db::Rows r(b, u"SELECT KtoNr FROM AnlK WHERE Betrieb = 1 ORDER BY KtoNr"_s);
        while (r.next())
            anlagen << r.integer(0);
    }
    for (int kto : std::as_const(anlagen)) {
        const Anlagenstamm a = anlagenstammLesen(b, kto);
        Zugang z;
        z.art = a.abschrbeginn;
        z.termin = a.anschaffung;
        z.nutzungsdauer = a.nutzungsdauer;
        z.betrag = a.gesamt;
        z.davonVSt = a.vstakt ? a.navorsteuer : 0;
        z.verfahren = a.verfahren;
        z.nutzBeginn = a.nutzbeginn;
        z.vorsteuer = a.vorsteuer;
        z.davonNA = a.navorsteuer;
        z.wgart = a.wgart;
        z.bauantrag = a.bauantrag;
        z.fertig = a.fertig;
        z.restwert = a.restwert;
        Anlagenplan plan(b, kto);
        // An asset whose acquisition is refused is left without a rebuilt plan, and the loop goes
        // on with the next one.
        if (zugangEintragen(plan, a, z, 0) != 0) {
            p15aNeu(plan);
            spiegelNeu(plan, a, true);
        }
    }
    transaction.commit();
}

double TC1::getahwert(int index)
{
    return books()
        .selectValue(u"SELECT Betrag FROM AnlPlan WHERE Indexdummy = ?"_s, {index})
        .toDouble();
}

} // namespace zelto::assets
