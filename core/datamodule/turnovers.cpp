// The figures of one account for any period: opening balance, debit and credit turnover, closing
// balance; and the small readers of one account (opening value, balance, first and last booking,
// use, description, the summary account a booked account counts for).
//
// Whole months come from the monthly turnovers `KUMSATZ` (at most twelve rows per account and
// year); only the partial months at the edges of a period are read from the journal. Dates are
// day numbers; `von` and `bis` may carry a time of day. Everything reads by statements on the
// books, so no cursor of a window moves.

#include "core/datamodule/td_c1.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QHash>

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
    // Step 1:
    anfangssaldo = sollumsatz = habenumsatz = endsaldo = 0;
    // Step 2:
    const double ebwert = getebwert(konto);
    anfangssaldo = endsaldo = ebwert;
    if (!database
             .selectValue(u"SELECT 1 FROM KUMSATZ WHERE Ktonr = ? LIMIT 1"_s, QVariantList{konto})
             .isValid())
        return;
    // Step 3:
    const int vonTag = int(von);
    const int bisTag = int(bis);
    const bool A = routines::tagvon(vonTag) == 1;
    const bool E = routines::betraggleich(bis, routines::monatsende(bisTag));
    const int mVon = monatsindex(vonTag);
    const int mBis = monatsindex(bisTag);
    const int ersterMonat = A ? mVon : mVon + 1;
    const int letzterMonat = E ? mBis : mBis - 1;

    // Step 4:
    db::Query rows(database, u"SELECT Jahr, Monat, Soll, Haben, Abschluss FROM KUMSATZ"
                             u" WHERE Ktonr = :k AND Jahr * 12 + Monat <= :mb"
                             u" ORDER BY Jahr, Monat"_s);
    rows.setParam(u"k"_s, konto);
    rows.setParam(u"mb"_s, mBis);
    rows.open();
    if (rows.isEmpty())
        return;
    // Step 5:
    double soll = 0;
    double haben = 0;
    bool gefaltet = false;
    const auto falten = [&] {
        anfangssaldo += soll - haben;
        endsaldo = anfangssaldo;
        soll = haben = 0;
        gefaltet = true;
    };
    for (; !rows.eof(); rows.next()) {
        const int m = monatsindex(rows.field(0).asInteger(), rows.field(1).asInteger());
        const double abschluss = rows.field(4).asFloat();
        const bool mitAbschluss = m < mVon || inkl;
        if (m >= mVon) {
            if (!gefaltet)
                falten();
            if (m < ersterMonat || m > letzterMonat)
                continue;
        }
        soll += rows.field(2).asFloat();
        haben += rows.field(3).asFloat();
        if (mitAbschluss) {
            if (abschluss > 0)
                soll += abschluss;
            else
                haben -= abschluss;
        }
    }
    if (!gefaltet)
        falten();

    // Step 7: the journal adds nothing under `wu`, so it is not read then.
    if (!(A && E) && !wu) {
        int erster;
        int letzter;
        if (!A && !E) {
            erster = routines::monatsanfang(vonTag);
            letzter = bisTag;
        } else if (A) {
            erster = routines::monatsanfang(bisTag);
            letzter = bisTag;
        } else {
            erster = routines::monatsanfang(vonTag);
            letzter = routines::monatsende(vonTag);
        }
        SummaryMap summary(database, konto);
        // Step 6: the members that moved in the period.
        const QString mitglieder =
            summary.istVerdichtung()
                ? u" OR Soll IN (SELECT Ktonr FROM K WHERE Vkto = :k AND EXISTS (SELECT 1 FROM"
                  u" KUMSATZ u WHERE u.Ktonr = K.Ktonr AND u.Jahr * 12 + u.Monat BETWEEN :mv"
                  u" AND :mb)) OR Haben IN (SELECT Ktonr FROM K WHERE Vkto = :k AND EXISTS"
                  u" (SELECT 1 FROM KUMSATZ u WHERE u.Ktonr = K.Ktonr AND u.Jahr * 12 + u.Monat"
                  u" BETWEEN :mv AND :mb))"_s
                : QString();
        const WaitCursor wait;
        db::Query journal(database,
                          u"SELECT Belegdatum, Soll, Haben, UStSollkonto, USthabenkonto,"
                          u" Nettobetrag, Steuerbetrag, Art FROM J"
                          u" WHERE Belegdatum BETWEEN :a AND :b AND (Soll = :k OR Haben = :k"
                          u" OR UStSollkonto = :k OR USthabenkonto = :k"_s +
                              mitglieder + u") ORDER BY Belegdatum, Zaehler"_s);
        journal.setParam(u"a"_s, erster);
        journal.setParam(u"b"_s, letzter);
        journal.setParam(u"k"_s, konto);
        if (summary.istVerdichtung()) {
            journal.setParam(u"mv"_s, mVon);
            journal.setParam(u"mb"_s, mBis);
        }
        journal.open();
        const int endeVonMonat = routines::monatsende(vonTag);
        const int anfangBisMonat = routines::monatsanfang(bisTag);
        for (; !journal.eof(); journal.next()) {
            const int datum = journal.field(0).asInteger();
            const int s = journal.field(1).asInteger();
            const int h = journal.field(2).asInteger();
            const int us = journal.field(3).asInteger();
            const int uh = journal.field(4).asInteger();
            const double netto = journal.field(5).asFloat();
            const double steuer = journal.field(6).asFloat();
            const int art = journal.field(7).asInteger();
            // Step 7.1:
            if (s == eroeffnungskonto || h == eroeffnungskonto)
                continue;
            // Step 7.2:
            const int d = summary.ref(s);
            const int dt = us == s ? d : summary.ref(us);
            const int c = summary.ref(h);
            const int ct = uh == h ? c : summary.ref(uh);
            // A booking between two members leaves the summary account's monthly turnovers
            // alone; the partial months agree with them.
            if (summary.istVerdichtung() && d == konto && c == konto)
                continue;
            // Step 7.3:
            double g = 0;
            double hb = 0;
            if (konto == d && konto != dt)
                g = netto;
            else if (konto == d)
                g = netto + steuer;
            else if (konto == c && konto != ct)
                hb = netto;
            else if (konto == c)
                hb = netto + steuer;
            else if (konto == dt)
                g = steuer;
            else if (konto == ct)
                hb = steuer;
            if (art == art::rundung)
                g = hb = 0;
            // Step 7.4:
            if (datum < vonTag) {
                anfangssaldo += g - hb;
                continue;
            }
            // Step 7.5:
            if (datum > endeVonMonat && !(datum >= anfangBisMonat && datum <= bis))
                continue;
            if ((art & art::storniert) || (art & art::umkehrung) ||
                ((art & art::abschluss) && !inkl) || art == art::rundung)
                continue;
            soll += g;
            haben += hb;
        }
    }
    // Step 8:
    sollumsatz = soll;
    habenumsatz = haben;
    endsaldo = anfangssaldo + sollumsatz - habenumsatz;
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
