// The account sheet of one account or summary account for a period, written into the work table
// `ktoblatt` for the account-sheet window, its print and export: an opening line, one line per
// booking, optional separate tax lines and the running balance on every line.
//
// The lines are built in memory, ordered by the table's key (date, counter, tax line after its
// booking line) and written in one transaction, so the table never holds half a sheet.

#include "core/datamodule/td_c1.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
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

struct Zeile {
    int datum = 0;
    int nummer = 0;
    int zus = 0;
    QString beleg;
    QString kommentar;
    QString gegenkonto;
    QString erfolgsrechnung;
    double ust = 0;
    double soll = 0;
    double haben = 0;
    double saldo = 0;
};

QString kontotext(int kto)
{
    return kto == 0 ? u"diverse"_s : QString::number(kto);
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
void TD_C1::MakeKontoblattDatei(int konto, double von, double bis, bool ustextra,
                                double &anfangssaldo, double &endsaldo, double &sollumsatz,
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
        // Step 5:
        QString auswahl;
        if (konto == eroeffnungskonto) {
            auswahl = u"(Soll = :k OR Haben = :k)"_s;
        } else {
            auswahl = u"Soll <> 9000 AND Haben <> 9000 AND (Soll = :k OR Haben = :k"
                      u" OR UStSollkonto = :k OR USthabenkonto = :k"_s;
            if (verdichtung) {
                const QString mitglieder =
                    u"(SELECT Ktonr FROM K WHERE Vkto = :k AND EXISTS (SELECT 1 FROM KUMSATZ u"
                    u" WHERE u.Ktonr = K.Ktonr AND u.Jahr * 12 + u.Monat BETWEEN :mv AND :mb))"_s;
                auswahl += u" OR Soll IN "_s + mitglieder + u" OR Haben IN "_s + mitglieder;
            }
            auswahl += u')';
        }
        db::Query journal(database,
                          u"SELECT Belegdatum, Zaehler, Beleg, Kommentar, Erfolgsrechnung,"
                          u" Ustsatz, Soll, Haben, UStSollkonto, USthabenkonto, Nettobetrag,"
                          u" Steuerbetrag FROM J WHERE Belegdatum BETWEEN :a AND :b AND "_s +
                              auswahl + u" ORDER BY Belegdatum, Zaehler"_s);
        journal.setParam(u"a"_s, int(von));
        journal.setParam(u"b"_s, bis);
        journal.setParam(u"k"_s, konto);
        if (verdichtung && konto != eroeffnungskonto) {
            journal.setParam(u"mv"_s,
                             routines::jahrvon(int(von)) * 12 + routines::monatvon(int(von)));
            journal.setParam(u"mb"_s,
                             routines::jahrvon(int(bis)) * 12 + routines::monatvon(int(bis)));
        }
        journal.open();
        for (; !journal.eof(); journal.next()) {
            // Step 6:
            Zeile z;
            z.datum = journal.field(0).asInteger();
            z.nummer = journal.field(1).asInteger();
            z.beleg = journal.field(2).asString();
            z.kommentar = journal.field(3).asString();
            z.erfolgsrechnung = journal.field(4).asString();
            z.ust = journal.field(5).asFloat();
            const int s = journal.field(6).asInteger();
            const int h = journal.field(7).asInteger();
            const int us = journal.field(8).asInteger();
            const int uh = journal.field(9).asInteger();
            const double netto = journal.field(10).asFloat();
            const double steuer = journal.field(11).asFloat();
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
                t.gegenkonto = kontotext(gegen);
                t.soll = soll;
                t.haben = haben;
                steuerzeile = t;
            };
            if (konto == d && konto != dt) {
                z.gegenkonto = kontotext(h);
                z.soll = netto;
            } else if (konto == d) {
                if (ustextra) {
                    z.gegenkonto = kontotext(h);
                    z.soll = netto;
                    neueSteuerzeile(uh, steuer, 0);
                } else {
                    z.gegenkonto = h == 0
                                       ? u"diverse"_s
                                       : QString(QString::number(h) + u';' + QString::number(uh));
                    z.soll = netto + steuer;
                }
            } else if (konto == c && konto != ct) {
                z.gegenkonto = kontotext(s);
                z.haben = netto;
            } else if (konto == c) {
                if (ustextra) {
                    z.gegenkonto = kontotext(s);
                    z.haben = netto;
                    neueSteuerzeile(us, 0, steuer);
                } else {
                    z.gegenkonto = s == 0
                                       ? u"diverse"_s
                                       : QString(QString::number(s) + u';' + QString::number(us));
                    z.haben = netto + steuer;
                }
            } else if (konto == dt) {
                z.gegenkonto = kontotext(uh);
                z.soll = steuer;
                z.ust = 0;
            } else if (konto == ct) {
                z.gegenkonto = kontotext(us);
                z.haben = steuer;
                z.ust = 0;
            }
            z.gegenkonto.truncate(gegenkontoLaenge);
            // Step 7:
            // Exactly 0: a cancelled row, whose amounts were cleared.
            if (z.soll == 0.0 && z.haben == 0.0 && !stornos)
                continue;
            if (verdichtung && d == konto && c == konto)
                continue;
            zeilen.push_back(z);
            // Step 8:
            if (steuerzeile)
                zeilen.push_back(*steuerzeile);
        }
    }

    // Step 9:
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile &a, const Zeile &b) {
        return std::tie(a.datum, a.nummer, a.zus) < std::tie(b.datum, b.nummer, b.zus);
    });
    double b = anfangssaldo;
    for (Zeile &z : zeilen) {
        b += z.soll - z.haben;
        z.saldo = konto == eroeffnungskonto ? 0 : b;
    }

    db::Database &blatt = KTOBLATT.database();
    const QString tabelle = db::quoteIdentifier(KTOBLATT.tableName());
    db::Transaction tx(blatt);
    blatt.exec(u"DELETE FROM "_s + tabelle);
    const QString insert = u"INSERT INTO "_s + tabelle +
                           u" (Datum, Nummer, ZUS, Beleg, Kommentar, Gegenkonto, Erfolgsrechnung,"
                           u" USt, Soll, Haben, Saldo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    for (const Zeile &z : zeilen) {
        blatt.exec(insert,
                   QVariantList{z.datum, z.nummer, z.zus, z.beleg, z.kommentar, z.gegenkonto,
                                z.erfolgsrechnung, z.ust, z.soll, z.haben, z.saldo});
    }
    tx.commit();
    if (KTOBLATT.active())
        KTOBLATT.refresh();
}

} // namespace zelto::datamodule
