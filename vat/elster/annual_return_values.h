// The values of the annual VAT return's ELSTER document (`erzeugeUStExml`), field by field: every
// number and text the document can carry, under its seven-digit field number. Which fields a
// year's document writes, in which groups and under which conditions, is the layout's
// (annual_return_layouts.h); the values are the same for every year.
//
// Figures come from the form figures of the year and the annual return's calculation
// (vat/forms/annual_return_figures.h), so the document and the printed form agree:
// - key 71 (§ 3 Abs. 1b UStG) counts only in the withdrawals of goods (3003405/3003406,
//   3003703/3003704), not again in the other free services (3003505/3003506, 3003803/3003804);
// - the § 13b tax (3009502, the limit of 3006502) counts the pair {39, 55} as well;
// - a limited input tax never turns its sign.
// The element format (from 2021) carries some reverse-charge keys together: its 3102205 and
// 3102503 count keys 53/73 and 39/55 beside 79/80 and 56/76, and their taxes 3102206 and 3102504
// count the same keys as their bases, so the section sum 3102601 agrees with 3009502.
//
// A number is always present (zero or not); a text is present only when the document may write
// it, so a layout writes every present text and a group holding texts is written when one of them
// is present.
#pragma once

#include "vat/elster/client_filing_data.h"
#include "vat/forms/annual_return_inputs.h"

#include <QString>

#include <map>

namespace zelto::vatforms {
class FormFigures;
}

namespace zelto::elster {

// What the document reads besides the figures.
struct UStEAngaben {
    int jahr = 0;                             // the declared year; 0 when none is chosen
    vatforms::Erklaerungseingaben erklaerung; // the annual tab
    vatforms::AnlageURWerte anlageUR;         // "Ergänzungen zur Anlage UR"
    vatforms::Paragraph15aWerte p15a;         // "Angaben zu § 15 a UStG"
    bool urBei = false;                       // whether the Anlage UR belongs to the return
    int ustVerfahren = 1;                     // the VAT procedure on 31 December of the year
    // The prepayments of the year as the printed form computes them (line 108: payments made
    // negative, `vatforms::vorauszahlungssoll`); the document files them with the other sign.
    double vorauszahlungssoll = 0;
    Mandantenangaben mandant;
    int heute = 0;    // a day number: the date of the field format and of an empty "Datum"
    double jetzt = 0; // the time of the field format
    QString versionstext;
};

// Numbers and texts by field number.
struct UStEWerte {
    std::map<int, double> zahlen;
    std::map<int, QString> texte;
    bool kleinunternehmer = false; // VAT procedure 0: only the small-business part

    double zahl(int feld) const;
    // Whether the field has something to write: a number beyond ±0.004, a present text.
    bool vorhanden(int feld) const;
};

// The values of the year's document; `feldformat` for the years up to 2020, whose fields carry
// the reverse-charge keys more finely and need a positive amount in 3104901/3104902.
UStEWerte usteWerte(const UStEAngaben &a, const vatforms::FormFigures &f, bool feldformat);

} // namespace zelto::elster
