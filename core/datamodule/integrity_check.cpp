// The integrity check: damaged values of the journal and the accounts are repaired where they can
// be, the journal rows it changed or could not repair are listed for the error log, and the
// balances, turnovers and open items are rebuilt.
//
// What counts as damaged: the storage never holds NULL (platform/db/field_type.h), so an empty
// value is an empty text, and a value that cannot be read is a text that is no number or a
// number that is not finite. A date or amount of 0 is a value. Only a journal date of 0 is
// empty as well: no booking is undated. The whole check is one transaction.
//
// Every journal row the check changes gets a change-log line ("[O", today, "]" and the row as it
// was) and a line in the list saying what changed, so no repair goes unseen.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <cmath>
#include <optional>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// A stored value as the check sees it: its storage class, its text and its number.
struct Wert {
    QString typ;
    QString text;
    double zahl = 0;

    bool leer() const { return typ == u"null"_s || (typ == u"text"_s && text.trimmed().isEmpty()); }
    // `gueltigezahl`: the value reads as a finite number.
    std::optional<double> betrag() const
    {
        double v = zahl;
        if (typ == u"text"_s) {
            bool ok = false;
            v = QString(text).replace(u',', u'.').trimmed().toDouble(&ok);
            if (!ok)
                return std::nullopt;
        } else if (typ != u"real"_s && typ != u"integer"_s) {
            return std::nullopt;
        }
        if (!std::isfinite(v))
            return std::nullopt;
        return v;
    }
};

// Reads column `spalte` as three result columns (storage class, text, value).
QString roh(const QString &spalte)
{
    return u"typeof("_s + spalte + u"), CAST("_s + spalte + u" AS TEXT), "_s + spalte;
}

// The text of a number in a change-log line: shortest form, decimal comma.
QString zahltext(double v)
{
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

// A value of the row before the repair, as the change log records it.
QString logtext(const Wert &w, bool datum)
{
    if (w.typ == u"text"_s || w.typ == u"null"_s)
        return w.text;
    if (datum)
        return int(w.zahl) > 0 ? routines::datumttmmjjjj(int(w.zahl)) : QString();
    return zahltext(w.zahl);
}

// Journal columns read by the check, in this order.
enum Spalte {
    Belegdatum,
    Buchungsdatum,
    Soll,
    Haben,
    UStSollkonto,
    USthabenkonto,
    Nettobetrag,
    Bruttobetrag,
    Steuerbetrag,
    Ustsatz,
    SpaltenAnzahl
};
const char16_t *const spaltenname[] = {
    u"Belegdatum",    u"Buchungsdatum", u"Soll",         u"Haben",        u"UStSollkonto",
    u"USthabenkonto", u"Nettobetrag",   u"Bruttobetrag", u"Steuerbetrag", u"Ustsatz"};

// 1 January 2090: a later document date lost its century.
const int jahrhundertgrenze = routines::sicheresdatum(2090, 1, 1);

// The repaired amounts of one row (n net, b gross, t tax, u rate).
struct Betraege {
    double n = 0;
    double b = 0;
    double t = 0;
    double u = 0;
};

// Repairs the amounts marked faulty; `datum` gives the currency of the rounding. Where net and
// tax can be read, gross follows from them, so the three always agree.
Betraege reparieren(Betraege a, bool N, bool B, bool S, bool U, double datum)
{
    const auto R = [datum](double x) { return routines::rundebetragdatum(x, datum); };
    const auto satz = [&](double t, double n) { return n > 0 ? R(t / n) : 0.0; };
    const auto brutto = [](const Betraege &x) { return x.u >= 0 ? x.n + x.t : x.n; };
    if (N && B) {
        a.n = a.u > 0 ? R(a.t / std::abs(a.u)) : 0;
        a.b = brutto(a);
    } else if (N && S) {
        a.n = a.u >= 0 ? R(a.b / (1 + a.u)) : a.b;
        a.t = a.u >= 0 ? a.b - a.n : R(a.b * std::abs(a.u));
    } else if (N && U) {
        a.n = a.b - a.t;
        a.u = satz(a.t, a.n);
    } else if (N) {
        a.n = a.u >= 0 ? a.b - a.t : a.b;
    } else if (B && S) {
        if (a.u >= 0) {
            a.b = R(a.n * (1 + a.u));
            a.t = a.b - a.n;
        } else {
            a.b = a.n;
            a.t = R(a.b * std::abs(a.u));
        }
    } else if (B && U) {
        a.u = satz(a.t, a.n);
        a.b = a.n + a.t;
    } else if (B) {
        a.b = brutto(a);
    } else if (S && U) {
        a.t = a.b - a.n;
        a.u = satz(a.t, a.n);
    } else if (S) {
        a.t = a.u >= 0 ? a.b - a.n : R(a.b * std::abs(a.u));
    } else if (U) {
        // Net equal to gross with tax means tax outside the gross amount: a negative rate. With
        // no tax either the rate is 0 rather than left unreadable.
        if (!routines::betraggleich(a.n, a.b))
            a.u = satz(a.t, a.n);
        else
            a.u = routines::betraggleich(a.t, 0) ? 0 : -satz(a.t, a.n);
    }
    return a;
}

// "(typeof(x) = 'null' OR (typeof(x) = 'text' AND trim(x) = ''))": an empty stored value.
QString leer(const QString &spalte)
{
    return u"(typeof("_s + spalte + u") = 'null' OR (typeof("_s + spalte +
           u") = 'text' AND trim("_s + spalte + u") = ''))"_s;
}

} // namespace

int TD_C1::nextfreeksql()
{
    return books()
        .selectValue(u"SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM K WHERE Ktonr = 1)"
                     u" UNION ALL SELECT k.Ktonr + 1 FROM K k WHERE typeof(k.Ktonr) = 'integer'"
                     u" AND k.Ktonr >= 1 AND NOT EXISTS (SELECT 1 FROM K WHERE Ktonr = k.Ktonr"
                     u" + 1) ORDER BY 1 LIMIT 1"_s)
        .toInt();
}

// The check, one transaction:
//   1. pending entries of the journal module saved;
//   2. every journal row in counter order: a date past 2089 loses its extra century, an invalid
//      or empty date becomes today, empty accounts are noted, faulty amounts are repaired (three
//      or more faulty: all cleared); a changed row gets a change-log line, and every row with a
//      change or a fault gets a list line;
//   3. empty fields of the accounts completed, tiny balances cleared;
//   4. accounts without a number get a free one, unreadable first/last booking dates a date;
//   5. turnover rows outside 1980..2080 and months 1..12, or unreadable, deleted;
//   6. with damaged turnovers or `extended`: balances and open items rebuilt;
//   7. the journal module refreshed.
QStringList TD_C1::Checkdata(bool extended)
{
    // Step 1:
    if (D_B1)
        D_B1->postall();
    const WaitCursor wait;
    db::Database &database = books();
    db::Transaction tx(database);
    QStringList liste;
    const int heute = routines::heute();
    const QString protokollkopf = u"[O"_s + routines::datumttmmjjjj(heute) + u']';

    // Step 2:
    QStringList spalten;
    for (const char16_t *name : spaltenname)
        spalten << roh(QString::fromUtf16(name));
    db::Query journal(database, u"SELECT Zaehler, Beleg, Ustart, Erfolgsrechnung, Kommentar, Art,"
                                u" Data, "_s +
                                    spalten.join(u", "_s) + u" FROM J ORDER BY Zaehler"_s);
    journal.open();
    constexpr int vorne = 7; // the plain columns before the raw ones
    for (; !journal.eof(); journal.next()) {
        const auto w = [&](Spalte s) {
            return Wert{journal.field(vorne + s * 3).asString(),
                        journal.field(vorne + s * 3 + 1).asString(),
                        journal.field(vorne + s * 3 + 2).asFloat()};
        };
        const int zaehler = journal.field(0).asInteger();
        QString texte;
        QStringList aenderungen;

        // Step 2.1:
        std::optional<int> belegdatum;
        const Wert bd = w(Belegdatum);
        const std::optional<double> bdZahl = bd.betrag();
        int datum = bdZahl ? int(*bdZahl) : 0;
        if (bdZahl && datum > jahrhundertgrenze) {
            const int neu = routines::sicheresdatum(
                routines::jahrvon(datum) - 100, routines::monatvon(datum), routines::tagvon(datum));
            aenderungen << u" Belegdatum "_s + routines::datumttmmjjjj(datum) + u" in "_s +
                               routines::datumttmmjjjj(neu) + u" geändert;"_s;
            belegdatum = datum = neu;
        }
        // Step 2.2:
        if (bd.leer() || (bdZahl && datum == 0)) {
            texte += u" Belegdatum nicht definiert;"_s;
            belegdatum = datum = heute;
        } else if (!bdZahl || datum < 0) {
            texte += u" Belegdatum ungültig;"_s;
            belegdatum = datum = heute;
        }
        // Step 2.3:
        std::optional<int> buchungsdatum;
        const Wert bu = w(Buchungsdatum);
        const std::optional<double> buZahl = bu.betrag();
        if (bu.leer() || (buZahl && int(*buZahl) == 0)) {
            texte += u" Buchungsdatum nicht definiert;"_s;
            buchungsdatum = heute;
        } else if (!buZahl || *buZahl < 0) {
            texte += u" Buchungsdatum ungültig;"_s;
            buchungsdatum = heute;
        }
        // Step 2.4:
        if (w(Soll).leer())
            texte += u" Sollkonto nicht definiert;"_s;
        if (w(Haben).leer())
            texte += u" Habenkonto nicht definiert;"_s;
        if (w(UStSollkonto).leer())
            texte += u" Steuersollkonto nicht definiert;"_s;
        if (w(USthabenkonto).leer())
            texte += u" Steuerhabenkonto nicht definiert;"_s;

        // Step 2.5:
        const std::optional<double> n = w(Nettobetrag).betrag();
        std::optional<double> b = w(Bruttobetrag).betrag();
        const std::optional<double> t = w(Steuerbetrag).betrag();
        const std::optional<double> u = w(Ustsatz).betrag();
        if (n && b && *b < *n - 100)
            b.reset();
        const int fehlerhaft = int(!n) + int(!b) + int(!t) + int(!u);
        // Step 2.6:
        std::optional<Betraege> betraege;
        if (fehlerhaft >= 3) {
            betraege = Betraege{};
            texte += u" Netto-, Brutto- und Steuerbetrag fehlerhaft;"_s;
        } else if (fehlerhaft > 0) {
            const Betraege alt{n.value_or(0), b.value_or(0), t.value_or(0), u.value_or(0)};
            betraege = reparieren(alt, !n, !b, !t, !u, datum);
            const auto melden = [&](const QString &feld, double vorher, bool defekt, double neu) {
                if (defekt || !routines::betraggleich(vorher, neu))
                    aenderungen << u" "_s + feld + u" neu: "_s + routines::betragtext(neu) + u';';
            };
            melden(u"Nettobetrag"_s, alt.n, !n, betraege->n);
            melden(u"Bruttobetrag"_s, alt.b, !b, betraege->b);
            melden(u"Steuerbetrag"_s, alt.t, !t, betraege->t);
            melden(u"Ustsatz"_s, alt.u, !u, betraege->u);
        }

        // Step 2.7:
        if (belegdatum || buchungsdatum || betraege) {
            QStringList felder;
            felder << logtext(bd, true) << logtext(bu, true)
                   << journal.field(1).asString().trimmed() << logtext(w(Soll), false)
                   << logtext(w(Haben), false) << logtext(w(Nettobetrag), false)
                   << logtext(w(Bruttobetrag), false) << logtext(w(Ustsatz), false)
                   << journal.field(2).asString() << journal.field(3).asString()
                   << journal.field(4).asString() << logtext(w(UStSollkonto), false)
                   << logtext(w(USthabenkonto), false) << logtext(w(Steuerbetrag), false)
                   << journal.field(5).asString() << u"0"_s << u"0"_s << u"0"_s;
            const QString data =
                journal.field(6).asString() + protokollkopf + felder.join(u';') + u";\n"_s;
            QString sql = u"UPDATE J SET Data = :data"_s;
            QVariantMap p{{u"data"_s, data}, {u"z"_s, zaehler}};
            if (belegdatum) {
                sql += u", Belegdatum = :bd"_s;
                p.insert(u"bd"_s, *belegdatum);
            }
            if (buchungsdatum) {
                sql += u", Buchungsdatum = :bu"_s;
                p.insert(u"bu"_s, *buchungsdatum);
            }
            if (betraege) {
                sql += u", Nettobetrag = :n, Bruttobetrag = :b, Steuerbetrag = :t, Ustsatz = :u"_s;
                p.insert(u"n"_s, betraege->n);
                p.insert(u"b"_s, betraege->b);
                p.insert(u"t"_s, betraege->t);
                p.insert(u"u"_s, betraege->u);
            }
            database.exec(sql + u" WHERE Zaehler = :z"_s, p);
        }
        // Step 2.8:
        texte += aenderungen.join(QString());
        if (!texte.isEmpty())
            liste << QString::number(zaehler) + texte;
    }

    // Step 3:
    const struct {
        const char16_t *feld;
        const char16_t *wert;
        bool klein; // also a value between -0.001 and 0.001
    } ergaenzungen[] = {
        {u"Ktoart", u"0", false},
        {u"Aktivbilpos", u"Passivbilpos", false},
        {u"Passivbilpos", u"Aktivbilpos", false},
        {u"Abp", u"Pbp", false},
        {u"Pbp", u"Abp", false},
        {u"Vkto", u"0", false},
        {u"Isvkto", u"0", false},
        {u"Ustart", u"0", false},
        {u"Ustvorgabe", u"0", false},
        {u"Landstatus", u"0", false},
        {u"Abzugsverfahren", u"0", false},
        {u"Klasse", u"0", false},
        {u"Xwert", u"0", false},
        {u"Ywert", u"0", false},
        {u"Erstebuchung", u"0", false},
        {u"Letztebuchung", u"?", false},
        {u"Ebwert", u"0", false},
        {u"Saldo", u"0", true},
        {u"Kalkulation", u"0", false},
        {u"Bilpos", u"Aktivbilpos", false},
    };
    const int jahr2000 = routines::sicheresdatum(2000, 12, 31);
    for (const auto &e : ergaenzungen) {
        const QString feld = QString::fromUtf16(e.feld);
        QString wo = leer(feld);
        if (e.klein) {
            wo += u" OR (typeof("_s + feld + u") IN ('integer', 'real') AND "_s + feld +
                  u" > -0.001 AND "_s + feld + u" < 0.001)"_s;
        }
        const QString wert = QString::fromUtf16(e.wert);
        database.exec(u"UPDATE K SET "_s + feld + u" = "_s + wert + u" WHERE "_s + wo,
                      wert == u"?"_s ? QVariantList{jahr2000} : QVariantList{});
    }

    // Step 4:
    {
        db::Query ohneNummer(database, u"SELECT rowid FROM K WHERE typeof(Ktonr) <> 'integer'"
                                       u" OR Ktonr < 1"_s);
        ohneNummer.open();
        for (; !ohneNummer.eof(); ohneNummer.next()) {
            database.exec(u"UPDATE K SET Ktonr = ? WHERE rowid = ?"_s,
                          QVariantList{nextfreeksql(), ohneNummer.field(0).asLargeInt()});
        }
        database.exec(u"UPDATE K SET Erstebuchung = ? WHERE typeof(Erstebuchung) NOT IN"
                      u" ('integer', 'real')"_s,
                      QVariantList{routines::sicheresdatum(1980, 1, 1)});
        database.exec(u"UPDATE K SET Letztebuchung = ? WHERE typeof(Letztebuchung) NOT IN"
                      u" ('integer', 'real')"_s,
                      QVariantList{heute});
    }

    // Step 5:
    const bool umsaetzeBeschaedigt =
        database.exec(u"DELETE FROM KUMSATZ WHERE NOT (typeof(Jahr) = 'integer'"
                      u" AND typeof(Monat) = 'integer' AND Jahr BETWEEN 1980 AND 2080"
                      u" AND Monat BETWEEN 1 AND 12 AND typeof(Soll) IN ('integer', 'real')"
                      u" AND typeof(Haben) IN ('integer', 'real')"
                      u" AND typeof(Abschluss) IN ('integer', 'real'))"_s) > 0;

    // Step 6:
    if (umsaetzeBeschaedigt || extended) {
        liste << saldenneubuchen();
        OPOSneubuchen();
    }
    tx.commit();

    // Step 7:
    for (db::Table *table : {&J, &K, &KUMSATZ, &OP}) {
        if (table->active())
            table->refresh();
    }
    if (D_B1 && D_B1->J.active())
        D_B1->J.refresh();
    return liste;
}

} // namespace zelto::datamodule
