/*
 * Draws the landscape asset list at absolute coordinates and keeps its manual amounts.
 * `anlvzseite` runs the drawing helpers in a fixed order, and font and tab stops are state they
 * share through `rw`: `zeilentexte` prints at the first stop that `spaltenkoepfe` has set, so
 * those two must stay in sequence. The table `formzeilen` links rows of the asset list to printed
 * lines and is read both for the Kz numbers and for the amounts, which keeps the two aligned.
 * `anlvzdruck` wraps the page in a document and stores the amounts afterwards.
 */
#include "euer/print/asset_list_page.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "euer/kept_entries.h"
#include "euer/year_values.h"
#include "report/report_works.h"

#include <QColor>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

namespace {

using report::TReportWorks;

void linie(TReportWorks &rw, double x1, double y1, double x2, double y2)
{
    rw.GoToXY(x1, y1);
    rw.LineTo(x2, y2);
}

void text(TReportWorks &rw, double x, double y, const QString &s)
{
    rw.GoToXY(x, y);
    rw.Print(s);
}

void arial(TReportWorks &rw, int groesse, bool fett = false, const QColor &farbe = Qt::black)
{
    rw.SetFontEx(u"Arial"_s, groesse, farbe,
                 fett ? report::TFontStyles(report::fsBold) : report::TFontStyles());
}

// The form line of each list row (0: none) and the y of its line.
struct Formzeile {
    int zeile; // row of `anlvz`
    int nummer;
    double y;
    int kz[7]; // Kz of columns 1 to 7, 0 for none
};

const Formzeile formzeilen[] = {
    {0, 3, 5.25, {100, 101, 102, 0, 104, 105, 106}},
    {1, 4, 5.78, {110, 111, 112, 0, 114, 115, 116}},
    {2, 5, 6.31, {120, 121, 122, 0, 124, 125, 126}},
    {3, 7, 7.6, {200, 201, 202, 0, 204, 205, 206}},
    {4, 8, 8.25, {210, 211, 212, 0, 214, 215, 216}},
    {5, 9, 9.12, {320, 321, 322, 0, 324, 325, 326}},
    {7, 10, 10, {400, 401, 402, 403, 404, 405, 406}},
    {8, 11, 10.65, {410, 411, 412, 413, 414, 415, 416}},
    {9, 12, 11.3, {420, 421, 422, 423, 424, 425, 426}},
    {10, 14, 12.9, {0, 0, 432, 0, 434, 0, 436}},
    {14, 15, 13.55, {440, 441, 0, 0, 444, 0, 446}},
    {15, 16, 14.2, {450, 451, 0, 0, 454, 0, 456}},
    {16, 17, 14.85, {460, 461, 0, 0, 464, 0, 466}},
    {17, 18, 15.5, {470, 471, 0, 0, 474, 0, 0}},
    {12, 20, 17, {500, 501, 502, 0, 0, 505, 506}},
    {13, 21, 17.6, {510, 511, 512, 0, 0, 515, 516}},
};

// Lines carrying only Kz of totals or manual amounts: line number, y, Kz per column.
const Formzeile summenzeilen[] = {
    {-1, 6, 6.84, {0, 0, 0, 0, 190, 0, 0}},
    {-1, 13, 12, {0, 0, 0, 480, 490, 0, 0}},
    {-1, 19, 16.15, {0, 0, 0, 0, 499, 0, 0}},
    {-1, 22, 18.25, {600, 0, 602, 0, 0, 605, 606}},
};

void rahmen(TReportWorks &rw)
{
    rw.SetPen(Qt::black, 1, Qt::SolidLine);
    // Without a brush the rectangles are outlines only, so a box drawn later does not cover what
    // lies beneath it.
    rw.SetBrush(Qt::white, Qt::NoBrush);
    rw.Rectangle(2, 2, 27.8, 19.75);
    rw.Rectangle(25.3, 2, 26.2, 2.6);
    rw.Rectangle(26.2, 2, 27, 2.6);
    rw.Rectangle(27, 2, 27.8, 2.6);
    rw.Rectangle(26.2, 2.6, 27, 3.15);
    rw.Rectangle(27, 2.6, 27.8, 3.15);
    // The three groups of horizontal lines differ in where they start: at the frame, at the
    // indented row texts, or only at the amount columns.
    for (double y : {3.7, 4.8, 7.3, 8.9, 9.75, 12.7, 16.9, 18.1, 19.05})
        linie(rw, 2, y, 27.8, y);
    for (double y : {6.7, 11.8, 13.45, 14.1, 14.75, 15.4, 16.05})
        linie(rw, 2.6, y, 27.8, y);
    for (double y : {5.6, 6.15, 8.05, 10.5, 11.15, 17.5})
        linie(rw, 7.8, y, 27.8, y);
    // The column lines cover just the band of column heads, from 3.7 to 4.8; the amounts below are
    // held in place by tab stops alone.
    for (double x : {7.85, 10.7, 13.55, 16.4, 19.25, 22.1, 24.95})
        linie(rw, x, 3.7, x, 4.8);
}

void kopf(TReportWorks &rw, int jahr)
{
    arial(rw, 14, true);
    text(rw, 12, 2.2, u"Anlage AVEÜR "_s + QString::number(jahr));
    arial(rw, 12);
    text(rw, 12, 3, u"Anlageverzeichnis/Ausweis des Umlaufvermögens zur Anlage EÜR"_s);
    arial(rw, 11);
    text(rw, 25.5, 2.06, u"77"_s);
    // The box takes two digits: 2023 gives "23", and the padding turns a remainder of 5 into "05".
    text(rw, 26.3, 2.06, QString::number(jahr % 100).rightJustified(2, u'0'));
    text(rw, 27.25, 2.06, u"1"_s);
    text(rw, 26.37, 2.64, u"99"_s);
    text(rw, 27.2, 2.64, u"40"_s);
    arial(rw, 6);
    text(rw, 2.1, 2.05, u"Name/ Gesellschaft/ Gemeinschaft/ Körperschft"_s);
    arial(rw, 8, true);
    text(rw, 2.1, 3.2, u"(Betriebs-)Steuernummer"_s);
}

void spaltenkoepfe(TReportWorks &rw)
{
    arial(rw, 8);
    rw.ClearTabs();
    rw.SetTab(2.1, report::jLeft);
    // Stops 3 to 9 are the midpoints between the column lines, for instance (7.85 + 10.7) / 2 =
    // 9.275. Stop 2 belongs to the description, so amount column 1 has its head at stop 3.
    for (double x : {5.0, 9.275, 12.125, 14.975, 17.825, 20.675, 23.525, 26.375})
        rw.SetTab(x, report::jCenter);
    const auto zeile = [&](double y, std::initializer_list<std::pair<int, const char16_t *>> t) {
        rw.GotoY(y);
        for (const auto &[stopp, s] : t)
            rw.PrintTab(stopp, QString::fromUtf16(s));
    };
    zeile(3.75, {{2, u"Gruppe /"},
                 {3, u"Anschaffungs-/"},
                 {4, u"Buchwert zu Beginn"},
                 {5, u"Zugänge"},
                 {6, u"Sonder-AfA"},
                 {7, u"Afa/"},
                 {8, u"Abgänge"},
                 {9, u"Buchwert am Ende"}});
    zeile(4.07, {{2, u"Bezeichnung des Wirtschaftsguts"},
                 {3, u"Herstellungskosten/"},
                 {4, u"des Gewinnermitt-"},
                 {6, u"nach § 7g EStG"},
                 {7, u"Auflösungsbetrag"},
                 {9, u"des Gewinnermitt-"}});
    zeile(4.39, {{3, u"Teilwert"}, {4, u"lungszeitraums"}, {9, u"lungszeitraums"}});
}

void zeilentexte(TReportWorks &rw, int jahr)
{
    arial(rw, 8, true);
    rw.GotoY(4.82);
    // Stop 1 is the left-justified one at 2.1 from `spaltenkoepfe`; changing the font does not
    // replace the stops.
    rw.PrintTab(1, u"Grundstücke und grundstücksgleiche Rechte"_s);
    rw.GotoY(7.32);
    rw.PrintTab(1, u"Häusliches Arbeitszimmer"_s);
    rw.GotoY(9.2);
    rw.PrintTab(1, u"Immaterielle Wirtschaftsgüter"_s);
    rw.GotoY(9.82);
    rw.PrintTab(1, u"Bewegliche Wirtschaftsgüter"_s);
    arial(rw, 8);
    const std::pair<double, const char16_t *> regulaer[] = {
        {5.2, u"Grund und Boden"},
        {5.73, u"Gebäude"},
        {6.26, u"Andere (z.B. grundstücksgleiche Rechte)"},
        {6.8, u"Summe"},
        {7.68, u"Anteil Grund und Boden"},
        {8.2, u"Gebäudeteil"},
        {10.18, u"Kraftfahrzeuge"},
        {10.73, u"Büroausstattung"},
        {11.38, u"Andere"},
        {12, u"Summe"}};
    for (const auto &[y, s] : regulaer)
        text(rw, 2.6, y, QString::fromUtf16(s));
    arial(rw, 8, true);
    const double sammelY[] = {13, 13.65, 14.3, 14.95, 15.6};
    for (int i = 0; i < 5; ++i)
        text(rw, 2.6, sammelY[i], u"Sammelposten "_s + QString::number(jahr - i));
    arial(rw, 8);
    text(rw, 2.6, 16.3, u"Summe"_s);
    rw.GotoY(16.93);
    rw.PrintTab(1, u"Finanzanlagen"_s);
    text(rw, 2.3, 17.3, u"Anteile an Unternehmen, etc."_s);
    text(rw, 2.3, 17.7, u"Andere"_s);
    arial(rw, 8, true);
    text(rw, 2.3, 18.45, u"Umlaufvermögen"_s);
}

void kennzahlen(TReportWorks &rw)
{
    arial(rw, 6, false, Qt::darkGreen);
    rw.ClearTabs();
    rw.SetTab(1.7, report::jCenter);
    // Each stop lies 0.1 to the right of a column line, 7.95 beside 7.85, so the small Kz stands
    // at the left edge of its cell.
    for (double x : {7.95, 10.8, 13.65, 16.5, 19.35, 22.2, 25.05})
        rw.SetTab(x, report::jLeft);
    rw.GotoY(2.4);
    rw.PrintTab(1, u"1"_s);
    rw.GotoY(3.2);
    rw.PrintTab(1, u"2"_s);
    const auto zeile = [&](const Formzeile &f) {
        rw.GotoY(f.y);
        rw.PrintTab(1, QString::number(f.nummer));
        for (int c = 0; c < 7; ++c) {
            if (f.kz[c] != 0)
                rw.PrintTab(c + 2, QString::number(f.kz[c]));
        }
    };
    for (const Formzeile &f : formzeilen)
        zeile(f);
    for (const Formzeile &f : summenzeilen)
        zeile(f);
}

// Whether a cell of the row is printed: the collective items of the year have no cost,
// special depreciation or disposals, those of earlier years no special depreciation or disposals.
bool gedruckt(int zeile, int spalte)
{
    // Row 10 holds the statement year's collective items. Their cost may be filled in the asset
    // list, but here it is suppressed, while additions in column 3 are still printed.
    if (zeile == 10)
        return spalte != 1 && spalte != 4 && spalte != 6;
    if (zeile >= 14 && zeile <= 17)
        return spalte != 4 && spalte != 6;
    return true;
}

void werte(TReportWorks &rw, const Jahreswerte &w, const QString &steuernummer)
{
    const Euereingaben &e = w.eingaben;
    rw.SetFontEx(u"Courier New"_s, 12, Qt::black, {});
    text(rw, 2.2, 2.3, e.vorname.isEmpty() ? e.name : e.name + u", "_s + e.vorname);
    text(rw, 6.5, 3.1, steuernummer);
    rw.SetFontEx(u"Courier New"_s, 10, Qt::blue, {});
    rw.ClearTabs();
    // There is no stop for a line number this time, so the stop number equals the column number
    // from 1 to 7. Right justification lines up the decimal places.
    for (double x : {10.75, 13.6, 16.45, 19.3, 22.15, 25.0, 27.75})
        rw.SetTab(x, report::jRight);
    const Anlagenverzeichnis &v = w.anlagen;
    for (const Formzeile &f : formzeilen) {
        rw.GotoY((f.nummer == 21 ? 17.65 : f.y) - 0.05);
        for (int c = 1; c <= 7; ++c) {
            if (gedruckt(f.zeile, c) && v.zelle(f.zeile, c) != 0)
                rw.PrintTab(c, routines::betragtext(v.zelle(f.zeile, c)));
        }
    }
    const auto summe = [&](double y, int spalte, double wert) {
        if (wert == 0)
            return;
        rw.GotoY(y);
        rw.PrintTab(spalte, routines::betragtext(wert));
    };
    // Heights and columns match `summenzeilen`: `summen[0]` belongs to Kz 190, `summen[3]` to 480,
    // `summen[4]` to 490 and `summen[5]` to 499. A total of 0 leaves its cell blank.
    summe(6.79, 5, v.summen[0]);
    summe(11.95, 4, v.summen[3]);
    summe(11.95, 5, v.summen[4]);
    summe(16.1, 5, v.summen[5]);
    rw.GotoY(18.25);
    // This array runs parallel to `anlvzKennzahlen`: 600 goes to column 1, 602 to column 3, 605 to
    // column 6 and 606 to column 7. The entries are printed as text, without the zero check used
    // above.
    const int spalten[] = {1, 3, 6, 7};
    for (int i = 0; i < 4; ++i)
        rw.PrintTab(spalten[i], e.text(anlvzKennzahlen[i]));
}

} // namespace

// Steps 3 to 8 of the page: frame, head, column heads, row texts, line and Kz numbers, values.
void anlvzseite(TReportWorks &rw, const Jahreswerte &w, const QString &steuernummer)
{
    // Returning here skips only the drawing; the caller has already started the document and still
    // finishes it and stores the amounts.
    if (w.jahr() <= 2011)
        return;
    rahmen(rw);
    kopf(rw, w.jahr());
    spaltenkoepfe(rw);
    zeilentexte(rw, w.jahr());
    kennzahlen(rw);
    werte(rw, w, steuernummer);
}

void anlvzdruck(TReportWorks &rw, datamodule::TD_C1 &c1, const Jahreswerte &w,
                report::TDestination ziel)
{
    rw.setUnits(report::uMM);
    rw.setDestination(ziel);
    rw.setTitle(u"Anlagenverzeichnis zur Anlage EÜR "_s + QString::number(w.jahr()) + u' ' +
                w.eingaben.name);
    rw.setLeftMargin(0);
    rw.setTopMargin(0);
    rw.setOrientation(report::poLandscape);
    rw.StartDoc();
    anlvzseite(rw, w, c1.getsteuernummer());
    rw.EndDoc();
    // Storing comes after `EndDoc`, so an exception during rendering leaves the kept amounts
    // untouched.
    anlvzwerteSpeichern(c1, w.jahr(), w.eingaben);
}

} // namespace zelto::euer
