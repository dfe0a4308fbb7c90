// The statement engine (see statement_engine.h).
//
// The positions of `BIL` (a few hundred rows) are read once after the reset, computed in memory
// and written back at the end; the accounts are aggregated per position by grouped queries on the
// work columns of `K`. The side split of the balances by their sign is a CASE in the grouping.
//
// Every account selection applies the same filters: no summary members (`Vkto` = 0), the imputed
// values (`Kalkulation`) and the Y-value group. So the balance part and the loan step read only
// work values that this run wrote, and a remaining-term part is only added where the balance
// itself is in `Summe`.

#include "statements/statement_engine.h"

#include "statements/account_work_values.h"
#include "statements/comparison.h"
#include "statements/position_services.h"
#include "statements/remaining_terms.h"
#include "statements/unplaced_accounts.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <functional>
#include <map>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

namespace {

// The value of a used position whose value is 0, so that lists of non-zero positions show it.
constexpr double benutztNull = 0.00005;
constexpr int aktivaEnde = 200000;
constexpr int passivaEnde = 300000;
constexpr int ergebnisposition = 210700;
constexpr int davonposition = 210701;
constexpr int ausgleichsgruppe = 28;

struct Position {
    int standard = 0;
    int stehtUnter = 0;
    double summe = 0;
    double vergleich = 0;
    double f1 = 0;
    double f2 = 0;
    double f3 = 0;
    int benutzt = 0;
    QString text;
    bool textNeu = false;
};

class Engine {
public:
    Engine(datamodule::TD_C1 &c1, const Bilanzlauf &lauf) : m_c1(c1), m_db(c1.books()), m_lauf(lauf)
    {
        // An account whose fields were never filled (one the ledger added bare) counts as a
        // plain account, so its amounts are not lost to the statement.
        m_filter = u" AND COALESCE(Vkto, 0) = 0"_s;
        m_filter += lauf.kalkulatorischmachen ? u" AND COALESCE(Kalkulation, 0) IN (0, 2)"_s
                                              : u" AND COALESCE(Kalkulation, 0) < 2"_s;
        if (lauf.ywert >= 0) {
            m_filter += u" AND Ywert = :ywert"_s;
            m_parameter.insert(u"ywert"_s, lauf.ywert);
        }
    }

    QStringList run();

private:
    void ruecksetzen();
    void kontendurchlauf();
    void guvteil();
    void bilanzteil();
    void restlaufzeiten();
    void verdichten();
    void ergebniszeile();
    void zurueckschreiben();

    // Per position the value of `ausdruck` over the accounts selected by `bedingung` (and the
    // filters); `position` is the column or expression naming the position.
    std::map<int, double> summen(const QString &position, const QString &ausdruck,
                                 const QString &bedingung);
    // Lines for the accounts whose position is missing from `BIL` (or who have none), whose
    // amounts `zeile` shows.
    void fehlendepositionen(const QString &position, const QString &betrag,
                            const QString &bedingung, const OhnePositionZeile &zeile);
    // Puts `wert` on the line for accounts without a position, creating its row when needed.
    void ohnePositionAusweisen(const OhnePositionZeile &zeile, double summe, double vergleich);
    // Binds the parameters of the filters.
    void binden(db::Query &q) const
    {
        for (auto it = m_parameter.begin(); it != m_parameter.end(); ++it)
            q.setParam(it.key(), it.value());
    }
    Position *position(int bilpos)
    {
        const auto it = m_positionen.find(bilpos);
        return it == m_positionen.end() ? nullptr : &it->second;
    }
    // The accounts whose closing balance enters the balance part.
    QString schlussbedingung() const
    {
        return bilanzkonten() + u" AND (Aende < -0.004 OR Aende > 0.004)"_s +
               (m_lauf.anlageeuer ? u" AND Abp <> 24"_s : QString());
    }
    // Balance accounts: a profit-and-loss account without a position belongs to the result.
    static QString bilanzkonten()
    {
        return u"COALESCE(Abp, 0) < 42 AND NOT "_s + guvkontoOhnePosition() + u" AND "_s +
               statementkonto();
    }
    static QString erfolgskonten() { return u"(Abp > 41 OR "_s + guvkontoOhnePosition() + u")"_s; }
    QString guvbedingung() const
    {
        return m_lauf.anlageeuer ? u"("_s + erfolgskonten() + u" OR Abp = 24)"_s : erfolgskonten();
    }
    // The line of the profit-and-loss part for accounts without a position.
    const OhnePositionZeile &ohneGuv() const
    {
        return m_c1.isEA() ? ohnePositionEuer() : ohnePositionGuv();
    }
    // The closing balance (or, when that is none, the opening balance) of a balance account.
    static QString bilanzseite(const QString &betrag)
    {
        return u"CASE WHEN "_s + betrag + u" > 0 THEN Aktivbilpos ELSE Passivbilpos END"_s;
    }
    bool mitVergleichszeitraum() const { return m_lauf.vbis - m_lauf.vvon != 0; }

    datamodule::TD_C1 &m_c1;
    db::Database &m_db;
    const Bilanzlauf &m_lauf;
    QString m_filter;
    QVariantMap m_parameter;
    std::map<int, Position> m_positionen;
    QStringList m_zeilen;
};

// The run, step by step:
//   1. reset of the value columns of every position;
//   2. account pass: the figures of the period into the work columns;
//   3. profit-and-loss part: current values, comparison values or budget;
//   4. balance part: closing balances by side, opening balances, balancing figure;
//   5. remaining terms of loan balances;
//   6. roll-up of the position tree;
//   7. used positions whose value is 0 get a trace value;
//   8. the thereof line of the result when the period's result differs from the balance sheet's.
QStringList Engine::run()
{
    const datamodule::WaitCursor wait;
    db::Transaction tx(m_db);
    // Step 1:
    ruecksetzen();
    // Step 2:
    kontendurchlauf();
    // Step 3:
    if (m_lauf.guvmachen)
        guvteil();
    // Step 4:
    if (m_lauf.bilanzmachen)
        bilanzteil();
    // Step 5: only where the balance part put the balances into `Summe`.
    if (m_lauf.bilanzmachen)
        restlaufzeiten();
    // Step 6:
    verdichten();
    // Step 7: after the roll-up, so that the parents do not change.
    for (auto &[bilpos, p] : m_positionen) {
        if (p.benutzt == 1 && p.summe == 0)
            p.summe = benutztNull;
    }
    // Step 8:
    ergebniszeile();
    zurueckschreiben();
    tx.commit();
    return m_zeilen;
}

void Engine::ruecksetzen()
{
    m_db.exec(u"UPDATE BIL SET Summe = 0, Vergleich = 0, Benutzt = 0, F1 = 0, F2 = 0, F3 = 0"_s);
    db::Query q(m_db, u"SELECT Bilpos, Standard, StehtUnter, Text FROM BIL"_s);
    q.open();
    for (; !q.eof(); q.next()) {
        Position p;
        p.standard = q.field(1).asInteger();
        p.stehtUnter = q.field(2).asInteger();
        p.text = q.field(3).asString();
        m_positionen[q.field(0).asInteger()] = p;
    }
}

// Accounts of the balance part only, of the profit-and-loss part only, or all (both or neither
// part requested). In cash-basis mode the private accounts belong to the profit-and-loss part as
// well, which reads their turnovers.
void Engine::kontendurchlauf()
{
    QString bedingung = u"1 = 1"_s;
    if (m_lauf.bilanzmachen && !m_lauf.guvmachen)
        bedingung = u"COALESCE(Abp, 0) <= 41"_s;
    else if (m_lauf.guvmachen && !m_lauf.bilanzmachen)
        bedingung = guvbedingung();
    const QList<int> fehlend =
        arbeitswerteschreiben(m_c1, bedingung + m_filter, m_parameter, m_lauf.von, m_lauf.bis,
                              alleArbeitsspalten(), m_lauf.bis);
    for (int konto : fehlend)
        m_zeilen << QString::number(konto) + u" nicht gefunden!"_s;
}

// 3.1 current values per position; 3.2 comparison turnovers into `Aanfang` (debit) and `Aende`
// (credit) and their weighted difference; or 3.3 the pro-rated budget into `Aanfang`.
void Engine::guvteil()
{
    // Step 3.1:
    double ohne = 0;
    for (const auto &[bilpos, wert] :
         summen(u"Aktivbilpos"_s, u"TOTAL(Asoll) - TOTAL(Ahaben)"_s, guvbedingung())) {
        if (Position *p = position(bilpos)) {
            p->summe = wert;
            if (wert != 0)
                p->benutzt = 1;
        } else {
            ohne += wert;
        }
    }
    ohnePositionAusweisen(ohneGuv(), ohne, 0);
    fehlendepositionen(u"Aktivbilpos"_s, u"Asoll - Ahaben"_s, guvbedingung(), ohneGuv());

    const QString vergleichskonten = erfolgskonten();
    if (mitVergleichszeitraum()) {
        // Step 3.2:
        arbeitswerteschreiben(m_c1, vergleichskonten + m_filter, m_parameter, m_lauf.vvon,
                              m_lauf.vbis, umsaetzeInAnfangUndEnde(), std::nullopt);
        ohne = 0;
        for (const auto &[bilpos, wert] :
             summen(u"Aktivbilpos"_s, u"TOTAL(Aanfang) - TOTAL(Aende)"_s, vergleichskonten)) {
            Position *p = position(bilpos);
            (p ? p->vergleich : ohne) = vergleichgewichtet(
                wert, m_lauf.von, m_lauf.bis, m_lauf.vvon, m_lauf.vbis, m_lauf.absolut);
        }
        ohnePositionAusweisen(ohneGuv(), 0, ohne);
        return;
    }
    // Step 3.3:
    const int jahr = routines::jahrvon(int(m_lauf.von));
    {
        db::Query q(m_db, u"SELECT Ktonr, Data FROM K WHERE "_s + vergleichskonten + m_filter);
        binden(q);
        q.open();
        for (; !q.eof(); q.next()) {
            const double etat = getetatansatz(jahr, q.field(1).asString());
            m_db.exec(
                u"UPDATE K SET Aanfang = ? WHERE Ktonr = ?"_s,
                QVariantList{etatanteil(etat, m_lauf.von, m_lauf.bis), q.field(0).asInteger()});
        }
    }
    for (const auto &[bilpos, wert] :
         summen(u"Aktivbilpos"_s, u"TOTAL(Aanfang)"_s, vergleichskonten)) {
        if (Position *p = position(bilpos))
            p->vergleich = wert;
    }
}

// 4.1 closing balances by the side of their sign into `Summe` and `F1`; 4.2 opening balances into
// `Vergleich`; 4.3 the balancing figure from the positions' own values (before the roll-up).
void Engine::bilanzteil()
{
    // Step 4.1:
    for (const auto &[bilpos, wert] :
         summen(bilanzseite(u"Aende"_s), u"TOTAL(Aende)"_s, schlussbedingung())) {
        if (Position *p = position(bilpos)) {
            p->summe = p->f1 = routines::rundebetragdatum(wert, m_lauf.bis);
            if (p->summe != 0)
                p->benutzt = 1;
        }
    }
    // Step 4.2:
    const QString eroeffnung = bilanzkonten() + u" AND (Aanfang < -0.004 OR Aanfang > 0.004)"_s;
    for (const auto &[bilpos, wert] :
         summen(bilanzseite(u"Aanfang"_s), u"TOTAL(Aanfang)"_s, eroeffnung)) {
        if (Position *p = position(bilpos))
            p->vergleich = routines::rundebetragdatum(wert, m_lauf.bis);
    }
    // The balances of accounts whose position is missing, by the side of their sign, on the
    // lines for accounts without a position.
    const auto ohneNachSeite = [this](const QString &betrag, const QString &bedingung) {
        db::Query q(m_db, u"SELECT TOTAL(CASE WHEN "_s + betrag + u" > 0 THEN "_s + betrag +
                              u" ELSE 0 END), TOTAL(CASE WHEN "_s + betrag +
                              u" > 0 THEN 0 ELSE "_s + betrag + u" END) FROM K WHERE "_s +
                              bedingung + m_filter + u" AND "_s +
                              ohneStatementposition(bilanzseite(betrag)));
        binden(q);
        q.open();
        return std::pair{routines::rundebetragdatum(q.field(0).asFloat(), m_lauf.bis),
                         routines::rundebetragdatum(q.field(1).asFloat(), m_lauf.bis)};
    };
    const auto [aktivSchluss, passivSchluss] = ohneNachSeite(u"Aende"_s, schlussbedingung());
    const auto [aktivAnfang, passivAnfang] = ohneNachSeite(u"Aanfang"_s, eroeffnung);
    ohnePositionAusweisen(ohnePositionAktiva(), aktivSchluss, aktivAnfang);
    ohnePositionAusweisen(ohnePositionPassiva(), passivSchluss, passivAnfang);
    if (Position *p = position(ohnePositionAktiva().bilpos))
        p->f1 = p->summe;
    if (Position *p = position(ohnePositionPassiva().bilpos))
        p->f1 = p->summe;
    // Each such account is named with its closing balance, or its opening balance when it has
    // no closing balance.
    const QString mitSchluss = u"("_s + schlussbedingung() + u")"_s;
    const QString betrag = u"CASE WHEN "_s + mitSchluss + u" THEN Aende ELSE Aanfang END"_s;
    fehlendepositionen(bilanzseite(betrag), betrag,
                       bilanzkonten() + u" AND ("_s + mitSchluss +
                           u" OR Aanfang < -0.004 OR Aanfang > 0.004)"_s,
                       ohnePositionAktiva());

    // Step 4.3:
    double s = 0;
    double v = 0;
    for (const auto &[bilpos, p] : m_positionen) {
        if (bilpos < passivaEnde) {
            s += p.summe;
            v += p.vergleich;
        }
    }
    for (auto &[bilpos, p] : m_positionen) {
        if (p.standard == ausgleichsgruppe) {
            p.summe = -s;
            p.vergleich = -v;
            p.benutzt = 1;
            break;
        }
    }
}

// The balance of a loan account split by the repayment schedule: `F1` of its position loses the
// balance and gains the part due within a year, `F2` and `F3` gain the later parts.
void Engine::restlaufzeiten()
{
    db::Query q(m_db, u"SELECT Ktonr, Aende, Aktivbilpos, Passivbilpos FROM K WHERE "_s +
                          schlussbedingung() + m_filter +
                          u" AND EXISTS (SELECT 1 FROM DKZiTi d WHERE d.Ktonr = K.Ktonr)"
                          u" ORDER BY Ktonr"_s);
    binden(q);
    q.open();
    for (; !q.eof(); q.next()) {
        const double aende = q.field(1).asFloat();
        const Restlaufzeiten plan =
            tilgungsplan(m_c1, q.field(0).asInteger(), int(m_lauf.bis), false);
        const Restlaufzeiten teile =
            restlaufzeitenanpassen(aende, plan.bisEinJahr, plan.einBisFuenf, plan.mehrAlsFuenf);
        Position *p = position(aende > 0 ? q.field(2).asInteger() : q.field(3).asInteger());
        if (!p)
            continue;
        p->f1 = p->f1 - aende + teile.bisEinJahr;
        p->f2 += teile.einBisFuenf;
        p->f3 += teile.mehrAlsFuenf;
    }
}

// Children are added to their parents from the deepest numbers up: a parent's number is smaller
// than the numbers below it, so every child is complete before it is added.
void Engine::verdichten()
{
    std::vector<std::pair<int, int>> reihenfolge; // (parent, child)
    for (const auto &[bilpos, p] : m_positionen) {
        if (p.stehtUnter > 0)
            reihenfolge.emplace_back(p.stehtUnter, bilpos);
    }
    std::sort(reihenfolge.begin(), reihenfolge.end(), std::greater<>());
    for (const auto &[eltern, kind] : reihenfolge) {
        Position *e = position(eltern);
        if (!e)
            continue;
        const Position &k = m_positionen.at(kind);
        e->summe += k.summe;
        e->vergleich += k.vergleich;
        e->f1 += k.f1;
        e->f2 += k.f2;
        e->f3 += k.f3;
        if (k.benutzt != 0)
            e->benutzt = 1;
    }
}

void Engine::ergebniszeile()
{
    if (!m_lauf.bilanzmachen || !m_lauf.guvmachen)
        return;
    double r = 0;
    double rv = 0;
    for (int wurzel : {300000, 400000, 500000}) {
        if (const Position *p = position(wurzel)) {
            r += p->summe;
            rv += p->vergleich;
        }
    }
    const Position *ergebnis = position(ergebnisposition);
    const double bilanzergebnis = ergebnis ? ergebnis->summe : 0;
    Position *davon = position(davonposition);
    if (!davon || routines::betraggleich(r, 0) || routines::betraggleich(r, bilanzergebnis))
        return;
    davon->summe = r;
    davon->vergleich = rv;
    davon->text = davontext(m_lauf.von, m_lauf.bis);
    davon->textNeu = true;
}

void Engine::zurueckschreiben()
{
    for (const auto &[bilpos, p] : m_positionen) {
        if (p.summe == 0 && p.vergleich == 0 && p.f1 == 0 && p.f2 == 0 && p.f3 == 0 &&
            p.benutzt == 0 && !p.textNeu)
            continue;
        m_db.exec(u"UPDATE BIL SET Summe = ?, Vergleich = ?, F1 = ?, F2 = ?, F3 = ?,"
                  u" Benutzt = ? WHERE Bilpos = ?"_s,
                  QVariantList{p.summe, p.vergleich, p.f1, p.f2, p.f3, p.benutzt, bilpos});
        if (p.textNeu)
            m_db.exec(u"UPDATE BIL SET Text = ? WHERE Bilpos = ?"_s, QVariantList{p.text, bilpos});
    }
}

std::map<int, double> Engine::summen(const QString &position, const QString &ausdruck,
                                     const QString &bedingung)
{
    db::Query q(m_db, u"SELECT "_s + position + u" AS bp, "_s + ausdruck + u" FROM K WHERE "_s +
                          bedingung + m_filter + u" GROUP BY bp"_s);
    binden(q);
    q.open();
    std::map<int, double> result;
    for (; !q.eof(); q.next())
        result[q.field(0).asInteger()] = q.field(1).asFloat();
    return result;
}

void Engine::fehlendepositionen(const QString &position, const QString &betrag,
                                const QString &bedingung, const OhnePositionZeile &zeile)
{
    db::Query q(m_db, u"SELECT Ktonr, "_s + position + u" AS bp, "_s + betrag +
                          u" FROM K WHERE "_s + bedingung + m_filter + u" AND "_s +
                          ohneStatementposition(u"bp"_s) + u" ORDER BY Ktonr"_s);
    binden(q);
    q.open();
    for (; !q.eof(); q.next()) {
        const double wert = q.field(2).asFloat();
        if (routines::betraggleich(wert, 0))
            continue;
        m_zeilen << ohnePositionMeldung(q.field(0).asInteger(), q.field(1).asInteger(), wert,
                                        zeile);
    }
}

void Engine::ohnePositionAusweisen(const OhnePositionZeile &zeile, double summe, double vergleich)
{
    if (summe == 0 && vergleich == 0)
        return;
    Position *p = position(zeile.bilpos);
    if (!p) {
        ohnePositionAnlegen(m_db, zeile);
        Position neu;
        neu.stehtUnter = zeile.stehtUnter;
        neu.text = zeile.text;
        p = &m_positionen.emplace(zeile.bilpos, neu).first->second;
    }
    p->summe += summe;
    p->vergleich += vergleich;
    if (summe != 0)
        p->benutzt = 1;
}

// Day and month without leading zeros, the year by its last two digits.
QString kurzdatum(int datum)
{
    return QString::number(routines::tagvon(datum)) + u'.' +
           QString::number(routines::monatvon(datum)) + u'.' +
           QString::number(routines::jahrvon(datum) % 100).rightJustified(2, u'0');
}

} // namespace

QString davontext(double von, double bis)
{
    return u"davon "_s + kurzdatum(int(von)) + u'-' + kurzdatum(int(bis));
}

QStringList makebilanzsalden(datamodule::TD_C1 &c1, const Bilanzlauf &lauf)
{
    return Engine(c1, lauf).run();
}

} // namespace zelto::statements
