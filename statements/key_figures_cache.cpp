// The monthly cache of the key figures (see key_figures.h).
//
// The accounts of the kind are read once; per month their figures come from one turnover list
// (`getumsdatenliste`, which reads the monthly turnovers once for all accounts), an account last
// booked before the month standing with its stored balance. The sums per standard number are
// formed in memory. The work columns of `K` are written once, with the figures of the last month
// computed, which is what a computation month by month leaves in them.

#include "statements/key_figures.h"

#include "statements/remaining_terms.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "platform/db/command.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int letzteBilanzgruppe = 41;
constexpr int mittelfristig = 79;
constexpr int langfristig = 80;

struct Konto {
    int nr = 0;
    double letztebuchung = 0;
    double saldo = 0;
    int abp = 0;
    int pbp = 0;
    bool darlehen = false;
    datamodule::Umsatzzahlen werte;
};

bool gueltig(int standard)
{
    return standard >= 0 && standard <= hoechsterstandard;
}

class Cache {
public:
    Cache(datamodule::TD_C1 &c1, bool kalkulatorisch)
        : m_c1(c1), m_db(c1.books()), m_aktuell(kalkulatorisch ? 2 : 1),
          m_filter(u"Vkto = 0 AND "_s +
                   (kalkulatorisch ? u"Kalkulation IN (0, 2)"_s : u"Kalkulation IN (0, 1)"_s))
    {}

    QList<int> run(double v, double b, bool erzwingen);

private:
    void kontenlesen();
    TWerte monat(double anfang, double ende);
    void zeileschreiben(int jahr, int monat, const TWerte &werte);
    void arbeitsspaltenschreiben();

    datamodule::TD_C1 &m_c1;
    db::Database &m_db;
    const int m_aktuell;
    const QString m_filter;
    std::vector<Konto> m_konten;
    QSet<int> m_bilstandards;
};

// Per month, in order from the month of `v` (starting on `v`) until the month whose last day is
// not before `b`:
//   1. a month whose row is current for the kind is kept, unless every month is to be computed;
//   2. the work values of the accounts of the kind for the month;
//   3. profit and loss: debit minus credit turnover per `Abp` above 41;
//   4. balance sheet: closing balances beyond ±0.004 by the side of their sign (`Abp` debit,
//      `Pbp` credit), only into standard numbers that some position of `BIL` carries;
//   5. loans: the maturities after one and after five years of the loans taken (79, 80);
//   6. the month's row replaces any row it had.
QList<int> Cache::run(double v, double b, bool erzwingen)
{
    const datamodule::WaitCursor wait;
    QHash<int, int> stand; // year * 12 + month -> Aktuell
    {
        db::Rows rows(m_db, u"SELECT Jahr, Monat, Aktuell FROM BILDAT"_s);
        while (rows.next())
            stand.insert(rows.integer(0) * 12 + rows.integer(1), rows.integer(2));
    }
    std::vector<std::pair<int, int>> monate; // (first day, last day)
    for (int anfang = int(v);;) {
        const int ende = routines::monatsende(anfang);
        monate.emplace_back(anfang, ende);
        if (ende >= int(b))
            break;
        anfang = ende + 1;
    }

    QList<int> berechnet;
    db::Transaction tx(m_db);
    bool gelesen = false;
    for (const auto &[anfang, ende] : monate) {
        const int jahr = routines::jahrvon(anfang);
        const int monat = routines::monatvon(anfang);
        // Step 1:
        const auto it = stand.constFind(jahr * 12 + monat);
        if (!erzwingen && it != stand.constEnd() && it.value() == m_aktuell)
            continue;
        if (!gelesen) {
            kontenlesen();
            gelesen = true;
        }
        // Steps 2 to 5:
        const TWerte werte = this->monat(anfang, ende);
        // Step 6:
        zeileschreiben(jahr, monat, werte);
        berechnet << jahr * 12 + monat;
    }
    if (gelesen)
        arbeitsspaltenschreiben();
    tx.commit();
    return berechnet;
}

void Cache::kontenlesen()
{
    db::Rows rows(m_db, u"SELECT Ktonr, Letztebuchung, Saldo, Abp, Pbp,"
                        u" EXISTS (SELECT 1 FROM DKZiTi d WHERE d.Ktonr = K.Ktonr)"
                        u" FROM K WHERE "_s +
                            m_filter + u" ORDER BY Ktonr"_s);
    while (rows.next()) {
        Konto k;
        k.nr = rows.integer(0);
        k.letztebuchung = rows.number(1);
        k.saldo = rows.number(2);
        k.abp = rows.integer(3);
        k.pbp = rows.integer(4);
        k.darlehen = rows.integer(5) != 0;
        m_konten.push_back(k);
    }
    db::Rows bil(m_db, u"SELECT DISTINCT Standard FROM BIL"_s);
    while (bil.next())
        m_bilstandards.insert(bil.integer(0));
}

TWerte Cache::monat(double anfang, double ende)
{
    // Step 2: only the accounts booked in or after the month are asked for their turnovers.
    QList<int> gebucht;
    for (Konto &k : m_konten) {
        if (anfang > k.letztebuchung)
            k.werte = {k.saldo, 0, 0, k.saldo};
        else
            gebucht << k.nr;
    }
    if (!gebucht.isEmpty()) {
        const QHash<int, datamodule::Umsatzzahlen> liste =
            m_c1.getumsdatenliste(gebucht, anfang, ende, false);
        for (Konto &k : m_konten) {
            if (anfang <= k.letztebuchung)
                k.werte = liste.value(k.nr);
        }
    }

    TWerte werte{};
    for (const Konto &k : m_konten) {
        if (k.abp > letzteBilanzgruppe) {
            // Step 3:
            if (gueltig(k.abp))
                werte[k.abp] += k.werte.sollumsatz - k.werte.habenumsatz;
            continue;
        }
        // Step 4:
        const double aende = k.werte.endsaldo;
        if (aende >= -0.004 && aende <= 0.004)
            continue;
        const int standard = aende > 0 ? k.abp : k.pbp;
        if (gueltig(standard) && m_bilstandards.contains(standard))
            werte[standard] += aende;
    }
    // Step 5: repayments due within a year stay in the short-term liabilities.
    for (const Konto &k : m_konten) {
        const double aende = k.werte.endsaldo;
        if (!k.darlehen || aende >= 0)
            continue;
        const Restlaufzeiten plan = tilgungsplan(m_c1, k.nr, int(ende), false);
        const Restlaufzeiten teile =
            restlaufzeitenanpassen(aende, plan.bisEinJahr, plan.einBisFuenf, plan.mehrAlsFuenf);
        werte[mittelfristig] += teile.einBisFuenf;
        werte[langfristig] += teile.mehrAlsFuenf;
    }
    return werte;
}

void Cache::zeileschreiben(int jahr, int monat, const TWerte &werte)
{
    m_db.exec(u"DELETE FROM BILDAT WHERE Jahr = ? AND Monat = ?"_s, QVariantList{jahr, monat});
    QString spalten = u"Jahr, Monat, Aktuell"_s;
    QString platz = u"?, ?, ?"_s;
    for (int i = 0; i <= hoechsterstandard; ++i) {
        spalten += u", P"_s + QString::number(i).rightJustified(2, u'0');
        platz += u", ?"_s;
    }
    db::Command insert(m_db,
                       u"INSERT INTO BILDAT ("_s + spalten + u") VALUES ("_s + platz + u")"_s);
    insert.bind(1, jahr).bind(2, monat).bind(3, m_aktuell);
    for (int i = 0; i <= hoechsterstandard; ++i)
        insert.bind(4 + i, werte[i]);
    insert.run();
}

void Cache::arbeitsspaltenschreiben()
{
    db::Command update(m_db, u"UPDATE K SET Aanfang = ?, Asoll = ?, Ahaben = ?, Aende = ?"
                             u" WHERE Ktonr = ?"_s);
    for (const Konto &k : m_konten) {
        update.bind(1, k.werte.anfangssaldo)
            .bind(2, k.werte.sollumsatz)
            .bind(3, k.werte.habenumsatz)
            .bind(4, k.werte.endsaldo)
            .bind(5, k.nr)
            .run();
    }
}

} // namespace

QList<int> makekennzahlen(datamodule::TD_C1 &c1, double v, double b, bool kalkulatorischmachen,
                          int ywert)
{
    return Cache(c1, kalkulatorischmachen).run(v, b, ywert >= 0);
}

} // namespace zelto::statements
