#include "loans/loan_plan.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/loan_tables.h"
#include "core/routines/dates.h"
#include "core/routines/fiscal_periods.h"
#include "core/routines/interest.h"
#include "platform/db/command.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace zelto::loans {

namespace {

// The longest a plan runs: days after the first disbursement.
constexpr int hoechstdauer = 36500;

struct PlanZeile {
    int termin = 0;
    double auszahlung = 0;
    double tilgung = 0;
    double zinsen = 0;
    double restsumme = 0;
};

struct Jahressumme {
    double auszahlung = 0;
    double tilgung = 0;
    double zinsen = 0;
    double gtilg = 0;
    double gzins = 0;
    double rest = 0;
};

struct Zahlung {
    int termin = 0;
    double zahlung = 0;
    double zinsen = 0;
};

} // namespace

Konditionen Konditionen::aus(const db::DataSet &dk)
{
    const auto feld = [&](const QString &name) -> db::Field & { return dk.fieldByName(name); };
    Konditionen k;
    k.konto = feld(u"Ktonr"_s).asInteger();
    k.summe = feld(u"Summe"_s).asFloat();
    k.disagio = feld(u"Disagio"_s).asFloat();
    k.zinsen30 = feld(u"Zinsen30"_s).asBoolean();
    k.zinsenAb = feld(u"Zinsen_ab"_s).asDate();
    k.zinstermine = feld(u"Zinstermine"_s).asString();
    k.tilgung = feld(u"Tilgung"_s).asString();
    k.tilgungstermine = feld(u"Tilgungstermine"_s).asString();
    k.betrag1Tilgung = feld(u"Betrag1Tilgung"_s).asFloat();
    k.tilgungAb = feld(u"Tilgung_ab"_s).asDate();
    k.betragTilgung = feld(u"BetragTilgung"_s).asFloat();
    k.vorauszahlungen = feld(u"Vorauszahlungen"_s).asString();
    return k;
}

TD_N3::TD_N3(datamodule::TD_C1 &c1)
    : DK(c1.books(), u"DK"_s), DKAUSZ(c1.books(), u"DKAUSZ"_s), DKZINSEN(c1.books(), u"DKZINSEN"_s),
      DKTILG(c1.books(), u"DKTILG"_s), DKZAHL(c1.books(), u"DKZAHL"_s),
      DKBelast(c1.books(), u"DKBelast"_s), m_c1(c1)
{
    namespace schema = datamodule::schema;
    const std::pair<db::Table *, const db::TableDef *> tabellen[] = {
        {&DK, &schema::DK()},
        {&DKAUSZ, &schema::DKAUSZ()},
        {&DKZINSEN, &schema::DKZINSEN()},
        {&DKTILG, &schema::DKTILG()},
        {&DKZAHL, &schema::DKZAHL()},
        {&DKBelast, &schema::DKBelast()}};
    for (const auto &[tabelle, def] : tabellen) {
        tabelle->disableControls();
        if (!tabelle->exists())
            tabelle->database().createTable(*def);
        tabelle->open();
        tabelle->enableControls();
    }
}

TD_N3::~TD_N3() = default;

void TD_N3::planen(const Konditionen &k)
{
    db::Transaction tx(m_c1.books());
    KillPlan(k.konto);
    MakePlan(k);
    tx.commit();
}

bool TD_N3::KillPlan(int konto)
{
    m_c1.books().exec(u"DELETE FROM DKZiTi WHERE Ktonr = ?"_s, QVariantList{konto});
    return true;
}

int TD_N3::GetErsteAusz(int konto)
{
    return m_c1.books()
        .selectValue(u"SELECT Termin FROM DKAUSZ WHERE Ktonr = ? ORDER BY Termin, \"Index\""
                     " LIMIT 1"_s,
                     QVariantList{konto})
        .toInt();
}

const std::vector<TD_N3::Eintrag> &TD_N3::eintraege(Cache &cache, const QString &tabelle,
                                                    const QString &feld, bool jeTermin, int konto)
{
    db::Database &books = m_c1.books();
    if (cache.konto == konto && cache.stand == books.changeStamp())
        return cache.eintraege;
    cache.eintraege.clear();
    db::Rows rows(books,
                  u"SELECT Termin, "_s + feld + u" FROM "_s + tabelle +
                      u" WHERE Ktonr = ? ORDER BY Termin, \"Index\""_s,
                  QVariantList{konto});
    while (rows.next()) {
        const int termin = rows.integer(0);
        const double wert = rows.number(1);
        if (jeTermin && !cache.eintraege.empty() && cache.eintraege.back().termin == termin)
            cache.eintraege.back().wert += wert;
        else
            cache.eintraege.push_back({termin, wert});
    }
    cache.konto = konto;
    cache.stand = books.changeStamp();
    return cache.eintraege;
}

// The entry in force at `dat`: the last one not after it.
double TD_N3::amTag(const std::vector<Eintrag> &e, int dat)
{
    const auto nach = std::upper_bound(e.begin(), e.end(), dat,
                                       [](int d, const Eintrag &x) { return d < x.termin; });
    return nach == e.begin() ? 0 : std::prev(nach)->wert;
}

double TD_N3::GetZinssatz(int konto, int dat)
{
    return amTag(eintraege(m_zinssatz, u"DKZINSEN"_s, u"Satz"_s, false, konto), dat);
}

double TD_N3::Auszahlungen(int konto, int dat)
{
    const auto &e = eintraege(m_auszahlungen, u"DKAUSZ"_s, u"Betrag"_s, true, konto);
    const auto it = std::lower_bound(e.begin(), e.end(), dat,
                                     [](const Eintrag &x, int d) { return x.termin < d; });
    return it != e.end() && it->termin == dat ? it->wert : 0;
}

double TD_N3::Tilgungen(int konto, int dat)
{
    const auto &e = eintraege(m_tilgungen, u"DKTILG"_s, u"Betrag"_s, true, konto);
    const auto it = std::lower_bound(e.begin(), e.end(), dat,
                                     [](const Eintrag &x, int d) { return x.termin < d; });
    return it != e.end() && it->termin == dat ? it->wert : 0;
}

void TD_N3::alleweg()
{
    db::Transaction tx(m_c1.books());
    for (db::Table *t : {&DK, &DKAUSZ, &DKZINSEN, &DKTILG, &DKZAHL, &DKBelast})
        t->emptyTable();
    tx.commit();
}

// Steps:
//   1. the caches forgotten; without a disbursement nothing changes; S the first disbursement;
//   2. the disbursements into the plan (the disagio as interest of the first) and the years;
//   3. day by day from S: the year closed when the fiscal year changes, the day's
//      disbursements, its interest, the plan row of an interest date, a repayment date or a
//      special repayment, the repayment cut to the balance; on while a balance is left, at the
//      latest 36,500 days;
//   4. the last year closed;
//   5. the remaining amount of each plan row, in date order;
//   6. the payment plan, with or without prepayments;
//   7. the old plan, payments and years of the loan replaced by the new ones.
int TD_N3::MakePlan(const Konditionen &k)
{
    const int konto = k.konto;
    db::Database &books = m_c1.books();
    // Step 1:
    m_zinssatz = {};
    m_auszahlungen = {};
    m_tilgungen = {};
    std::vector<Eintrag> auszahlungen;
    {
        db::Rows rows(books,
                      u"SELECT Termin, Betrag FROM DKAUSZ WHERE Ktonr = ? ORDER BY Termin,"
                      " \"Index\""_s,
                      QVariantList{konto});
        while (rows.next())
            auszahlungen.push_back({rows.integer(0), rows.number(1)});
    }
    if (auszahlungen.empty())
        return 0;
    const int S = auszahlungen.front().termin;
    const int wjstart = int(m_c1.getwjstart());
    const auto jahrnr = [wjstart](int d) { return routines::wirtschaftsjahrnr(d, wjstart); };

    // Step 2:
    std::vector<PlanZeile> plan;
    std::map<int, Jahressumme> jahre;
    double R = 0;
    for (size_t i = 0; i < auszahlungen.size(); ++i) {
        const Eintrag &a = auszahlungen[i];
        plan.push_back({a.termin, a.wert, 0, i == 0 ? k.summe * k.disagio / 100 : 0, 0});
        R += a.wert;
        Jahressumme &j = jahre[jahrnr(a.termin)];
        j.auszahlung += a.wert;
        j.rest = R;
    }

    // Step 3:
    double B = 0, Z = 0, ZJ = 0, TJ = 0, ZG = 0, TG = 0;
    int F = jahrnr(S);
    const auto jahrSchliessen = [&] {
        Jahressumme &j = jahre[F];
        j.tilgung += TJ;
        j.zinsen += ZJ;
        j.gtilg += TG;
        j.gzins += ZG;
        R -= TJ;
        j.rest = R;
    };
    const bool annuitaet = k.tilgung.startsWith(u'A');
    for (int d = S;; ++d) {
        const int f = jahrnr(d);
        if (f > F) {
            jahrSchliessen();
            F = f;
            ZJ = 0;
            TJ = 0;
        }
        // Actual days count the day of a disbursement; 30 days a month count from the day after
        // it, as a bank's plan does, so that day earns on the balance before it.
        const double ausgezahlt = Auszahlungen(konto, d);
        if (!k.zinsen30)
            B += ausgezahlt;
        const double z = routines::zinsbetrag(!k.zinsen30, GetZinssatz(konto, d), B, d, d);
        if (k.zinsen30)
            B += ausgezahlt;
        Z += z;
        ZJ += z;
        ZG += z;
        const bool tilgungstag =
            routines::istfaelligkeit(k.tilgungstermine, d, k.tilgungAb) || d == k.tilgungAb;
        const double rate = d == k.tilgungAb ? k.betrag1Tilgung : k.betragTilgung;
        const double sonder = Tilgungen(konto, d);
        bool zeile = true;
        PlanZeile p{d, 0, 0, 0, 0};
        if (routines::istfaelligkeit(k.zinstermine, d, k.zinsenAb)) {
            p.zinsen = Z;
            Z = 0;
            p.tilgung =
                tilgungstag ? std::max(0.0, rate - (annuitaet ? p.zinsen : 0) + sonder) : sonder;
        } else if (tilgungstag) {
            p.tilgung = rate + sonder;
        } else if (sonder != 0) {
            p.tilgung = sonder;
        } else {
            zeile = false;
        }
        if (zeile) {
            B -= p.tilgung;
            if (B < 0)
                p.tilgung += B;
            plan.push_back(p);
            TJ += p.tilgung;
            TG += p.tilgung;
        }
        if (!(B > 0) || d + 1 > S + hoechstdauer)
            break;
    }
    // Step 4:
    if (ZJ > 0 || TJ > 0)
        jahrSchliessen();

    // Step 5: rows of one date in the order written, the disbursements first.
    std::vector<size_t> ordnung(plan.size());
    for (size_t i = 0; i < plan.size(); ++i)
        ordnung[i] = i;
    std::stable_sort(ordnung.begin(), ordnung.end(),
                     [&](size_t a, size_t b) { return plan[a].termin < plan[b].termin; });
    double rest = 0;
    for (size_t i : ordnung) {
        rest += plan[i].auszahlung - plan[i].tilgung;
        plan[i].restsumme = rest;
    }

    // Step 6:
    std::vector<Zahlung> zahlungen;
    const QString vz = k.vorauszahlungen.left(1);
    if (vz == u"K"_s) {
        for (size_t i : ordnung) {
            const double betrag = plan[i].zinsen + plan[i].tilgung;
            if (betrag > 0)
                zahlungen.push_back({plan[i].termin, betrag, 0});
        }
    } else {
        // One payment a date; a part that brings it to 0 or below removes it.
        std::map<int, Zahlung> nachTermin;
        const auto hinzu = [&](int termin, double betrag, double zinsen, bool entfernen) {
            Zahlung &z = nachTermin[termin];
            z.termin = termin;
            z.zahlung += betrag;
            z.zinsen += zinsen;
            if (entfernen && z.zahlung <= 0)
                nachTermin.erase(termin);
        };
        const double jahrestage = k.zinsen30 ? 360 : 365;
        // The parts of `w` due on `termin` at the prepayment starts of its period of `rhythmus`.
        const auto verteilen = [&](double w, int termin, const QString &rhythmus) {
            int P = std::max(S, routines::periodenbeginn(vz, rhythmus, termin));
            int monate = routines::monatvon(termin) - routines::monatvon(P) + 1;
            if (monate < 1)
                monate += 12;
            const int V = std::max(1, routines::zahlungenjeperiode(vz, rhythmus, monate));
            double offen = w;
            do {
                const double teil = w / V;
                hinzu(P, teil, teil * (termin - P) / jahrestage, true);
                offen -= teil;
                P = routines::naechsteperiode(vz, P);
            } while (offen > 0.1);
        };
        for (size_t i : ordnung) {
            const PlanZeile &p = plan[i];
            if (!(p.zinsen > 0))
                continue;
            if (p.termin == S)
                hinzu(S, p.zinsen, 0, true);
            else
                verteilen(p.zinsen, p.termin, k.zinstermine);
        }
        if (annuitaet || k.tilgung.startsWith(u'G')) {
            for (size_t i : ordnung)
                verteilen(plan[i].tilgung - Tilgungen(konto, plan[i].termin), plan[i].termin,
                          k.tilgungstermine);
        }
        if (k.tilgung.startsWith(u'E'))
            hinzu(k.tilgungAb, k.betrag1Tilgung, 0, false);
        for (const Eintrag &t : eintraege(m_tilgungen, u"DKTILG"_s, u"Betrag"_s, true, konto))
            hinzu(t.termin, t.wert, 0, false);
        for (const auto &[termin, z] : nachTermin)
            zahlungen.push_back(z);
    }

    // Step 7:
    db::Transaction tx(books);
    const QVariantList kontoParam{konto};
    books.exec(u"DELETE FROM DKZiTi WHERE Ktonr = ?"_s, kontoParam);
    books.exec(u"DELETE FROM DKZAHL WHERE Ktonr = ?"_s, kontoParam);
    books.exec(u"DELETE FROM DKBelast WHERE Ktonr = ?"_s, kontoParam);
    {
        db::Command insert(books, u"INSERT INTO DKZiTi (Ktonr, Termin, Auszahlung, Tilgung,"
                                  " Zinsen, Restsumme) VALUES (?, ?, ?, ?, ?, ?)"_s);
        for (const PlanZeile &p : plan)
            insert.bind(1, konto)
                .bind(2, p.termin)
                .bind(3, p.auszahlung)
                .bind(4, p.tilgung)
                .bind(5, p.zinsen)
                .bind(6, p.restsumme)
                .run();
    }
    {
        db::Command insert(books, u"INSERT INTO DKZAHL (Ktonr, Termin, Zahlung, Zinsen)"
                                  " VALUES (?, ?, ?, ?)"_s);
        for (const Zahlung &z : zahlungen)
            insert.bind(1, konto).bind(2, z.termin).bind(3, z.zahlung).bind(4, z.zinsen).run();
    }
    {
        db::Command insert(books, u"INSERT INTO DKBelast (Ktonr, Jahr, Auszahlung, Tilgung,"
                                  " Zinsen, GTilg, GZins, Rest) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s);
        for (const auto &[jahr, j] : jahre)
            insert.bind(1, konto)
                .bind(2, jahr)
                .bind(3, j.auszahlung)
                .bind(4, j.tilgung)
                .bind(5, j.zinsen)
                .bind(6, j.gtilg)
                .bind(7, j.gzins)
                .bind(8, j.rest)
                .run();
    }
    tx.commit();
    return 0;
}

} // namespace zelto::loans
