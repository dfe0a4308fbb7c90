// Table layouts of the fixed-asset register (see asset_schema.h).

#include "assets/asset_schema.h"

#include "platform/db/database.h"
#include "platform/db/field_shorthand.h"

namespace zelto::assets::schema {

using namespace Qt::Literals::StringLiterals;
using db::FieldDef;
using db::FieldType;
using namespace db::fields;
using db::TableDef;

namespace {

// Both flags in one value, for the key index of each layout that has one: it identifies the row
// and refuses a second row with the same key.
constexpr int primaryUnique = db::IndexOption::Primary | db::IndexOption::Unique;

} // namespace

// One row per Betrieb and asset number; a second insert with the same pair violates the key.
// Bilpos and ebp are separate assignments: a small number for the balance-sheet position and a
// text of up to 10 characters for the taxonomy position.
const TableDef &AnlK()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference
    // and byName may hand out its address. The other layouts work the same way.
    static const TableDef def{u"AnlK"_s,
                              {f(u"Betrieb"_s, Int),
                               f(u"KtoNr"_s, Int),
                               str(u"Bezeichnung"_s, 60),
                               str(u"Matchcode"_s, 30),
                               str(u"InventarNr"_s, 20),
                               str(u"Standort"_s, 20),
                               str(u"Hersteller"_s, 30),
                               f(u"Fertig"_s, Date),
                               f(u"Bauantrag"_s, Date),
                               f(u"WGArt"_s, Small),
                               f(u"Anschaffungsdatum"_s, Date),
                               f(u"Gesamtanschaffungspreis"_s, Float),
                               f(u"Nutzungsdauer"_s, Small),
                               f(u"Abschreibungsschluessel"_s, Small),
                               f(u"Restwert"_s, Float),
                               f(u"VStAkt"_s, Bool),
                               f(u"Nettopreis"_s, Float),
                               f(u"Vorsteuer"_s, Float),
                               f(u"NAVorsteuer"_s, Float),
                               f(u"P15A"_s, Small),
                               f(u"NutzBeginn"_s, Date),
                               f(u"Abschrbeginn"_s, Small),
                               f(u"FiBuKto"_s, Int),
                               f(u"PlAbKto"_s, Int),
                               f(u"SoAbKto"_s, Int),
                               f(u"Bilpos"_s, Small),
                               f(u"EWert"_s, Float),
                               f(u"Notiz"_s, Memo),
                               str(u"KS"_s, 10),
                               str(u"ebp"_s, 10)},
                              {{u"idxPrimaryKey"_s, u"Betrieb;KtoNr"_s, primaryUnique}}};
    return def;
}

// An asset can have several rows of the same kind on the same day, such as two additions, because
// the counter Indexdummy completes the key. Its own unique index lets a row be found by that
// number alone, without asset or date.
const TableDef &AnlPlan()
{
    static const TableDef def{
        u"AnlPlan"_s,
        {f(u"Betrieb"_s, Int), f(u"KtoNr"_s, Int), f(u"Termin"_s, Date), f(u"Art"_s, Small),
         f(u"Indexdummy"_s, AutoInc), f(u"Betrag"_s, Float), f(u"DavonVSt"_s, Float),
         f(u"LogDat1"_s, Date), f(u"Nutzungsdauer"_s, Small), f(u"Abschreibungsverfahren"_s, Small),
         f(u"Bemessungsgrundlage"_s, Float), f(u"WGArt"_s, Small), f(u"Restwert"_s, Float),
         f(u"Vorsteuer"_s, Float), f(u"DavonNA"_s, Float), f(u"NDat"_s, Date), str(u"Zus"_s, 104),
         f(u"Referenz"_s, Int)},
        {{u"idxPrimaryKey"_s, u"Betrieb;KtoNr;Termin;Art;Indexdummy"_s, primaryUnique},
         {u"Index"_s, u"Indexdummy"_s,
          db::IndexOption::Unique | db::IndexOption::CaseInsensitive}}};
    return def;
}

// VIndex completes the key, so rows may agree in Indexnummer, KtoNr and Termin. Betrieb is an
// ordinary column here and does not separate rows. The index ktoterm is not unique; it serves
// access by asset and date.
const TableDef &Anlp15a()
{
    static const TableDef def{
        u"Anlp15a"_s,
        {f(u"Indexnummer"_s, Int), f(u"KtoNr"_s, Int), f(u"Termin"_s, Date),
         f(u"VIndex"_s, AutoInc), f(u"Endetermin"_s, Date), f(u"Vorsteuer"_s, Float),
         f(u"DavonNA"_s, Float), f(u"AktVst"_s, Float), f(u"P15AWert"_s, Small),
         f(u"Korrektur"_s, Float), f(u"Korrekturtermin"_s, Date), f(u"Referenz"_s, Int),
         f(u"Betrieb"_s, Int), f(u"Monat"_s, Small)},
        {{u"idxPrimaryKey"_s, u"Indexnummer;KtoNr;Termin;VIndex"_s, primaryUnique},
         {u"ktoterm"_s, u"KtoNr;Termin"_s, int(db::IndexOption::CaseInsensitive)}}};
    return def;
}

// One row per asset and year, so a rebuild must remove or update the old row before it writes the
// year again. Each group closes with its own result, and Rest is A_Summe less Ab_Summe: 10000 -
// 4000 = 6000 in the second year of an asset of 10000 written off over five years.
const TableDef &AnlSpieg()
{
    static const TableDef def{
        u"AnlSpieg"_s,
        {f(u"Betrieb"_s, Int), f(u"KtoNr"_s, Int), f(u"Jahr"_s, Small), f(u"A_Vortrag"_s, Float),
         f(u"A_Zugang"_s, Float), f(u"A_Abgang"_s, Float), f(u"A_Summe"_s, Float),
         f(u"Ab_Vortrag"_s, Float), f(u"Ab_DiesesJahr"_s, Float), f(u"Ab_Abgang"_s, Float),
         f(u"Ab_Summe"_s, Float), f(u"Rest_Vortrag"_s, Float), f(u"Rest"_s, Float)},
        {{u"idxPrimaryKey"_s, u"Betrieb;KtoNr;Jahr"_s, primaryUnique}}};
    return def;
}

// A kind can have many values as long as their dates Ab differ; a new value for an existing date
// has to replace the old row. Text holds 10 characters.
const TableDef &Werte()
{
    static const TableDef def{u"Werte"_s,
                              {f(u"Betrieb"_s, Int), f(u"Art"_s, Small), f(u"Ab"_s, Date),
                               f(u"WertA"_s, Float), f(u"WertB"_s, Float), str(u"Text"_s, 10)},
                              {{u"idxPrimaryKey"_s, u"Betrieb;Art;Ab"_s, primaryUnique}}};
    return def;
}

// Records may share a Nummer, since the counter Index tells them apart. INDEX is also an SQL
// keyword, so statements have to quote this column name.
const TableDef &DPN()
{
    static const TableDef def{u"DPN"_s,
                              {f(u"Nummer"_s, Int), f(u"Index"_s, AutoInc), f(u"BeDatum"_s, Date),
                               f(u"BuDatum"_s, Date), f(u"Beleg"_s, Int), f(u"Soll"_s, Int),
                               f(u"Haben"_s, Int), str(u"KAKS"_s, 11), f(u"BetragN"_s, Float),
                               f(u"BetragB"_s, Float), f(u"UStSatz"_s, Float),
                               f(u"UStBetrag"_s, Float), f(u"Schl1"_s, Int),
                               str(u"Kommentar"_s, 30), f(u"Referenz"_s, Int), f(u"Art"_s, Small)},
                              {{u"idxPrimaryKey"_s, u"Nummer;Index"_s, primaryUnique}}};
    return def;
}

// Without any index, equal rows may stand side by side. No column names the asset, so the rows
// alone do not tell which one they belong to.
const TableDef &zuatemp()
{
    static const TableDef def{u"zuatemp"_s,
                              {f(u"Art"_s, Small), f(u"Datum"_s, Date), f(u"Betrag"_s, Float),
                               f(u"NAVorSteuer"_s, Float), f(u"VorSteuer"_s, Float),
                               f(u"Nplusminus"_s, Small), f(u"NBeginn"_s, Date),
                               f(u"VSTakt"_s, Bool)},
                              {}};
    return def;
}

// One amount per year, month, kind and account: a further amount for the same four values has to
// be added to the existing row, as a second row would violate the key.
const TableDef &KALK()
{
    static const TableDef def{u"KALK"_s,
                              {f(u"Jahr"_s, Small), f(u"Monat"_s, Small), f(u"Art"_s, Small),
                               f(u"Konto"_s, Int), f(u"Betrag"_s, Float)},
                              {{u"idxPrimaryKey"_s, u"Jahr;Monat;Art;Konto"_s, primaryUnique}}};
    return def;
}

// Compares the whole name, so "anlk" finds AnlK while "Anl" gives null. The result points to the
// static layout and must not be deleted.
const TableDef *byName(const QString &name)
{
    // createMissing goes through the same list; a new table has to be entered in both, or it is
    // either not found by name or not created.
    for (const TableDef *def :
         {&AnlK(), &AnlPlan(), &Anlp15a(), &AnlSpieg(), &Werte(), &DPN(), &zuatemp(), &KALK()}) {
        if (def->name.compare(name, Qt::CaseInsensitive) == 0)
            return def;
    }
    return nullptr;
}

// Looks only at whether a table exists. One that is already there keeps its rows and its columns,
// even if they differ from the layout, so a changed layout does not reach existing books this way.
// A repeated call creates nothing new.
void createMissing(db::Database &books)
{
    for (const TableDef *def :
         {&AnlK(), &AnlPlan(), &Anlp15a(), &AnlSpieg(), &Werte(), &DPN(), &zuatemp(), &KALK()}) {
        if (!books.tableExists(def->name))
            books.createTable(*def);
    }
}

} // namespace zelto::assets::schema
