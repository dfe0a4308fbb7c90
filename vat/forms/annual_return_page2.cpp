// Page 2 of the annual return (form lines 31 to 60), section C: the taxable turnovers with their
// bases and taxes, and the tax sum of line 60 (`umsatzsteuersumme`, carried to line 92).

#include "vat/forms/annual_return_figures.h"
#include "vat/forms/annual_return_grid.h"
#include "vat/forms/annual_return_pages.h"
#include "vat/forms/form_drawing.h"
#include "vat/forms/tax_number_text.h"

#include "core/datamodule/client_data_module.h"
#include "report/report_works.h"

#include <map>

namespace zelto::vatforms {

using namespace Qt::Literals::StringLiterals;

namespace {

// Page rows of the form lines.
int zeile(int formzeile)
{
    return formzeile - 30;
}

// The captions of the rows, by form line; "*" switches bold.
std::map<int, QStringList> beschriftungen(int jahr)
{
    const QString anlage = jahr <= 2010 ? u"Anlage zum UStG nicht aufgeführt sind, sowie von "_s
                                        : u"Anlage 2 zum UStG nicht aufgeführt sind, sowie von "_s;
    return {
        {32, {u"*Umsätze zum allgemeinen Steuersatz*"_s}},
        {33, {u""_s, u"Lieferungen und sonstige Leistungen"_s}},
        {34, {u"Unentgeltliche Wertabgaben"_s, u"a) Lieferungen nach § 3 Abs. 1 b UStG"_s}},
        {35, {u""_s, u"b) Sonstige Leistungen nach § 3 Abs. 9 a UStG"_s}},
        {36, {u"*Umsätze zum ermäßigten Steuersatz*"_s, u"Lieferungen und sonstigen Leistungen"_s}},
        {37, {u"Unentgeltliche Wertabgaben"_s, u"a) Lieferungen nach § 3 Abs. 1 b UStG"_s}},
        {38, {u""_s, u"b) Sonstige Leistungen nach § 3 Abs. 9 a UStG"_s}},
        {42, {u""_s, u"*Umsätze zu anderen Steuersätzen*"_s}},
        {46, {u"*Umsätze land- und forstwirtschaftlicher*"_s, u"*Betriebe nach § 24 UStG*"_s}},
        {47,
         {u"a) Lieferungen in das übrige Gemeinschaftsgebiet"_s, u"an Abnehmer *mit* USt-IdNr."_s}},
        {48,
         {u"b) Steuerpflichtige Lieferungen (einschl. unentgeltl. Wert-"_s,
          u"abgaben) und Eigenverbrauch von *Sägewerkserzeug-*"_s}},
        {49,
         {u"*nissen*, die in der Anlage zum UStG nicht aufgeführt sind."_s,
          u"c) Steuerpflichtige Lieferungen (einschl. unentgeltl. Wert-"_s}},
        {50, {u"abgaben) und Eigenverbrauch von *Getränken*, die in der"_s, anlage}},
        {51,
         {u"*alkoholischen Flüssigkeiten* (z.B. Wein)"_s, u"Umsätze zu anderen Steuersätzen"_s}},
        {52,
         {u"d) übrige steuerpflichtige Umsätze land- und forstwirtschaft-"_s,
          u"licher Betriebe, für die keine Steuer zu entrichten ist"_s}},
        {55,
         {u""_s, jahr <= 2013 ? u"*Steuer infolge Wechsels der Besteuerungsart/-form:*"_s
                              : u"*Steuer infolge Wechsels der Besteuerungsform:*"_s}},
        {56,
         {u"Nachsteuer/Anrechnung der Steuer, die auf bereits versteuer-"_s,
          u"te Anzahlungen entfällt (im Falle der *Anrechnung* bitte auch"_s}},
        {57,
         {u"Zeile 57 ausfüllen)   Betrag der Anzahlungen, für die"_s,
          u"anzurechnende Steuer in Zeile 56 angegeben worden ist"_s}},
        {58, {u"*Nachsteuer* auf versteuerte Anzahlungen u.ä. wegen"_s, u"*Steuersatzänderung*"_s}},
        {60, {u""_s, u"*Summe* (zu übertragen in Zeile 92)"_s}},
    };
}

// Draws page 2 from the table `umsatzzeilen`, which is read twice: first for the white boxes, then
// for the figures. Both passes use the same conditions, so a box appears exactly where a figure
// will stand.
class Seite2 {
public:
    // Creating the raster clears the page; the left margin here is 0.9.
    explicit Seite2(const Erklaerungsseite &s) : s(s), g(s.rw, 2, s.jahr, 0.9), rw(s.rw) {}

    // The header comes first and puts the top margin back before the form is drawn. Boxes precede
    // the frame so that they do not cover its lines, and figures come last.
    void zeichnen()
    {
        g.kopf(steuernummerWieGeschrieben(s.c1));
        g.hintergrund();
        // A column that a line does not use keeps the grey ground, which shows that nothing is to
        // be entered there.
        for (const Umsatzzeile &z : umsatzzeilen()) {
            if (z.basis)
                g.weiss(9.5, UStERaster::oben(zeile(z.zeile)), 13.7,
                        UStERaster::unten(zeile(z.zeile)));
            if (z.steuerart != Steuerart::Keine)
                g.weiss(14.7, UStERaster::oben(zeile(z.zeile)), 18.9,
                        UStERaster::unten(zeile(z.zeile)));
        }
        g.weiss(14.7, UStERaster::oben(zeile(60)), 18.9, UStERaster::unten(zeile(60)));
        g.rahmen();
        spalten();
        for (const auto &[formzeile, zeilen] : beschriftungen(s.jahr)) {
            // Up to the rate, or up to the base column.
            const bool satz = formzeile <= 38 || formzeile == 50;
            // Captions start at 0.8, so the widths end them before the next item: 6.2 at 7.0,
            // ahead of the "zu" that ends at 7.4; 7.6 at 8.4, ahead of the column line at 8.5;
            // 12.5 at 13.3, ahead of the one at 13.7. Longer texts are set smaller.
            g.zeilentext(zeile(formzeile), zeilen, formzeile == 60 ? 12.5 : satz ? 6.2 : 7.6);
        }
        werte();
        g.impressum();
    }

private:
    const Erklaerungsseite &s;
    const UStERaster g;
    report::TReportWorks &rw;

    // Line 31: the band and the column titles; the column lines down to line 60.
    void spalten()
    {
        g.band(1, u"C. Steuerpflichtige Lieferungen, sonstige Leis-"_s,
               u"tungen und unentgeltliche Wertabgaben"_s, 8.5);
        schrift(rw, 8);
        text(rw, 9.6, 0.05, u"Bemessungsgrundlage"_s);
        text(rw, 9.6, 0.42, u"volle EUR"_s);
        text(rw, 14.8, 0.05, u"Steuer"_s);
        text(rw, 14.8, 0.42, u"EUR"_s);
        text(rw, 18.2, 0.42, u"Ct"_s);
        const double ende = UStERaster::unten(zeile(60));
        for (const double x : {8.5, 9.5, 13.7, 14.7})
            g.linie(x, 0, x, ende);
        // Begins at 0.42, level with "EUR" and "Ct", so that it does not cut through the title row
        // above them.
        g.linie(18.1, 0.42, 18.1, ende);
    }

    // The parts of a line are tested separately, so a line can have a base without a Kennzahl
    // number or a tax without a rate. A number of 0 means that none is printed.
    void werte()
    {
        for (const Umsatzzeile &z : umsatzzeilen()) {
            const int r = zeile(z.zeile);
            if (!z.satztext.isEmpty()) {
                schrift(rw, 8);
                // The small "zu" is set 0.1 lower than the rate, and the rate ends at 8.4, just
                // left of the column line at 8.5.
                rechtsbuendig(rw, 7.4, UStERaster::wertY(r) + 0.1, u"zu"_s);
                schrift(rw, 12);
                rechtsbuendig(rw, 8.4, UStERaster::wertY(r), z.satztext + u" %"_s);
            }
            if (z.kzBasis != 0)
                g.kennzahl(8.6, r, z.kzBasis);
            if (z.kzSteuer != 0)
                g.kennzahl(13.75, r, z.kzSteuer);
            if (z.basis)
                g.basis(13.4, r, z.basiswert(s.figures));
            // The stops 17.8 and 18.6 lie on either side of the line at 18.1 that parts euros from
            // cents.
            if (z.steuerart != Steuerart::Keine)
                g.steuer(17.8, 18.6, r, z.steuerwert(s.figures));
        }
        // No total is built up in the loop; the sum comes from `umsatzsteuersumme` with the same
        // figures.
        g.steuer(17.8, 18.6, zeile(60), umsatzsteuersumme(s.figures));
    }
};

} // namespace

// Clears the page and draws it completely; the object lives only for this call.
void printUStESeite2(const Erklaerungsseite &s)
{
    Seite2(s).zeichnen();
}

} // namespace zelto::vatforms
