// The drawing steps of the Anlage EÜR form pages, on top of those all official form pages share
// (vat/forms/form_drawing.h): pre-printed text in Arial, filled-in values in Courier New 12 bold,
// rules of one thin pen, amounts at tab stops, and the arrow that carries a block's sum into the
// main column on page 2 of the older layouts.
//
// Positions are centimetres from the margins the form print sets (left 0, top −0.5).
#pragma once

#include <QString>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::euer {

class Formularblatt {
public:
    explicit Formularblatt(report::TReportWorks &rw) : rw(rw) {}

    // The thin black pen of rules and boxes.
    void stift() const;
    void linie(double x1, double y1, double x2, double y2) const;
    void kasten(double x1, double y1, double x2, double y2) const;
    // Horizontal rules from `links` to `rechts` at each y.
    void regeln(double links, double rechts, std::initializer_list<double> ys) const;

    // Pre-printed text: Arial of `groesse`, bold or not; "*" in a text switches bold.
    void arial(int groesse, bool fett = false) const;
    void text(double x, double y, const QString &s) const;
    // Lines of a label one below the other, `abstand` apart.
    void zeilen(double x, double y, const QStringList &s, double abstand = 0.35) const;
    void rechts(double x, double y, const QString &s) const;
    void zentriert(double x, double y, const QString &s) const;

    // Filled-in values: Courier New 12 bold.
    void wertschrift() const;
    void wert(double x, double y, const QString &s) const;
    // An amount at tab stop `stop`: only the stop decides where it stands.
    void betrag(int stop, double y, const QString &s) const;

    // A rightwards arrow with its tip at (x + 0.4, y + 0.2), drawn as lines: the mark of the
    // older forms that carries an amount to the main column.
    void pfeil(double x, double y) const;

    report::TReportWorks &rw;
};

} // namespace zelto::euer
