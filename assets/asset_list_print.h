// The asset list ("Liste der Anlagegüter") of a fiscal year: every asset with its schedule row of
// the year, its kind, useful life and method, historical cost, depreciation of the year and book
// value, in one of six orders. A4 landscape, centimetres from the margins.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zelto::db {
class Database;
}
namespace zelto::report {
class TReportWorks;
}

namespace zelto::assets {

struct Listenanlage {
    int ktonr = 0;
    QString inventarnr;
    QString bezeichnung;
    QString ks;
    int wgart = 0;
    int nutzungsdauer = 0; // months
    int verfahren = 0;
    double aSumme = 0;       // historical cost
    double abDiesesJahr = 0; // depreciation of the year
    double rest = 0;         // book value at the end of the year
    int anschaffungsdatum = 0;
};

// The orders of "Gliederung": "Nummer", "Inventarnummer / (Nummer)", "Kostenstelle / Nummer",
// "Kostenstelle / Bilanz / Nummer", "Bilanz / Nummer", "FiBu Konto / Nummer".
QStringList gliederungen();

// The assets of business 1 with their schedule row of year `jahr` (the calendar year in which the
// fiscal year starts), in order `gliederung` (index into `gliederungen`); with `nurVorhandene`
// only those with a historical cost in that year.
QList<Listenanlage> anlagenliste(db::Database &books, int jahr, bool nurVorhandene, int gliederung);

// "---" below twelve months, "unbegrenzt" beyond 999, else the rounded years and " Jahre".
QString listennutzungsdauer(int monate);
// The year as the list names it: "2023", or "2023/2024" for a fiscal year from another month.
QString listenjahrtext(int jahr, int startmonat);

struct Anlagenlistendruck {
    QList<Listenanlage> anlagen;
    int jahr = 0;
    int startmonat = 1;
    QString waehrung;
    double faktor = 1;
    QString kopfzeile;
    QString name1;
};

// Lays the list out; the number of pages.
int printliste(report::TReportWorks &rw, const Anlagenlistendruck &druck);

} // namespace zelto::assets
