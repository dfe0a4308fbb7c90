// The tables of the fixed-asset register as far as the Anlage EÜR reads them, for tests and
// benchmarks of books without the asset module: `anlk`, `anlplan`, `anlspieg` and `anlp15a` with
// their fields, and one asset with its schedule row of a year.
#pragma once

#include "platform/db/database.h"
#include "platform/db/table_def.h"

#include <QVariantList>

namespace zelto::euer::testing {

inline void anlagentabellenAnlegen(db::Database &books)
{
    using db::FieldType;
    const auto tabelle = [&](const char16_t *name, QList<db::FieldDef> felder) {
        db::TableDef def;
        def.name = QString::fromUtf16(name);
        def.fields = std::move(felder);
        books.createTable(def);
    };
    tabelle(u"anlk", {{QStringLiteral("KtoNr"), FieldType::Integer},
                      {QStringLiteral("Bezeichnung"), FieldType::String, 60},
                      {QStringLiteral("Anschaffungsdatum"), FieldType::Date},
                      {QStringLiteral("Fertig"), FieldType::Date},
                      {QStringLiteral("Bauantrag"), FieldType::Date},
                      {QStringLiteral("Gesamtanschaffungspreis"), FieldType::Float},
                      {QStringLiteral("EWert"), FieldType::Float},
                      {QStringLiteral("Restwert"), FieldType::Float},
                      {QStringLiteral("WGArt"), FieldType::SmallInt},
                      {QStringLiteral("BilPos"), FieldType::SmallInt},
                      {QStringLiteral("Nutzungsdauer"), FieldType::SmallInt},
                      {QStringLiteral("Abschreibungsschluessel"), FieldType::SmallInt},
                      {QStringLiteral("P15A"), FieldType::SmallInt},
                      {QStringLiteral("FiBuKto"), FieldType::Integer}});
    tabelle(u"anlplan", {{QStringLiteral("KtoNr"), FieldType::Integer},
                         {QStringLiteral("Termin"), FieldType::Date},
                         {QStringLiteral("Art"), FieldType::SmallInt},
                         {QStringLiteral("Betrag"), FieldType::Float},
                         {QStringLiteral("Betrieb"), FieldType::SmallInt}});
    tabelle(u"anlspieg", {{QStringLiteral("KtoNr"), FieldType::Integer},
                          {QStringLiteral("Jahr"), FieldType::SmallInt},
                          {QStringLiteral("A_Vortrag"), FieldType::Float},
                          {QStringLiteral("A_Zugang"), FieldType::Float},
                          {QStringLiteral("A_Abgang"), FieldType::Float},
                          {QStringLiteral("A_Summe"), FieldType::Float},
                          {QStringLiteral("Ab_Vortrag"), FieldType::Float},
                          {QStringLiteral("Ab_DiesesJahr"), FieldType::Float},
                          {QStringLiteral("Ab_Abgang"), FieldType::Float},
                          {QStringLiteral("Ab_Summe"), FieldType::Float},
                          {QStringLiteral("Rest_Vortrag"), FieldType::Float},
                          {QStringLiteral("Rest"), FieldType::Float}});
    tabelle(u"anlp15a", {{QStringLiteral("KtoNr"), FieldType::Integer},
                         {QStringLiteral("Termin"), FieldType::Date},
                         {QStringLiteral("Korrektur"), FieldType::Float}});
}

// One asset and its schedule row of `jahr`.
struct Anlage {
    int ktonr = 0;
    int bilpos = 0;
    int wgart = 0;
    int anschaffung = 0; // day number
    int jahr = 0;
    double summe = 0;        // A_Summe
    double vortrag = 0;      // Rest_Vortrag
    double zugang = 0;       // A_Zugang
    double abschreibung = 0; // Ab_DiesesJahr
    double rest = 0;
};

inline void anlageEintragen(db::Database &books, const Anlage &a)
{
    books.exec(QStringLiteral("INSERT INTO anlk (KtoNr, Bezeichnung, Anschaffungsdatum, WGArt,"
                              " BilPos) VALUES (?, 'Anlage', ?, ?, ?)"),
               QVariantList{a.ktonr, a.anschaffung, a.wgart, a.bilpos});
    books.exec(QStringLiteral("INSERT INTO anlspieg (KtoNr, Jahr, A_Summe, Rest_Vortrag, A_Zugang,"
                              " Ab_DiesesJahr, Rest) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               QVariantList{a.ktonr, a.jahr, a.summe, a.vortrag, a.zugang, a.abschreibung, a.rest});
}

// A plan entry of kind `art` (34: special depreciation).
inline void planEintragen(db::Database &books, int ktonr, int termin, int art, double betrag)
{
    books.exec(QStringLiteral("INSERT INTO anlplan (KtoNr, Termin, Art, Betrag, Betrieb)"
                              " VALUES (?, ?, ?, ?, 1)"),
               QVariantList{ktonr, termin, art, betrag});
}

} // namespace zelto::euer::testing
