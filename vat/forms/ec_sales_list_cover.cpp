// The cover page of the EC sales list form: own VAT ID, the addressee, the period, the client,
// fields 03 (corrected report) and 04 (continuation sheets), the assurance and the adviser.

#include "vat/forms/ec_sales_list_pages.h"
#include "vat/forms/form_drawing.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "report/report_works.h"

namespace zelto::vatforms {

using namespace Qt::Literals::StringLiterals;

namespace {

// "Kalenderjahr 2015", "2. Quartal 2015", "März 2015".
QString meldezeitraum(int jahr, int zeitraum)
{
    const QString j = QString::number(jahr);
    // Quarter codes become 1 to 4 by taking off 12, so code 14 with the year 2015 gives "2.
    // Quartal 2015".
    if (zeitraum >= 13 && zeitraum <= 16)
        return QString::number(zeitraum - 12) + u". Quartal "_s + j;
    if (zeitraum >= 1 && zeitraum <= 12)
        return zmmonatsname(zeitraum) + u' ' + j;
    // Reached by code 0, the calendar year, and equally by a code outside 1 to 16, for which no
    // error is raised.
    return u"Kalenderjahr "_s + j;
}

// Fills the whole form area grey first and then lays white boxes over it where values will stand,
// so the grey has to come before the white. Each white box has the same corners as an outline in
// rahmen; moving a field means changing both places.
void hintergrund(report::TReportWorks &rw)
{
    flaeche(rw, formulargrau);
    kasten(rw, 0, 0, 17.5, 26.8);
    flaeche(rw, Qt::white);
    kasten(rw, 1.4, 1.6, 6.9, 2.4);
    kasten(rw, 0.5, 8.2, 9.5, 13.3);
    kasten(rw, 16, 13.1, 17.2, 13.6);
    kasten(rw, 16, 14.1, 17.2, 14.6);
    kasten(rw, 0.5, 20.4, 8.5, 24.9);
    kasten(rw, 9.1, 20.4, 17.2, 21.9);
}

// Draws the outlines over whatever hintergrund has filled; on a white page they alone show where
// the fields are. The four small boxes, 0.8 wide and 0.4 high, take the field numbers 01 to 04
// that texte prints. They have no white counterpart in hintergrund and so stay grey on the grey
// form.
void rahmen(report::TReportWorks &rw)
{
    umriss(rw, 1);
    kasten(rw, 0, 0, 17.5, 26.8);
    kasten(rw, 0.5, 1.6, 1.3, 2);
    kasten(rw, 1.4, 1.6, 6.9, 2.4);
    linie(rw, 8.9, 3.2, 16.1, 3.2);
    kasten(rw, 0.5, 8.2, 9.5, 13.3);
    kasten(rw, 10.3, 8.2, 11.1, 8.6);
    kasten(rw, 15.1, 13.2, 15.9, 13.6);
    kasten(rw, 15.1, 14.2, 15.9, 14.6);
    kasten(rw, 16, 13.1, 17.2, 13.6);
    kasten(rw, 16, 14.1, 17.2, 14.6);
    linie(rw, 0, 15.6, 17.5, 15.6);
    kasten(rw, 0.5, 20.4, 8.5, 24.9);
    kasten(rw, 9.1, 20.4, 17.2, 21.9);
}

// Prints the fixed wording together with the period and the ticket. A call of schrift holds for
// the text calls after it until the next one, so the lines are grouped by font size and weight,
// not by their place on the page. A line moved into another group changes its look.
void texte(report::TReportWorks &rw, int jahr, int zeitraum, const QString &ticket)
{
    schrift(rw, 6);
    text(rw, 11.2, 13.5, u"(falls ja, bitte \"1\" eintragen\")"_s);
    schrift(rw, 8);
    text(rw, 10, 5.4, u"vgl. Textziffer III.1 und III.2 der Anleitung"_s);
    schrift(rw, 8, true);
    text(rw, 9.5, 6.8, u"(Bitte nur einen Meldezeitraum angeben."_s);
    text(rw, 8.8, 7.2, u"Nicht mit \"X\" füllen, sondern Jahreszahl ergänzen)"_s);
    schrift(rw, 8);
    text(rw, 1, 8.4, u"Unternehmer - Art und Anschrift - Telefon"_s);
    text(rw, 0.5, 15.8,
         u"*Ich versichere*, die Angaben in dieser Zusammenfassenden Meldung wahrheitsgemäß "
         u"nach bestem Wissen und Gewissen"_s);
    text(rw, 0.5, 16.1, u"gemacht zu haben."_s);
    text(rw, 0.5, 16.7, u"*Hinweis:*"_s);
    text(rw, 0.5, 17,
         u"Wer vorsätzlich oder leichtfertig entgegen seinen Verpflichtungen gem. § 18 a "
         u"Umsatzsteuergesetz (UStG) eine Zusammen-"_s);
    text(rw, 0.5, 17.3,
         u"fassende Meldung nicht, nicht richtig, nicht vollständig oder nicht rechtzeitig "
         u"abgibt oder nicht bzw. nicht rechtzeitig berich-"_s);
    text(rw, 0.5, 17.6,
         u"tigt, handelt ordnungswidrig. Die Ordnungswidrigkeit kann mit einer Geldbuße bis zu "
         u"fünftausend Euro geahndet werden"_s);
    text(rw, 0.5, 17.9, u"(§ 26 a UStG)."_s);
    text(rw, 0.5, 19.8, u"Bei der Anfertigung dieser ZM hat mitgewirkt:"_s);
    text(rw, 1, 20.6, u"Name, Anschrift, Telefon"_s);
    text(rw, 9.2, 21.4, u"Datum, eigenhändige Unterschrift des Unternehmers"_s);
    text(rw, 9.2, 23.4, u"*Hinweis nach den Vorschriften der Datenschutzgesetze:*"_s);
    text(rw, 9.2, 23.7, u"Die mit der Zusammenfassenden Meldung angeforderten Daten"_s);
    text(rw, 9.2, 24, u"werden aufgrund der §§ 149 ff. Abgabenordnung (AO) und"_s);
    text(rw, 9.2, 24.3, u"§ 18 a UStG erhoben."_s);
    text(rw, 9.2, 24.6, u"Die Angabe der Telefonnummern ist freiwillig."_s);
    schrift(rw, 9);
    text(rw, 9.1, 3.8, u"über innergemeinschaftliche Warenlieferungen"_s);
    text(rw, 9.1, 4.15, u"und innergemeinschaftliche Dreiecksgeschäfte"_s);
    schrift(rw, 10, true);
    text(rw, 0.7, 1.6, u"01"_s);
    text(rw, 10.5, 8.2, u"02"_s);
    text(rw, 11.1, 13.1, u"Berichtigung"_s);
    text(rw, 15.3, 13.2, u"03"_s);
    text(rw, 11.1, 14.2, u"Einlagebogen"_s);
    text(rw, 15.3, 14.2, u"04"_s);
    schrift(rw, 11, true);
    text(rw, 0.5, 0.4, u"Umsatzsteuer-Identifikationsnummer"_s);
    text(rw, 0.5, 0.9, u"(USt-IdNr.)"_s);
    // Heading and ticket appear together or not at all; without a ticket this corner of the page
    // stays blank.
    if (!ticket.isEmpty()) {
        text(rw, 9, 0.4, u"Transferticket"_s);
        text(rw, 9, 0.9, ticket);
    }
    text(rw, 0.5, 4, u"Bundesamt für Finanzen"_s);
    text(rw, 0.5, 4.4, u"- Außenstelle Saarlouis -"_s);
    text(rw, 0.5, 5.2, u"66738  Saarlouis"_s);
    text(rw, 11.1, 5, u"Meldezeitraum"_s);
    text(rw, 11.35, 8.2, meldezeitraum(jahr, zeitraum));
    schrift(rw, 14, true);
    text(rw, 9, 3.3, u"Zusammenfassende Meldung"_s);
}

// The client's block and the adviser's: name 1 and 2 (an empty second name moves the first down
// to its place), street, town and phone (left out when empty), each at its own height.
struct Anschrift {
    QString name1, name2, strasse, ort, telefon;
};

void anschrift(report::TReportWorks &rw, const Anschrift &a, double yName1, double yName2,
               double yStrasse, double yOrt, double yTelefon)
{
    // A lone name goes directly above the street: for the client that is height 9.5 instead of 9,
    // with the street at 10.
    if (!a.name2.isEmpty()) {
        text(rw, 1, yName1, a.name1);
        text(rw, 1, yName2, a.name2);
    } else {
        text(rw, 1, yName2, a.name1);
    }
    text(rw, 1, yStrasse, a.strasse);
    text(rw, 1, yOrt, a.ort);
    if (!a.telefon.isEmpty())
        text(rw, 1, yTelefon, u"Telefon "_s + a.telefon);
}

// Writes the variable values into the fields that rahmen outlined. Fields 03 and 04 are
// right-justified through a tab stop at 17, just inside their boxes' right edge at 17.2. The stops
// are cleared beforehand so that this one is number 1 for PrintTab, and cleared again afterwards
// so that it does not stay set for later output.
void daten(report::TReportWorks &rw, datamodule::TD_C1 &c1, int einlagebogen, int flags)
{
    schrift(rw, 11, true);
    text(rw, 1.7, 1.8, c1.geteigeneustidnr());
    schrift(rw, 10);
    rw.ClearTabs();
    rw.SetTab(17, report::jRight);
    // Only bit 0 is tested, so further bits in flags have no effect here. Without it field 03
    // stays empty.
    if (flags & 1) {
        rw.GoToXY(0, 13.15);
        rw.PrintTab(1, u"1"_s);
    }
    rw.GoToXY(0, 14.15);
    // Field 04 is filled in every case; a form without continuation sheets shows "0".
    rw.PrintTab(1, QString::number(einlagebogen));
    rw.ClearTabs();
    text(rw, 9.5, 20.7, routines::datumtext(routines::heute()));
    anschrift(rw,
              {c1.getname1(), c1.getname2(), c1.getstrasse(), c1.getplz() + u"  "_s + c1.getort(),
               c1.gettel()},
              9, 9.5, 10, 10.8, 11.8);
    // The adviser's town comes from a single value, whereas the client's is put together from
    // postcode and town.
    anschrift(rw,
              {c1.getstb_n1(), c1.getstb_n2(), c1.getstb_str(), c1.getstb_ort(), c1.getstb_tel()},
              21, 21.4, 21.8, 22.28, 22.8);
}

} // namespace

// Draws on the current page without clearing it, unlike the line pages. The margins come first
// because the coordinates of all four helpers count from them. The background has to precede frame
// and texts, since its filled areas would otherwise cover them.
void printZMSeite1(report::TReportWorks &rw, datamodule::TD_C1 &c1, int jahr, int zeitraum,
                   int einlagebogen, const QString &ticket, int flags)
{
    seitenraender(rw, 2.3, 1.5);
    if (mitHintergrund(rw))
        hintergrund(rw);
    rahmen(rw);
    texte(rw, jahr, zeitraum, ticket);
    daten(rw, c1, einlagebogen, flags);
}

} // namespace zelto::vatforms
