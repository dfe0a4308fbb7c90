// The grid of the two pages of the VAT advance return form ("USt 1 A") and what both pages draw
// on it: the rows of the field table (labels, Kennzahl numbers, amounts) and the foot of the form.
//
// A point (c, r) of the grid lies c × 0.98 cm right of the page's left margin and r × 0.635 cm
// below the top margin of 0.6 cm; the form covers columns 0 to 19.4 and rows 0 to 43. A row's
// label stands at column 0.9 ending 0.3 cm above the row's line, its amounts at r − 0.45 cm on
// three right-justified tab stops (base at column 13.7, tax euros at 18.5, cents at 19.25), its
// Kennzahl numbers (14 pt bold) at r − 0.55 cm in column 10.05 (base) and 14.7 (tax).
#pragma once

#include "vat/forms/advance_return_fields.h"

#include <QString>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::vatforms {

// A base in whole units ("1.234", "--" for 0); a tax's euros ("-0", "234") and cents ("50",
// "--").
QString basistext(double wert);
QString eurotext(double wert);
QString centtext(double wert);

class UStVARaster {
public:
    static constexpr double spaltenbreite = 0.98;
    static constexpr double zeilenhoehe = 0.635;

    // Clears the page and sets the centimetre units and the margins: left `links`, top 0.6.
    UStVARaster(report::TReportWorks &rw, int jahr, double links);

    report::TReportWorks &rw;
    const int jahr;
    // The form's generation (advance_return_fields.h) and whether it is the one of 2012 on,
    // whose upper blocks stand one row higher.
    const int gen;
    const int hoeher;

    double x(double spalte) const { return spalte * spaltenbreite; }
    double y(double zeile) const { return zeile * zeilenhoehe; }

    // In grid units.
    void kasten(double c1, double r1, double c2, double r2) const;
    void waagerecht(double c1, double c2, double r) const;
    void senkrecht(double c, double r1, double r2) const;
    // At column c and `dy` cm below row r, with the "*" bold parts of form_drawing.h.
    void text(double c, double r, double dy, const QString &zeile) const;
    // A Kennzahl number (14 pt bold) in column c of row r.
    void kennzahl(double c, double r, int kz) const;
    // The mark "1" (14 pt) of a ticked Kennzahl box, at column c, `dy` cm below row r.
    void marke(double c, double r, double dy, bool gesetzt) const;
    // A heading (14 pt bold) in white on a black bar, from column 0.9 at 0.6 cm above row r.
    void balkentext(double r, const QString &text) const;

    // Labels and Kennzahl numbers of the field-table rows of `seite` for the period.
    void feldbeschriftungen(int seite, int zeitraum) const;
    // The three tab stops of the amounts.
    void betragsspalten() const;
    // Amounts at row r.
    void basis(double r, double wert) const;
    void steuer(double r, double wert) const;
    // The amounts of the field-table rows of `seite`.
    void feldwerte(const Voranmeldungswerte &werte, int seite) const;

    // "Zeile" in the corner, the imprint line and the footer "USt 1 A - Umsatzsteuer-Voranmeldung
    // <year> -".
    void rahmentexte() const;

private:
    void beschriftung(const Beschriftung &b, double r) const;
};

// The imprint line at the foot of both pages: the form and its year.
QString vordruckzeile(int jahr);

} // namespace zelto::vatforms
