// What the pages of the Anlage EÜR form print share: the data of one rendering, the texts of its
// fields (a position's amount, a computed amount, the eight date boxes, the legal form and the
// two answers derived from "Zuordnung") and the carry-over from page 1 to page 2.
//
// Amounts of the books are in the books' currency; a printed amount is × the currency factor. A
// field that shows one position stays empty when the position holds nothing, a computed field
// shows "0,00".
#pragma once

#include <QString>

namespace zelto::euer {

struct Jahreswerte;
struct vdattype;

// What one rendering of the form reads besides the year values.
struct Formulardaten {
    const Jahreswerte &w;
    QString steuernummer;
    int rechtsform = 0; // the client's legal-form code
};

// `postext`: the position's amount as the form shows it (signed by its range, × factor); empty
// when the position is missing or exactly 0.
QString postext(const Jahreswerte &w, int position);
// `postextneg`: the same with the opposite sign.
QString postextneg(const Jahreswerte &w, int position);
// A computed field: `betrag` (books' currency) × factor; "0,00" for zero.
QString betragfeld(const Jahreswerte &w, double betrag);

// `datumkaestchen`: the eight boxes DDMMYYYY of a date field, the characters separated by
// blanks: the first day of the month (`letzter` false) or its last day.
QString datumkaestchen(const vdattype &monat, bool letzter);

// The carry-over of page 1 ("Übertrag") in the books' currency: the flat rates, goods, services,
// staff and depreciation of page 1.
double uebertrag(const Jahreswerte &w);

// "Rechtsform des Betriebs" for a legal-form code; empty for codes the row does not name.
QString rechtsformtext(int rechtsform);
// "Einkunftsart" and "Betriebsinhaber" ("1", "2" or "3") from the item index of "Zuordnung";
// empty for none.
QString einkunftsart(int zuordnung);
QString betriebsinhaber(int zuordnung);

} // namespace zelto::euer
