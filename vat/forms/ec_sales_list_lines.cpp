// The line pages of the EC sales list form: the first line page, the 38-line pages of the main
// form and of the continuation sheets' backs, and the continuation sheets' fronts. All of them
// carry the same line table (VAT ID one character per box, the sum in whole units, the mark of a
// triangular deal), placed differently on each.

#include "vat/forms/ec_sales_list_pages.h"
#include "vat/forms/form_drawing.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/query.h"
#include "report/report_works.h"

namespace zelto::vatforms {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double zeilenabstand = 0.62;
// Boxes of the VAT ID on the form; a longer ID prints its first ones.
constexpr int idKaesten = 14;
// The main form carries lines 1 to 109, each continuation sheet 66: 28 on its front, 38 on its
// back.
constexpr int zeilenHauptformular = 109;
constexpr int zeilenJeBogen = 66;
constexpr int zeilenVorderseite = 28;

// Where the line table of a page stands, in cm from the margins.
struct Tabelle {
    double oben;       // top of the heading band and of the line-number column
    double spalten;    // top of the three columns
    double rahmenOben; // top of the table's outline
    double kurzVon;    // the short verticals at 9.2 and 14.5
    double kurzBis;
    double erste;   // top of the first line
    int zeilen;     // lines on the page
    double balken;  // top of the first line's cent bar
    double nummern; // top of the first line number
    double dreieck; // first line of the note on triangular deals
    double ziffern; // the column numbers
    double kopf;    // first line of the other headings
    double unten() const { return erste + zeilenabstand * zeilen; }
};

constexpr Tabelle ersteZeilenseite{1.2, 1.7, 1.2, 1.2, 1.7, 3.5, 33, 3.85, 3.5, 1.8, 1.25, 2.05};
constexpr Tabelle zeilenseite{0.3, 0.8, 0.3, 0.3, 0.8, 2.6, 38, 2.95, 2.6, 0.9, 0.35, 1.15};
constexpr Tabelle vorderseite{6.25, 6.25, 6.75, 6.75, 7.25, 8.55, 28, 8.85, 8.5, 6.75, 6.3, 7.1};

// Page model: centimetres, the page's margins; every line page clears the preview page first.
void seite(report::TReportWorks &rw, double links)
{
    rw.clearpage();
    seitenraender(rw, links, 1.4);
}

// In mode 0 the grey page with the white lines; whether it is drawn (the brush is then white for
// further boxes).
bool hintergrund(report::TReportWorks &rw, const Tabelle &t)
{
    if (!mitHintergrund(rw))
        return false;
    flaeche(rw, formulargrau);
    kasten(rw, 0, 0, 17.5, 26.9);
    flaeche(rw, Qt::white);
    kasten(rw, 2.5, t.erste, 16, t.unten());
    return true;
}

// The cent bars, the outline, the columns and the lines of the table.
void tabellenrahmen(report::TReportWorks &rw, const Tabelle &t)
{
    schwarzFlaeche(rw);
    for (int k = 0; k < t.zeilen; ++k) {
        const double y = t.balken + zeilenabstand * k;
        kasten(rw, 13.6, y, 14.2, y + 0.1);
    }
    umriss(rw, 1);
    kasten(rw, 0, 0, 17.5, 26.9);
}

void tabellenlinien(report::TReportWorks &rw, const Tabelle &t)
{
    const double unten = t.unten();
    kasten(rw, 2.5, t.rahmenOben, 16, unten);
    kasten(rw, 1.5, t.oben, 2.5, unten);
    kasten(rw, 2.5, t.oben, 16, t.oben + 0.5);
    kasten(rw, 2.5, t.spalten, 9.2, unten);
    kasten(rw, 9.2, t.spalten, 14.5, unten);
    kasten(rw, 14.5, t.spalten, 16, unten);
    for (int k = 0; k <= t.zeilen; ++k)
        linie(rw, 2.5, t.erste + zeilenabstand * k, 16, t.erste + zeilenabstand * k);
    for (const double x : {3.46, 9.2, 13.3})
        linie(rw, x, t.erste, x, unten);
    for (const double x : {9.2, 14.5})
        linie(rw, x, t.kurzVon, x, t.kurzBis);
}

void spaltenkoepfe(report::TReportWorks &rw, const Tabelle &t, int jahr)
{
    schrift(rw, 7);
    const QString dreieck[] = {u"Hinweis auf"_s, u"Dreiecksge-"_s, u"schäfte"_s,
                               u"(falls ja, bitte"_s, u"\"1\" eintragen)"_s};
    for (int k = 0; k < 5; ++k)
        zentriert(rw, 15.25, t.dreieck + 0.35 * k, dreieck[k]);
    schrift(rw, 9, true);
    zentriert(rw, 6.45, t.ziffern, u"1"_s);
    zentriert(rw, 11.85, t.ziffern, u"2"_s);
    zentriert(rw, 15.25, t.ziffern, u"3"_s);
    const double y = t.kopf;
    zentriert(rw, 6.45, y, u"USt-IdNr."_s);
    schrift(rw, 9);
    zentriert(rw, 11.85, y, u"Summe der"_s);
    text(rw, 2.6, y + 0.35, u"Länder-"_s);
    zentriert(rw, 2, y + 0.35, u"Zeile"_s);
    zentriert(rw, 6.45, y + 0.35, u"des Erwerbers/Unternehmers"_s);
    zentriert(rw, 11.85, y + 0.35, u"Bemessungsgrundlagen"_s);
    text(rw, 2.6, y + 0.7, u"kenn-"_s);
    zentriert(rw, 6.45, y + 0.7, u"in einem anderen Mitgliedstaat"_s);
    text(rw, 2.6, y + 1.05, u"zeichen"_s);
    const bool euro = jahr >= 2002;
    zentriert(rw, 11.25, y + 1.05, euro ? u"volle EUR"_s : u"volle DM"_s);
    zentriert(rw, 13.9, y + 1.05, euro ? u"Ct"_s : u"Pf"_s);
}

// The printed line numbers `erste`, `erste` + 1, ... of the page's lines.
void zeilennummern(report::TReportWorks &rw, const Tabelle &t, int erste)
{
    schrift(rw, 9, true);
    for (int k = 0; k < t.zeilen; ++k)
        rechtsbuendig(rw, 2.3, t.nummern + zeilenabstand * k + 0.1, QString::number(erste + k));
}

// The table with its frame, headings and line numbers from `ersteNummer`.
void zeilentabelle(report::TReportWorks &rw, const Tabelle &t, int jahr, int ersteNummer)
{
    tabellenrahmen(rw, t);
    tabellenlinien(rw, t);
    spaltenkoepfe(rw, t, jahr);
    zeilennummern(rw, t, ersteNummer);
}

// Steps:
// 1. the tab stops: one centred stop per box of the VAT ID, the sum right-justified on 13.1,
//    the mark of a triangular deal centred on 15.25;
// 2. the records from the first: each one with a sum takes the next running number; those
//    numbered `von` to `bis` are printed on the page's lines;
// 3. the tab stops are cleared.
void zeilen(report::TReportWorks &rw, datamodule::TD_C1 &c1, const Tabelle &t, int jahr, int von)
{
    db::Query &q = c1.USTQuery;
    if (!q.active())
        return;
    // Step 1:
    schrift(rw, 10);
    rw.ClearTabs();
    for (int j = 0; j < idKaesten; ++j)
        rw.SetTab(2.74 + 0.48 * j, report::jCenter);
    rw.SetTab(13.1, report::jRight);
    rw.SetTab(15.25, report::jCenter);
    // Step 2:
    const double faktor = zmBetragsfaktor(jahr);
    const int bis = von + t.zeilen - 1;
    int i = 1;
    for (q.first(); !q.eof() && i <= bis; q.next()) {
        const double summe = q.field(2).asFloat();
        if (!zmZeileZaehlt(summe))
            continue;
        if (i >= von) {
            rw.GoToXY(0, t.erste + zeilenabstand * (i - von) + 0.1);
            const QString id = q.field(0).asString().left(idKaesten);
            for (qsizetype c = 0; c < id.size(); ++c)
                rw.PrintTab(int(c) + 1, id.mid(c, 1));
            rw.PrintTab(idKaesten + 1,
                        routines::vorkommatext(routines::betragtext(summe * faktor)));
            if (q.field(1).asInteger() == 2)
                rw.PrintTab(idKaesten + 2, u"1"_s);
        }
        ++i;
    }
    // Step 3:
    rw.ClearTabs();
}

// The first running number of continuation sheet n's front, and of its back.
int vorderseiteAb(int bogen)
{
    return zeilenHauptformular + 1 + zeilenJeBogen * (bogen - 1);
}

int rueckseiteAb(int bogen)
{
    return vorderseiteAb(bogen) + zeilenVorderseite;
}

} // namespace

QString zmmonatsname(int monat)
{
    return monat >= 1 && monat <= 12 ? routines::monatsname(monat) : QString();
}

double zmBetragsfaktor(int jahr)
{
    return jahr >= 2002 ? 1 / 1.95583 : 1;
}

bool zmZeileZaehlt(double summe)
{
    return !routines::betraggleich(summe, 0);
}

int zmZeilenzahl(db::Query &zeilen)
{
    if (!zeilen.active())
        return 0;
    int n = 0;
    for (zeilen.first(); !zeilen.eof(); zeilen.next())
        n += zmZeileZaehlt(zeilen.field(2).asFloat()) ? 1 : 0;
    zeilen.first();
    return n;
}

void printZMSeite2(report::TReportWorks &rw, datamodule::TD_C1 &c1, int jahr)
{
    const Tabelle &t = ersteZeilenseite;
    seite(rw, 1.1);
    hintergrund(rw, t);
    zeilentabelle(rw, t, jahr, 1);
    schrift(rw, 10, true);
    text(
        rw, 1.5, 0.1,
        u"Meldung der Warenlieferungen (§ 18 a Abs. 4 Nr. 1 u. 2 UStG) vom Inland in das übrige"_s);
    text(rw, 1.5, 0.45,
         u"Gemeinschaftsgebiet und der Lieferungen i.S.d. § 25 b Abs. 2 UStG im Rahmen"_s);
    text(rw, 1.5, 0.8, u"innergemeinschaftlicher Dreiecksgeschäfte"_s);
    schrift(rw, 8, true);
    text(rw, 0.5, 24.26, u"Hinweis:"_s);
    schrift(rw, 8);
    text(rw, 0.5, 24.66, u"1. "_s);
    text(rw, 0.8, 24.66,
         u"*Nicht* zu *melden*sind innergemeinschaftliche *Erwerbe* (Warenbezügwe aus anderen "
         u"Mitgliedstaaten der Europäischen Union - vgl."_s);
    text(rw, 0.8, 24.96, u"Zeilen 35 - 39 der Umsatzsteuervoranmeldung)."_s);
    text(rw, 0.5, 25.36, u"2."_s);
    text(rw, 0.8, 25.36,
         u"Eine ZM ist *nur* abzugeben, wenn *im Meldezeitraum* innergemeinschaftliche "
         u"Lieferungen und/oder Leistungen i.S.d."_s);
    text(rw, 0.8, 25.66,
         u"§ 25 b Abs. 2 UStG im Rahmen innergemeinschaftlicher Dreiecksgeschäfte *ausgeführt* "
         u"worden sind."_s);
    schrift(rw, 8, true);
    text(rw, 0.8, 26.06, u"Sogenannte \"Nullmeldungen\" sind nicht abzugeben."_s);
    zeilen(rw, c1, t, jahr, 1);
}

void printZMZeilenseite(report::TReportWorks &rw, datamodule::TD_C1 &c1, int jahr, int ersteZeile,
                        int bogen)
{
    const Tabelle &t = zeilenseite;
    // Page 3 stands on the front of its sheet, page 4 and the sheets' backs on the back.
    seite(rw, bogen == 0 && ersteZeile < 72 ? 2.3 : 1.2);
    hintergrund(rw, t);
    zeilentabelle(rw, t, jahr, ersteZeile);
    zeilen(rw, c1, t, jahr, bogen == 0 ? ersteZeile : rueckseiteAb(bogen));
}

void printZMEinlagebogen(report::TReportWorks &rw, datamodule::TD_C1 &c1, int jahr, int zeitraum,
                         int bogen)
{
    const Tabelle &t = vorderseite;
    seite(rw, 2.3);
    // The grey page with the white boxes of the sheet number, the VAT ID, the year digits,
    // field 03 and the lines.
    if (hintergrund(rw, t)) {
        kasten(rw, 10.55, 0.2, 11.75, 0.8);
        kasten(rw, 2.4, 2.9, 7.8, 3.7);
        for (int i = 0; i < 5; ++i)
            kasten(rw, 15.45, 1.75 + 0.65 * i, 16, 2.25 + 0.65 * i);
        kasten(rw, 14.25, 5.25, 15.5, 5.85);
    }
    zeilentabelle(rw, t, jahr, 1);
    umriss(rw, 1);
    kasten(rw, 10.55, 0.2, 11.75, 0.8);
    kasten(rw, 1.5, 2.9, 2.3, 3.3);
    kasten(rw, 2.4, 2.9, 7.8, 3.7);
    kasten(rw, 9.5, 1.75, 10.3, 2.15);
    for (int i = 0; i < 5; ++i) {
        const double y = 1.75 + 0.65 * i;
        kasten(rw, 10.4, y, 13.1, y + 0.5);
        kasten(rw, 14.5, y, 15.2, y + 0.5);
        kasten(rw, 15.45, y, 16, y + 0.5);
    }
    kasten(rw, 13.35, 5.25, 14.15, 5.65);
    kasten(rw, 14.25, 5.25, 15.5, 5.85);
    schrift(rw, 9, true);
    text(rw, 0.2, 4.5, u"Meldung der Warenlieferungen (§ 18 a Abs. 4 Nr. 1 u. 2 UStG)"_s);
    text(rw, 0.2, 4.8, u"vom Inland in das übrige Gemeinschaftsgebiet und der"_s);
    text(rw, 0.2, 5.1, u"Lieferungen i.S.d. § 25 b Abs. 2 UStG im Rahmen"_s);
    text(rw, 0.2, 5.4, u"innergemeinschaftlicher Dreiecksgeschäfte"_s);
    schrift(rw, 10, true);
    text(rw, 1.7, 2.9, u"01"_s);
    text(rw, 9.7, 1.75, u"02"_s);
    text(rw, 9.5, 5.25, u"Berichtigung"_s);
    text(rw, 13.55, 5.25, u"03"_s);
    schrift(rw, 11, true);
    zentriert(rw, 8.75, 0.3, u"Einlagebogen Nr."_s);
    zentriert(rw, 8.75, 0.9, u"zur Zusammenfassenden Meldung für den Meldezeitraum"_s);
    text(rw, 1.5, 1.7, u"Umsatzsteuer-Identifikations-"_s);
    text(rw, 1.5, 2.2, u"nummer (USt-IdNr.)"_s);
    for (int i = 0; i < 5; ++i) {
        const double y = 1.75 + 0.65 * i;
        text(rw, 10.5, y, i < 4 ? QString::number(i + 1) + u". Quartal"_s : u"Kalenderjahr"_s);
        text(rw, 13.7, y, QString::number(i + 1));
        text(rw, 14.55, y, QString::number(jahr / 10));
    }
    schrift(rw, 6);
    text(rw, 9.5, 5.65, u"(falls ja, bitte \"1\" eintragen\")"_s);
    // The year digit stands in the row of the period; a month has no row and gets none.
    zeilen(rw, c1, t, jahr, vorderseiteAb(bogen));
    const int periode = zeitraum == 0 ? 4 : zeitraum >= 13 && zeitraum <= 16 ? zeitraum - 13 : -1;
    if (periode >= 0) {
        schrift(rw, 11, true);
        text(rw, 15.6, 1.75 + 0.65 * periode, QString::number(jahr % 10));
    }
    schrift(rw, 10);
    rechtsbuendig(rw, 11.6, 0.3, QString::number(bogen));
}

} // namespace zelto::vatforms
