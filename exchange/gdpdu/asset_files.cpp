/*
 * Reads the fixed-asset tables of the client and writes up to four text files for the tax audit.
 * Each writer runs a query bound to the period, turns the rows into formatted strings and hands
 * them to one helper, which writes heading and lines and records the file name in the context.
 * When its query returns no rows, a writer creates no file and returns false. The schedule alone
 * merges several rows of an asset into one line.
 */
#include "exchange/gdpdu/asset_files.h"

#include "assets/asset_texts.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "exchange/gdpdu/gdpdu_format.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/rows.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::gdpdu {

namespace {

constexpr int abgang = 30;
// In months, as the field it is compared with; this value marks an unlimited useful life.
constexpr int unbegrenzteNutzungsdauer = 1000;

QString zahl(int wert)
{
    return QString::number(wert);
}

// One file of its table, recorded in the context once it is in place.
void schreiben(Pruefkontext &k, const Tabelle &tabelle, const QList<QStringList> &zeilen)
{
    Datei datei(k.ordner, tabelle.url);
    datei.zeile(tabelle.kopfzeile());
    for (const QStringList &z : zeilen)
        datei.zeile(z);
    // Closing comes before recording: if writing or closing throws, the name stays out of the list
    // of written files.
    datei.schliessen();
    k.geschrieben << tabelle.url;
}

QString jahreNutzungsdauer(int monate)
{
    // Whole years, rounded down: 30 months give 2. The marker is tested first, or 1000 months
    // would appear as 83 years.
    return gdpdutext(monate == unbegrenzteNutzungsdauer ? u"--"_s : zahl(monate / 12));
}

QString bilanzposition(int bilpos)
{
    const QString text = assets::bilposstr(bilpos);
    return text.isEmpty() ? u"unknown"_s : text;
}

// The schedule values of one asset over the period.
struct Spiegelsumme {
    int nummer = 0;
    std::array<double, 10> werte{};
};

} // namespace

bool hatAnlagen(db::Database &books)
{
    try {
        db::Rows r(books, u"SELECT 1 FROM AnlK LIMIT 1"_s);
        return r.next();
    } catch (const db::DbError &) {
        return false;
    }
}

bool anlagenverzeichnisschreiben(Pruefkontext &k)
{
    db::Database &books = k.c1.books();
    const int beginn = k.periode.beginn();
    // The loop reads columns by position, so a change to this list must be carried through to the
    // indexes below. Column 14 is the earliest disposal date in the plan, null when there is none.
    db::Rows r(books,
               u"SELECT a.KtoNr, a.Bezeichnung, a.Anschaffungsdatum, a.Fertig, a.Bauantrag,"
               u" a.Gesamtanschaffungspreis, a.WGArt, a.Bilpos, a.Nutzungsdauer,"
               u" a.Abschreibungsschluessel, a.EWert, a.Restwert, a.P15A, a.FiBuKto,"
               u" (SELECT p.Termin FROM AnlPlan p WHERE p.KtoNr = a.KtoNr AND p.Art = :abgang"
               u"  ORDER BY p.Termin, p.Indexdummy LIMIT 1)"
               u" FROM AnlK a WHERE a.Anschaffungsdatum <= :ende ORDER BY a.KtoNr"_s,
               QVariantMap{{u"abgang"_s, abgang}, {u"ende"_s, k.periode.ende()}});
    bool gefunden = false;
    QList<QStringList> zeilen;
    const int heute = routines::heute();
    while (r.next()) {
        // Set before the date test, so a register whose assets all left earlier still yields a
        // file with just its heading.
        gefunden = true;
        // Without a disposal the asset counts as held until today. For a period beginning on 1
        // January 2023, a disposal in 2022 drops the asset, while one during 2023 keeps it.
        const int abgangsdatum = r.isNull(14) ? heute : r.integer(14);
        if (abgangsdatum < beginn)
            continue;
        zeilen << QStringList{zahl(r.integer(0)),
                              gdpdutext(r.text(1)),
                              gdpdudatum(r.integer(2)),
                              gdpdudatum(r.integer(3)),
                              gdpdudatum(r.integer(4)),
                              k.betrag(r.number(5)),
                              gdpdutext(assets::wgartstr(r.integer(6))),
                              gdpdutext(bilanzposition(r.integer(7))),
                              jahreNutzungsdauer(r.integer(8)),
                              gdpdutext(assets::abschrstr(r.integer(9))),
                              k.betrag(r.number(10)),
                              k.betrag(r.number(11)),
                              gdpduganzbetrag(r.integer(12)),
                              zahl(r.integer(13))};
    }
    if (!gefunden)
        return false;
    schreiben(k, anlagenverzeichnisTabelle(k.periode), zeilen);
    return true;
}

// Steps per asset, its rows by year: the row of the period's first year sets all ten values;
// every other row adds its additions, disposals, depreciation and depreciation of disposals and
// replaces the three end values. An asset acquired within the period starts at zero.
bool anlagenspiegelschreiben(Pruefkontext &k)
{
    const int erstesJahr = routines::jahrvon(k.periode.beginn());
    // Schedule years are counted by the year in which they begin. A period from July 2022 to June
    // 2024 covers 2022 and 2023, so 1 is taken off; one from January 2022 to December 2023 needs
    // no correction.
    const int letztesJahr = routines::jahrvon(k.periode.ende()) - (k.periode.vonMonat == 1 ? 0 : 1);
    db::Rows r(k.c1.books(),
               u"SELECT KtoNr, Jahr, A_Vortrag, A_Zugang, A_Abgang, A_Summe, Ab_Vortrag,"
               u" Ab_DiesesJahr, Ab_Abgang, Ab_Summe, Rest_Vortrag, Rest FROM AnlSpieg"
               u" WHERE Jahr BETWEEN :von AND :bis ORDER BY KtoNr, Jahr"_s,
               QVariantMap{{u"von"_s, erstesJahr}, {u"bis"_s, letztesJahr}});
    QList<Spiegelsumme> anlagen;
    while (r.next()) {
        const int nummer = r.integer(0);
        // Rows arrive sorted by asset, so comparing with the last entry is enough to see where a
        // new asset begins. Its ten values start at zero.
        if (anlagen.isEmpty() || anlagen.last().nummer != nummer)
            anlagen << Spiegelsumme{nummer, {}};
        std::array<double, 10> &w = anlagen.last().werte;
        // The sort by year brings this row first for its asset, so the assignment cannot overwrite
        // sums already gathered.
        if (r.integer(1) == erstesJahr) {
            for (int i = 0; i < 10; ++i)
                w[i] = r.number(2 + i);
            continue;
        }
        // Columns: 2 A_Vortrag, 3 A_Zugang, 4 A_Abgang, 5 A_Summe, 6 Ab_Vortrag,
        // 7 Ab_DiesesJahr, 8 Ab_Abgang, 9 Ab_Summe, 10 Rest_Vortrag, 11 Rest.
        for (int spalte : {3, 4, 7, 8})
            w[spalte - 2] += r.number(spalte);
        // With additions of 1000 and then 500, and end sums of 1000 and 1500, the line shows
        // additions of 1500 and an end sum of 1500. Columns 6 and 10 are in neither loop, so the
        // values carried forward stay those of the first year.
        for (int spalte : {5, 9, 11})
            w[spalte - 2] = r.number(spalte);
    }
    if (anlagen.isEmpty())
        return false;
    QList<QStringList> zeilen;
    for (const Spiegelsumme &a : anlagen) {
        QStringList z{zahl(a.nummer)};
        for (double wert : a.werte)
            z << k.betrag(wert);
        zeilen << z;
    }
    schreiben(k, anlagenspiegelTabelle(k.periode), zeilen);
    return true;
}

bool bewegungenschreiben(Pruefkontext &k)
{
    // Indexdummy settles the order of entries of one asset on the same day. The range of Art
    // includes the disposals (30).
    db::Rows r(k.c1.books(),
               u"SELECT KtoNr, Termin, Art, Betrag FROM AnlPlan WHERE Betrieb = 1"
               u" AND Termin BETWEEN :von AND :bis AND Art BETWEEN 10 AND 35"
               u" ORDER BY KtoNr, Termin, Indexdummy"_s,
               QVariantMap{{u"von"_s, k.periode.beginn()}, {u"bis"_s, k.periode.ende()}});
    QList<QStringList> zeilen;
    while (r.next())
        zeilen << QStringList{zahl(r.integer(0)), gdpdudatum(r.integer(1)),
                              gdpdutext(assets::planartstr(r.integer(2))), k.betrag(r.number(3))};
    // Unlike the asset register, this file is never written with a heading alone.
    if (zeilen.isEmpty())
        return false;
    schreiben(k, bewegungsplanTabelle(k.periode), zeilen);
    return true;
}

bool korrekturenschreiben(Pruefkontext &k)
{
    // Both ends of the period are included, and VIndex orders several corrections of one asset on
    // the same day.
    db::Rows r(k.c1.books(),
               u"SELECT KtoNr, Termin, Korrektur FROM Anlp15a WHERE Termin BETWEEN :von AND :bis"
               u" ORDER BY KtoNr, Termin, VIndex"_s,
               QVariantMap{{u"von"_s, k.periode.beginn()}, {u"bis"_s, k.periode.ende()}});
    QList<QStringList> zeilen;
    while (r.next())
        zeilen << QStringList{zahl(r.integer(0)), gdpdudatum(r.integer(1)), k.betrag(r.number(2))};
    if (zeilen.isEmpty())
        return false;
    schreiben(k, korrekturenTabelle(k.periode), zeilen);
    return true;
}

} // namespace zelto::exchange::gdpdu
