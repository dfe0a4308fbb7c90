/*
 * Draws the parts the form pages share: coloured ground, white boxes, numbered frame, black
 * headings, captions and right-justified amounts. The constructor clears the page and sets the
 * margins, so a page makes its raster first and then draws from the ground up to the texts. The
 * methods set fill, pen and font on the shared report object and leave them set, so a caller that
 * prints text itself chooses its font beforehand. Heights are worked out from the row number.
 */
#include "vat/forms/annual_return_grid.h"

#include "core/datamodule/program_info.h"
#include "report/report_works.h"
#include "vat/forms/advance_return_grid.h"
#include "vat/forms/form_drawing.h"

namespace zelto::vatforms {

using namespace Qt::Literals::StringLiterals;

QString programmzeile()
{
    return u"zeltov2 "_s + datamodule::versionstext();
}

UStERaster::UStERaster(report::TReportWorks &rw, int seite, int jahr, double links)
    : rw(rw), seite(seite), jahr(jahr)
{
    rw.clearpage();
    seitenraender(rw, links, 1.7);
    if (seite == 1)
        rw.setRightMargin(0.8);
}

void UStERaster::hintergrund() const
{
    if (!mitHintergrund(rw))
        return;
    flaeche(rw, seite == 1 ? formulargruen : formulargrau);
    kasten(rw, 0, 0, breite, hoehe);
}

void UStERaster::weiss(double x1, double y1, double x2, double y2) const
{
    if (!mitHintergrund(rw))
        return;
    flaeche(rw, Qt::white);
    kasten(rw, x1, y1, x2, y2);
}

void UStERaster::feld(double x1, double y1, double x2, double y2, int stift) const
{
    // The white ground comes before the frame, which it would otherwise cover.
    weiss(x1, y1, x2, y2);
    umriss(rw, stift);
    kasten(rw, x1, y1, x2, y2);
}

void UStERaster::linie(double x1, double y1, double x2, double y2, int stift) const
{
    umriss(rw, stift);
    // The qualifier is needed because the member of the same name hides the free function.
    vatforms::linie(rw, x1, y1, x2, y2);
}

void UStERaster::rahmen(double ab, int bis) const
{
    for (int r = 1; r < bis; ++r)
        linie(ab, unten(r), breite, unten(r));
    linie(0.7, 0, 0.7, hoehe);
    umriss(rw, 2);
    kasten(rw, 0, 0, breite, hoehe);
    schrift(rw, 6);
    text(rw, 0.05, 0.02, u"Zeile"_s);
    schrift(rw, 8);
    for (int r = 1; r <= 30; ++r) {
        // Page 4, row 10 gives 30 * 3 + 10 = 100; x moves left with each further digit to keep the
        // number inside the 0.7 cm column.
        const int nummer = 30 * (seite - 1) + r;
        const double x = nummer < 10 ? 0.27 : nummer < 100 ? 0.2 : 0.07;
        text(rw, x, unten(r) - 0.45, QString::number(nummer));
    }
}

void UStERaster::band(int r, const QString &zeile1, const QString &zeile2, double bis) const
{
    schwarzFlaeche(rw);
    kasten(rw, 0.7, oben(r), bis, unten(r));
    schrift(rw, 10, true);
    rw.SetFontColor(Qt::white);
    if (zeile2.isEmpty()) {
        text(rw, 0.8, oben(r) + 0.2, zeile1);
    } else {
        text(rw, 0.8, oben(r) + 0.02, zeile1);
        text(rw, 0.8, oben(r) + 0.42, zeile2);
    }
    // Later texts rely on black; without this reset they would be printed in white.
    rw.SetFontColor(Qt::black);
}

void UStERaster::steuerspalte(const QString &titel, int bis) const
{
    band(1, titel, {}, 14.7);
    schrift(rw, 8);
    text(rw, 14.8, 0.05, u"Steuer"_s);
    text(rw, 14.8, 0.42, u"EUR"_s);
    text(rw, 18.2, 0.42, u"Ct"_s);
    // Starts below row 1 because the band already fills that row up to 14.7.
    linie(13.7, oben(2), 13.7, unten(bis));
    linie(14.7, 0, 14.7, unten(bis));
    linie(18.1, 0.42, 18.1, unten(bis));
}

void UStERaster::beschriftung(double x, int r, std::initializer_list<QString> zeilen,
                              int groesse) const
{
    schrift(rw, groesse);
    double y = oben(r) + 0.05;
    for (const QString &z : zeilen) {
        text(rw, x, y, z);
        y += 0.33;
    }
}

void UStERaster::zeilentext(int r, const QStringList &zeilen, double breite) const
{
    // Tries 8, then 7, measuring in the font just set; if both are too wide the loop ends at 6,
    // which is used unmeasured. The asterisks are removed for measuring because they are bold
    // marks. A missing second line is read as an empty string.
    int groesse = 8;
    for (; groesse > 6; --groesse) {
        schrift(rw, groesse);
        bool passt = true;
        for (const QString &z : zeilen)
            passt = passt && rw.GetTextLength(QString(z).remove(u'*')) <= breite;
        if (passt)
            break;
    }
    schrift(rw, groesse);
    text(rw, 0.8, oben(r) + 0.05, zeilen.value(0));
    text(rw, 0.8, oben(r) + 0.42, zeilen.value(1));
}

void UStERaster::kennzahl(double x, int r, int kz) const
{
    schrift(rw, 14, true);
    text(rw, x, unten(r) - 0.62, QString::number(kz));
}

void UStERaster::wert(double x, int r, const QString &s) const
{
    schrift(rw, 12);
    text(rw, x, wertY(r), s);
}

void UStERaster::basis(double x, int r, double betrag) const
{
    schrift(rw, 12);
    rechtsbuendig(rw, x, wertY(r), basistext(betrag));
}

void UStERaster::steuer(double euro, double cent, int r, double betrag) const
{
    schrift(rw, 12);
    rechtsbuendig(rw, euro, wertY(r), eurotext(betrag));
    rechtsbuendig(rw, cent, wertY(r), centtext(betrag));
}

void UStERaster::kopf(const QString &steuernummer) const
{
    // Lifts y 0 to 0.7 cm above the form for the two header texts. The margin must go back to 1.7
    // or the whole form would be drawn too high.
    rw.setTopMargin(1.0);
    schrift(rw, 8);
    zentriert(rw, breite / 2, 0, u"- %1 -"_s.arg(seite));
    rechtsbuendig(rw, breite, 0, u"Steuernummer: "_s + steuernummer);
    rw.setTopMargin(1.7);
}

void UStERaster::impressum() const
{
    schrift(rw, 6);
    rechtsbuendig(rw, breite, hoehe + 0.15, programmzeile());
}

} // namespace zelto::vatforms
