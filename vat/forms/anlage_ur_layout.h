// The field tables of the Anlage UR pages and the one routine that draws a page from its table.
//
// A page is 18.9 × 25.5 cm from its margins (top 1.6, left 0.9 on page 1 and 1.2 on page 2) in 30
// rows of 0.85 cm; row k carries the form line 30·(page − 1) + k, t is the top of its row. In a
// row a one-line label stands at t + 0.4, a two-line label at t + 0.1 and t + 0.4 (Arial 8, "*"
// switches bold), a Kennzahl at t + 0.15 (14 pt bold), a value at t + 0.25 (12 pt).
//
// Page 1 has a base column (Kz from 8.5, box 9.5 to 13.7, whole units ending at 13.4) and a tax
// column (Kz from 13.7, box 14.7 to 18.9, euros ending at 17.8, cents at 18.6). Page 2 has one
// column of bases (Kz from 13.7, box 14.7 to 18.9, ending at 18.6).
//
// Pens: 1 for the thin lines, 2 for the frame and the section lines, 6 over the box of each
// "Summe" row; each is a width in pixels of a 96 dpi page, scaled to the destination
// (`stiftbreite`), so a rule looks alike on preview, printer and PDF.
#pragma once

#include "vat/forms/anlage_ur_pages.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zelto::vatforms {

// Where a box takes its amount from.
struct URQuelle {
    enum Art {
        Leer,      // nothing printed
        Null,      // the amount 0 ("--")
        Basis,     // bm(keys | slots)
        Steuer,    // st(keys | slots; satz)
        Summe,     // the sum of the same column's amounts printed in `zeilen`
        Ergaenzung // an amount typed into the supplement: `Edit10`, `Edit4` or `Edit3`
    };
    Art art = Leer;
    std::vector<int> schluessel;
    std::vector<int> slots; // empty: all four
    double satz = 0;
    std::vector<int> zeilen;
    // Ergaenzung: 10, 4 or 3.
    int feld = 0;
};

URQuelle bm(std::vector<int> schluessel, std::vector<int> slots = {});
URQuelle st(std::vector<int> schluessel, std::vector<int> slots, double satz);
URQuelle summe(std::vector<int> zeilen);
URQuelle null();
URQuelle ergaenzung(int feld);

// A label: its lines from x, at the row's default heights unless `dy` gives them (from t).
struct URText {
    double x = 0.8;
    QStringList zeilen;
    std::vector<double> dy = {};
    int groesse = 8;
};

// A paragraph number typed into the supplement, printed at value height at x; with a small box
// from `von` to `bis` (an underline only when `nurStrich`). `feld` 0: the box stays empty.
struct URAbsatz {
    int feld = 0;
    double x = 0;
    double von = 0;
    double bis = 0;
    bool nurStrich = false;
};

struct URZeile {
    int zeile = 0;
    int kz = 0;       // page 1 the base's Kennzahl, page 2 the value's
    int kzSteuer = 0; // page 1 only
    std::vector<URText> texte;
    URQuelle basis;
    URQuelle steuer; // page 1 only
    // A "Summe" row: a pen-6 line over the top of its (tax) box.
    bool summe = false;
    std::vector<URAbsatz> absaetze = {};
};

// A section heading in white bold on a black bar from 0.7 to `balkenBis`: a half row high for one
// line, a full row for two (the second line indented to 1.3). Page 1 sections end at `ende`.
struct URAbschnitt {
    int zeile = 0;
    QStringList titel;
    double balkenBis = 7.0;
    int ende = 0;
};

struct URLayout {
    int seite = 1;
    std::vector<URAbschnitt> abschnitte;
    std::vector<URZeile> zeilen;
    // Page 2: the lines whose value box is white with the form background; page 1 takes the
    // rows with a base or tax.
    std::vector<int> weisseFelder = {};
    // Page 2: the column heading ("volle DM" before 1999, or from 1999 for the factor 1).
    bool dm = false;
    bool altesDm = false; // before 1999: without "ohne Umsatzsteuer", "volle DM" higher
};

// The tables of the layouts of year `jahr`.
URLayout anlageUR1Layout(int jahr);
URLayout anlageUR2Layout(int jahr, double waehrungsfaktor);

// Draws page `layout.seite` for `s`.
void zeichneAnlageUR(const AnlageURSeite &s, const URLayout &layout);

} // namespace zelto::vatforms
