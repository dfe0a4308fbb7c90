// The field maps of the Anlage EÜR's ELSTER document, as data: which field numbers the document
// writes, in which order, from which source, with which writer and under which year and
// condition. One writer loop reads them (euer_document.h); a new statement year is a change of
// these tables, not of the writer.
//
// Three tables: the field format of 2012 to 2020 (a flat list of `Feld` elements, with the
// interest section as a list of its own), the E77 format from 2021 (a tree of groups whose leaves
// are the elements "E" + field number), and the cells of the asset list, which both formats share.
#pragma once

#include <vector>

namespace zelto::euer {

// How a field is written: a text (also when empty); an amount also when 0; an amount only when
// its absolute value exceeds 0.004.
enum class Schreiber { Text, Immer, NichtNull };

// The amounts that are not one position or one entry (all in the form's currency).
enum class Wert {
    Null,
    UmsatzsteuerfreiEinnahmen, // −(S(511001) + S(511501) + S(512001)) × f
    WeitereEinnahmen,          // −(S(518000) − S(518301)) × f
    Einnahmen,                 // −(S(510000) − S(518301)) × f: total income
    Verpflegung,               // S(523751) × f − m171
    Kfz2012,                   // (S(523001) + S(523003) + S(523005) + S(523009)) × f
    Ausgaben,                  // (S(520000) + S(530001)) × f: total expenses
    KorrekturGuV2012,          // profit with additions, 2012 and 2013
    KorrekturGuV,              // profit with additions, from 2014
    SteuerpflichtigerGewinn2012,
    Steuergewinn,             // `steuergewinn` × f
    GewinnNachZinsen,         // the taxable profit of the year + `nichtabziehbar` × f
    Personengesellschaft,     // `KorrekturGuV` + `nichtabziehbar` × f
    Entnahmen,                // the year's withdrawals × f
    Einlagen,                 // the year's deposits × f
    RuecklagenBildung,        // P(528001) + P(528501) + P(528401)
    RuecklagenAufloesung,     // P(518001) + P(518401)
    Gewinn,                   // `gewinn` × f
    BetragGewinn,             // abs(`gewinn` × f)
    BetragEinlagen,           // abs(`einlagen` × f)
    Differenz,                // `differenz` × f
    BetragDifferenz,          // abs(`differenz` × f)
    BetragVorjahreseinlagen,  // abs(m335)
    Verbleibend,              // `verbleibend` × f
    BetragAbzug,              // abs(`abzug` × f)
    Kumuliert,                // `kumuliert` × f
    Sechsprozent,             // `sechsprozent` × f
    Zinsen,                   // `zinsen` × f
    Investitionszinsen,       // S(527001) × f
    UebrigeZinsen,            // `uebrigezinsen` × f
    Korrekturzinsen,          // −m405
    Arbeitszimmer,            // −m162
    Freibetrag,               // the allowance of 2,050
    Hoechstbetrag,            // `hoechstbetrag` × f
    Nichtabziehbar,           // `nichtabziehbar` × f
    NichtAbziehbareAusgaben,  // P(210111) + P(210112) + m162 + P(210113) + P(523011)
    VeraeusserungWechsel,     // m250 + m(sale gain)
    Vorjahresentnahmen,       // the cumulated amount of the previous years as typed
    UeberUnterentnahmen,      // `differenz` × f + the cumulated amount of the previous years
    EntnahmenMitVorjahr,      // `entnahmen` × f + m325
    EinlagenMitVorjahr,       // abs(`einlagen` × f) + m335
    EinlagenMitVorjahrBetrag, // abs(`einlagen` × f + m335)
    Entnahmeueberschuss,      // `entnahmen` × f + m325 − (abs(`einlagen` × f) + m335)
};

// The texts of the documents.
enum class Text {
    Steuernummer,
    Name,
    Vorname,
    Strasse,
    Postleitzahl,
    Ort,
    Berater1,
    Berater2,
    BeraterStrasse,
    BeraterOrt,
    BeraterTelefon,
    Kreuz,  // "X"
    Beginn, // dd.mm.
    Ende,   // dd.mm.yyyy
    ArtDesBetriebs,
    Rechtsform,    // two digits until 2019, three from 2020
    Zuordnung,     // item index + 1, "0" for none
    Einkunftsart,  // first number of the chosen "Zuordnung" pair
    Inhaber,       // its second number
    Eins,          // "1"
    Grundstuecke,  // "1" checked, "2" not
    Wirtschaftsid, // business identification number
};

struct Quelle {
    enum class Art { Position, Eingabe, Wert, Text, Zelle, Summe };
    Art art = Art::Wert;
    int n = 0;
};

// P(p): `euerposwert`, the position's value × f, positive for income.
constexpr Quelle P(int position)
{
    return {Quelle::Art::Position, position};
}
// m(kz): the dialog's entry of that Kz, read as an amount.
constexpr Quelle M(int kz)
{
    return {Quelle::Art::Eingabe, kz};
}
constexpr Quelle W(Wert w)
{
    return {Quelle::Art::Wert, int(w)};
}
constexpr Quelle T(Text t)
{
    return {Quelle::Art::Text, int(t)};
}
// A cell of the asset list (row from 0, column from 1) and one of its totals.
constexpr Quelle Z(int zeile, int spalte)
{
    return {Quelle::Art::Zelle, 7 * zeile + spalte - 1};
}
constexpr Quelle Summe(int eintrag)
{
    return {Quelle::Art::Summe, eintrag};
}

// Conditions beyond the year.
enum class Bedingung {
    Keine,
    Berater,                     // "Berater soll angegeben werden" checked
    ZuordnungGewaehlt,           // a "Zuordnung" item chosen
    Betriebsaufgabe,             // "Betriebsaufgabe" checked
    NichtLeer,                   // the text is not empty
    Positiv,                     // the source's value > 0
    Negativ,                     // the source's value < 0
    GewinnPositiv,               // `gewinn` > 0
    GewinnNegativ,               // `gewinn` < 0
    DifferenzPositiv,            // `differenz` > 0
    DifferenzNegativ,            // `differenz` < 0
    Zinsabschnitt,               // `uebrigezinsen` × f > 2050
    Personengesellschaft,        // legal form 200 to 299
    Einzelunternehmen,           // legal form 100 to 199
    KeinKleinunternehmer,        // P(513001) = 0
    AbweichendesWirtschaftsjahr, // the fiscal year does not start in January
};

struct Jahre {
    int von = 0;
    int bis = 9999;
};

struct Feldzeile {
    Feldzeile() = default;
    Feldzeile(int n, Schreiber s, Quelle q, Bedingung b = Bedingung::Keine, Jahre j = {})
        : nr(n), schreiber(s), quelle(q), bedingung(b), jahre(j)
    {}

    int nr = 0;
    Schreiber schreiber = Schreiber::NichtNull;
    Quelle quelle;
    Bedingung bedingung = Bedingung::Keine;
    Jahre jahre;
};

// A node of the E77 tree: a field (`gruppe` empty) or a group element with its children. A group
// is written when its year and condition hold and, unless it is written always, when one of its
// test values is not exactly 0: those of `pruefen`, or else the amounts of its fields at any
// depth.
struct Knoten {
    const char16_t *gruppe = nullptr;
    Feldzeile feld;
    bool immer = false;
    Bedingung bedingung = Bedingung::Keine;
    Jahre jahre;
    std::vector<Quelle> pruefen;
    std::vector<Knoten> kinder;
};

// Field format: the general data, income, expenses, profit, reserves and withdrawals; then (when
// sent) the asset list; then the interest section.
const std::vector<Feldzeile> &feldformatFelder();
const std::vector<Feldzeile> &feldformatZinsabschnitt();

// E77 format: the children of `EUER`, of `AVEUER` and of `SZ`.
const std::vector<Knoten> &e77Euer();
const std::vector<Knoten> &e77Anlagenverzeichnis();
const std::vector<Knoten> &e77Zinsabschnitt();

// The asset list in the field format's order: per row the written cells, then the totals, then
// the current assets.
const std::vector<Feldzeile> &feldformatAnlagenverzeichnis();

} // namespace zelto::euer
