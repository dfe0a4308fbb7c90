/*
 * Converts positions given in grid columns and rows to centimetres and draws the lines, boxes,
 * labels and amounts of the VAT advance return on one shared report object. The drawing methods
 * are const, yet they change the report's state: a font set by one stays in force for the next
 * text, so a caller sets its own font again after calling them. Amounts are placed by tab number,
 * so betragsspalten has to run before basis, steuer or feldwerte. Which rows of the field table
 * appear depends on the year passed to the constructor.
 */
#include "vat/forms/advance_return_grid.h"

#include "core/routines/amounts.h"
#include "report/report_works.h"
#include "vat/forms/form_drawing.h"

namespace zelto::vatforms {

using namespace Qt::Literals::StringLiterals;

QString basistext(double wert)
{
    return routines::vorkommatext(routines::betragtext(wert));
}

QString eurotext(double wert)
{
    return routines::vorkommatext(routines::betragtext(wert));
}

QString centtext(double wert)
{
    return routines::nachkommatext(routines::betragtext(wert));
}

QString vordruckzeile(int jahr)
{
    return u"Vordruck USt 1 A "_s + QString::number(jahr);
}

// Members are initialised in the order of their declaration, so gen has to stay declared ahead of
// hoeher, which is computed from it.
UStVARaster::UStVARaster(report::TReportWorks &rw, int jahr, double links)
    : rw(rw), jahr(jahr), gen(generation(jahr)), hoeher(gen > 0 ? 1 : 0)
{
    rw.clearpage();
    seitenraender(rw, links, 0.6);
}

void UStVARaster::kasten(double c1, double r1, double c2, double r2) const
{
    // The namespace must be named here, since the member kasten hides the free function of the
    // same name; text below does the same.
    vatforms::kasten(rw, x(c1), y(r1), x(c2), y(r2));
}

void UStVARaster::waagerecht(double c1, double c2, double r) const
{
    linie(rw, x(c1), y(r), x(c2), y(r));
}

void UStVARaster::senkrecht(double c, double r1, double r2) const
{
    linie(rw, x(c), y(r1), x(c), y(r2));
}

void UStVARaster::text(double c, double r, double dy, const QString &zeile) const
{
    vatforms::text(rw, x(c), y(r) + dy, zeile);
}

void UStVARaster::kennzahl(double c, double r, int kz) const
{
    schrift(rw, 14, true);
    text(c, r, -0.55, QString::number(kz));
}

void UStVARaster::marke(double c, double r, double dy, bool gesetzt) const
{
    if (!gesetzt)
        return;
    schrift(rw, 14);
    text(c, r, dy, u"1"_s);
}

void UStVARaster::balkentext(double r, const QString &s) const
{
    schrift(rw, 14, true);
    rw.SetFontColor(Qt::white);
    text(0.9, r, -0.6, s);
    // Black is restored because the texts drawn afterwards set no colour of their own.
    rw.SetFontColor(Qt::black);
}

// The lines end 0.3 cm above the row's line, 0.3 cm apart; a rate label's rate stands
// right-justified on column 3.9 and its unit from column 3.99.
void UStVARaster::beschriftung(const Beschriftung &b, double r) const
{
    schrift(rw, 8);
    const qsizetype n = b.zeilen.size();
    for (qsizetype i = 0; i < n; ++i) {
        // With three lines and tiefer 0, dy runs -0.9, -0.6, -0.3; a positive tiefer moves the
        // whole block down.
        const double dy = -0.3 * double(n - i) + b.tiefer;
        const QStringList teile = b.zeilen[i].split(u'\t');
        text(0.9, r, dy, teile[0]);
        // Only a line with exactly two tabs is a rate label; with any other number just the part
        // before the first tab is drawn.
        if (teile.size() == 3) {
            rechtsbuendig(rw, x(3.9), y(r) + dy, teile[1]);
            text(3.99, r, dy, teile[2]);
        }
    }
}

void UStVARaster::feldbeschriftungen(int seite, int zeitraum) const
{
    for (const Feldzeile &z : voranmeldungsfelder()) {
        // A form line of 0 means that the row is not on this year's form.
        const int r = z.formzeile(jahr);
        if (r == 0 || z.platz.seite != seite)
            continue;
        if (const Beschriftung *b = z.beschriftung(jahr, zeitraum))
            beschriftung(*b, r);
        if (z.kzBasis != 0)
            kennzahl(10.05, r, z.kzBasis);
        if (z.kzSteuer != 0)
            kennzahl(14.7, r, z.kzSteuer);
    }
}

void UStVARaster::betragsspalten() const
{
    rw.ClearTabs();
    // The order of these calls gives the stops their numbers: 1 for the base, 2 for euros, 3 for
    // cents.
    rw.SetTab(x(13.7), report::jRight);
    rw.SetTab(x(18.5), report::jRight);
    rw.SetTab(x(19.25), report::jRight);
}

void UStVARaster::basis(double r, double wert) const
{
    rw.GoToXY(0, y(r) - 0.45);
    rw.PrintTab(1, basistext(wert));
}

void UStVARaster::steuer(double r, double wert) const
{
    rw.GoToXY(0, y(r) - 0.45);
    rw.PrintTab(2, eurotext(wert));
    rw.PrintTab(3, centtext(wert));
}

void UStVARaster::feldwerte(const Voranmeldungswerte &werte, int seite) const
{
    // This font also serves the caller's next amounts, such as the carry row of page 1.
    schrift(rw, 10);
    for (const Zeilenwert &zw : werte.zeilen) {
        const Feldzeile &z = *zw.zeile;
        const int r = z.formzeile(jahr);
        if (r == 0 || z.platz.seite != seite)
            continue;
        if (!z.basis.empty())
            basis(r, zw.basis);
        if (!z.steuer.empty())
            steuer(r, zw.steuer);
    }
}

void UStVARaster::rahmentexte() const
{
    schrift(rw, 6);
    vatforms::text(rw, x(0.1), 0.1, u"Zeile"_s);
    rechtsbuendig(rw, x(18.9), y(43) + 0.1, vordruckzeile(jahr));
    schrift(rw, 10, true);
    text(0.9, 43, 0.1, u"USt 1 A "_s);
    schrift(rw, 8);
    text(2.5, 43, 0.15, u" - Umsatzsteuer-Voranmeldung "_s + QString::number(jahr) + u" -"_s);
}

} // namespace zelto::vatforms
