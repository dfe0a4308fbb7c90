/*
 * Draws the elements of the Anlage EÜR pages by handing the report and a position to the shared
 * vatforms steps; filled-in values and amounts go to the report directly. The methods are const
 * although they draw, because rw is a reference to a report the caller owns. Lines, boxes and
 * texts do not choose a pen or font themselves, so stift, arial or wertschrift has to be called
 * before them.
 */
#include "euer/print/form_sheet.h"

#include "report/report_works.h"
#include "vat/forms/form_drawing.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

void Formularblatt::stift() const
{
    vatforms::umriss(rw, vatforms::stiftbreite(rw, 1));
}

void Formularblatt::linie(double x1, double y1, double x2, double y2) const
{
    vatforms::linie(rw, x1, y1, x2, y2);
}

void Formularblatt::kasten(double x1, double y1, double x2, double y2) const
{
    vatforms::kasten(rw, x1, y1, x2, y2);
}

void Formularblatt::regeln(double links, double rechts, std::initializer_list<double> ys) const
{
    for (double y : ys)
        linie(links, y, rechts, y);
}

void Formularblatt::arial(int groesse, bool fett) const
{
    vatforms::schrift(rw, groesse, fett);
}

void Formularblatt::text(double x, double y, const QString &s) const
{
    vatforms::text(rw, x, y, s);
}

void Formularblatt::zeilen(double x, double y, const QStringList &s, double abstand) const
{
    // The step is added after each line: from y 1.0 with 0.35 apart, three lines stand at 1.0,
    // 1.35 and 1.7.
    for (const QString &zeile : s) {
        text(x, y, zeile);
        y += abstand;
    }
}

void Formularblatt::rechts(double x, double y, const QString &s) const
{
    vatforms::rechtsbuendig(rw, x, y, s);
}

void Formularblatt::zentriert(double x, double y, const QString &s) const
{
    vatforms::zentriert(rw, x, y, s);
}

void Formularblatt::wertschrift() const
{
    rw.SetFont(u"Courier New"_s, 12);
    rw.FontBold();
}

void Formularblatt::wert(double x, double y, const QString &s) const
{
    if (s.isEmpty())
        return;
    rw.GoToXY(x, y);
    rw.Print(s);
}

void Formularblatt::betrag(int stop, double y, const QString &s) const
{
    rw.GoToXY(0, y);
    rw.PrintTab(stop, s);
}

void Formularblatt::pfeil(double x, double y) const
{
    // For x 2 and y 5 the shaft runs from 2 to 2.4 at height 5.2; both strokes of the head start
    // at 2.25, 0.1 above and below it, and meet at the tip.
    const double mitte = y + 0.2;
    linie(x, mitte, x + 0.4, mitte);
    linie(x + 0.25, mitte - 0.1, x + 0.4, mitte);
    linie(x + 0.25, mitte + 0.1, x + 0.4, mitte);
}

} // namespace zelto::euer
