// The asset card ("Anlagenkarte") and the asset register made of all cards: master data, later
// changes of useful life and method, movements and planned depreciation with the book value after
// each row, and the input-tax correction processes under § 15a UStG. A4 portrait, centimetres from
// the margins; a card longer than a page continues under "..." and the section it is in.
//
// Amounts of the card stand in the currency valid at their date with its name; the corrections,
// and the acquisition cost in parentheses when that currency is not the display currency, in the
// display currency. The reader formats them, so the layout works on the card's texts alone.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zelto::db {
class Database;
}
namespace zelto::report {
class TReportWorks;
}

namespace zelto::assets {

struct Kartenaenderung {
    int datum = 0;
    QString text;
};

// A movement or a planned depreciation.
struct Kartenzeile {
    int datum = 0;
    QString art;
    QString betrag;
    QString restwert;
};

// A correction; `vorgang` counts the processes from 1, `vorgangszeile` is the process's "Nutzung
// ab" line (empty when its period row is missing).
struct Kartenkorrektur {
    int vorgang = 0;
    QString vorgangszeile;
    int jahr = 0;
    int abweichung = 0; // percentage points against the start of the process
    QString korrektur;
    int korrekturtermin = 0;
};

struct Anlagenkarte {
    int ktonr = 0;
    int wgart = 0;
    QString bezeichnung;
    QString inventarnr;
    QString standort;
    QString hersteller;
    int anschaffungsdatum = 0;
    int fertig = 0;
    int bauantrag = 0;
    int nutzbeginn = 0;
    int nutzungsdauer = 0; // months
    QString anschaffungskosten;
    QString aktivierteVorsteuer; // empty: none capitalised
    int verfahren = 0;
    int abschrbeginn = 0;
    QList<Kartenaenderung> aenderungen;
    QList<Kartenzeile> zeilen;
    QList<Kartenkorrektur> korrekturen;
};

struct Kartendruck {
    QList<Anlagenkarte> karten;
    bool alle = false; // the register of all assets: head "Anlagenverzeichnis", "Konto" lines
    int heute = 0;     // rows after this day are the plan, the others movements
    QString kopfzeile;
    QString name1;
};

// The factor and name of the currency valid at a date.
using Waehrungsfaktor = std::function<double(int datum, QString &name)>;

// The card of asset `kto` (business 1); none when there is no such asset.
std::optional<Anlagenkarte> anlagenkarte(db::Database &books, const Waehrungsfaktor &wf, int kto,
                                         const QString &waehrung, double faktor);
// The asset numbers of business 1 in ascending order.
QList<int> anlagennummern(db::Database &books);

// "entfällt" below twelve months and for 1000 (no depreciation by time), else whole years.
QString kartennutzungsdauer(int monate);

// Lays the cards out, each from a new page; the number of pages, 0 without a card.
int anlagenkartedrucken(report::TReportWorks &rw, const Kartendruck &druck);

} // namespace zelto::assets
