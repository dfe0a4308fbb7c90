// Page 1 of the annual return (form lines 1 to 30): the receipt-stamp box, the case header with
// the tax number, section A with the client's master data, section B with the small-business
// turnovers, and the signature block with the Anlage UR mark, the adviser and the date.

#include "vat/forms/annual_return_grid.h"
#include "vat/forms/annual_return_pages.h"
#include "vat/forms/form_drawing.h"
#include "vat/forms/form_figures.h"
#include "vat/forms/tax_number_text.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "report/report_works.h"

namespace zelto::vatforms {

using namespace Qt::Literals::StringLiterals;

// The year is that of the return, while the limit applies to the turnover of the year before: a
// 2020 return tests the 2019 turnover against 22000. A 2019 return still gets 17500, and so does
// any earlier one. The newest year is tested first, so a further limit belongs at the top.
int kleinunternehmergrenze(int jahr)
{
    if (jahr >= 2025)
        return 25000;
    return jahr >= 2020 ? 22000 : 17500;
}

namespace {

const QString einsEintragen = u" (falls ja, bitte eine „1“ eintragen)"_s;

// Draws page 1 in one pass and is made for a single page. It keeps references to the caller's
// data, so it must not outlive the call that created it.
class Seite1 {
public:
    // Building `g` already clears the page and sets the left margin of 1.2, so nothing may be
    // drawn for this page before the object exists.
    Seite1(const Erklaerungsseite &s, const QString &ticket)
        : s(s), g(s.rw, 1, s.jahr, 1.2), rw(s.rw), ticket(ticket)
    {}

    // The order is that of the layers: ground, white boxes, frame, then texts. Drawing the ground
    // or the boxes later would cover lines and values. The first step changes the top margin and
    // restores it, and all later steps count on that.
    void zeichnen()
    {
        ueberDemFormular();
        g.hintergrund();
        felder();
        g.rahmen();
        eingangsstempel();
        fallkopf();
        allgemeineAngaben();
        kleinunternehmer();
        unterschrift();
        fuss();
    }

private:
    const Erklaerungsseite &s;
    const UStERaster g;
    report::TReportWorks &rw;
    const QString ticket;

    static double oben(int r) { return UStERaster::oben(r); }
    static double unten(int r) { return UStERaster::unten(r); }

    // Step 1 of the page: the year and the bracket with the filling hint, above the form.
    void ueberDemFormular()
    {
        // With this margin the upper edge of the form, at 1.7, lies at y 0.9. The legs of the
        // bracket therefore start at 0.9 and stand on the form. The margin is set back at the end
        // because the other steps measure from 1.7.
        rw.setTopMargin(0.8);
        schrift(rw, 24, true);
        rechtsbuendig(rw, UStERaster::breite, -0.1, QString::number(s.jahr));
        g.linie(4.3, 0.9, 4.3, 0.4);
        g.linie(4.3, 0.4, 14.1, 0.4);
        g.linie(14.1, 0.4, 14.1, 0.9);
        schrift(rw, 8);
        text(rw, 4.8, 0.45,
             u"- Bitte weiße Felder ausfüllen oder X ankreuzen, Anleitung beachten -"_s);
        rw.setTopMargin(1.7);
    }

    // The white boxes of the values.
    void felder()
    {
        // These boxes show only when the background is printed. The ones that need a visible frame
        // in either case are drawn with `feld` in their own sections.
        g.weiss(4.5, 0.1, 13.6, 0.8);
        g.weiss(0.72, 0.87, 13.72, 2.53);
        // A gap of 0.05 above and below keeps the row lines free: row 9 runs from 6.8 to 7.65, its
        // box from 6.85 to 7.6.
        for (const int r : {9, 10, 11, 12, 13})
            g.weiss(3.9, oben(r) + 0.05, 18.8, unten(r) - 0.05);
        g.weiss(15, oben(15), 18.8, unten(16));
        g.weiss(0.72, oben(29), 13.6, unten(30) - 0.4);
        g.weiss(14, oben(27), 18.8, unten(30));
    }

    void eingangsstempel()
    {
        g.feld(13.72, 0.02, 18.88, 4.23, 6);
        schrift(rw, 8);
        text(rw, 13.9, 0.12, u"Eingangsstempel"_s);
        // Without a ticket the box stays empty under its title, leaving room for the stamp.
        if (ticket.isEmpty())
            return;
        text(rw, 14, 1.1, u"Transferticket"_s);
        text(rw, 14, 1.95, ticket);
    }

    // Lines 1 to 5: the tax office, the case header, the title and field 121.
    void fallkopf()
    {
        schrift(rw, 10, true);
        text(rw, 0.8, 0.25, u"An das Finanzamt"_s);
        schrift(rw, 12);
        text(rw, 4.5, 0.25, s.c1.getfa());

        // Outlines the same rectangle that `felder` left white, so the two sets of coordinates
        // must be changed together. The verticals below divide it, and the titles and the bold
        // numbers start 0.1 to the right of their divider.
        umriss(rw, 1);
        kasten(rw, 0.72, 0.87, 13.72, 2.53);
        for (const double x : {1.7, 7.9, 8.9, 10.0, 11.8, 12.8})
            vatforms::linie(rw, x, 0.87, x, 2.53);
        schrift(rw, 6);
        const std::pair<double, QStringList> titel[] = {{0.8, {u"Fallart"_s}},
                                                        {1.8, {u"Steuernummer"_s}},
                                                        {8, {u"Unter-"_s, u"fallart"_s}},
                                                        {9, {u"Jahr"_s}},
                                                        {11.9, {u"Vor-"_s, u"gang"_s}},
                                                        {12.9, {u"Sach-"_s, u"bereich"_s}}};
        for (const auto &[x, zeilen] : titel) {
            // Starts again for every title, so that the second half of a split title such as
            // "Unter-" / "fallart" stands 0.25 below the first.
            double y = 0.92;
            for (const QString &z : zeilen) {
                text(rw, x, y, z);
                y += 0.25;
            }
        }
        schrift(rw, 14, true);
        text(rw, 0.8, 1.85, u"11"_s);
        text(rw, 8, 1.85, u"50"_s);
        // Two digits with a leading zero: 2024 prints "24", 2005 prints "05".
        text(rw, 9, 1.85, QString::number(s.jahr % 100).rightJustified(2, u'0'));
        text(rw, 10.1, 1.85, u"1"_s);
        text(rw, 11.9, 1.85, u"99"_s);
        text(rw, 12.9, 1.85, u"11"_s);
        schrift(rw, 12);
        text(rw, 1.8, 1.95, routines::gesperrttext(steuernummerWieGeschrieben(s.c1)));

        schrift(rw, 16, true);
        text(rw, 0.8, oben(5) + 0.15, u"Umsatzsteuererklärung"_s);
        g.feld(13.7, oben(5) + 0.05, 14.7, unten(5) - 0.05);
        g.kennzahl(13.75, 5, 121);

        g.beschriftung(0.8, 6, {u"*Berichtigte Steuererklärung *"_s + einsEintragen});
        g.feld(13.7, oben(6) + 0.05, 15.7, unten(6) - 0.05);
        g.kennzahl(13.75, 6, 110);
        schrift(rw, 12);
        // The fixed height 4.5 is the value height of row 6, 0.85 * 6 - 0.6. An unticked field
        // stays blank and gets no zero.
        if (s.eingaben.kz110)
            text(rw, 15.1, 4.5, u"1"_s);
        if (s.jahr >= 1999 && s.jahr <= 2001 && s.figures.waehrungsfaktor() != 1) {
            schrift(rw, 12, true);
            text(rw, 15.1, 5.35, u"1"_s);
        }
    }

    // Lines 8 to 21: section A.
    void allgemeineAngaben()
    {
        g.band(8, u"A. Allgemeine Angaben"_s);
        g.beschriftung(0.8, 9, {u"Name des Unternehmers"_s});
        g.beschriftung(10, 9, {u"ggf. abweichender Firmenname"_s});
        g.beschriftung(0.8, 10, {u"Art des Unternehmens"_s});
        g.beschriftung(0.8, 11, {u"Straße, Haus-Nr."_s});
        g.beschriftung(0.8, 12, {u"PLZ, Ort"_s});
        g.beschriftung(0.8, 13, {u"E-Mail-Adresse"_s});
        g.beschriftung(13.8, 13, {u"Telefon"_s});
        schrift(rw, 12);
        // The literal heights in this block are the value heights of rows 9 to 13, from 7.05 =
        // 0.85 * 9 - 0.6 to 10.45 = 0.85 * 13 - 0.6. If the row height changes, they have to be
        // changed by hand.
        text(rw, 4, 7.05, s.eingaben.name);
        if (!s.eingaben.firma.isEmpty()) {
            schrift(rw, 10);
            text(rw, 10, 7.2, s.eingaben.firma);
            // The remaining master data are printed in size 12, so the smaller font of the firm
            // name must not stay set.
            schrift(rw, 12);
        }
        text(rw, 4, 7.9, s.eingaben.art);
        text(rw, 4, 8.75, s.c1.getstrasse());
        text(rw, 4, 9.6, s.c1.getplz() + u"  "_s + s.c1.getort());
        text(rw, 4, 10.45, s.c1.getemail());
        text(rw, 14.8, 10.45, s.c1.gettel());

        g.beschriftung(0.8, 14,
                       {u"*Dauer der Unternehmereigenschaft*"_s,
                        u"(nur ausfüllen, falls nicht vom 1. Januar bis zum 31. Dezember "_s +
                            QString::number(s.jahr) + u")"_s});
        // Caption and entry lines share this x, so both move together: 13.7 up to 2007, 15 from
        // 2008.
        const double datumX = s.jahr >= 2008 ? 15 : 13.7;
        g.beschriftung(datumX, 14, {u"vom          bis zum"_s, u"Tag Monat   Tag Monat"_s}, 6);
        g.beschriftung(0.8, 15, {u"1. Zeitraum"_s});
        g.beschriftung(0.8, 16, {u"2. Zeitraum"_s});
        for (const int r : {15, 16})
            g.linie(datumX, unten(r), 18.8, unten(r));

        g.beschriftung(0.8, 17,
                       {u"*Die Abschlusszahlung ist binnen einem Monat nach der Abgabe der "
                        "Steuererklärung*"_s,
                        u"*zu entrichten (§ 18 Abs. 4 UStG).*  Ein Erstattungsbetrag wird auf das "
                        "dem Finanzamt benannte"_s});
        // The sentence runs on from row 17. The empty first string holds the upper place, so the
        // text lands at 14.45 + 0.05 + 0.33 = 14.83.
        g.beschriftung(0.8, 18,
                       {u""_s, u"Konto überwiesen, soweit der Betrag nicht mit Steuerschulden "
                               "verrechnet wird."_s});
        g.beschriftung(0.8, 19,
                       {u"*Verrechnung des Erstattungsbetrages erwünscht / Der Erstattungsbetrag "
                        "ist abgetreten.*"_s,
                        einsEintragen.trimmed()});
        g.feld(13.7, oben(19) + 0.05, 15.7, unten(19) - 0.05);
        g.kennzahl(13.75, 19, 129);
        schrift(rw, 12);
        if (s.eingaben.kz129)
            text(rw, 15.3, 14.7, u"1"_s);
        // The wording changes with the year: a 2015 return still prints "besonderen", a 2016
        // return "gesonderten".
        const QString blatt = s.jahr <= 2015 ? u"besonderen"_s : u"gesonderten"_s;
        g.beschriftung(0.8, 20,
                       {u"Geben Sie bitte die Verrechnungswünsche auf einem "_s + blatt +
                            u" Blatt an oder auf dem"_s,
                        u"beim Finanzamt erhältlichen Vordruck „Verrechnungsantrag“."_s});
        schrift(rw, 10, true);
        text(rw, 0.8, oben(21) + 0.05,
             u"Ein Umsatzsteuerbescheid ergeht nur, wenn von Ihrer Berechnung der Umsatzsteuer "
             "abgewichen wird."_s);
        schrift(rw, 6);
        text(rw, 0.8, oben(21) + 0.5, u"Hinweis nach den Vorschriften der Datenschutzgesetze: "_s);
    }

    // Lines 22 to 25: section B.
    void kleinunternehmer()
    {
        g.band(22, u"B. Angaben zur Besteuerung der Kleinunternehmer (§19 Abs.1 UStG)"_s);
        schrift(rw, 6, true);
        text(rw, 0.8, oben(23) + 0.1,
             u"Die Zeilen 24 und 25 sind nur auszufüllen, wenn der Umsatz "_s +
                 QString::number(s.jahr - 1) + u" (zuzüglich Steuer) nicht mehr als"_s);
        // The limit is looked up with the year of the return, although the sentence speaks of the
        // year before. A 2024 return thus prints "Umsatz 2023" together with 22000.
        text(rw, 0.8, oben(23) + 0.45,
             QString::number(kleinunternehmergrenze(s.jahr)) +
                 u" Euro betragen hat und auf die Anwendung des § 19 Abs. 1 UStG nicht verzichtet "
                 "worden ist."_s);
        schrift(rw, 6);
        text(rw, 15.2, oben(23) + 0.1, u"Betrag"_s);
        text(rw, 15.2, oben(23) + 0.45, u"volle EUR"_s);
        g.beschriftung(0.8, 24,
                       {u"*Umsatz im Kalenderjahr "_s + QString::number(s.jahr - 1) + u"*"_s});
        g.beschriftung(0.8, 25, {u"*Umsatz im Kalenderjahr "_s + QString::number(s.jahr) + u"*"_s});
        g.beschriftung(6.5, 25, {u"(Berechnung nach § 19 Abs. 1 und 3 UStG)"_s});
        // The brace over lines 24 and 25.
        g.linie(5.8, oben(24) + 0.2, 6.1, oben(24) + 0.2);
        g.linie(6.1, oben(24) + 0.2, 6.1, unten(25) - 0.2);
        g.linie(5.8, unten(25) - 0.2, 6.1, unten(25) - 0.2);
        // The box of the current year gets a frame of 6 pixels, that of the year before a frame of
        // 1.
        for (const int r : {24, 25})
            g.feld(14.7, oben(r) + 0.05, 18.8, unten(r) - 0.05, r == 25 ? 6 : 1);
        g.kennzahl(13.75, 24, 238);
        g.kennzahl(13.75, 25, 239);
        schrift(rw, 12);
        // Both turnovers are printed as the strings that were typed, with no rounding and no
        // currency factor, unlike the amounts on the following pages. An empty entry leaves its
        // box blank.
        rechtsbuendig(rw, 18, UStERaster::wertY(24), s.eingaben.umsatzVJ);
        rechtsbuendig(rw, 18, UStERaster::wertY(25), s.eingaben.umsatzDJ);
    }

    // Lines 26 to 30: the Anlage UR mark, the adviser, date and signature.
    void unterschrift()
    {
        // The band stops at 13.7 because the adviser's caption begins in the same row at 14.1.
        g.band(26, u"Unterschrift"_s, {}, 13.7);
        g.beschriftung(0.8, 27, {u"Ich habe dieser Steuererklärung die Anlage UR"_s});
        for (const int r : {27, 28})
            g.feld(0.75, unten(r) - 0.5, 1.2, unten(r) - 0.05);
        g.beschriftung(1.4, 27, {u""_s, u"beigefügt."_s});
        g.beschriftung(1.4, 28,
                       {u""_s, u"nicht beigefügt, weil ich darin keine Angaben zu "
                               "machen hatte."_s});
        schrift(rw, 10, true);
        // One of the two boxes is always crossed: the one in row 27 if the supplement is attached,
        // otherwise the one in row 28.
        text(rw, 0.83, unten(s.urBei ? 27 : 28) - 0.48, u"X"_s);

        g.beschriftung(14.1, 26,
                       {u"Bei der Anfertigung dieser"_s, u"Steuererklärung einschließlich"_s});
        g.beschriftung(14.1, 27, {u"der Anlagen hat mitgewirkt:"_s});
        if (s.eingaben.berater)
            berater();

        schrift(rw, 10);
        // The entered date counts only if it is not empty and its field is visible. In the other
        // cases `heute()` is printed, so hiding the field does not leave the date out.
        const QString datum = !s.eingaben.datum.isEmpty() && s.eingaben.datumSichtbar
                                  ? s.eingaben.datum
                                  : routines::datumtext(routines::heute());
        text(rw, 1, 24.3, datum);
        schrift(rw, 6);
        text(rw, 0.8, unten(30) - 0.35, u"Datum, eigenhändige Unterschrift des Unternehmers"_s);
    }

    // The heights keep the block inside the white area of rows 27 to 30, which spans 22.1 to 25.5.
    // A single name line goes to 23.6 and not to 23.2, so that no gap opens above the street at
    // 24.0. The telephone line is left out when there is no number, since its label would stand
    // alone.
    void berater()
    {
        schrift(rw, 8);
        const QString n2 = s.c1.getstb_n2();
        if (n2.isEmpty()) {
            text(rw, 14.1, 23.6, s.c1.getstb_n1());
        } else {
            text(rw, 14.1, 23.2, s.c1.getstb_n1());
            text(rw, 14.1, 23.6, n2);
        }
        text(rw, 14.1, 24.0, s.c1.getstb_str());
        text(rw, 14.1, 24.6, s.c1.getstb_ort());
        const QString tel = s.c1.getstb_tel();
        if (!tel.isEmpty())
            text(rw, 14.1, 25.2, u"Telefon "_s + tel);
    }

    // Everything here lies below the form's lower edge at 25.5: the form name on the left at 25.6,
    // the imprint on the right at 25.65.
    void fuss()
    {
        schrift(rw, 10, true);
        text(rw, 0, UStERaster::hoehe + 0.1, u"USt 2 A "_s);
        schrift(rw, 8);
        text(rw, 1.6, UStERaster::hoehe + 0.15,
             u" - Umsatzsteuererklärung "_s + QString::number(s.jahr) + u" -"_s);
        g.impressum();
    }
};

} // namespace

// Constructing the object clears the page, so each call starts page 1 afresh. An empty ticket is
// allowed and leaves the stamp box free.
void printUStESeite1(const Erklaerungsseite &s, const QString &ticket)
{
    Seite1(s, ticket).zeichnen();
}

} // namespace zelto::vatforms
