// The fixed-asset register as far as the Anlage EÜR reads it, for tests and benchmarks of books
// without the asset module: the register's tables (created from their layouts in
// assets/asset_schema.h, as the register creates them) and one asset with its schedule row of a
// year.
#pragma once

#include "assets/asset_schema.h"
#include "platform/db/database.h"

#include <QVariantList>

namespace zelto::euer::testing {

inline void anlagentabellenAnlegen(db::Database &books)
{
    assets::schema::createMissing(books);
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
    books.exec(QStringLiteral("INSERT INTO anlk (Betrieb, KtoNr, Bezeichnung, Anschaffungsdatum,"
                              " WGArt, BilPos) VALUES (1, ?, 'Anlage', ?, ?, ?)"),
               QVariantList{a.ktonr, a.anschaffung, a.wgart, a.bilpos});
    books.exec(QStringLiteral("INSERT INTO anlspieg (Betrieb, KtoNr, Jahr, A_Summe, Rest_Vortrag,"
                              " A_Zugang, Ab_DiesesJahr, Rest) VALUES (1, ?, ?, ?, ?, ?, ?, ?)"),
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
