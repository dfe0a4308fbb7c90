// `TC1`: the input-tax corrections under § 15a UStG (`makep15a`), the imputed depreciation for
// cost accounting (`makekalk`), the smoothing of the schedule after a currency changeover
// (`glaetten`) and the renumbering of prepared posting records (`DPNnumerieren`).

#include "assets/asset_master.h"
#include "assets/asset_plan.h"
#include "assets/asset_routines.h"
#include "assets/asset_schedule.h"
#include "assets/depreciation_module.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QVariantList>

#include <cmath>
#include <map>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

using routines::sicheresdatum;

int anteilProzent(double vorsteuer, double davonNA)
{
    return int(std::lround((1 - davonNA / vorsteuer) * 100));
}

// Correction periods: ten years for buildings and land, five for everything else (§ 15a Abs. 1
// UStG).
int berichtigungsmonate(int wgart)
{
    return wgart == 2 || wgart == 3 || wgart == 4 ? 120 : 60;
}

struct Korrekturzeile {
    int indexnummer = 0;
    int termin = 0;
    int p15a = 0;
    double korrektur = 0;
    int faellig = 0;
};

void periodeSchreiben(db::Database &books, int kto, const Planzeile &z, int beginn, int ende,
                      int p15a)
{
    books.exec(u"INSERT INTO Anlp15a (Indexnummer, KtoNr, Termin, Endetermin, Vorsteuer, DavonNA,"
               u" AktVst, P15AWert, Korrektur, Korrekturtermin, Referenz, Betrieb, Monat)"
               u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 1, 0)"_s,
               {z.indexdummy, kto, beginn, ende, z.vorsteuer, z.davonNA, z.davonVSt, p15a});
}

void korrekturSchreiben(db::Database &books, int kto, const Korrekturzeile &k)
{
    books.exec(u"INSERT INTO Anlp15a (Indexnummer, KtoNr, Termin, Endetermin, Vorsteuer, DavonNA,"
               u" AktVst, P15AWert, Korrektur, Korrekturtermin, Referenz, Betrieb, Monat)"
               u" VALUES (?, ?, ?, 0, 0, 0, 0, ?, ?, ?, 0, 1, ?)"_s,
               {k.indexnummer, kto, k.termin, k.p15a, k.korrektur, k.faellig,
                k.faellig > 0 ? routines::monatvon(k.faellig) : 0});
}

} // namespace

void TC1::makep15a(int kto)
{
    db::Database &b = books();
    db::Transaction transaction(b);
    if (kto != 0) {
        Anlagenplan plan(b, kto);
        p15aNeu(plan);
    } else {
        b.exec(u"DELETE FROM Anlp15a"_s);
        QList<int> anlagen;
        {
            db::Rows r(b, u"SELECT DISTINCT KtoNr FROM AnlPlan WHERE Betrieb = 1 ORDER BY KtoNr"_s);
            while (r.next())
                anlagen << r.integer(0);
        }
        for (int nr : std::as_const(anlagen)) {
            Anlagenplan plan(b, nr);
            p15aNeu(plan);
        }
    }
    transaction.commit();
}

// The corrections of one asset:
//   1. its rows go;
//   2. it is subject to correction once an input tax above the minimum (value 3) and a
//      starting percentage are known and a disposal or usage change follows;
//   3. the partial disposals are noted; each acquisition and addition gets its period row;
//   4. month by month of each period (its months counted by § 45 UStDV), the deductible
//      percentage in force against the starting one gives the correction of the remaining input
//      tax, summed per calendar year and due by value 4 (see `faellig`), a disposal bringing it
//      forward; the disposed shares are corrected on their own;
//   5. a year whose change stays below value 5 points (over the months of the period in that
//      year) and whose amount stays within value 6 is not corrected.
void TC1::p15aNeu(const Anlagenplan &plan)
{
    db::Database &b = books();
    const int kto = plan.kto();
    // Step 1:
    b.exec(u"DELETE FROM Anlp15a WHERE KtoNr = ?"_s, {kto});

    // Step 2:
    bool wesentlich = false;
    bool anfangBekannt = false;
    bool pflichtig = false;
    for (const Planzeile &z : plan.zeilen()) {
        // § 44 (1) UStDV: no correction while the input tax does not exceed the limit.
        if (z.vorsteuer > 0 && z.vorsteuer > getwert(z.termin, wertart::MindestVorsteuer) + 0.005)
            wesentlich = true;
        if ((z.art == planart::Anschaffung || z.art == planart::Zugang) && z.vorsteuer > 0)
            anfangBekannt = true;
        if (wesentlich && anfangBekannt &&
            (z.art == planart::Abgang || z.art == planart::TeilAbgang ||
             z.art == planart::Nutzungsaenderung)) {
            pflichtig = true;
            break;
        }
    }
    if (!pflichtig)
        return;

    // Step 3:
    struct Teilabgang {
        int datum;
        double anteil;
        int prozent;
    };
    std::vector<Teilabgang> teilabgaenge;
    struct Periode {
        const Planzeile *zeile;
        int beginn;
        int ende;
        int p0;
    };
    std::vector<Periode> perioden;
    double anteil = 1;
    const int wgart = plan.wirtschaftsgutart();
    for (const Planzeile &z : plan.zeilen()) {
        if (z.art == planart::TeilAbgang) {
            anteil *= z.bemessungsgrundlage / 100;
            teilabgaenge.push_back({z.termin, anteil, zusNummer(z.zus, u"PA="_s)});
        } else if (z.art == planart::AfAA) {
            anteil *= z.bemessungsgrundlage / 100;
        } else if (z.art == planart::Anschaffung || z.art == planart::Zugang) {
            const int p15a = z.vorsteuer > 0 ? anteilProzent(z.vorsteuer, z.davonNA) : -1;
            // A start of use that was never entered is the date of the row.
            const int beginn = z.ndat > 0 ? z.ndat : z.termin;
            const int basis = routines::tagvon(beginn) <= 15 ? routines::monatsanfang(beginn) - 1
                                                             : routines::monatsende(beginn);
            const int monate = std::min(plan.restnutzungsdauer(beginn), berichtigungsmonate(wgart));
            const int ende = monatsendeplus(monate, basis);
            periodeSchreiben(b, kto, z, beginn, ende, p15a);
            perioden.push_back({&z, beginn, ende, p15a});
        }
    }

    // Step 4:
    for (const Periode &periode : perioden) {
        const Planzeile &z = *periode.zeile;
        if (periode.p0 == -1) {
            b.exec(u"DELETE FROM Anlp15a WHERE KtoNr = ? AND Indexnummer = ?"_s,
                   {kto, z.indexdummy});
            continue;
        }
        const double v = z.vorsteuer;
        const int p0 = periode.p0;
        const int start = periode.beginn;
        const int ende = periode.ende;
        // § 45 UStDV: a use beginning before the 16th counts its month in full, a later one
        // begins the count with the next month.
        const int ersterMonat = routines::tagvon(start) <= 15 ? routines::monatsanfang(start)
                                                              : routines::monatsende(start) + 1;
        const double m = std::round((ende - start) / 30.4375);
        if (m <= 0)
            continue;
        double p = p0;
        double r = v;
        int abgang = 0;
        // Changes and disposals are read from the first day of the month of first use, each
        // once: those of a partial first month that does not count take effect with the first
        // month that does.
        int gelesenBis = routines::monatsanfang(start) - 1;
        std::vector<Korrekturzeile> zeilen;
        for (int jahr = routines::jahrvon(start); jahr <= routines::jahrvon(ende); ++jahr) {
            double korrektur = 0;
            double summe = 0;
            int monate = 0;
            // The first month of the year with a correction: a year's amount above the
            // immediate-filing limit is due with it.
            int ersterKorrekturmonat = 0;
            std::vector<double> teilKorrektur(teilabgaenge.size(), 0);
            std::vector<double> teilSumme(teilabgaenge.size(), 0);
            std::vector<int> teilMonate(teilabgaenge.size(), 0);
            for (int monat = 1; monat <= 12; ++monat) {
                const int erster = sicheresdatum(jahr, monat, 1);
                if (erster < ersterMonat || erster > ende)
                    continue;
                ++monate;
                const int letzter = routines::monatsende(erster);
                for (const Planzeile &e : plan.zeilen()) {
                    if (e.termin <= gelesenBis)
                        continue;
                    if (e.termin > letzter)
                        break;
                    if (e.art == planart::TeilAbgang || e.art == planart::AfAA)
                        r -= r * e.bemessungsgrundlage / 100;
                    if (e.art == planart::Abgang || e.art == planart::Nutzungsaenderung)
                        p = zusNummer(e.zus, u"PA="_s);
                    if (e.art == planart::Abgang)
                        abgang = e.termin;
                }
                gelesenBis = letzter;
                korrektur += (p - p0) * r / 100 / m;
                if (ersterKorrekturmonat == 0 && p != p0)
                    ersterKorrekturmonat = letzter;
                summe += p;
                for (std::size_t t = 0; t < teilabgaenge.size(); ++t) {
                    if (letzter < teilabgaenge[t].datum)
                        continue;
                    teilKorrektur[t] +=
                        v * teilabgaenge[t].anteil * (teilabgaenge[t].prozent - p0) / 100 / m;
                    teilSumme[t] += teilabgaenge[t].prozent;
                    ++teilMonate[t];
                }
            }
            const int termin = std::min(sicheresdatum(jahr, 12, 31), ende);
            const bool altesRecht = z.termin < sicheresdatum(2012, 1, 1);
            const double grenze =
                getwert(altesRecht ? z.termin : termin, wertart::SofortigeAnmeldung);
            // An asset acquired up to 2011 keeps § 44 (3) UStDV in the version of 31.12.2011:
            // input tax within value 4 (at the acquisition) is corrected at the end of the
            // period, any other at the end of each year. From 2012 (§ 44 (3) UStDV) the year's
            // correction amount decides: up to value 4 it is made with the annual return (the
            // year's end), above it in the advance return of the month `monat` it arises in.
            const auto faellig = [&](double vorsteuer, double betrag, int monat, int frueher) {
                int datum = 0;
                if (altesRecht)
                    datum = grenze <= vorsteuer ? termin : ende;
                else
                    datum = std::abs(betrag) <= grenze || monat == 0 ? termin : monat;
                if (frueher > 0)
                    datum = std::min(datum, frueher);
                return datum;
            };
            if (!routines::betraggleich(korrektur, 0) && monate > 0)
                zeilen.push_back({z.indexdummy, termin, int(std::lround(summe / monate)), korrektur,
                                  faellig(r, korrektur, ersterKorrekturmonat, abgang)});
            for (std::size_t t = 0; t < teilabgaenge.size(); ++t) {
                if (routines::betraggleich(teilKorrektur[t], 0) || teilMonate[t] == 0)
                    continue;
                const int datum = faellig(v, teilKorrektur[t], 0, teilabgaenge[t].datum);
                zeilen.push_back({z.indexdummy, termin,
                                  int(std::lround(teilSumme[t] / teilMonate[t])), teilKorrektur[t],
                                  datum});
            }
        }

        // Step 5: the points are those of the months the period covers in the year, so that
        // the short first and last years of a period compare like whole ones.
        std::map<int, double> jahressummen;
        for (const Korrekturzeile &k : zeilen)
            jahressummen[routines::jahrvon(k.termin)] += k.korrektur;
        for (const Korrekturzeile &k : zeilen) {
            const int jahr = routines::jahrvon(k.termin);
            const double summe = jahressummen[jahr];
            const int neujahr = sicheresdatum(jahr, 1, 1);
            int monate = 0;
            for (int monat = 1; monat <= 12; ++monat) {
                const int erster = sicheresdatum(jahr, monat, 1);
                monate += erster >= ersterMonat && erster <= ende ? 1 : 0;
            }
            const double punkte = summe / v * m * 100 / std::max(monate, 1);
            const double grenzePunkte = getwert(neujahr, wertart::SchwankungProzent);
            const double grenzeBetrag = getwert(neujahr, wertart::SchwankungBetrag);
            if (punkte > -grenzePunkte && punkte < grenzePunkte && summe >= -grenzeBetrag &&
                summe <= grenzeBetrag)
                continue;
            korrekturSchreiben(b, kto, k);
        }
    }
}

// Imputed depreciation: each depreciation, special depreciation and write-up row spread evenly
// over the months of its fiscal year in which the asset was held (from its acquisition to its
// disposal); a row of the first year covers the months from the acquisition on. Account kind 106
// for tangible assets, 105 for intangible ones; financial assets and prepayments get none.
void TC1::makekalk(bool detailiert)
{
    db::Database &b = books();
    db::Transaction transaction(b);
    const Wirtschaftsjahre wj = wirtschaftsjahre();
    b.exec(u"DELETE FROM KALK"_s);
    std::map<std::tuple<int, int, int, int>, double> kalk;
    QList<std::pair<int, int>> anlagen;
    {
        db::Rows r(b, u"SELECT KtoNr, Bilpos FROM AnlK WHERE Betrieb = 1 ORDER BY KtoNr"_s);
        while (r.next())
            anlagen.append({r.integer(0), r.integer(1)});
    }
    for (const auto &[kto, bilpos] : std::as_const(anlagen)) {
        int art = 0;
        switch (bilpos) {
        case 0:
        case 1:
        case 5:
        case 6:
        case 7:
        case 15:
        case 16:
        case 17:
        case 19:
            art = 106;
            break;
        case 2:
        case 3:
            art = 105;
            break;
        default:
            continue;
        }
        const Anlagenplan plan(b, kto);
        const Planzeile *zugang = plan.ersteZeile(planart::Anschaffung);
        const Planzeile *abgang = plan.ersteZeile(planart::Abgang);
        const int anschaffung = zugang ? zugang->termin : sicheresdatum(1900, 1, 1);
        const int ende = abgang ? abgang->termin : sicheresdatum(2100, 12, 31);
        for (const Planzeile &z : plan.zeilen()) {
            if (!(z.art >= 20 && z.art <= 25) && z.art != planart::Sonderabschreibung &&
                z.art != planart::Zuschreibung)
                continue;
            int monate = 12;
            if (z.termin - anschaffung <= 366) {
                monate = routines::monatvon(z.termin) - routines::monatvon(anschaffung) + 1;
                if (monate <= 0)
                    monate += 12;
            }
            if (z.termin > ende) {
                int danach = routines::monatvon(z.termin) - routines::monatvon(ende);
                if (danach <= 0)
                    danach += 12;
                monate -= danach;
            }
            if (monate <= 0)
                continue;
            const int jahresanfang = wj.ErsterTagDesJahres(z.termin);
            for (int i = 0; i < 12; ++i) {
                const int erster = monatsanfangplus(i, jahresanfang);
                if (routines::monatsende(erster) < anschaffung || erster >= ende)
                    continue;
                kalk[{routines::jahrvon(erster), routines::monatvon(erster), art,
                      detailiert ? kto : 0}] += z.betrag / monate;
            }
        }
    }
    for (const auto &[schluessel, betrag] : kalk) {
        const auto &[jahr, monat, art, konto] = schluessel;
        b.exec(u"INSERT INTO KALK (Jahr, Monat, Art, Konto, Betrag) VALUES (?, ?, ?, ?, ?)"_s,
               {jahr, monat, art, konto, betrag});
    }
    transaction.commit();
}

// After a currency changeover: every schedule rebuilt, then from the year of each changeover
// the amounts brought forward rounded to cents of the new currency and the totals and book
// values derived from them again. One transaction.
void TC1::glaetten()
{
    db::Database &b = books();
    db::Transaction transaction(b);
    QList<int> anlagen;
    {
        db::Rows r(b, u"SELECT KtoNr FROM AnlK WHERE Betrieb = 1 ORDER BY KtoNr"_s);
        while (r.next())
            anlagen << r.integer(0);
    }
    for (int kto : std::as_const(anlagen)) {
        const Anlagenstamm a = anlagenstammLesen(b, kto);
        Anlagenplan plan(b, kto);
        spiegelNeu(plan, a, true);
    }
    QList<std::pair<int, double>> waehrungen;
    {
        db::Rows r(b, u"SELECT Ab, WertA FROM Werte WHERE Betrieb = 1 AND Art = 1 ORDER BY Ab"_s);
        while (r.next()) {
            if (r.number(1) != 1)
                waehrungen.append({r.integer(0), r.number(1)});
        }
    }
    for (const auto &[ab, faktor] : std::as_const(waehrungen)) {
        struct Zeile {
            qint64 rowid;
            double aVortrag, aZugang, aAbgang, abVortrag, abDiesesJahr, abAbgang;
        };
        std::vector<Zeile> zeilen;
        {
            db::Rows r(b,
                       u"SELECT rowid, A_Vortrag, A_Zugang, A_Abgang, Ab_Vortrag,"
                       u" Ab_DiesesJahr, Ab_Abgang FROM AnlSpieg WHERE Jahr >= ?"_s,
                       {routines::jahrvon(ab)});
            while (r.next())
                zeilen.push_back({r.largeInt(0), r.number(1), r.number(2), r.number(3), r.number(4),
                                  r.number(5), r.number(6)});
        }
        for (const Zeile &z : zeilen) {
            const double aVortrag = routines::rundebetrag(2, z.aVortrag, faktor);
            const double abVortrag = routines::rundebetrag(2, z.abVortrag, faktor);
            const double aSumme = aVortrag + z.aZugang - z.aAbgang;
            const double abSumme = abVortrag + z.abDiesesJahr - z.abAbgang;
            b.exec(u"UPDATE AnlSpieg SET A_Vortrag = ?, Ab_Vortrag = ?, A_Summe = ?,"
                   u" Ab_Summe = ?, Rest_Vortrag = ?, Rest = ? WHERE rowid = ?"_s,
                   {aVortrag, abVortrag, aSumme, abSumme, aVortrag - abVortrag, aSumme - abSumme,
                    z.rowid});
        }
    }
    transaction.commit();
}

// A posting record of batch `nr` with document number `ab` was removed: the records before the
// first one still carrying `ab` whose number is greater move down by one.
void TC1::DPNnumerieren(int nr, int ab)
{
    db::Database &b = books();
    db::Transaction transaction(b);
    QList<std::pair<qint64, int>> belege;
    {
        db::Rows r(b, u"SELECT \"Index\", Beleg FROM DPN WHERE Nummer = ? ORDER BY \"Index\""_s,
                   {nr});
        while (r.next())
            belege.append({r.largeInt(0), r.integer(1)});
    }
    for (const auto &[index, beleg] : std::as_const(belege)) {
        if (beleg == ab)
            break;
        if (beleg > ab)
            b.exec(u"UPDATE DPN SET Beleg = ? WHERE \"Index\" = ?"_s, {beleg - 1, index});
    }
    transaction.commit();
}

} // namespace zelto::assets
