// The account sheet of one account or summary account for a period: an opening line, one line per
// booking, optional separate tax lines and the running balance on every line. The account-sheet
// window shows the lines as they are built; its print and export read them from the work table
// `ktoblatt`.
//
// The lines are built in memory, ordered by the table's key (date, counter, tax line after its
// booking line) and written in one transaction with one prepared insert, so the table never
// holds half a sheet.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_period_reading.h"
#include "core/routines/dates.h"
#include "platform/db/command.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int eroeffnungskonto = 9000;
constexpr int gegenkontoLaenge = 13;

using Zeile = Kontoblattzeile;

QString kontotext(int kto)
{
    return kto == 0 ? u"diverse"_s : QString::number(kto);
}

// How the rows of an account in a period are found: through the account indexes (every row the
// account ever had, each looked up in the table), or as every row of the period is read best.
// The four account indexes merged cost about four lookups a row. The account's rows are counted
// on index entries alone, and only as far as they could still make the account indexes the
// cheaper way.
enum class Lesart { Kontoindizes, Datumsindex, Tabelle };

struct Lesung {
    Lesart art = Lesart::Kontoindizes;
    // At most this many journal rows can make lines (each at most two with its tax line).
    qint64 zeilen = 0;
};

Lesung lesartFuer(db::Database &database, int konto, double von, double bis)
{
    const auto kontozeilen = [&](qint64 hoechstens) {
        return database
            .selectValue(u"SELECT COUNT(*) FROM (SELECT 1 FROM J WHERE Soll = ?1 OR Haben = ?1"
                         u" OR UStSollkonto = ?1 OR USthabenkonto = ?1 LIMIT ?2)"_s,
                         QVariantList{konto, hoechstens})
            .toLongLong();
    };
    constexpr qint64 wenige = 500;
    if (const qint64 n = kontozeilen(wenige); n < wenige)
        return {Lesart::Kontoindizes, n};
    const Zeitraumlesung zeitraum = zeitraumlesung(database, int(von), int(bis));
    const qint64 grenze = zeitraum.lookups / 4;
    if (const qint64 n = kontozeilen(grenze + 1); n <= grenze)
        return {Lesart::Kontoindizes, n};
    return {zeitraum.durchgang ? Lesart::Tabelle : Lesart::Datumsindex, zeitraum.zeilen};
}

} // namespace

// Sheet of `konto` for `von`..`bis`:
//   1. the four figures (closing entries included);
//   2. the table emptied, the opening line added;
//   3. nothing more for a missing account;
//   4. a summary account lists its members that moved in the period;
//   5./6. one booking line per journal row of the account in the period (rows against 9000 only
//      on the sheet of 9000), amounts and counter account by the side the account is on;
//   7. lines without amount dropped unless `stornos`, and on a summary account the bookings
//      between two of its members;
//   8. with `ustextra` the tax of a gross line as a tax line right after it;
//   9. the running balance in key order (always 0 on the sheet of 9000).
std::vector<Kontoblattzeile> TD_C1::kontoblattzeilen(int konto, double von, double bis,
                                                     bool ustextra, double &anfangssaldo,
                                                     double &endsaldo, double &sollumsatz,
                                                     double &habenumsatz, bool stornos)
{
    // Step 1:
    getumsdata(konto, von, bis, anfangssaldo, sollumsatz, habenumsatz, endsaldo, true, false);
    std::vector<Zeile> zeilen;
    // Step 2:
    Zeile eroeffnung;
    eroeffnung.datum = int(von);
    eroeffnung.kommentar = u"Anfangssaldo am "_s + routines::datumtext(int(von));
    zeilen.push_back(eroeffnung);

    // Step 3:
    db::Database &database = books();
    if (Ktoexists(konto)) {
        // Step 4:
        const bool verdichtung =
            database.selectValue(u"SELECT Isvkto FROM K WHERE Ktonr = ?"_s, QVariantList{konto})
                .toInt() != 0;
        QHash<int, int> vkto;
        const auto refa = [&](int k2) {
            if (k2 == 0)
                return -1;
            if (!verdichtung)
                return k2;
            auto it = vkto.constFind(k2);
            if (it == vkto.constEnd()) {
                it = vkto.insert(
                    k2,
                    database.selectValue(u"SELECT Vkto FROM K WHERE Ktonr = ?"_s, QVariantList{k2})
                        .toInt());
            }
            return *it == konto ? konto : k2;
        };
        // Step 5: a unary plus keeps SQLite off an index.
        const Lesung lesung = verdichtung ? Lesung{} : lesartFuer(database, konto, von, bis);
        const Lesart lesart = lesung.art;
        // Room for a line a row, made once: a growing vector moved every line into fresh
        // memory again and again, half the time of a large sheet; room never written costs
        // nothing.
        zeilen.reserve(std::size_t(lesung.zeilen) + 1);
        const QString k = lesart == Lesart::Kontoindizes ? QString() : u"+"_s;
        const QString datum = lesart == Lesart::Tabelle ? u"+Belegdatum"_s : u"Belegdatum"_s;
        QString auswahl;
        if (konto == eroeffnungskonto) {
            auswahl = u"("_s + k + u"Soll = ?3 OR "_s + k + u"Haben = ?3)"_s;
        } else {
            auswahl = u"Soll <> 9000 AND Haben <> 9000 AND ("_s + k + u"Soll = ?3 OR "_s + k +
                      u"Haben = ?3 OR "_s + k + u"UStSollkonto = ?3 OR "_s + k +
                      u"USthabenkonto = ?3"_s;
            if (verdichtung) {
                const QString mitglieder =
                    u"(SELECT Ktonr FROM K WHERE Vkto = ?3 AND EXISTS (SELECT 1 FROM KUMSATZ u"
                    u" WHERE u.Ktonr = K.Ktonr AND u.Jahr * 12 + u.Monat BETWEEN ?4 AND ?5))"_s;
                auswahl += u" OR Soll IN "_s + mitglieder + u" OR Haben IN "_s + mitglieder;
            }
            auswahl += u')';
        }
        QVariantList params{int(von), bis, konto};
        if (verdichtung && konto != eroeffnungskonto) {
            params << routines::jahrvon(int(von)) * 12 + routines::monatvon(int(von))
                   << routines::jahrvon(int(bis)) * 12 + routines::monatvon(int(bis));
        }
        db::Rows journal(database,
                         u"SELECT Belegdatum, Zaehler, Beleg, Kommentar, Erfolgsrechnung,"
                         u" Ustsatz, Soll, Haben, UStSollkonto, USthabenkonto, Nettobetrag,"
                         u" Steuerbetrag FROM J WHERE "_s +
                             datum + u" BETWEEN ?1 AND ?2 AND "_s + auswahl,
                         params);
        // The counter-account texts, made once per account (or pair) and shared by its lines.
        QHash<qint64, QString> texte;
        const auto gegentext = [&texte](int kto, int steuerkto) -> const QString & {
            const qint64 schluessel = (qint64(kto) << 32) | quint32(steuerkto);
            auto it = texte.constFind(schluessel);
            if (it == texte.constEnd()) {
                QString text = steuerkto < 0 || kto == 0
                                   ? kontotext(kto)
                                   : QString::number(kto) + u';' + QString::number(steuerkto);
                text.truncate(gegenkontoLaenge);
                it = texte.insert(schluessel, text);
            }
            return *it;
        };
        while (journal.next()) {
            // Step 6:
            Zeile z;
            z.datum = journal.integer(0);
            z.nummer = journal.integer(1);
            z.beleg = journal.text(2);
            z.kommentar = journal.text(3);
            z.erfolgsrechnung = journal.text(4);
            z.ust = journal.number(5);
            const int s = journal.integer(6);
            const int h = journal.integer(7);
            const int us = journal.integer(8);
            const int uh = journal.integer(9);
            const double netto = journal.number(10);
            const double steuer = journal.number(11);
            const int d = refa(s);
            const int dt = us == s ? d : refa(us);
            const int c = refa(h);
            const int ct = uh == h ? c : refa(uh);
            std::optional<Zeile> steuerzeile;
            const auto neueSteuerzeile = [&](int gegen, double soll, double haben) {
                Zeile t;
                t.datum = z.datum;
                t.nummer = z.nummer;
                t.zus = 1;
                t.beleg = z.beleg;
                t.kommentar = u"Steuerbuchung"_s;
                t.gegenkonto = gegentext(gegen, -1);
                t.soll = soll;
                t.haben = haben;
                steuerzeile = t;
            };
            if (konto == d && konto != dt) {
                z.gegenkonto = gegentext(h, -1);
                z.soll = netto;
            } else if (konto == d) {
                if (ustextra) {
                    z.gegenkonto = gegentext(h, -1);
                    z.soll = netto;
                    neueSteuerzeile(uh, steuer, 0);
                } else {
                    z.gegenkonto = gegentext(h, uh);
                    z.soll = netto + steuer;
                }
            } else if (konto == c && konto != ct) {
                z.gegenkonto = gegentext(s, -1);
                z.haben = netto;
            } else if (konto == c) {
                if (ustextra) {
                    z.gegenkonto = gegentext(s, -1);
                    z.haben = netto;
                    neueSteuerzeile(us, 0, steuer);
                } else {
                    z.gegenkonto = gegentext(s, us);
                    z.haben = netto + steuer;
                }
            } else if (konto == dt) {
                z.gegenkonto = gegentext(uh, -1);
                z.soll = steuer;
                z.ust = 0;
            } else if (konto == ct) {
                z.gegenkonto = gegentext(us, -1);
                z.haben = steuer;
                z.ust = 0;
            }
            // Step 7:
            // Exactly 0: a cancelled row, whose amounts were cleared.
            if (z.soll == 0.0 && z.haben == 0.0 && !stornos)
                continue;
            if (verdichtung && d == konto && c == konto)
                continue;
            zeilen.push_back(std::move(z));
            // Step 8:
            if (steuerzeile)
                zeilen.push_back(std::move(*steuerzeile));
        }
    }

    // Step 9: the rows come in the order SQLite finds them through the account indexes; sorting
    // them here costs less than SQLite's sort of whole rows. The key (date, counter, tax line
    // after its booking line) is unique, so the order is the table's.
    const auto schluessel = [](const Zeile &a, const Zeile &b) {
        return std::tie(a.datum, a.nummer, a.zus) < std::tie(b.datum, b.nummer, b.zus);
    };
    if (!std::is_sorted(zeilen.begin(), zeilen.end(), schluessel)) {
        // The keys are sorted, not the lines, and the lines then follow their keys in place:
        // a line is large, so each moves once and no second sheet is allocated.
        struct Platz {
            int datum;
            int nummer;
            int zus;
            std::size_t zeile;
        };
        std::vector<Platz> plaetze;
        plaetze.reserve(zeilen.size());
        for (std::size_t i = 0; i < zeilen.size(); ++i)
            plaetze.push_back({zeilen[i].datum, zeilen[i].nummer, zeilen[i].zus, i});
        std::stable_sort(plaetze.begin(), plaetze.end(), [](const Platz &a, const Platz &b) {
            return std::tie(a.datum, a.nummer, a.zus) < std::tie(b.datum, b.nummer, b.zus);
        });
        // Position j takes the line at plaetze[j].zeile; each cycle of that permutation is
        // walked once, a visited position pointing at itself.
        for (std::size_t start = 0; start < plaetze.size(); ++start) {
            if (plaetze[start].zeile == start)
                continue;
            Zeile erste = std::move(zeilen[start]);
            std::size_t j = start;
            while (plaetze[j].zeile != start) {
                const std::size_t k = plaetze[j].zeile;
                zeilen[j] = std::move(zeilen[k]);
                plaetze[j].zeile = j;
                j = k;
            }
            zeilen[j] = std::move(erste);
            plaetze[j].zeile = j;
        }
    }
    double b = anfangssaldo;
    for (Zeile &z : zeilen) {
        b += z.soll - z.haben;
        z.saldo = konto == eroeffnungskonto ? 0 : b;
    }
    return zeilen;
}

void TD_C1::MakeKontoblattDatei(int konto, double von, double bis, bool ustextra,
                                double &anfangssaldo, double &endsaldo, double &sollumsatz,
                                double &habenumsatz, bool stornos)
{
    const std::vector<Kontoblattzeile> zeilen = kontoblattzeilen(
        konto, von, bis, ustextra, anfangssaldo, endsaldo, sollumsatz, habenumsatz, stornos);
    db::Database &blatt = KTOBLATT.database();
    const QString tabelle = db::quoteIdentifier(KTOBLATT.tableName());
    db::Transaction tx(blatt);
    blatt.exec(u"DELETE FROM "_s + tabelle);
    db::Command insert(blatt,
                       u"INSERT INTO "_s + tabelle +
                           u" (Datum, Nummer, ZUS, Beleg, Kommentar, Gegenkonto, Erfolgsrechnung,"
                           u" USt, Soll, Haben, Saldo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    for (const Zeile &z : zeilen) {
        insert.bind(1, z.datum).bind(2, z.nummer).bind(3, z.zus).bind(4, z.beleg);
        insert.bind(5, z.kommentar).bind(6, z.gegenkonto).bind(7, z.erfolgsrechnung);
        insert.bind(8, z.ust).bind(9, z.soll).bind(10, z.haben).bind(11, z.saldo).run();
    }
    tx.commit();
    if (KTOBLATT.active())
        KTOBLATT.refresh();
}

} // namespace zelto::datamodule
