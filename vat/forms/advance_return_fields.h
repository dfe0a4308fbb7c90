// The field table of the VAT advance return: which VAT keys and rate slots feed which Kennzahl,
// in which years, how each tax enters the total Kennzahl 83, and the two limits of Kennzahl 61
// and 67. One definition, written once as data.
//
// Read by: the two advance-return form pages of vat/forms (each row says where it stands on the
// paper form and how it is labelled there, and the pages print the values of
// `voranmeldungswerte`), the advance-return ELSTER document of vat/elster (`voranmeldungswerte`
// gives every Kennzahl with whether the document writes it), the VAT workbench and the tests.
//
// The paper form comes in three generations (`generation`): up to 2011, 2012 to 2018 and from
// 2019; a row stands on page 1 or 2 at a grid row per generation, with a wording per range of
// years (in 2010 also per half-year).
//
// Rules beyond the plain sums:
// - A tax at a fixed rate (the rows of Kennzahl 81, 86, 89, 93) is recomputed from the whole-unit
//   base; these rows have no tax Kennzahl of their own, yet their tax counts in Kennzahl 83.
// - Kennzahl 65 and 69 carry the sign with which they enter Kennzahl 83 (an owed tax is
//   positive), so that Kennzahl 83 is the sum of the fields written.
// - Key 39 (§ 13b purchases without deduction) counts once, in the § 13b rows, not in Kennzahl
//   69; Kennzahl 59 is key 35 alone (the input tax of key 17 already lies in Kennzahl 61 through
//   key 31).
// - Kennzahl 83 takes every output tax the form shows: the § 24 tax of Kennzahl 80 and every
//   § 13b row of the year.
// - Limits: Kennzahl 61 by the acquisition tax (rows of Kennzahl 89, 93, 98 and 96: the new
//   vehicles of key 17 are acquisitions too), Kennzahl 67 by the § 13b tax of the year's rows. A
//   value beyond its limit on the limit's side becomes the limit (a positive value above a limit ≥
//   0, a negative value below a limit ≤ 0); a value of the other sign stays as it is.
#pragma once

#include "vat/forms/form_figures.h"

#include <QStringList>

#include <array>
#include <vector>

namespace zelto::vatforms {

// sign × figure over keys and slots: a base (`getbm`) or a tax (`getst`, at `satz` or as booked
// when 0).
struct Summand {
    TUStSchlSet schl;
    TUStSatzSet saetze;
    double satz = 0;
    int vorzeichen = 1;
};

// How a row's tax enters Kennzahl 83, and which limit it belongs to.
enum class Anteil {
    Keiner,          // a base only
    Umsatzsteuer,    // added
    Erwerbsteuer,    // added; forms the limit of Kennzahl 61
    Steuerschuld13b, // added; forms the limit of Kennzahl 67
    Vorsteuer,       // subtracted
};

enum class Grenze { Keine, Erwerbsteuer, Steuer13b };

// The paper form's generation of a year: 0 up to 2011, 1 from 2012 to 2018, 2 from 2019.
int generation(int jahr);

// Where a row stands on the paper form: its page (1 or 2) and its grid row in each generation.
struct Formplatz {
    int seite = 0;
    std::array<int, 3> zeile{};
};

// Half-years of 2010, whose § 13b wordings changed on 1 July: the first half-year are the periods
// 1 to 6, 41 and 42.
enum class Halbjahr { Beide, Erstes, Zweites };

// One wording of a row's label, for the years (and half-year) it holds in. The lines stand one
// above the other, the last 0.3 cm above the row's line and each 0.3 cm above the next; `tiefer`
// moves them down (cm, negative: up). In a line "*" switches bold on and off; "\t" parts a rate
// label into its text, the rate (right-justified on grid column 3.9) and the unit (from 3.99).
struct Beschriftung {
    int vonJahr = 0;
    int bisJahr = 9999;
    QStringList zeilen;
    double tiefer = 0;
    Halbjahr halbjahr = Halbjahr::Beide;

    bool gilt(int jahr, int zeitraum) const;
};

struct Feldzeile {
    int kzBasis = 0;  // Kennzahl of the base, 0 when the row has none
    int kzSteuer = 0; // Kennzahl of the tax, 0 when the row has none (or its tax has no field)
    int vonJahr = 0;
    int bisJahr = 9999;
    std::vector<Summand> basis;  // empty: no base
    std::vector<Summand> steuer; // empty: no tax
    Anteil anteil = Anteil::Keiner;
    Grenze grenze = Grenze::Keine;
    // Only in the return of December or of the fourth quarter (period code 12 or 44).
    bool nurJahresende = false;
    Formplatz platz;
    std::vector<Beschriftung> beschriftungen; // the first that holds counts

    bool gilt(int jahr) const { return jahr >= vonJahr && jahr <= bisJahr; }
    // The grid row in the year's generation (0: the row is not on the form that year).
    int formzeile(int jahr) const { return gilt(jahr) ? platz.zeile[generation(jahr)] : 0; }
    // The wording of the period; null when none holds.
    const Beschriftung *beschriftung(int jahr, int zeitraum) const;
};

// Every row of every year, in the order of the form.
const std::vector<Feldzeile> &voranmeldungsfelder();
// The row of the year with this base or tax Kennzahl; null when the year has none.
const Feldzeile *voranmeldungszeile(int kennzahl, int jahr);

// A value after the limit rule above.
double begrenzt(double wert, double grenze);

// One row of a period's return: base and tax as the form shows them (tax after its limit, zero
// outside the year end for Kennzahl 39).
struct Zeilenwert {
    const Feldzeile *zeile = nullptr;
    double basis = 0;
    double steuer = 0;
};

// One Kennzahl of the ELSTER document, in ascending order; `schreiben` tells whether the
// document writes it (a base when not 0; a tax when the base of its row is not 0, or, in a row
// without base, when the tax is not 0; Kennzahl 83 always).
struct Feldwert {
    int kennzahl = 0;
    double wert = 0;
    bool basis = false;
    bool schreiben = false;
};

struct Voranmeldungswerte {
    std::vector<Zeilenwert> zeilen; // the rows of the year, in form order
    double grenzeErwerbsteuer = 0;  // the acquisition tax, limit of Kennzahl 61
    double grenze13b = 0;           // the § 13b tax, limit of Kennzahl 67
    double kz83 = 0;
    // The taxes of the rows on page 1: its "Übertrag" and the carry-over of page 2.
    double uebertrag = 0;

    // Every Kennzahl of the year including 83, ascending.
    std::vector<Feldwert> felder() const;
    // The value of a Kennzahl (base or tax); 0 when the year has none.
    double wert(int kennzahl) const;
    // The row of a Kennzahl; null when the year has none.
    const Zeilenwert *zeile(int kennzahl) const;
};

// The return of year `jahr` and period code `zeitraum` (1..12, 41..44) from the figures.
Voranmeldungswerte voranmeldungswerte(const FormFigures &figures, int jahr, int zeitraum);

} // namespace zelto::vatforms
