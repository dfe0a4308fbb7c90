// The E-Bilanz values (see ebilanz_values.h).
//
// The rows of `Taxonomie` (a few hundred per version) are read once after the reset, computed in
// memory and written back by row id at the end. Positions are ten-character texts compared as
// texts. The accounts are read by one query per step and summed per position here, because the
// target row of a position (its alternative, the row valid for the version) is decided here.

#include "statements/ebilanz_values.h"

#include "statements/account_work_values.h"
#include "statements/comparison.h"
#include "statements/remaining_terms.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/legal_forms.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/amounts.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double benutztNull = 0.00005;
constexpr int eroeffnungskonto = 9000;
constexpr int guvkonto = 9999;

// The value columns of a row, in the order of `spalten`.
enum Spalte {
    Summe,
    Vergleich,
    Verbund,
    VerglVerbund,
    Gesellschafter,
    VerglGesellschafter,
    F1,
    VerglF1,
    F2,
    VerglF2,
    Spaltenzahl
};
const char16_t *const spalten[Spaltenzahl] = {
    u"Summe", u"Vergleich", u"Verbund", u"VerglVerbund", u"Gesellschafter", u"VerglGesellschafter",
    u"F1",    u"VerglF1",   u"F2",      u"VerglF2"};

// The capital development: prefix + five characters, the opening line prefix + "00171".
const char16_t *const kapitalpraefixe[] = {u"21120", u"21130", u"21140", u"21150", u"21160",
                                           u"21710", u"21720", u"21730", u"21740", u"21751",
                                           u"21752", u"21753", u"21754", u"21755", u"21756",
                                           u"21760", u"21770", u"21830", u"21930"};

// The bit of `BpFlag` that admits a position for a legal-form group; 0 for groups outside 1..4.
int gruppenbit(int gruppe)
{
    switch (gruppe) {
    case 1:
    case 4:
        return 1;
    case 2:
        return 2;
    case 3:
        return 4;
    default:
        return 0;
    }
}

bool zulaessigFuer(int bpflag, int gruppe)
{
    const int bit = gruppenbit(gruppe);
    return bit == 0 || (bpflag & bit) != 0;
}

constexpr int ueberschrift = 10;

struct Zeile {
    qint64 rowid = 0;
    QString bilpos;
    quint32 versionen = 0;
    QString alternative;
    QString stehtUnter;
    int darstellung = 0;
    int bpflag = 0;
    std::array<double, Spaltenzahl> wert{};
    int balance = 0;
};

class Engine {
public:
    Engine(datamodule::TD_C1 &c1, const NeuerBilanzlauf &lauf, QStringList &fl, dim2 &partner)
        : m_c1(c1), m_db(c1.books()), m_lauf(lauf), m_fl(fl), m_partner(partner),
          m_gruppe(datamodule::rechtsformgruppe(c1.getgsform()))
    {}

    void run();

private:
    void laden();
    void vergleichsbilanz();
    void pruefen(int konto, const QString &position, const QString &art, bool leerPruefen,
                 const QString &leertext);
    void bilanzpositionenpruefen();
    void schlussbilanz();
    void ausgleichsposten();
    void guvpositionenpruefen();
    void guvwerte(Spalte spalte);
    void taxosummen(bool vergleich, const QString &praefix);
    void vorzeichenzeilen();
    void davonbetraege();
    void restlaufzeiten(bool vergleich);
    void verdichten(bool ergebnisverwendung);
    void negativeskapital();
    void davonzeilen();
    bool ergebnisverwendung() const;
    void ergebnisabgleich(bool verwendung);
    void zurueckschreiben();

    // The position itself, or its alternative when its first row shares no bit with the version
    // and names an alternative of ten characters (no second substitution).
    QString taxoalternative(const QString &bp) const;
    // The first row of `bp` in key order that is valid for the version; null when none.
    Zeile *gueltig(const QString &bp);
    // The row an amount for position `bp` lands on; null when none.
    Zeile *zeile(const QString &bp) { return gueltig(taxoalternative(bp)); }
    double wert(const QString &bp, Spalte spalte)
    {
        const Zeile *z = zeile(bp);
        return z ? z->wert[spalte] : 0;
    }
    bool gueltigFuerVersion(const Zeile &z) const { return (z.versionen & m_lauf.tv) == m_lauf.tv; }
    // A line for an amount that no row shows.
    void verloren(int konto, const QString &position, double betrag);
    // The accounts of a query, each row handed to `jeKonto`.
    template <typename F> void konten(const QString &sql, F jeKonto);

    datamodule::TD_C1 &m_c1;
    db::Database &m_db;
    NeuerBilanzlauf m_lauf;
    QStringList &m_fl;
    dim2 &m_partner;
    int m_gruppe;
    std::vector<Zeile> m_zeilen;
    QHash<QString, std::vector<int>> m_zeilenVon; // row indexes per position, in key order
};

template <typename F> void Engine::konten(const QString &sql, F jeKonto)
{
    db::Query q(m_db, sql);
    q.open();
    for (; !q.eof(); q.next())
        jeKonto(q);
}

QString Engine::taxoalternative(const QString &bp) const
{
    const auto it = m_zeilenVon.constFind(bp);
    if (it == m_zeilenVon.constEnd())
        return bp;
    const Zeile &erste = m_zeilen[it->front()];
    if ((erste.versionen & m_lauf.tv) == 0 && erste.alternative.size() == 10)
        return erste.alternative;
    return bp;
}

Zeile *Engine::gueltig(const QString &bp)
{
    const auto it = m_zeilenVon.constFind(bp);
    if (it == m_zeilenVon.constEnd())
        return nullptr;
    for (int i : *it) {
        if (gueltigFuerVersion(m_zeilen[i]))
            return &m_zeilen[i];
    }
    return nullptr;
}

void Engine::verloren(int konto, const QString &position, double betrag)
{
    m_fl << u"Konto "_s + QString::number(konto) + u": E-Bilanzposition "_s + position +
                u" fehlt in der Taxonomie, "_s + routines::betragtext(betrag) +
                u" nicht ausgewiesen"_s;
}

// The run, step by step:
//   0. the problem list cleared; in opening mode the closing balances are those at the start of
//      the year and the comparison period is empty;
//   1. reset of the value columns of every row;
//   2./3. comparison work values and comparison balances by side;
//   4. current work values;
//   5. position check of the balance accounts;
//   6. current balances by side, the partners' capital;
//   7. balancing figure on the result line of the legal form;
//   8. (not in opening mode) profit and loss: check, current values, capital development,
//      comparison turnovers and values, capital development of the comparison year;
//   9. the lines shown by sign;
//  10. thereof amounts by account;
//  11./12. remaining terms of the year and of the comparison year;
//  13. roll-up of the statements;
//  14. negative capital moved to the assets side (sole traders, partnerships);
//  15. thereof lines from their parents;
//  16. profit appropriation;
//  17. used rows whose value is 0 get a trace value;
//  18. the result of the balance sheet aligned with the profit and loss.
void Engine::run()
{
    const datamodule::WaitCursor wait;
    // Step 0:
    m_fl.clear();
    if (m_lauf.eroeffnung) {
        m_lauf.bis = m_lauf.vbis = m_lauf.von - 1;
        m_lauf.vvon = m_lauf.von;
    }
    db::Transaction tx(m_db);
    // Step 1:
    laden();
    // Step 2:
    arbeitswerteschreiben(m_c1, u"Vkto = 0 AND Abp <= 41 AND Kalkulation < 2"_s, {}, m_lauf.vvon,
                          m_lauf.vbis, alleArbeitsspalten(), m_lauf.bis);
    // Step 3:
    vergleichsbilanz();
    // Step 4:
    if (m_lauf.eroeffnung) {
        arbeitswerteschreiben(m_c1, u"Vkto = 0 AND Abp <= 41 AND Kalkulation < 2"_s, {}, m_lauf.von,
                              m_lauf.bis, {{}, {}, {}, u"Aende"_s}, m_lauf.bis);
    } else {
        arbeitswerteschreiben(m_c1, u"Vkto = 0 AND Kalkulation < 2"_s, {}, m_lauf.von, m_lauf.bis,
                              alleArbeitsspalten(), m_lauf.bis);
    }
    // Step 5:
    bilanzpositionenpruefen();
    // Step 6:
    schlussbilanz();
    // Step 7:
    ausgleichsposten();
    // Step 8:
    if (!m_lauf.eroeffnung) {
        // Step 8.1:
        guvpositionenpruefen();
        // Step 8.2:
        guvwerte(Summe);
        // Step 8.3:
        for (const char16_t *praefix : kapitalpraefixe)
            taxosummen(false, QString::fromUtf16(praefix));
        // Step 8.4:
        arbeitswerteschreiben(m_c1, u"Vkto = 0 AND Abp > 41 AND Kalkulation < 2"_s, {}, m_lauf.vvon,
                              m_lauf.vbis, umsaetzeInAnfangUndEnde(), std::nullopt);
        // Step 8.5:
        guvwerte(Vergleich);
        // Step 8.6:
        arbeitswerteschreiben(m_c1, u"NewBilpos LIKE '21%' AND Kalkulation < 2"_s, {}, m_lauf.vvon,
                              m_lauf.vbis, alleArbeitsspalten(), std::nullopt);
        for (const char16_t *praefix : kapitalpraefixe)
            taxosummen(true, QString::fromUtf16(praefix));
        taxosummen(true, u"21940"_s);
    }
    // Step 9:
    vorzeichenzeilen();
    // Step 10:
    davonbetraege();
    // Step 11:
    restlaufzeiten(false);
    // Step 12:
    restlaufzeiten(true);
    // Step 13:
    verdichten(false);
    // Step 14:
    if (m_gruppe < 3)
        negativeskapital();
    // Step 15:
    davonzeilen();
    // Step 16:
    const bool verwendung = ergebnisverwendung();
    if (verwendung) {
        if (Zeile *erste = zeile(u"3710000001"_s)) {
            erste->wert[Summe] += wert(u"3000000000"_s, Summe);
            erste->wert[Vergleich] += wert(u"3000000000"_s, Vergleich);
        }
        verdichten(true);
    }
    // Step 17:
    for (Zeile &z : m_zeilen) {
        if (z.balance == 1 && z.wert[Summe] == 0)
            z.wert[Summe] = benutztNull;
    }
    // Step 18:
    ergebnisabgleich(verwendung);
    zurueckschreiben();
    tx.commit();
}

void Engine::laden()
{
    QStringList zuruecksetzen{u"balance = 0"_s};
    for (const char16_t *spalte : spalten)
        zuruecksetzen << QString::fromUtf16(spalte) + u" = 0"_s;
    m_db.exec(u"UPDATE Taxonomie SET "_s + zuruecksetzen.join(u", "_s));
    db::Query q(m_db, u"SELECT rowid, BilPos, Taxoversions, AlternativeBilpos, StehtUnter,"
                      u" Darstellung, BpFlag FROM Taxonomie ORDER BY BilPos, Taxoversions"_s);
    q.open();
    for (; !q.eof(); q.next()) {
        Zeile z;
        z.rowid = q.field(0).value().toLongLong();
        z.bilpos = q.field(1).asString();
        z.versionen = quint32(q.field(2).asInteger());
        z.alternative = q.field(3).asString();
        z.stehtUnter = q.field(4).asString();
        z.darstellung = q.field(5).asInteger();
        z.bpflag = q.field(6).asInteger();
        m_zeilenVon[z.bilpos].push_back(int(m_zeilen.size()));
        m_zeilen.push_back(std::move(z));
    }
}

// Step 3: the closing balances of the comparison year, positive per asset position, negative per
// liability position, into `Vergleich` and `VerglF1`.
void Engine::vergleichsbilanz()
{
    std::map<Zeile *, double> summen;
    konten(u"SELECT NewAktivbilpos, NewPassivbilpos, Aende FROM K WHERE Vkto = 0 AND Abp < 42"
           u" AND Kalkulation < 2 AND (Aende < -0.002 OR Aende > 0.002)"_s,
           [&](db::Query &q) {
               const double aende = q.field(2).asFloat();
               if (Zeile *z = zeile(q.field(aende > 0 ? 0 : 1).asString()))
                   summen[z] += aende;
           });
    for (const auto &[z, summe] : summen) {
        if (summe != 0)
            z->wert[Vergleich] = z->wert[VerglF1] = summe;
    }
}

void Engine::pruefen(int konto, const QString &position, const QString &art, bool leerPruefen,
                     const QString &leertext)
{
    const QString vorne = u"Konto "_s + QString::number(konto);
    if (leerPruefen) {
        if (position.isEmpty())
            m_fl << vorne + leertext;
        return;
    }
    const auto it = m_zeilenVon.constFind(position);
    if (it == m_zeilenVon.constEnd())
        return;
    const Zeile &erste = m_zeilen[it->front()];
    const QString klammer = art.isEmpty() ? QString() : u" ("_s + art + u')';
    if (!zulaessigFuer(erste.bpflag, m_gruppe))
        m_fl << vorne + u" Für Ihre Gesellschaftsform nicht zulässige E-Bilanzposition"_s +
                    klammer + u'!';
    if (erste.darstellung >= ueberschrift)
        m_fl << vorne + u" Geben Sie eine Unterposition der E-Bilanzposition "_s + position +
                    klammer + u" an!"_s;
}

// Step 5: per balance account the findings in the order empty (assets, liabilities, single
// position), then admissible and heading of each side; the positions as stored.
void Engine::bilanzpositionenpruefen()
{
    konten(u"SELECT Ktonr, NewAktivbilpos, NewPassivbilpos, NewBilpos FROM K WHERE Vkto = 0"
           u" AND Abp < 42 AND Ktonr NOT IN (9000, 9999) AND Kalkulation < 2 ORDER BY Ktonr"_s,
           [&](db::Query &q) {
               const int konto = q.field(0).asInteger();
               const QString aktiv = q.field(1).asString();
               const QString passiv = q.field(2).asString();
               const QString einzeln = q.field(3).asString();
               pruefen(konto, aktiv, {}, true,
                       u" Geben Sie die E-Bilanzposition (für Aktivsaldo) an!"_s);
               pruefen(konto, passiv, {}, true,
                       u" Geben Sie die E-Bilanzposition (für Passivsaldo) an!"_s);
               pruefen(konto, einzeln, {}, true, u" Geben Sie die E-Bilanzposition an!"_s);
               pruefen(konto, aktiv, u"Aktiv"_s, false, {});
               pruefen(konto, passiv, u"Passiv"_s, false, {});
               pruefen(konto, einzeln, {}, false, {});
           });
}

// Step 6: the closing balances by side into `Summe` and `F1`; the capital accounts of partners
// change the cells of their partner on the way.
void Engine::schlussbilanz()
{
    std::map<Zeile *, double> summen;
    konten(u"SELECT Ktonr, NewAktivbilpos, NewPassivbilpos, Aende, BilposFlag FROM K"
           u" WHERE Vkto = 0 AND Abp < 42 AND Kalkulation < 2"
           u" AND (Aende < -0.0004 OR Aende > 0.0004) ORDER BY Ktonr"_s,
           [&](db::Query &q) {
               const int konto = q.field(0).asInteger();
               const QString passiv = q.field(2).asString();
               const double aende = q.field(3).asFloat();
               const int partner = q.field(4).asInteger() / 65536;
               if (partner >= 1 && partner <= int(m_partner.size())) {
                   dim1 &zellen = m_partner[partner - 1];
                   if (zellen.size() < 8)
                       zellen.resize(8);
                   const QString art = passiv.left(8);
                   const auto ist = [&art](std::initializer_list<const char16_t *> anfaenge) {
                       return std::any_of(anfaenge.begin(), anfaenge.end(),
                                          [&art](const char16_t *a) { return art == a; });
                   };
                   if (ist({u"21140001", u"21150001"})) {
                       zellen[1] -= aende;
                       double anfang = 0, soll = 0, haben = 0, ende = 0;
                       m_c1.getumsdata(konto, m_lauf.von, m_lauf.bis, anfang, soll, haben, ende,
                                       true, false);
                       zellen[0] -= ende;
                   } else if (ist({u"21140006", u"21150006"})) {
                       zellen[2] -= aende;
                   } else if (ist({u"21140003", u"21150003", u"21140008", u"21150008"})) {
                       zellen[3] -= aende;
                   } else if (ist({u"21140004", u"21150004"})) {
                       zellen[5] -= aende;
                   } else if (ist({u"21140005", u"21150005"})) {
                       zellen[7] += aende;
                   }
               }
               const QString position = q.field(aende > 0 ? 1 : 2).asString();
               if (Zeile *z = zeile(position))
                   summen[z] += aende;
               else if (!position.isEmpty())
                   verloren(konto, position, aende);
           });
    for (const auto &[z, summe] : summen) {
        const double gerundet = routines::rundebetragdatum(summe, m_lauf.bis);
        if (gerundet != 0) {
            z->wert[Summe] = z->wert[F1] = gerundet;
            z->balance = 1;
        }
    }
}

// Step 7: the balancing figure on the result line of the legal form; the limited partners' share
// moves from there to their line.
void Engine::ausgleichsposten()
{
    double s = 0;
    double v = 0;
    for (const Zeile &z : m_zeilen) {
        if (z.bilpos >= u"1000000000"_s && z.bilpos < u"3000000000"_s) {
            s += z.wert[Summe];
            v += z.wert[Vergleich];
        }
    }
    QString ergebnis;
    switch (m_gruppe) {
    case 1:
    case 4:
        ergebnis = u"2113000701"_s;
        break;
    case 2:
        ergebnis = u"2114000701"_s;
        break;
    case 3:
        ergebnis = u"2194000401"_s;
        break;
    default:
        break;
    }
    if (Zeile *z = ergebnis.isEmpty() ? nullptr : zeile(ergebnis)) {
        z->wert[Summe] = -s + m_lauf.komm;
        z->wert[Vergleich] = -v;
        z->balance = 1;
    }
    if (m_lauf.komm != 0) {
        if (Zeile *z = zeile(u"2115000701"_s)) {
            z->wert[Summe] = -m_lauf.komm;
            z->wert[Vergleich] = 0;
            z->balance = 1;
        }
    }
}

// Step 8.1: the profit-and-loss accounts on the alternative of their position.
void Engine::guvpositionenpruefen()
{
    konten(u"SELECT Ktonr, NewBilpos FROM K WHERE Abp > 41 AND Vkto = 0"
           u" AND Ktonr NOT IN (9000, 9999) AND Kalkulation < 2 ORDER BY Ktonr"_s,
           [&](db::Query &q) {
               const int konto = q.field(0).asInteger();
               const QString position = taxoalternative(q.field(1).asString());
               pruefen(konto, position, {}, true, u" Geben Sie die E-Bilanzposition an!"_s);
               pruefen(konto, position, u"GuV"_s, false, {});
           });
}

// Steps 8.2 and 8.5: per position the debit minus the credit turnover of the year (`Summe`,
// with the used mark) or of the comparison year (`Vergleich`, weighted to the year).
void Engine::guvwerte(Spalte spalte)
{
    const bool vergleich = spalte == Vergleich;
    std::map<Zeile *, double> summen;
    konten(vergleich ? u"SELECT Ktonr, NewBilpos, Aanfang - Aende FROM K WHERE Abp > 41"
                       u" AND Vkto = 0 AND Kalkulation < 2 ORDER BY Ktonr"_s
                     : u"SELECT Ktonr, NewBilpos, Asoll - Ahaben FROM K WHERE Abp > 41"
                       u" AND Vkto = 0 AND Kalkulation < 2 ORDER BY Ktonr"_s,
           [&](db::Query &q) {
               const QString position = q.field(1).asString();
               const double betrag = q.field(2).asFloat();
               if (Zeile *z = zeile(position))
                   summen[z] += betrag;
               else if (!vergleich && !position.isEmpty() && !routines::betraggleich(betrag, 0))
                   verloren(q.field(0).asInteger(), position, betrag);
           });
    for (const auto &[z, summe] : summen) {
        if (vergleich) {
            z->wert[Vergleich] =
                vergleichgewichtet(summe, m_lauf.von, m_lauf.bis, m_lauf.vvon, m_lauf.vbis, false);
        } else if (summe != 0) {
            z->wert[Summe] = summe;
            z->balance = 1;
        }
    }
}

// Steps 8.3 and 8.6 for one prefix: the movements of the capital accounts on their sub-positions
// (characters 8 to 10 after "171"), the opening balances on the opening line prefix + "00171".
void Engine::taxosummen(bool vergleich, const QString &praefix)
{
    const Spalte spalte = vergleich ? Vergleich : Summe;
    db::Query q(m_db, u"SELECT NewBilpos, TOTAL(Asoll) - TOTAL(Ahaben), TOTAL(Aende) FROM K"
                      u" WHERE NewBilpos LIKE :muster AND Kalkulation < 2 GROUP BY NewBilpos"_s);
    q.setParam(u"muster"_s, QString(praefix + u"_____"_s));
    q.open();
    for (; !q.eof(); q.next()) {
        const QString position = q.field(0).asString();
        if (position.size() != 10 || position.mid(7, 3) <= u"171"_s)
            continue;
        Zeile *z = zeile(position);
        if (!z)
            continue;
        const double bewegung = q.field(1).asFloat();
        const double anfang = q.field(2).asFloat() - bewegung;
        if (bewegung != 0)
            z->wert[spalte] = bewegung;
        if (anfang != 0) {
            if (Zeile *eroeffnung = zeile(praefix + u"00171"_s))
                eroeffnung->wert[spalte] += anfang;
        }
    }
}

// Step 9: the changes in inventories, shown on the line of their sign.
void Engine::vorzeichenzeilen()
{
    for (const QString &stamm : {u"311114010"_s, u"311114020"_s, u"311114030"_s}) {
        std::set<const Zeile *> zeilen;
        for (auto it = m_zeilenVon.constBegin(); it != m_zeilenVon.constEnd(); ++it) {
            if (it.key().size() == 10 && it.key().startsWith(stamm)) {
                if (const Zeile *z = zeile(it.key()))
                    zeilen.insert(z);
            }
        }
        double s = 0;
        double v = 0;
        for (const Zeile *z : zeilen) {
            s += z->wert[Summe];
            v += z->wert[Vergleich];
        }
        Zeile *haben = zeile(stamm + u'1');
        Zeile *soll = zeile(stamm + u'2');
        const auto leeren = [](Zeile *z) {
            if (z) {
                z->wert[Summe] = z->wert[Vergleich] = 0;
                z->balance = 0;
            }
        };
        if (s < 0) {
            leeren(soll);
            if (haben) {
                haben->wert[Summe] = s;
                if (v != 0)
                    haben->wert[Vergleich] = v;
                haben->balance = 1;
            }
        } else {
            leeren(haben);
            if (soll) {
                if (s != 0)
                    soll->wert[Summe] = s;
                if (v != 0)
                    soll->wert[Vergleich] = v;
                soll->balance = s != 0 ? 1 : 0;
            }
        }
    }
}

// Step 10: the balances of accounts concerning affiliated companies (low bits 1) or partners (2),
// on the position of their side.
void Engine::davonbetraege()
{
    konten(u"SELECT NewAktivbilpos, NewPassivbilpos, Aende, Aanfang, BilposFlag % 65536 FROM K"
           u" WHERE BilposFlag % 65536 IN (1, 2) AND Kalkulation < 2"_s,
           [&](db::Query &q) {
               const double aende = q.field(2).asFloat();
               if (aende == 0)
                   return;
               Zeile *z = zeile(q.field(aende > 0 ? 0 : 1).asString());
               if (!z)
                   return;
               const bool verbund = q.field(4).asInteger() == 1;
               z->wert[verbund ? Verbund : Gesellschafter] += aende;
               z->wert[verbund ? VerglVerbund : VerglGesellschafter] += q.field(3).asFloat();
           });
}

// Steps 11 and 12: loan balances split into up to one year and more than one year, for the year
// from the closing balance, for the comparison year from the opening balance. Only accounts whose
// balance entered the positions.
void Engine::restlaufzeiten(bool vergleich)
{
    const QString betrag = vergleich ? u"Aanfang"_s : u"Aende"_s;
    const QString grenze = vergleich ? u"0.002"_s : u"0.0004"_s;
    const int stichtag = int(vergleich ? m_lauf.vbis : m_lauf.bis);
    konten(u"SELECT Ktonr, "_s + betrag +
               u", NewAktivbilpos, NewPassivbilpos FROM K"
               u" WHERE Vkto = 0 AND Abp < 42 AND Kalkulation < 2 AND ("_s +
               betrag + u" < -"_s + grenze + u" OR "_s + betrag + u" > "_s + grenze +
               u") AND EXISTS (SELECT 1 FROM DKZiTi d WHERE d.Ktonr = K.Ktonr) ORDER BY Ktonr"_s,
           [&](db::Query &q) {
               const double saldo = q.field(1).asFloat();
               const Restlaufzeiten plan =
                   tilgungsplan(m_c1, q.field(0).asInteger(), stichtag, true);
               const Restlaufzeiten teile =
                   restlaufzeitenanpassen(saldo, plan.bisEinJahr, plan.einBisFuenf, 0);
               Zeile *z = zeile(q.field(saldo > 0 ? 2 : 3).asString());
               if (!z)
                   return;
               z->wert[vergleich ? VerglF1 : F1] += teile.bisEinJahr - saldo;
               z->wert[vergleich ? VerglF2 : F2] += teile.einBisFuenf;
           });
}

// Steps 13 and 16: children added to their parents, deepest numbers first; the statements
// (below "3700000000") or the profit appropriation (above it). The thereof columns stay.
void Engine::verdichten(bool ergebnisverwendung)
{
    std::vector<Zeile *> kinder;
    for (Zeile &z : m_zeilen) {
        if (z.stehtUnter.isEmpty() || !gueltigFuerVersion(z))
            continue;
        const bool verwendungszeile = z.bilpos > u"3700000000"_s;
        if (ergebnisverwendung ? verwendungszeile : z.bilpos < u"3700000000"_s)
            kinder.push_back(&z);
    }
    std::sort(kinder.begin(), kinder.end(), [](const Zeile *a, const Zeile *b) {
        if (a->stehtUnter != b->stehtUnter)
            return a->stehtUnter > b->stehtUnter;
        return a->bilpos > b->bilpos;
    });
    for (const Zeile *kind : kinder) {
        Zeile *eltern = gueltig(kind->stehtUnter);
        if (!eltern)
            continue;
        for (Spalte s : {Summe, Vergleich, F1, F2, VerglF1, VerglF2})
            eltern->wert[s] += kind->wert[s];
        if (kind->balance != 0)
            eltern->balance = 1;
    }
}

// Step 14: a debit capital of a sole trader or partnership moves with its sub-positions to the
// assets side ("161" + characters 4 to 10); the totals follow.
void Engine::negativeskapital()
{
    const QString kapital = u"2110000000"_s;
    const Zeile *gesamt = zeile(kapital);
    if (!gesamt || gesamt->wert[Summe] <= 0.1)
        return;
    QStringList positionen{kapital};
    for (auto it = m_zeilenVon.constBegin(); it != m_zeilenVon.constEnd(); ++it) {
        if (it.key() >= u"2113000000"_s && it.key() < u"2116000000"_s)
            positionen << it.key();
    }
    for (const QString &position : positionen) {
        Zeile *z = gueltig(position);
        if (!z)
            continue;
        if (position == kapital) {
            Zeile *eigenkapital = zeile(u"2100000000"_s);
            Zeile *passiva = zeile(u"2000000000"_s);
            Zeile *aktiva = zeile(u"1000000000"_s);
            for (int s = 0; s < Spaltenzahl; ++s) {
                for (Zeile *summe : {eigenkapital, passiva}) {
                    if (summe)
                        summe->wert[s] -= z->wert[s];
                }
                if (aktiva)
                    aktiva->wert[s] += z->wert[s];
            }
            for (Zeile *summe : {eigenkapital, passiva}) {
                if (summe)
                    summe->balance = 0;
            }
        }
        if (Zeile *gegen = gueltig(u"161"_s + position.mid(3))) {
            gegen->balance = z->balance;
            for (int s = 0; s < Spaltenzahl; ++s) {
                if (s != Summe || z->wert[s] != 0)
                    gegen->wert[s] = z->wert[s];
            }
        }
        z->balance = 0;
        z->wert.fill(0);
    }
}

// Step 15: the thereof lines towards affiliated companies ("60"), towards partners ("70") and by
// remaining term ("80" up to one year, "8x" more) take their amounts from their parent.
void Engine::davonzeilen()
{
    for (Zeile &z : m_zeilen) {
        if (z.stehtUnter.isEmpty() || z.bilpos.size() != 10 || !gueltigFuerVersion(z))
            continue;
        const Zeile *eltern = gueltig(z.stehtUnter);
        if (!eltern || eltern->balance == 0)
            continue;
        const QString art = z.bilpos.mid(8, 2);
        const auto davon = [&](Spalte wert, Spalte vergl) {
            if (eltern->wert[wert] == 0 && eltern->wert[vergl] == 0)
                return;
            if (eltern->wert[wert] != 0) {
                z.wert[Summe] = eltern->wert[wert];
                z.balance = 1;
            }
            z.wert[Vergleich] = eltern->wert[vergl];
        };
        if (art == u"60"_s) {
            davon(Verbund, VerglVerbund);
        } else if (art == u"70"_s) {
            davon(Gesellschafter, VerglGesellschafter);
        } else if (art.front() == u'8') {
            if (art.back() == u'0') {
                z.wert[Summe] = eltern->wert[F1];
                z.wert[Vergleich] = eltern->wert[VerglF1];
            } else {
                if (eltern->wert[F2] != 0)
                    z.wert[Summe] = eltern->wert[F2];
                z.wert[Vergleich] = eltern->wert[VerglF2];
            }
        }
    }
}

// Corporations always appropriate their result; partnerships when a line of the appropriation
// carries a value.
bool Engine::ergebnisverwendung() const
{
    if (m_gruppe == 3)
        return true;
    if (m_gruppe != 2)
        return false;
    return std::any_of(m_zeilen.begin(), m_zeilen.end(), [](const Zeile &z) {
        return z.bilpos.size() == 10 && z.bilpos.startsWith(u"37"_s) && z.wert[Summe] != 0;
    });
}

// Step 18: when the result on the capital (C, with its assets-side counterpart N) differs from
// the result of the profit and loss (R), the difference moves from the result line to the
// opening line of the capital.
void Engine::ergebnisabgleich(bool verwendung)
{
    const QString wurzel = verwendung ? u"3700000000"_s : u"3000000000"_s;
    const double r = wert(wurzel, Summe);
    const double rv = wert(wurzel, Vergleich);
    QStringList c;
    QStringList n;
    QString ergebnis;
    QString eroeffnung;
    QString ergebnisN;
    QString eroeffnungN;
    switch (m_gruppe) {
    case 1:
    case 4:
        c = {u"2113000701"_s};
        n = {u"1613000701"_s};
        ergebnis = c.front();
        eroeffnung = u"2113000171"_s;
        ergebnisN = n.front();
        eroeffnungN = u"1613000171"_s;
        break;
    case 2:
        if (verwendung) {
            c = {u"2192000201"_s};
        } else {
            c = {u"2114000701"_s, u"2115000701"_s};
            n = {u"1614000701"_s, u"1615000701"_s};
        }
        ergebnis = u"2114000701"_s;
        eroeffnung = u"2114000171"_s;
        ergebnisN = u"1614000701"_s;
        eroeffnungN = u"1614000171"_s;
        break;
    case 3:
        c = {u"2194000401"_s};
        ergebnis = c.front();
        eroeffnung = u"2194000171"_s;
        break;
    default:
        return;
    }
    const auto summe = [this](const QStringList &positionen, Spalte s) {
        double x = 0;
        for (const QString &p : positionen)
            x += wert(p, s);
        return x;
    };
    const double cs = summe(c, Summe);
    const double d = cs + summe(n, Summe) - r;
    const double dv = summe(c, Vergleich) + summe(n, Vergleich) - rv;
    if (routines::betraggleich(cs + summe(n, Summe), r))
        return;
    if (cs == 0 && !ergebnisN.isEmpty()) {
        ergebnis = ergebnisN;
        eroeffnung = eroeffnungN;
    }
    Zeile *ergebniszeile = zeile(ergebnis);
    Zeile *eroeffnungszeile = zeile(eroeffnung);
    if (ergebniszeile) {
        ergebniszeile->wert[Summe] -= d;
        ergebniszeile->wert[Vergleich] -= dv;
    }
    if (eroeffnungszeile) {
        eroeffnungszeile->wert[Summe] += d;
        eroeffnungszeile->wert[Vergleich] += dv;
        if (m_gruppe == 3)
            eroeffnungszeile->balance = 0;
    }
}

void Engine::zurueckschreiben()
{
    QStringList zuweisungen{u"balance = ?"_s};
    for (const char16_t *spalte : spalten)
        zuweisungen << QString::fromUtf16(spalte) + u" = ?"_s;
    const QString update =
        u"UPDATE Taxonomie SET "_s + zuweisungen.join(u", "_s) + u" WHERE rowid = ?"_s;
    for (const Zeile &z : m_zeilen) {
        if (z.balance == 0 &&
            std::all_of(z.wert.begin(), z.wert.end(), [](double w) { return w == 0; }))
            continue;
        QVariantList args{z.balance};
        for (double w : z.wert)
            args << w;
        args << z.rowid;
        m_db.exec(update, args);
    }
}

// The first row of `bp` in key order, for the checks of single positions.
std::optional<std::pair<int, int>> ersteZeile(datamodule::TD_C1 &c1, const QString &bp)
{
    db::Query q(c1.books(), u"SELECT BpFlag, Darstellung FROM Taxonomie WHERE BilPos = :bp"
                            u" ORDER BY Taxoversions LIMIT 1"_s);
    q.setParam(u"bp"_s, bp);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return std::make_pair(q.field(0).asInteger(), q.field(1).asInteger());
}

} // namespace

void makenewbilanzsalden(datamodule::TD_C1 &c1, const NeuerBilanzlauf &lauf, QStringList &fl,
                         dim2 &kkearray)
{
    Engine(c1, lauf, fl, kkearray).run();
}

bool ebpzulaessig(datamodule::TD_C1 &c1, const QString &bp)
{
    const auto erste = ersteZeile(c1, bp);
    return !erste || zulaessigFuer(erste->first, datamodule::rechtsformgruppe(c1.getgsform()));
}

bool ebpzulaessig2(datamodule::TD_C1 &c1, const QString &bp)
{
    const auto erste = ersteZeile(c1, bp);
    return !erste || erste->second < ueberschrift;
}

} // namespace zelto::statements
