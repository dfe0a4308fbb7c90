/*
 * Builds the table definitions of the loan register and hands out references to them. Each getter
 * keeps its definition in a function-local static, so it is built at the first call and the
 * reference stays valid until the program ends. The dated tables get their key fields and primary
 * key from `datiert` and add just their own amounts, while `DK` and `DKBelast` spell out their
 * whole layout. The last function lists table names, not definitions.
 */
#include "core/datamodule/loan_tables.h"

namespace zelto::datamodule::schema {

using namespace Qt::Literals::StringLiterals;
using db::FieldDef;
using db::FieldType;
using db::IndexOption;
using db::TableDef;

namespace {

constexpr int primaryUnique = IndexOption::Primary | IndexOption::Unique;

FieldDef f(const QString &name, FieldType type, int size = 0)
{
    return {name, type, size, false};
}

// A table of dated rows of a loan: `Ktonr`, `Termin`, the counter `Index`, then `fields`.
TableDef datiert(const QString &name, const QList<FieldDef> &fields)
{
    // The counter is part of the unique key so that two rows of one loan on the same day, such as
    // two disbursements, can both be stored.
    TableDef t{name,
               {f(u"Ktonr"_s, FieldType::Integer), f(u"Termin"_s, FieldType::Date),
                f(u"Index"_s, FieldType::AutoInc)},
               {{u"idxPrimaryKey"_s, u"KtoNr;Termin;Index"_s, primaryUnique}}};
    // The own fields follow the three key fields, so `Betrag` of `DKAUSZ` is the fourth column.
    t.fields.append(fields);
    return t;
}

} // namespace

const TableDef &DK()
{
    static const TableDef def{
        u"DK"_s,
        {f(u"Ktonr"_s, FieldType::Integer), f(u"Summe"_s, FieldType::Float),
         f(u"Disagio"_s, FieldType::Float), f(u"Zinsen30"_s, FieldType::Boolean),
         f(u"Vorauszahlungen"_s, FieldType::String, 1), f(u"Zinsen_ab"_s, FieldType::Date),
         f(u"Zinstermine"_s, FieldType::String, 1), f(u"Tilgung"_s, FieldType::String, 1),
         f(u"Tilgungstermine"_s, FieldType::String, 1), f(u"Betrag1Tilgung"_s, FieldType::Float),
         f(u"Tilgung_ab"_s, FieldType::Date), f(u"BetragTilgung"_s, FieldType::Float)},
        {{u"idxPrimaryKey"_s, u"KtoNr"_s, primaryUnique}}};
    return def;
}

const TableDef &DKAUSZ()
{
    static const TableDef def = datiert(u"DKAUSZ"_s, {f(u"Betrag"_s, FieldType::Float)});
    return def;
}

const TableDef &DKZINSEN()
{
    static const TableDef def = datiert(u"DKZINSEN"_s, {f(u"Satz"_s, FieldType::Float)});
    return def;
}

const TableDef &DKTILG()
{
    static const TableDef def = datiert(u"DKTILG"_s, {f(u"Betrag"_s, FieldType::Float)});
    return def;
}

const TableDef &DKZAHL()
{
    static const TableDef def =
        datiert(u"DKZAHL"_s, {f(u"Zahlung"_s, FieldType::Float), f(u"Zinsen"_s, FieldType::Float)});
    return def;
}

// Keyed by loan and year number without a counter, so a loan has at most one row of totals per
// year.
const TableDef &DKBelast()
{
    static const TableDef def{u"DKBelast"_s,
                              {f(u"Ktonr"_s, FieldType::Integer), f(u"Jahr"_s, FieldType::SmallInt),
                               f(u"Auszahlung"_s, FieldType::Float),
                               f(u"Tilgung"_s, FieldType::Float), f(u"Zinsen"_s, FieldType::Float),
                               f(u"GTilg"_s, FieldType::Float), f(u"GZins"_s, FieldType::Float),
                               f(u"Rest"_s, FieldType::Float)},
                              {{u"idxPrimaryKey"_s, u"KtoNr;Jahr"_s, primaryUnique}}};
    return def;
}

// A new table with loan rows must be named here too, or its rows would stay behind when the
// account is deleted.
const QStringList &darlehenstabellen()
{
    static const QStringList namen = {u"DK"_s,       u"DKZINSEN"_s, u"DKTILG"_s, u"DKZAHL"_s,
                                      u"DKBelast"_s, u"DKZiTi"_s,   u"DKAUSZ"_s};
    return namen;
}

} // namespace zelto::datamodule::schema
