// `TC1`: the register's tables, their opening and upgrade, the dated parameters and the
// look-ups by asset number (see depreciation_module.h).

#include "assets/depreciation_module.h"

#include "assets/asset_master.h"
#include "assets/asset_schema.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/legacy_text_file.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_box.h"

#include <QFileInfo>
#include <QVariantList>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

using datamodule::D_C1;

int tag(int jahr, int monat, int t)
{
    return routines::sicheresdatum(jahr, monat, t);
}

db::Database &clientBooks()
{
    if (!D_C1)
        throw db::DbError(u"Die Anlagenverwaltung braucht einen geöffneten Mandanten."_s);
    return D_C1->books();
}

// A dated parameter in the currency of its law: marks up to 2001, euros from 2002.
struct Wertzeile {
    int art;
    int ab;
    double wert;
    const char16_t *text = u"";
    bool mark = false;
};

constexpr double markJeEuro = 1.95583;

// The rows a new `Werte` table starts with. The limits follow the law in force at the date: the
// input-tax corrections § 44 UStDV (values 3 to 6), the low-value assets § 6 (2) EStG by the
// acquisition date (value 7); data/README cites each row.
std::vector<Wertzeile> anfangswerte()
{
    return {{wertart::Waehrung, tag(1950, 1, 1), 1.0, u"DM"},
            {wertart::Regelsteuersatz, tag(1968, 1, 1), 0.13},
            {wertart::Regelsteuersatz, tag(1983, 7, 1), 0.14},
            {wertart::Regelsteuersatz, tag(1993, 1, 1), 0.15},
            {wertart::Regelsteuersatz, tag(1998, 4, 1), 0.16},
            {wertart::Regelsteuersatz, tag(2007, 1, 1), 0.19},
            {wertart::MindestVorsteuer, tag(1980, 1, 1), 500, u"", true},
            {wertart::SofortigeAnmeldung, tag(1980, 1, 1), 2000, u"", true},
            {wertart::SchwankungProzent, tag(1980, 1, 1), 10},
            {wertart::SchwankungBetrag, tag(1980, 1, 1), 500, u"", true},
            {wertart::GwgGrenze, tag(1980, 1, 1), 800, u"", true},
            {wertart::AnteilVorsteuer, tag(1980, 1, 1), 25},
            {wertart::AbsoluterBetrag, tag(1980, 1, 1), 500, u"", true}};
}

// The limits from 2002 on, added at every opening when missing.
std::vector<Wertzeile> euroWerte()
{
    return {{wertart::MindestVorsteuer, tag(2002, 1, 1), 250},
            {wertart::MindestVorsteuer, tag(2005, 1, 1), 1000},
            {wertart::SofortigeAnmeldung, tag(2002, 1, 1), 1000},
            {wertart::SofortigeAnmeldung, tag(2005, 1, 1), 2500},
            {wertart::SofortigeAnmeldung, tag(2012, 1, 1), 6000},
            {wertart::SchwankungBetrag, tag(2002, 1, 1), 250},
            {wertart::SchwankungBetrag, tag(2005, 1, 1), 1000},
            {wertart::GwgGrenze, tag(2002, 1, 1), 410},
            {wertart::GwgGrenze, tag(2008, 1, 1), 150},
            {wertart::GwgGrenze, tag(2010, 1, 1), 410},
            {wertart::GwgGrenze, tag(2018, 1, 1), 800},
            {wertart::AbsoluterBetrag, tag(2002, 1, 1), 260}};
}

// Rows shipped earlier with a value the law never had; an unchanged one is set right on
// opening: (kind, from, the old value in euros).
struct FalscheZeile {
    int art;
    int ab;
    double euro;
};
const FalscheZeile falscheZeilen[] = {{wertart::GwgGrenze, tag(2008, 1, 1), 1000}};

// The stored value of a row, in the register's currency (see `gespeichertJeEuro`).
double gespeichert(const Wertzeile &w)
{
    if (w.art != wertart::MindestVorsteuer && w.art != wertart::SofortigeAnmeldung &&
        w.art != wertart::SchwankungBetrag && w.art != wertart::GwgGrenze &&
        w.art != wertart::AbsoluterBetrag)
        return w.wert;
    return (w.mark ? w.wert / markJeEuro : w.wert) * gespeichertJeEuro();
}

void wertEinfuegen(db::Database &books, const Wertzeile &w)
{
    // The currency row names the register's currency.
    const QString text = w.art == wertart::Waehrung && gespeichertJeEuro() == 1
                             ? u"EUR"_s
                             : QString::fromUtf16(w.text);
    books.exec(
        u"INSERT INTO Werte (Betrieb, Art, Ab, WertA, WertB, Text) VALUES (1, ?, ?, ?, 0, ?)"_s,
        QVariantList{w.art, w.ab, gespeichert(w), text});
}

QString oeffnungsfehler(const QString &tabelle, const QString &grund)
{
    return u"Die Tabelle \"%1\" der Anlagenverwaltung kann nicht geöffnet werden. Die "
           u"Anlagenverwaltung wird nicht geöffnet, damit keine Daten verloren gehen.\n%2"_s.arg(
               tabelle, grund);
}

} // namespace

double gespeichertJeEuro()
{
    if (!D_C1)
        return 1;
    QString name;
    D_C1->wf(tag(1990, 1, 1), name);
    return name == u"DM"_s ? markJeEuro : 1;
}

Anlagenstamm anlagenstammLesen(db::Database &books, int kto)
{
    Anlagenstamm a;
    db::Rows r(books,
               u"SELECT WGArt, Anschaffungsdatum, Nutzungsdauer, Abschreibungsschluessel,"
               u" Abschrbeginn, P15A, NutzBeginn, Fertig, Bauantrag, FiBuKto, PlAbKto, SoAbKto,"
               u" Bilpos, Gesamtanschaffungspreis, Restwert, EWert, Vorsteuer, NAVorsteuer,"
               u" VStAkt, KS, ebp FROM AnlK WHERE Betrieb = 1 AND KtoNr = ?"_s,
               QVariantList{kto});
    if (!r.next())
        return a;
    a.vorhanden = true;
    a.ktonr = kto;
    a.wgart = r.integer(0);
    a.anschaffung = r.integer(1);
    a.nutzungsdauer = r.integer(2);
    a.verfahren = r.integer(3);
    a.abschrbeginn = r.integer(4);
    a.p15a = r.integer(5);
    a.nutzbeginn = r.integer(6);
    a.fertig = r.integer(7);
    a.bauantrag = r.integer(8);
    a.fibukto = r.integer(9);
    a.plabkto = r.integer(10);
    a.soabkto = r.integer(11);
    a.bilpos = r.integer(12);
    a.gesamt = r.number(13);
    a.restwert = r.number(14);
    a.ewert = r.number(15);
    a.vorsteuer = r.number(16);
    a.navorsteuer = r.number(17);
    a.vstakt = r.boolean(18);
    a.ks = r.text(19);
    a.ebp = r.text(20);
    return a;
}

TC1::TC1()
    : AnlK(clientBooks(), schema::AnlK().name), AnlPlan(clientBooks(), schema::AnlPlan().name),
      Anlp15a(clientBooks(), schema::Anlp15a().name),
      AnlSpieg(clientBooks(), schema::AnlSpieg().name), Werte(clientBooks(), schema::Werte().name),
      DPN(clientBooks(), schema::DPN().name), ABSCHTAB(clientBooks(), u"ABSCHTAB"_s),
      KALK(clientBooks(), schema::KALK().name), zuatemp(clientBooks(), schema::zuatemp().name)
{
    openall();
    C1 = this;
}

TC1::~TC1()
{
    if (C1 == this)
        C1 = nullptr;
    closeall();
}

db::Database &TC1::books() const
{
    return AnlK.database();
}

Wirtschaftsjahre TC1::wirtschaftsjahre() const
{
    return Wirtschaftsjahre(int(D_C1->getwjstart()), int(D_C1->getgtstart()));
}

// The opening, table by table in the module's order:
//   1. `ABSCHTAB` is deleted and loaded again from the reference file;
//   2. an existing table is opened (`AnlK` upgraded first); a missing one is created from its
//      layout and opened, `Werte` with its first rows;
//   3. `AnlK` gets the E-Bilanz position of its ledger account where it has none, `Werte` the
//      dated limits it lacks (and a limit shipped earlier with a wrong value, unless the user
//      changed it, its right value); `zuatemp` is closed again.
// One transaction: a failure leaves the books as they were and names the table.
void TC1::openall()
{
    db::Database &b = books();
    db::Transaction transaction(b);
    for (db::Table *t :
         {&AnlK, &AnlPlan, &Anlp15a, &AnlSpieg, &Werte, &DPN, &ABSCHTAB, &KALK, &zuatemp}) {
        if (t == &ABSCHTAB) {
            // Step 1:
            abschtabLaden();
            continue;
        }
        // Step 2:
        tabelleOeffnen(*t);
    }
    // Step 3:
    anlkNachOeffnen();
    werteErgaenzen();
    zuatemp.close();
    transaction.commit();
}

void TC1::tabelleOeffnen(db::Table &t)
{
    const db::TableDef &def = *schema::byName(t.tableName());
    db::Database &b = books();
    try {
        if (!t.exists()) {
            b.createTable(def);
            if (&t == &Werte) {
                for (const Wertzeile &w : anfangswerte())
                    wertEinfuegen(b, w);
            }
        } else if (&t == &AnlK && !t.active()) {
            b.restructureTable(def);
            b.exec(u"UPDATE AnlK SET Abschrbeginn = 0 WHERE WGArt = 4"_s);
        }
        if (!t.active())
            t.open();
    } catch (const db::DbError &e) {
        throw db::DbError(oeffnungsfehler(def.name, e.message()));
    }
}

void TC1::abschtabLaden()
{
    db::Database &b = books();
    if (ABSCHTAB.active())
        ABSCHTAB.close();
    if (ABSCHTAB.exists())
        b.deleteTable(ABSCHTAB.tableName());
    const QString datei =
        datamodule::findFileIgnoringCase(D_C1->getaliaspath() + u"/reserve"_s, u"ABSCHTAB.txt"_s);
    try {
        D_C1->hole(u"ABSCHTAB"_s, ABSCHTAB);
    } catch (const db::DbError &e) {
        // Without its file the official table stays empty; a faulty file is worth a word.
        if (!ABSCHTAB.exists())
            throw db::DbError(oeffnungsfehler(u"ABSCHTAB"_s, e.message()));
        if (QFileInfo::exists(datei))
            ui::showWarning(e.message());
        if (!ABSCHTAB.active())
            ABSCHTAB.open();
    }
}

// An asset without an E-Bilanz position takes the one of its ledger account.
void TC1::anlkNachOeffnen()
{
    db::Database &b = books();
    QList<std::pair<int, int>> ohne;
    {
        db::Rows r(b, u"SELECT KtoNr, FiBuKto FROM AnlK WHERE Betrieb = 1 AND ebp = ''"
                      u" AND FiBuKto > 0"_s);
        while (r.next())
            ohne.append({r.integer(0), r.integer(1)});
    }
    for (const auto &[kto, fibukto] : std::as_const(ohne)) {
        const QString ebp = D_C1->getebp(fibukto);
        if (!ebp.isEmpty())
            b.exec(u"UPDATE AnlK SET ebp = ? WHERE Betrieb = 1 AND KtoNr = ?"_s,
                   QVariantList{ebp, kto});
    }
    AnlK.refresh();
}

void TC1::werteErgaenzen()
{
    db::Database &b = books();
    bool ergaenzt = false;
    const std::vector<Wertzeile> zeilen = euroWerte();
    for (const Wertzeile &w : zeilen) {
        const QVariant da = b.selectValue(
            u"SELECT WertA FROM Werte WHERE Betrieb = 1 AND Art = ? AND Ab = ?"_s, {w.art, w.ab});
        if (!da.isValid()) {
            wertEinfuegen(b, w);
            ergaenzt = true;
            continue;
        }
        for (const FalscheZeile &f : falscheZeilen) {
            if (f.art != w.art || f.ab != w.ab)
                continue;
            const double alt = gespeichert({f.art, f.ab, f.euro});
            if (std::abs(da.toDouble() - alt) < 0.005) {
                b.exec(u"UPDATE Werte SET WertA = ? WHERE Betrieb = 1 AND Art = ? AND Ab = ?"_s,
                       QVariantList{gespeichert(w), w.art, w.ab});
                ergaenzt = true;
            }
        }
    }
    if (ergaenzt)
        Werte.refresh();
}

void TC1::closeall()
{
    for (db::Table *t :
         {&AnlK, &AnlPlan, &Anlp15a, &AnlSpieg, &Werte, &DPN, &ABSCHTAB, &KALK, &zuatemp}) {
        try {
            if (t->active())
                t->close();
        } catch (const db::DbError &) {
        } catch (const db::Abort &) {
        }
    }
}

double TC1::getwert(int dat, int art, const QString &welchen)
{
    if (art == wertart::Regelsteuersatz)
        return D_C1->GetUStSatz(1, quint16(routines::jahrvon(dat)),
                                quint16(routines::monatvon(dat)), 0);
    const QString spalte = welchen == u"A"_s ? u"WertA"_s : u"WertB"_s;
    return books()
        .selectValue(u"SELECT "_s + spalte +
                         u" FROM Werte WHERE Betrieb = 1 AND Art = ? AND Ab <= ?"
                         u" ORDER BY Ab DESC LIMIT 1"_s,
                     {art, dat})
        .toDouble();
}

int TC1::getstandardkonto(int art)
{
    const QVariant wert = books().selectValue(
        u"SELECT WertA FROM Werte WHERE Betrieb = 1 AND Art = ? ORDER BY Ab LIMIT 1"_s, {art});
    return int(std::lround(wert.toDouble()));
}

void TC1::setstandardkonto(int art, int wert)
{
    db::Database &b = books();
    db::Transaction transaction(b);
    const QVariant ab = b.selectValue(
        u"SELECT Ab FROM Werte WHERE Betrieb = 1 AND Art = ? ORDER BY Ab LIMIT 1"_s, {art});
    if (ab.isValid())
        b.exec(u"UPDATE Werte SET Ab = ?, WertA = ? WHERE Betrieb = 1 AND Art = ? AND Ab = ?"_s,
               {tag(1950, 1, 1), double(wert), art, ab});
    else
        b.exec(u"INSERT INTO Werte (Betrieb, Art, Ab, WertA, WertB, Text)"
               u" VALUES (1, ?, ?, ?, 0, '')"_s,
               {art, tag(1950, 1, 1), double(wert)});
    transaction.commit();
    if (Werte.active())
        Werte.refresh();
}

// The posting account of a plan row:
//   1. the asset's own accounts (planned for 21 to 25, unplanned and special for 33 and 34);
//   2. disposals go to the asset's account (1000000), 32 and 35 to their standard accounts;
//   3. otherwise the asset's balance position chooses the standard account.
int TC1::getkonto(int kto, int art)
{
    const Anlagenstamm a = anlagenstammLesen(books(), kto);
    if (!a.vorhanden)
        return 0;
    const bool planmaessig = art >= 21 && art <= 25;
    const bool sonder = art == 33 || art == 34;
    // Step 1:
    if (planmaessig && a.plabkto != 0)
        return a.plabkto;
    if (sonder && a.soabkto != 0)
        return a.soabkto;
    const auto standard = [this](int wertart) {
        return int(std::lround(getwert(routines::heute(), wertart)));
    };
    // Step 2:
    if (art == 30 || art == 31)
        return 1000000;
    if (art == 32)
        return standard(19);
    if (art == 35)
        return standard(18);
    if (!planmaessig && !sonder)
        return 0;
    // Step 3:
    switch (a.bilpos) {
    case 0:
    case 5:
    case 6:
    case 7:
        return standard(planmaessig ? (art == 21 ? 15 : 13) : 14);
    case 1:
        return standard(16);
    case 2:
        return standard(planmaessig ? 10 : 11);
    case 3:
        return standard(planmaessig ? 12 : 11);
    case 4:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
        return standard(17);
    default:
        return 0;
    }
}

QString TC1::getks(int kto)
{
    return books()
        .selectValue(u"SELECT KS FROM AnlK WHERE Betrieb = 1 AND KtoNr = ?"_s, {kto})
        .toString();
}

int TC1::getahdatum(int kto)
{
    const QVariant d = books().selectValue(
        u"SELECT Anschaffungsdatum FROM AnlK WHERE Betrieb = 1 AND KtoNr = ?"_s, {kto});
    return d.isValid() ? d.toInt() : routines::heute();
}

QString TC1::getebpname(const QString &bp)
{
    const QVariant name =
        books().selectValue(u"SELECT standardDe FROM Taxonomie WHERE BilPos = ? LIMIT 1"_s, {bp});
    return name.isValid() ? name.toString() : u"???"_s;
}

int TC1::nextfree(bool up, int start)
{
    db::Database &b = books();
    if (start == 0) {
        const QVariant erste = b.selectValue(u"SELECT MIN(KtoNr) FROM AnlK WHERE Betrieb = 1"_s);
        start = erste.isNull() || !erste.isValid() ? 1 : erste.toInt();
    }
    const auto belegt = [&b](int nr) {
        return b.selectValue(u"SELECT 1 FROM AnlK WHERE Betrieb = 1 AND KtoNr = ?"_s, {nr})
            .isValid();
    };
    int nr = start;
    if (up) {
        while (belegt(nr))
            ++nr;
        return nr;
    }
    while (nr > 0 && belegt(nr))
        --nr;
    return nr > 0 ? nr : start;
}

} // namespace zelto::assets
