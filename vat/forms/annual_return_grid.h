// The grid of the four pages of the annual VAT return form ("USt 2 A") and what every page draws
// on it.
//
// Each page is 18.9 × 25.5 cm from its margins, in 30 rows of 0.85 cm: row r spans 0.85·(r−1) to
// 0.85·r and carries the form line 30·(page−1)+r, numbered in a column 0.7 cm wide. Captions
// stand at the top of their row (Arial 8), values at 0.85·r − 0.6 (Arial 12), Kennzahl numbers at
// 0.85·r − 0.62 (Arial 14 bold) at the left edge of their box. An amount prints its euros and its
// cents right-justified at two stops ("--" for zero); a base its euros only.
#pragma once

#include <QColor>
#include <QString>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::vatforms {

// The pale green of page 1 of the paper form.
inline const QColor formulargruen{0xED, 0xFA, 0xDC};

class UStERaster {
public:
    static constexpr double breite = 18.9;
    static constexpr double hoehe = 25.5;
    static constexpr double zeilenhoehe = 0.85;

    // Clears the page and sets the centimetre units and the margins: left `links`, top 1.7.
    UStERaster(report::TReportWorks &rw, int seite, int jahr, double links);

    report::TReportWorks &rw;
    const int seite;
    const int jahr;

    static double oben(int r) { return zeilenhoehe * (r - 1); }
    static double unten(int r) { return zeilenhoehe * r; }
    static double wertY(int r) { return zeilenhoehe * r - 0.6; }

    // The form area in the page's colour (with the background only).
    void hintergrund() const;
    // A white entry box (with the background only).
    void weiss(double x1, double y1, double x2, double y2) const;
    // A white box with a frame of `stift` pixels (the frame always).
    void feld(double x1, double y1, double x2, double y2, int stift = 1) const;
    // The frame of the form, the line-number column with its numbers and "Zeile", and the lines
    // between rows 1 to `bis` from x `ab`.
    void rahmen(double ab = 0.7, int bis = 30) const;
    void linie(double x1, double y1, double x2, double y2, int stift = 1) const;

    // A heading of one or two lines in white bold Arial 10 on a black band over row r (from x
    // 0.7 to `bis`).
    void band(int r, const QString &zeile1, const QString &zeile2 = {}, double bis = 18.9) const;
    // The tax column of pages 3 and 4 from row 2 to row `bis`, its titles in row 1 and its band
    // `titel` left of it: the Kennzahl column from 13.7, euros from 14.7, cents from 18.1.
    void steuerspalte(const QString &titel, int bis) const;
    // Caption lines in Arial `groesse` from the top of row r, 0.33 cm apart; "*" switches bold.
    void beschriftung(double x, int r, std::initializer_list<QString> zeilen,
                      int groesse = 8) const;
    // One or two caption lines of row r from x 0.8 (the second 0.37 cm lower), in Arial 8, or 7 or
    // 6 where a line would pass `breite`.
    void zeilentext(int r, const QStringList &zeilen, double breite) const;
    // A Kennzahl number at x in row r.
    void kennzahl(double x, int r, int kz) const;
    // Values of row r in Arial 12: a text at x, a base ending at `x`, a tax's euros and cents
    // ending at `euro` and `cent`.
    void wert(double x, int r, const QString &text) const;
    void basis(double x, int r, double betrag) const;
    void steuer(double euro, double cent, int r, double betrag) const;

    // Pages 2 to 4: "- n -" and the tax number above the form.
    void kopf(const QString &steuernummer) const;
    // The program's imprint under the form.
    void impressum() const;
};

// The program and its version, the imprint of the forms.
QString programmzeile();

} // namespace zelto::vatforms
