// The statement facts of the E-Bilanz document ("de-gaap-ci:"): one fact per taxonomy position of
// the version with a value, zero and nil facts where the taxonomy requires them, the net income
// again under the result-appropriation names, the schedule facts and account proofs in the same
// pass, and the facts of the comparison of business assets ("BVV") after it.
#include "core/datamodule/client_data_module.h"
#include "ebilanz/document_build.h"
#include "platform/db/rows.h"

#include <array>
#include <cmath>
#include <optional>

namespace zelto::ebilanz {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString jahresergebnis = u"3000000000"_s;

struct Position {
    QString bilpos;
    QString name;
    int balance = 0;
    int weight = 0;
    int fiscalRequirement = 0;
    int bpflag = 0;
    double summe = 0;
    quint32 versionen = 0;
};

// The sums of the comparison of business assets.
enum Bvv { Vorjahr, Einlagen, Entnahmen, Ruecklage6b, Ergebnis, Laufendes, BvvAnzahl };

// The BVV sum a position feeds for group g; none for every other position.
std::optional<Bvv> bvvSumme(const QString &bp, int g)
{
    struct Eintrag {
        Bvv summe;
        int gruppe;
        QStringList positionen;
    };
    static const std::vector<Eintrag> tabelle = {
        {Vorjahr, 1, {u"1613000171"_s, u"2113000171"_s}},
        {Vorjahr, 2, {u"2114000171"_s, u"2115000171"_s}},
        {Vorjahr,
         3,
         {u"2112000171"_s, u"2116000171"_s, u"2117000171"_s, u"2150000171"_s, u"2160000171"_s,
          u"2171000171"_s, u"2172000171"_s, u"2174000171"_s, u"2175100171"_s, u"2175200171"_s,
          u"2175300171"_s, u"2175400171"_s, u"2175500171"_s, u"2175600171"_s, u"2175700171"_s,
          u"2176000171"_s, u"2177000171"_s}},
        {Einlagen, 1, {u"1613000401"_s, u"2113000401"_s}},
        {Einlagen, 2, {u"2114000401"_s, u"2115000401"_s}},
        {Entnahmen, 1, {u"1613000501"_s, u"2113000501"_s}},
        {Entnahmen, 2, {u"2114000501"_s, u"2115000501"_s}},
        {Ruecklage6b, 1, {u"1613000601"_s, u"2113000601"_s}},
        {Ruecklage6b, 2, {u"2114000601"_s, u"2115000601"_s}},
        {Ergebnis, 1, {u"1613000701"_s, u"2113000701"_s}},
        {Ergebnis, 2, {u"2114000701"_s, u"2115000701"_s}},
        {Ergebnis, 3, {u"2194000000"_s}},
        {Laufendes, 1, {u"1610000000"_s, u"2100000000"_s}},
        {Laufendes, 2, {u"2100000000"_s}},
        {Laufendes, 3, {u"2100000000"_s}},
    };
    for (const Eintrag &e : tabelle)
        if (e.gruppe == g && e.positionen.contains(bp))
            return e.summe;
    return std::nullopt;
}

// The partners' capital positions, which the capital development replaces from 2023 on.
bool gesellschafterkapital(const QString &bp)
{
    static const QStringList codes = {u"00171"_s, u"00301"_s, u"00401"_s, u"00501"_s,
                                      u"00601"_s, u"00701"_s, u"00801"_s};
    return (bp.startsWith(u"21140"_s) || bp.startsWith(u"21150"_s)) && codes.contains(bp.mid(5));
}

class Abschluss {
public:
    Abschluss(Aufbau &a, XbrlText &x) : a(a), x(x)
    {
        if (a.tv >= 8192)
            nachweise.emplace(a);
    }

    void schreiben();
    bool anlagenkontextBenutzt = false;

private:
    bool zulaessig(const Position &p) const;
    static bool pflicht(const Position &p)
    {
        return p.fiscalRequirement == 1 || p.fiscalRequirement == 2 || p.fiscalRequirement == 4;
    }
    bool niedrigeVersion(const Position &p) const { return (p.versionen & 0xFFFF) & quint32(a.tv); }
    bool hoheVersion(const Position &p) const { return p.versionen & (quint32(a.tv) << 16); }
    static QString gaap(const QString &name) { return u"de-gaap-ci:"_s + name; }
    void betrag(const QString &name, const QString &kontext, const QString &text)
    {
        betragsfakt(x, gaap(name), kontext, text);
    }
    void nil(const QString &name, const QString &kontext, const QString &einheit)
    {
        nilfakt(x, gaap(name), kontext, einheit);
    }
    void bvv(const QString &bp, double wert)
    {
        if (const auto s = bvvSumme(bp, a.g))
            summen[*s] += *s == Entnahmen ? wert : -wert;
    }
    void nachweis(const Position &p, bool eroeffnung)
    {
        if (nachweise)
            nachweise->schreiben(x, p.bilpos, p.name, p.weight, eroeffnung);
    }

    void jahresabschluss(const Position &p);
    void eroeffnungsbilanz(const Position &p);
    void bvvFakten();

    Aufbau &a;
    XbrlText &x;
    std::optional<Kontennachweise> nachweise;
    std::array<double, BvvAnzahl> summen{};
};

bool Abschluss::zulaessig(const Position &p) const
{
    switch (a.g) {
    case 1:
    case 2:
        return p.bpflag & a.g;
    case 3:
        return p.bpflag & 4;
    case 4:
        return p.bpflag & 1;
    default:
        return true;
    }
}

// The annual statement, per position:
//   1. exclusion: not admissible; retained earnings "2183…" without amount; no amount and
//      filled by no account; a structural row (before "1000000000", or "_" as third character);
//   2. an excluded row is treated by its name: nil facts where the taxonomy requires the
//      position in this version, the schedule facts, nothing for the rows written otherwise;
//   3. an amount of exactly 0: "0.00" where the position is required or filled by accounts;
//   4. assets in "I-AKTJAHR"; profit and loss in "D-AKTJAHR" (the net income also under the
//      result-appropriation names of sole traders and partnerships); equity and liabilities in
//      "I-AKTJAHR", but not the partners' capital positions of a partnership from 2023 on;
//   5. from version 8192 the account proofs of a position with an amount.
void Abschluss::jahresabschluss(const Position &p)
{
    const double s = p.summe;
    const QString &bp = p.bilpos;
    const QString &name = p.name;
    const int tv = a.tv;
    const int g = a.g;
    // Step 1:
    bool ausgeschlossen = !zulaessig(p);
    if (bp.startsWith(u"2183"_s) && std::fabs(s) < 0.001)
        ausgeschlossen = true;
    if (!ausgeschlossen)
        ausgeschlossen = p.balance == 0 && std::fabs(s) < 0.001;
    if (!ausgeschlossen)
        ausgeschlossen = bp < u"1000000000"_s || bp.mid(2, 1) == u"_"_s;
    // Step 2:
    if (ausgeschlossen) {
        const bool gueltig = p.versionen > 65535 ? hoheVersion(p) : niedrigeVersion(p);
        const bool verlangt = gueltig && (pflicht(p) || niedrigeVersion(p));
        if (name == u"bs.eqLiab.equity.revenueRes.special.comment"_s)
            return;
        if (name == u"bs.eqLiab.equity.revenueRes.special"_s ||
            (name.startsWith(u"bs"_s) && verlangt)) {
            nil(name, kontextI, u"EUR"_s);
        } else if (name == u"kke"_s) {
            nil(name, kontextI, {});
        } else if (name.startsWith(u"kke."_s) || name.startsWith(u"table"_s)) {
            return;
        } else if (const int feld = spiegelfeldVon(name)) {
            anlagenfakten(a, x, name, feld, anlagenkontextBenutzt);
        } else if (((g == 1 || g == 2) && (name == u"fpl"_s || name == u"fpl.netIncome"_s)) ||
                   (g == 2 && (name == u"fplgm.netmethod"_s || name == u"fplgm.net"_s))) {
            return;
        } else if (verlangt) {
            nil(name, kontextD, u"EUR"_s);
        }
        return;
    }
    // Step 3 (the net income is always written with its copies, step 4):
    if (s == 0 && bp != jahresergebnis) {
        if (pflicht(p) || p.balance >= 1)
            betrag(name, name.startsWith(u"bs"_s) ? kontextI : kontextD, u"0.00"_s);
        return;
    }
    // Step 4:
    const double wert = s * a.f;
    if (bp < u"2000000000"_s) {
        betrag(name, kontextI, xbrlbetrag(p.weight, 1, wert));
        if (g == 1 && tv >= 512)
            bvv(bp, wert);
    } else if (bp >= jahresergebnis) {
        const QString text = xbrlbetrag(p.weight, 3, -wert);
        betrag(name, kontextD, text);
        if (bp == jahresergebnis) {
            QStringList kopien;
            if (g == 1 || g == 2)
                kopien << u"fpl"_s << u"fpl.netIncome"_s;
            if (g == 2)
                kopien << u"fplgm.netmethod"_s << u"fplgm.net"_s;
            for (const QString &k : std::as_const(kopien))
                betrag(k, kontextD, text);
        }
    } else {
        if (!(g == 2 && tv >= 2048 && gesellschafterkapital(bp)))
            betrag(name, kontextI, xbrlbetrag(p.weight, 2, -wert));
        if (tv >= 512)
            bvv(bp, wert);
    }
    // Step 5:
    if (s != 0 && !bp.startsWith(u"2114000"_s) && !bp.startsWith(u"2115000"_s))
        nachweis(p, false);
}

// The opening balance sheet, per position:
//   1. exclusion: not admissible, no amount (within half a cent), a structural row, or profit
//      and loss;
//   2. an excluded row of a structural version, and retained results "2194…" without amount, are
//      treated by name: nil facts, the schedule facts, nothing for the rows written otherwise;
//   3. every other row by its value: amounts beyond half a cent in "I-AKTJAHR" (balance sheet)
//      or "D-AKTJAHR" (profit and loss), whatever step 1 gave;
//   4. from version 8192 the account proofs after every value treatment.
void Abschluss::eroeffnungsbilanz(const Position &p)
{
    const double s = p.summe;
    const QString &bp = p.bilpos;
    const QString &name = p.name;
    // Step 1:
    const bool ausgeschlossen =
        !zulaessig(p) || std::fabs(s) < 0.005 || bp < u"1000000000"_s || bp >= jahresergebnis;
    // Step 2:
    if ((ausgeschlossen && hoheVersion(p)) || (bp.startsWith(u"2194"_s) && std::fabs(s) < 0.001)) {
        if (name == u"bs.eqLiab.equity.revenueRes.special.comment"_s)
            return;
        if (name.startsWith(u"bs"_s))
            nil(name, kontextI, u"EUR"_s);
        else if (name == u"kke"_s)
            nil(name, kontextI, {});
        else if (name.startsWith(u"kke."_s) || name.startsWith(u"table"_s))
            return;
        else if (const int feld = spiegelfeldVon(name))
            anlagenfakten(a, x, name, feld, anlagenkontextBenutzt);
        else if (!name.startsWith(u"acc"_s))
            nil(name, kontextD, u"EUR"_s);
        return;
    }
    // Step 3:
    if (!(s == 0 && pflicht(p)) && std::fabs(s) >= 0.005) {
        const double wert = s * a.f;
        if (bp < u"2000000000"_s)
            betrag(name, kontextI, xbrlbetrag(p.weight, 1, wert));
        else if (bp < jahresergebnis)
            betrag(name, kontextI, xbrlbetrag(p.weight, 2, -wert));
        else
            betrag(name, kontextD, xbrlbetrag(p.weight, 3, -wert));
    }
    // Step 4:
    nachweis(p, true);
}

// After the last position, from version 512: the comparison of business assets, its amounts for
// the annual statement, all nil for the opening balance sheet.
void Abschluss::bvvFakten()
{
    if (a.tv < 512)
        return;
    const bool ja = a.jahresabschluss();
    const auto fakt = [&](const QString &name, std::optional<double> wert) {
        if (ja && wert)
            betrag(name, kontextD, xbrlbetrag(0, 3, *wert));
        else
            nil(name, kontextD, u"EUR"_s);
    };
    fakt(u"BVV.profitLoss"_s, summen[Ergebnis]);
    fakt(u"BVV.profitLoss.assetsCurrentYear"_s, summen[Laufendes]);
    fakt(u"BVV.profitLoss.assetsPreviousYear"_s, summen[Vorjahr]);
    fakt(u"BVV.profitLoss.assetsPreviousYear.assets"_s, summen[Vorjahr]);
    fakt(u"BVV.profitLoss.assetsPreviousYear.capAdjustments"_s, std::nullopt);
    fakt(u"BVV.profitLoss.withdrawalDistrib"_s, summen[Entnahmen]);
    fakt(u"BVV.profitLoss.contribution"_s, summen[Einlagen]);
    fakt(u"BVV.profitLoss.EStG6b"_s,
         a.g == 1 || a.g == 2 ? std::optional(summen[Ruecklage6b]) : std::nullopt);
}

// The rows of the version in the order of the table: structural rows (before "1000000000" or of
// seven characters) by their structural versions, all others by their own.
void Abschluss::schreiben()
{
    db::Rows r(a.c1.books(),
               u"SELECT TRIM(COALESCE(BilPos, '')), TRIM(COALESCE(Name, '')),"
               u" COALESCE(balance, 0), COALESCE(Weight, 0), COALESCE(fiscalRequirement, 0),"
               u" COALESCE(BpFlag, 0), COALESCE(Summe, 0), COALESCE(Taxoversions, 0)"
               u" FROM Taxonomie WHERE CASE WHEN TRIM(COALESCE(BilPos, '')) < '1000000000'"
               u" OR LENGTH(TRIM(COALESCE(BilPos, ''))) = 7 THEN (COALESCE(Taxoversions, 0) & ?)"
               u" ELSE (COALESCE(Taxoversions, 0) & ?) END <> 0 ORDER BY rowid"_s,
               {qint64(a.tv) << 16, a.tv});
    while (r.next()) {
        const Position p{r.text(0),    r.text(1),    r.integer(2), r.integer(3),
                         r.integer(4), r.integer(5), r.number(6),  quint32(r.largeInt(7))};
        if (a.jahresabschluss())
            jahresabschluss(p);
        else
            eroeffnungsbilanz(p);
    }
    bvvFakten();
}

} // namespace

void abschlussfakten(Aufbau &a, XbrlText &x, bool &anlagenkontextBenutzt)
{
    Abschluss abschluss(a, x);
    abschluss.schreiben();
    anlagenkontextBenutzt = abschluss.anlagenkontextBenutzt;
}

} // namespace zelto::ebilanz
