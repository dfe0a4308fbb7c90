// The figures of one account for any period: opening balance, debit and credit turnover, closing
// balance; and the small readers of one account (opening value, balance, first and last booking,
// use, description, the summary account a booked account counts for).
//
// Whole months come from the monthly turnovers `KUMSATZ` (at most twelve rows per account and
// year); only the partial months at the edges of a period are read from the journal. Dates are
// day numbers; `von` and `bis` may carry a time of day. Everything reads by statements on the
// books, so no cursor of a window moves.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <cmath>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int eroeffnungskonto = 9000;

int monatsindex(int jahr, int monat)
{
    return jahr * 12 + monat;
}

int monatsindex(int datum)
{
    return monatsindex(routines::jahrvon(datum), routines::monatvon(datum));
}

// The summary-account lookups of one reading, so that a long journal window costs one lookup per
// account rather than per row.
class SummaryMap {
public:
    SummaryMap(db::Database &books, int konto) : m_db(books), m_konto(konto)
    {
        m_isvkto = books.selectValue(u"SELECT Isvkto FROM K WHERE Ktonr = ?"_s, QVariantList{konto})
                       .toInt() != 0;
    }
    // Whether `konto` is a summary account is known already.
    SummaryMap(db::Database &books, int konto, bool isvkto)
        : m_db(books), m_konto(konto), m_isvkto(isvkto)
    {}
    bool istVerdichtung() const { return m_isvkto; }

    // `refA` with the reading's account as `k1`.
    int ref(int k2)
    {
        if (k2 == 0)
            return -1;
        if (!m_isvkto)
            return k2;
        auto it = m_vkto.constFind(k2);
        if (it == m_vkto.constEnd()) {
            it = m_vkto.insert(
                k2, m_db.selectValue(u"SELECT Vkto FROM K WHERE Ktonr = ?"_s, QVariantList{k2})
                        .toInt());
        }
        return *it == m_konto ? m_konto : k2;
    }

private:
    db::Database &m_db;
    int m_konto;
    bool m_isvkto = false;
    QHash<int, int> m_vkto;
};

} // namespace

namespace {

// The dates of one reading (step 3) and the journal window of its partial months (step 7).
struct Lesung {
    int vonTag = 0;
    int bisTag = 0;
    double bis = 0;
    bool A = false; // `von` is the 1st
    bool E = false; // `bis` is its month's last day
    int mVon = 0;
    int mBis = 0;
    int erster = 0; // the journal window
    int letzter = 0;
    int endeVonMonat = 0;
    int anfangBisMonat = 0;
    // The window's rows between the two partial months count for nothing (step 7.5), so the
    // window is read as its two ends: `erster` to `ersterBis`, `zweiterAb` to `letzter`.
    int ersterBis = 0;
    int zweiterAb = 0;

    bool journal() const { return !(A && E); }
};

Lesung lesung(double von, double bis)
{
    Lesung l;
    l.vonTag = int(von);
    l.bisTag = int(bis);
    l.bis = bis;
    l.A = routines::tagvon(l.vonTag) == 1;
    l.E = routines::betraggleich(bis, routines::monatsende(l.bisTag));
    l.mVon = monatsindex(l.vonTag);
    l.mBis = monatsindex(l.bisTag);
    if (!l.A && !l.E) {
        l.erster = routines::monatsanfang(l.vonTag);
        l.letzter = l.bisTag;
    } else if (l.A) {
        l.erster = routines::monatsanfang(l.bisTag);
        l.letzter = l.bisTag;
    } else {
        l.erster = routines::monatsanfang(l.vonTag);
        l.letzter = routines::monatsende(l.vonTag);
    }
    l.endeVonMonat = routines::monatsende(l.vonTag);
    l.anfangBisMonat = routines::monatsanfang(l.bisTag);
    l.ersterBis = std::min(l.letzter, l.endeVonMonat);
    l.zweiterAb = std::max(l.erster, l.anfangBisMonat);
    return l;
}

// Steps 2, 4 and 5, fed with the monthly turnovers of one account in month order up to the month
// of `bis`: months before `von` fold into the opening balance, the whole months of the period
// into the turnovers.
class Monatsfaltung {
public:
    Monatsfaltung(double ebwert, const Lesung &l, bool inkl)
        : m_l(l), m_inkl(inkl), m_z{ebwert, 0, 0, ebwert}, m_ersterMonat(l.A ? l.mVon : l.mVon + 1),
          m_letzterMonat(l.E ? l.mBis : l.mBis - 1)
    {}

    void monat(int jahr, int monat, double soll, double haben, double abschluss)
    {
        m_leer = false;
        const int m = monatsindex(jahr, monat);
        const bool mitAbschluss = m < m_l.mVon || m_inkl;
        if (m >= m_l.mVon) {
            if (!m_gefaltet)
                falten();
            if (m < m_ersterMonat || m > m_letzterMonat)
                return;
        }
        m_soll += soll;
        m_haben += haben;
        if (mitAbschluss) {
            if (abschluss > 0)
                m_soll += abschluss;
            else
                m_haben -= abschluss;
        }
    }

    // The figures; false when no month came: both balances are the opening value then and the
    // journal is not read.
    bool ergebnis(Umsatzzahlen &z)
    {
        if (!m_leer) {
            if (!m_gefaltet)
                falten();
            m_z.sollumsatz = m_soll;
            m_z.habenumsatz = m_haben;
        }
        z = m_z;
        return !m_leer;
    }

private:
    void falten()
    {
        m_z.anfangssaldo += m_soll - m_haben;
        m_z.endsaldo = m_z.anfangssaldo;
        m_soll = m_haben = 0;
        m_gefaltet = true;
    }

    Lesung m_l;
    bool m_inkl;
    Umsatzzahlen m_z;
    int m_ersterMonat;
    int m_letzterMonat;
    double m_soll = 0;
    double m_haben = 0;
    bool m_leer = true;
    bool m_gefaltet = false;
};

// The monthly turnovers of one account up to the month of `bis`, folded.
bool monatsteil(db::Database &database, int konto, double ebwert, const Lesung &l, bool inkl,
                Umsatzzahlen &z)
{
    Monatsfaltung faltung(ebwert, l, inkl);
    db::Rows rows(database,
                  u"SELECT Jahr, Monat, Soll, Haben, Abschluss FROM KUMSATZ"
                  u" WHERE Ktonr = ? AND Jahr * 12 + Monat <= ?"
                  u" ORDER BY Jahr, Monat"_s,
                  {konto, l.mBis});
    while (rows.next())
        faltung.monat(rows.integer(0), rows.integer(1), rows.number(2), rows.number(3),
                      rows.number(4));
    return faltung.ergebnis(z);
}

// The columns every journal reading selects, in this order.
const QString journalspalten = u"SELECT Belegdatum, Soll, Haben, UStSollkonto, USthabenkonto,"
                               u" Nettobetrag, Steuerbetrag, Art FROM J"_s;

struct Journalzeile {
    int datum = 0;
    int s = 0;
    int h = 0;
    int us = 0;
    int uh = 0;
    double netto = 0;
    double steuer = 0;
    int art = 0;
};

Journalzeile journalzeile(const db::Rows &journal)
{
    return {journal.integer(0), journal.integer(1), journal.integer(2), journal.integer(3),
            journal.integer(4), journal.number(5),  journal.number(6),  journal.integer(7)};
}

// Steps 7.1 to 7.5: one journal row of the partial months on `konto`.
void anrechnen(const Journalzeile &z, int konto, SummaryMap &summary, const Lesung &l, bool inkl,
               Umsatzzahlen &u)
{
    // Step 7.1:
    if (z.s == eroeffnungskonto || z.h == eroeffnungskonto)
        return;
    // Step 7.2:
    const int d = summary.ref(z.s);
    const int dt = z.us == z.s ? d : summary.ref(z.us);
    const int c = summary.ref(z.h);
    const int ct = z.uh == z.h ? c : summary.ref(z.uh);
    // A booking between two members leaves the summary account's monthly turnovers alone; the
    // partial months agree with them.
    if (summary.istVerdichtung() && d == konto && c == konto)
        return;
    // Step 7.3:
    double g = 0;
    double hb = 0;
    if (konto == d && konto != dt)
        g = z.netto;
    else if (konto == d)
        g = z.netto + z.steuer;
    else if (konto == c && konto != ct)
        hb = z.netto;
    else if (konto == c)
        hb = z.netto + z.steuer;
    else if (konto == dt)
        g = z.steuer;
    else if (konto == ct)
        hb = z.steuer;
    if (z.art == art::rundung)
        g = hb = 0;
    // Step 7.4:
    if (z.datum < l.vonTag) {
        u.anfangssaldo += g - hb;
        return;
    }
    // Step 7.5:
    if (z.datum > l.endeVonMonat && !(z.datum >= l.anfangBisMonat && z.datum <= l.bis))
        return;
    if ((z.art & art::storniert) || (z.art & art::umkehrung) ||
        ((z.art & art::abschluss) && !inkl) || z.art == art::rundung)
        return;
    u.sollumsatz += g;
    u.habenumsatz += hb;
}

// Whether the partial months of `konto` are read through the date index rather than the account
// indexes. The account indexes find every row the account ever had, the date index every row of
// the partial months; an account of a few rows takes the account indexes at once, a larger one
// the reading with fewer rows. Both counts read index entries only, and stop early.
bool nachDatumLesen(db::Database &database, int konto, const Lesung &l)
{
    constexpr int wenige = 2000;
    const auto kontozeilen = [&](int hoechstens) {
        return database
            .selectValue(u"SELECT COUNT(*) FROM (SELECT 1 FROM J WHERE Soll = ?1 OR Haben = ?1"
                         u" OR UStSollkonto = ?1 OR USthabenkonto = ?1 LIMIT ?2)"_s,
                         QVariantList{konto, hoechstens})
            .toInt();
    };
    if (kontozeilen(wenige) < wenige)
        return false;
    const int monatszeilen =
        database
            .selectValue(u"SELECT COUNT(*) FROM J WHERE Belegdatum BETWEEN ?1 AND ?2"
                         u" OR Belegdatum BETWEEN ?3 AND ?4"_s,
                         QVariantList{l.erster, l.ersterBis, l.zweiterAb, l.letzter})
            .toInt();
    return monatszeilen < wenige || kontozeilen(monatszeilen + 1) > monatszeilen;
}

} // namespace

// Figures of `konto` for the days `von` to `bis`:
//   1. all four 0;
//   2. without any monthly turnover both balances are the opening value;
//   3. A := `von` is the 1st, E := `bis` is its month's last day;
//   4./5. the monthly turnovers up to the month of `bis`: months before `von` fold into the
//      opening balance (closing entries always), the whole months of the period (by A and E)
//      into the turnovers (closing entries with `inkl`);
//   6. a summary account reads its members' journal rows;
//   7. the partial months from the journal, unless A and E (with `wu` the journal adds nothing);
//   8. the closing balance.
void TD_C1::getumsdata(int konto, double von, double bis, double &anfangssaldo, double &sollumsatz,
                       double &habenumsatz, double &endsaldo, bool inkl, bool wu)
{
    db::Database &database = books();
    // Steps 1 to 5:
    const Lesung l = lesung(von, bis);
    Umsatzzahlen u;
    const bool gelesen = monatsteil(database, konto, getebwert(konto), l, inkl, u);
    // Step 7: the journal adds nothing under `wu`, so it is not read then.
    if (gelesen && l.journal() && !wu) {
        SummaryMap summary(database, konto);
        // Step 6: the members that moved in the period.
        const QString mitglieder =
            summary.istVerdichtung()
                ? u" OR Soll IN (SELECT Ktonr FROM K WHERE Vkto = ?3 AND EXISTS (SELECT 1 FROM"
                  u" KUMSATZ u WHERE u.Ktonr = K.Ktonr AND u.Jahr * 12 + u.Monat BETWEEN ?4"
                  u" AND ?5)) OR Haben IN (SELECT Ktonr FROM K WHERE Vkto = ?3 AND EXISTS"
                  u" (SELECT 1 FROM KUMSATZ u WHERE u.Ktonr = K.Ktonr AND u.Jahr * 12 + u.Monat"
                  u" BETWEEN ?4 AND ?5))"_s
                : QString();
        const WaitCursor wait;
        QVariantList werte{l.erster, l.ersterBis, konto};
        if (summary.istVerdichtung())
            werte << l.mVon << l.mBis;
        else
            werte << QVariant() << QVariant();
        werte << l.zweiterAb << l.letzter;
        // A unary plus keeps SQLite off the account indexes.
        const QString p =
            !summary.istVerdichtung() && nachDatumLesen(database, konto, l) ? u"+"_s : QString();
        db::Rows journal(database,
                         journalspalten +
                             u" WHERE (Belegdatum BETWEEN ?1 AND ?2 OR Belegdatum BETWEEN ?6 AND"
                             u" ?7) AND ("_s +
                             p + u"Soll = ?3 OR "_s + p + u"Haben = ?3 OR "_s + p +
                             u"UStSollkonto = ?3 OR "_s + p + u"USthabenkonto = ?3"_s + mitglieder +
                             u") ORDER BY Belegdatum, Zaehler"_s,
                         werte);
        while (journal.next())
            anrechnen(journalzeile(journal), konto, summary, l, inkl, u);
    }
    // Step 8:
    if (gelesen)
        u.endsaldo = u.anfangssaldo + u.sollumsatz - u.habenumsatz;
    anfangssaldo = u.anfangssaldo;
    sollumsatz = u.sollumsatz;
    habenumsatz = u.habenumsatz;
    endsaldo = u.endsaldo;
}

// `getumsdata` of each account, with the journal of the partial months read once for all of
// them: a row counts for each listed account it names as debit, credit or tax account, and for
// the summary account of its debit or credit account, as the reading of one account would find
// it.
QHash<int, Umsatzzahlen> TD_C1::getumsdatenliste(const QList<int> &konten, double von, double bis,
                                                 bool inkl)
{
    db::Database &database = books();
    const Lesung l = lesung(von, bis);
    // The opening values and monthly turnovers of all accounts in one pass each.
    struct Konto {
        double ebwert = 0;
        bool isvkto = false;
    };
    QHash<int, Konto> stamm;
    {
        db::Rows k(database, u"SELECT Ktonr, Ebwert, Isvkto FROM K"_s);
        while (k.next())
            stamm.insert(k.integer(0), Konto{k.number(1), k.integer(2) != 0});
    }
    std::map<int, Monatsfaltung> faltungen;
    for (const int konto : konten)
        faltungen.try_emplace(konto, stamm.value(konto).ebwert, l, inkl);
    {
        // Read in the table's order, which needs no lookup through the key's index, and folded
        // by account and month as the key orders them.
        struct Monatszeile {
            int ktonr, jahr, monat;
            double soll, haben, abschluss;
            Monatsfaltung *faltung;
        };
        std::vector<Monatszeile> monate;
        db::Rows rows(database,
                      u"SELECT Ktonr, Jahr, Monat, Soll, Haben, Abschluss FROM KUMSATZ"
                      u" WHERE Jahr * 12 + Monat <= ?"_s,
                      {l.mBis});
        // The rows of an account mostly follow each other: its entry is looked up once for them.
        auto it = faltungen.end();
        while (rows.next()) {
            const int ktonr = rows.integer(0);
            if (it == faltungen.end() || it->first != ktonr)
                it = faltungen.find(ktonr);
            if (it != faltungen.end())
                monate.push_back({ktonr, rows.integer(1), rows.integer(2), rows.number(3),
                                  rows.number(4), rows.number(5), &it->second});
        }
        const auto ordnung = [](const Monatszeile &a, const Monatszeile &b) {
            return std::tie(a.ktonr, a.jahr, a.monat) < std::tie(b.ktonr, b.jahr, b.monat);
        };
        if (!std::is_sorted(monate.cbegin(), monate.cend(), ordnung))
            std::sort(monate.begin(), monate.end(), ordnung);
        for (const Monatszeile &m : monate)
            m.faltung->monat(m.jahr, m.monat, m.soll, m.haben, m.abschluss);
    }
    QHash<int, Umsatzzahlen> ergebnis;
    QList<int> mitUmsatz;
    QHash<int, std::shared_ptr<SummaryMap>> gelesen;
    for (const int konto : konten) {
        Umsatzzahlen u;
        if (faltungen.at(konto).ergebnis(u)) {
            mitUmsatz << konto;
            if (l.journal())
                gelesen.insert(konto, std::make_shared<SummaryMap>(database, konto,
                                                                   stamm.value(konto).isvkto));
        }
        ergebnis.insert(konto, u);
    }
    if (!gelesen.isEmpty()) {
        QHash<int, int> vkto;
        db::Rows k(database, u"SELECT Ktonr, Vkto FROM K WHERE Vkto <> 0"_s);
        while (k.next())
            vkto.insert(k.integer(0), k.integer(1));
        const WaitCursor wait;
        db::Rows journal(database,
                         journalspalten + u" WHERE Belegdatum BETWEEN ? AND ? OR Belegdatum"
                                          u" BETWEEN ? AND ? ORDER BY Belegdatum, Zaehler"_s,
                         {l.erster, l.ersterBis, l.zweiterAb, l.letzter});
        while (journal.next()) {
            const Journalzeile z = journalzeile(journal);
            const int kandidaten[] = {z.s, z.h, z.us, z.uh, vkto.value(z.s), vkto.value(z.h)};
            for (int i = 0; i < 6; ++i) {
                const int konto = kandidaten[i];
                bool doppelt = konto == 0;
                for (int j = 0; j < i && !doppelt; ++j)
                    doppelt = kandidaten[j] == konto;
                const auto it = gelesen.constFind(konto);
                if (doppelt || it == gelesen.constEnd())
                    continue;
                // A summary account reads its members' rows, an account its own.
                if (i >= 4 && !(*it)->istVerdichtung())
                    continue;
                anrechnen(z, konto, **it, l, inkl, ergebnis[konto]);
            }
        }
    }
    for (const int konto : mitUmsatz) {
        Umsatzzahlen &u = ergebnis[konto];
        u.endsaldo = u.anfangssaldo + u.sollumsatz - u.habenumsatz;
    }
    return ergebnis;
}

double TD_C1::getsaldo(int konto, double dat, bool wu)
{
    if (konto < 1 || konto > 99999999)
        return 0;
    double anfang = 0;
    double soll = 0;
    double haben = 0;
    double ende = 0;
    getumsdata(konto, routines::monatsanfang(int(dat)), dat, anfang, soll, haben, ende, true, wu);
    return ende;
}

double TD_C1::getebwert(int konto)
{
    return books()
        .selectValue(u"SELECT Ebwert FROM K WHERE Ktonr = ?"_s, QVariantList{konto})
        .toDouble();
}

double TD_C1::getendsaldo(int konto)
{
    return books()
        .selectValue(u"SELECT Saldo FROM K WHERE Ktonr = ?"_s, QVariantList{konto})
        .toDouble();
}

double TD_C1::geterstebuchung(int konto)
{
    return books()
        .selectValue(u"SELECT Erstebuchung FROM K WHERE Ktonr = ?"_s, QVariantList{konto})
        .toDouble();
}

double TD_C1::getletztebuchung(int konto)
{
    return books()
        .selectValue(u"SELECT Letztebuchung FROM K WHERE Ktonr = ?"_s, QVariantList{konto})
        .toDouble();
}

int TD_C1::refA(int k1, int k2)
{
    return SummaryMap(books(), k1).ref(k2);
}

bool TD_C1::wasusedext(int konto)
{
    double anfang = 0;
    double soll = 0;
    double haben = 0;
    double ende = 0;
    getumsdata(konto, routines::fruehestesdatum(), routines::jetzt(), anfang, soll, haben, ende,
               true, false);
    return !(routines::betraggleich(soll, 0) && routines::betraggleich(haben, 0) &&
             routines::betraggleich(ende, 0) && routines::betraggleich(anfang, 0));
}

QString TD_C1::getbezeichnung(int konto, int /*art*/)
{
    if (konto == 0)
        return {};
    const QString bezeichnung =
        books()
            .selectValue(u"SELECT Bezeichnung FROM K WHERE Ktonr = ?"_s, QVariantList{konto})
            .toString();
    const int kr = getkr();
    if (!bezeichnung.isEmpty() || kr <= 0)
        return bezeichnung;
    return Rahmen.database()
        .selectValue(u"SELECT Text FROM "_s + db::quoteIdentifier(Rahmen.tableName()) +
                         u" WHERE Art = 1 AND KR = ? AND Nr = ? ORDER BY Text, Akt LIMIT 1"_s,
                     QVariantList{kr, konto})
        .toString();
}

} // namespace zelto::datamodule
