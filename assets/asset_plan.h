// The plan of one asset (`AnlPlan`) held in memory while the engine works on it: read once, kept
// in key order (date, kind, row number), looked up without further reads, and written back with
// the rows that changed. New rows are inserted at once, because other rows refer to them by their
// row number (`Indexdummy`, the rowid) in `Zus`.
//
// The look-ups answer what the plan says at a date: method, useful life, depreciation base,
// residual value, asset kind and building dates from the parameter rows, and the book value from
// the amounts. The book value of a row is the running sum of the amounts up to it, which the
// schedule rebuild also stores in `Restwert`.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zelto::db {
class Database;
}

namespace zelto::assets {

class Wirtschaftsjahre;

// Kinds of plan rows.
namespace planart {
inline constexpr int Verfahren = 0;
inline constexpr int Nutzungsdauer = 1;
inline constexpr int Bemessungsgrundlage = 2;
inline constexpr int Restwert = 3;
inline constexpr int Wirtschaftsgutart = 4;
inline constexpr int Fertigstellung = 5;
inline constexpr int Bauantrag = 6;
inline constexpr int Anschaffung = 10;
inline constexpr int Zugang = 11;
inline constexpr int Sofortabschreibung = 21;
inline constexpr int Linear = 22;
inline constexpr int Degressiv = 23;
inline constexpr int Optimiert = 24;
inline constexpr int Individuell = 25;
inline constexpr int Abgang = 30;
inline constexpr int TeilAbgang = 31;
inline constexpr int AfAA = 32;
inline constexpr int Teilwert = 33;
inline constexpr int Sonderabschreibung = 34;
inline constexpr int Zuschreibung = 35;
inline constexpr int Nutzungsaenderung = 36;
inline constexpr int Nutzungsdaueraenderung = 37;
inline constexpr int NeuesVerfahren = 38;
// Whether a row of this kind is computed by the engine and rewritten at every recomputation.
inline bool berechnet(int art)
{
    return art >= Sofortabschreibung && art <= Optimiert;
}
inline bool abschreibung(int art)
{
    return art >= Sofortabschreibung && art <= Individuell;
}
} // namespace planart

struct Planzeile {
    int indexdummy = 0;
    int termin = 0;
    int art = 0;
    double betrag = 0;
    double davonVSt = 0;
    int logDat1 = 0;
    int nutzungsdauer = 0;
    int abschreibungsverfahren = 0;
    double bemessungsgrundlage = 0;
    int wgart = 0;
    double restwert = 0;
    double vorsteuer = 0;
    double davonNA = 0;
    int ndat = 0;
    QString zus;
    int referenz = 0;

    friend bool operator==(const Planzeile &, const Planzeile &) = default;
};

// References in `Zus`: a key ("VF=", "ND=", "BM=", "UV=", "WA=", "BJ=", "BA=", "AA=", "B2=",
// "SO=", "PA=") followed by a number, run together without separator.
// The number after `schluessel`, 0 when the key is absent (`gefunden` tells the difference).
int zusNummer(const QString &zus, const QString &schluessel, bool *gefunden = nullptr);
// `zus` with `schluessel` and `nummer`: the number replaced when the key is present, else
// appended.
QString zusSetzen(const QString &zus, const QString &schluessel, int nummer);
// `zus` without the key and its number.
QString zusOhne(const QString &zus, const QString &schluessel);
// The keys of parameter rows that an event deletes together with itself.
const QStringList &zusParameterschluessel();

class Anlagenplan {
public:
    // Reads the rows of asset `kto` from `AnlPlan` of `books`.
    Anlagenplan(db::Database &books, int kto);

    int kto() const { return m_kto; }
    const std::vector<Planzeile> &zeilen() const { return m_zeilen; }
    bool leer() const { return m_zeilen.empty(); }

    // The row with that number; null when there is none.
    const Planzeile *zeile(int indexdummy) const;
    // The first row of a kind; null when there is none.
    const Planzeile *ersteZeile(int art) const;
    // The last row of a kind dated on or before `datum`; null when there is none.
    const Planzeile *letzteZeileBis(int art, int datum) const;

    // Date of the first acquisition row; 0 when none.
    int ersterZugang() const;
    // `LogDat1` of the first acquisition row: the start of depreciation; 0 when none.
    int abschreibungsbeginn() const;
    // Useful life in months at `datum`; before the first row the first row's value; 0 when none.
    int nutzungsdauerbei(int datum) const;
    // `nutzungsdauerbei` less the whole months since the start of depreciation.
    int restnutzungsdauer(int datum) const;
    // Depreciation base at `datum`; with `tagDanach` a base dated the day after counts too.
    double bemessungsgrundlagebei(int datum, bool tagDanach = false) const;
    // Method at `datum`; 0 when none.
    int verfahrenbei(int datum) const;
    // Residual value (kind 3 row) at `datum`; 0 when none.
    double restwertbei(int datum) const;
    // Asset kind of the first kind 4 row; -1 when none.
    int wirtschaftsgutart() const;
    // Dates of the last construction and building-application rows; 0 when none.
    int fertigstellung() const;
    int bauantrag() const;
    // Book value at `termin`: the amounts dated before it and those dated on it of a kind below
    // `art` (40 takes every row of the day, 9 none with an amount).
    double buchwert(int termin, int art) const;
    // Book value on the day before the fiscal year of `datum` begins, plus the acquisitions and
    // additions dated in that fiscal year before its last day.
    double jahresbasis(const Wirtschaftsjahre &wj, int datum) const;

    // Inserts the row into `AnlPlan` and the plan; returns its row number.
    int einfuegen(Planzeile zeile);
    // Deletes the row from `AnlPlan` and the plan (nothing when there is none).
    void entfernen(int indexdummy);
    // Deletes every row for which `wahl` holds.
    void entfernenWenn(const std::function<bool(const Planzeile &)> &wahl);
    // The row to change in place; after a change of date or kind `ordnen` puts the plan in order
    // again before the next look-up. Null when there is none.
    Planzeile *aendern(int indexdummy);
    // Writes the rows that differ from their stored state.
    void speichern();
    // Puts the rows in key order again after a date or kind was changed in place.
    void ordnen();

private:
    db::Database &m_books;
    int m_kto;
    std::vector<Planzeile> m_zeilen;
    QHash<int, Planzeile> m_gespeichert; // the stored state, by row number
};

} // namespace zelto::assets
