// The figures of the annual VAT return ("USt 2 A", pages 2 to 4): the taxable turnovers of
// section C, the deductible input taxes of section D, the § 15a corrections of section E and the
// closing calculation of section F, each from the one definition the pages print and the sums
// reuse.
//
// Notation of the tables: keys are VAT keys of the matrix, slots its rate slots (3 19 %, 4 7 %,
// 2 16 %, 1 any other rate). A tax with a rate is recomputed from the whole-unit base; without a
// rate it is the sum of the booked taxes.
//
// Decisions kept here:
// - key 71 (withdrawals of goods, § 3 Abs. 1b UStG) belongs to lines 34/37 only; key 70 (other
//   free services, § 3 Abs. 9a UStG) to 35/38;
// - the tax the recipient owes (line 95) counts the pair {39, 55} (§ 13b Abs. 2 Nr. 10 UStG)
//   besides {53, 73}, {54, 74}, {56, 76} and {79, 80}, as the advance returns do;
// - from 2010 an input tax is limited by its counterpart tax (line 63 by the acquisition tax,
//   66 by the § 13b tax), and never turned to the other sign (`begrenzt`).
#pragma once

#include "vat/forms/annual_return_inputs.h"
#include "vat/forms/form_figures.h"

#include <QString>

#include <vector>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::vatforms {

// How a row of section C takes its tax.
enum class Steuerart {
    Keine,     // base only
    Satz,      // the whole-unit base times the row's rate
    Gebucht,   // the booked taxes
    Abzuziehen // the booked taxes, negated (tax already paid on advance payments)
};

// One row of section C (page 2).
struct Umsatzzeile {
    int zeile = 0; // form line 31..60
    int kzBasis = 0;
    int kzSteuer = 0;
    TUStSchlSet schluessel;
    TUStSatzSet saetze;
    bool basis = true; // whether the row prints a base
    Steuerart steuerart = Steuerart::Keine;
    double satz = 0;  // for `Steuerart::Satz`
    QString satztext; // the printed rate ("19", "8,3"); empty when none
    double basiswert(const FormFigures &f) const;
    double steuerwert(const FormFigures &f) const;
};

const std::vector<Umsatzzeile> &umsatzzeilen();

// C: the tax total of section C (line 60, carried to line 92).
double umsatzsteuersumme(const FormFigures &f);
// E: the tax on intra-EU acquisitions.
double erwerbsteuer(const FormFigures &f);
// T: the tax of the last buyer in a triangular deal.
double dreiecksteuer(const FormFigures &f);
// R: the tax the recipient of a supply owes (§ 13b UStG).
double steuer13b(const FormFigures &f);

// An input tax after its limit: unchanged up to 2009, from 2010 by `begrenzt`
// (advance_return_fields.h).
double jahresgrenze(double wert, double grenze, int jahr);

// One row of section D (page 3).
struct Vorsteuerzeile {
    int zeile = 0;
    int kz = 0;
    double wert = 0;
};
// Lines 62 to 70 of the year, as printed (after the limits).
std::vector<Vorsteuerzeile> vorsteuerzeilen(const FormFigures &f, int jahr);
// V: their sum (line 71, carried to line 99).
double vorsteuersumme(const FormFigures &f, int jahr);

// NA and ZU: the § 15a corrections subsequently deductible and to be repaid, in the workbench's
// currency.
double nachtraeglichAbziehbar(const Paragraph15aWerte &p15a, double waehrungsfaktor);
double zurueckzuzahlen(const Paragraph15aWerte &p15a, double waehrungsfaktor);

// P: the prepayments of the year as line 108 shows them (payments made negative). A number in
// the prepayment field overrides; otherwise, for a cash-basis client, the turnovers of the tax
// accounts of keys 1 and 2 over the window of the prepayment mode ("Quartal" 1 February to
// 31 January, "Monat" 1 April to 31 March, "keine" none) and of key 40 over the calendar year;
// for any other client the booked taxes of keys 1 and 2 less those of key 40.
double vorauszahlungssoll(datamodule::TD_C1 &c1, const FormFigures &f, int jahr,
                          const Erklaerungseingaben &eingaben);

// Section F (page 4), line by line.
struct Jahresberechnung {
    double c = 0;             // 92
    double e = 0;             // 93
    double t = 0;             // 94
    double r = 0;             // 95
    double zu = 0;            // 97
    double zwischensumme = 0; // 98
    double v = 0;             // 99
    double na = 0;            // 100, printed negated
    double verbleibend = 0;   // 101
    double kz318 = 0;         // 102
    double kz331 = 0;         // 103
    double kz391 = 0;         // 104
    double umsatzsteuer = 0;  // 105 and 107 (Kennzahl 816)
    double p = 0;             // 108
    double abschluss = 0;     // 109 (Kennzahl 820)
};
Jahresberechnung jahresberechnung(datamodule::TD_C1 &c1, const FormFigures &f, int jahr,
                                  const Erklaerungseingaben &eingaben,
                                  const Paragraph15aWerte &p15a);
// The same with the prepayments P (`vorauszahlungssoll`) already known.
Jahresberechnung jahresberechnung(const FormFigures &f, int jahr, const Paragraph15aWerte &p15a,
                                  double p);

} // namespace zelto::vatforms
