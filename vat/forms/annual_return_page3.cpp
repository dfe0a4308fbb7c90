// Page 3 of the annual return (form lines 61 to 90): section D, the deductible input taxes with
// their sum in line 71 (`vorsteuersumme`, carried to line 99), and section E, the § 15a
// corrections of the supplement "Angaben zu § 15 a UStG" with their sums in line 89.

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

int zeile(int formzeile)
{
    return formzeile - 60;
}

std::map<int, QStringList> vorsteuertexte(int jahr)
{
    return {
        {61, {u""_s, u"(ohne die Berichtigung nach § 15 a UStG)"_s}},
        {62,
         {u""_s, u"Vorsteuerbeträge aus Rechnungen von anderen Unternehmern (§ 15 Abs.1 Satz 1 "
                 "Nr.1 UStG)"_s}},
        {63,
         {u"Vorsteuerbeträge aus dem innergemeinschaftlichen Erwerb von Gegenständen"_s,
          u"(§ 15 Abs.1 Satz 1 Nr.3 UStG)"_s}},
        {64,
         {u""_s, (jahr >= 2014 ? u"Entstandene"_s : u"Entrichtete"_s) +
                     u" Einfuhrumsatzsteuer (§ 15 Abs.1 Satz 1 Nr.2 UStG)"_s}},
        {65,
         {u"Vorsteuerabzug für die Steuer, die der Abnehmer als Auslagerer nach § 13a Abs.1 "
          "Nr.6 UStG"_s,
          u"schuldet (§ 15 Abs.1 Satz 1 Nr.5 UStG)"_s}},
        {66,
         {u""_s, jahr >= 2010 ? u"Vorsteuerbeträge aus Leistungen im Sinne des § 13b UStG "
                                "(§ 15 Abs.1 Satz 1 Nr.4 UStG)"_s
                              : u"Vorsteuerbeträge aus Leistungen im Sinne des § 13b Abs.1 "
                                "UStG (§ 15 Abs.1 Satz 1 Nr.4 UStG)"_s}},
        {67,
         {u""_s, u"Vorsteuerbeträge, die nach allgemeinen Durchschnittsätzen berechnet sind "
                 "(§ 23 UStG)"_s}},
        {68,
         {u"Vorsteuerbeträge nach dem Durchschnittsatz für bestimmte Körperschaften,"_s,
          u"Personenvereinigungen und Vermögensmassen (§ 23 a UStG)"_s}},
        {69,
         {u"Vorsteuerabzug für innergemeinschaftliche Lieferungen *neuer Fahrzeuge* außerhalb "
          "eines Unterneh-"_s,
          u"mens (§ 2 a UStG) sowie von Kleinunternehmern im Sinne des § 19 Abs.1 UStG "
          "(§ 15 Abs.4a UStG)"_s}},
        {70,
         {u""_s, u"Vorsteuerbeträge aus innergemeinschaftlichen Dreiecksgeschäften "
                 "(§ 25 b Abs. 5 UStG)"_s}},
        {71, {u""_s, u"*Summe* (zu übertragen in Zeile 99)"_s}},
    };
}

// Draws page 3 in two halves that get their data differently: section D takes lines and amounts
// from `vorsteuerzeilen`, while section E is laid out by hand from the record `p15a`.
class Seite3 {
public:
    explicit Seite3(const Erklaerungsseite &s) : s(s), g(s.rw, 3, s.jahr, 1.2), rw(s.rw) {}

    void zeichnen()
    {
        g.kopf(steuernummerWieGeschrieben(s.c1));
        g.hintergrund();
        g.weiss(14.7, UStERaster::oben(2), 18.9, UStERaster::unten(11));
        g.weiss(9.5, UStERaster::oben(26), 13.7, UStERaster::unten(29));
        g.weiss(14.7, UStERaster::oben(26), 18.9, UStERaster::unten(29));
        g.rahmen();
        abschnittD();
        abschnittE();
        g.impressum();
    }

private:
    const Erklaerungsseite &s;
    const UStERaster g;
    report::TReportWorks &rw;

    // Up to the Kennzahl boxes, or across the page in the rows without one.
    void zeilentext(int formzeile, const QStringList &zeilen, double breite = 12.8) const
    {
        // With the default width a caption from 0.8 ends at 13.6 at the latest, just before the
        // boxes at 13.7, as long as size 6 is small enough for it.
        g.zeilentext(zeile(formzeile), zeilen, breite);
    }

    void abschnittD()
    {
        // Must come before the captions and amounts, since it paints the band and draws the column
        // lines down to row 11.
        g.steuerspalte(u"D. Abziehbare Vorsteuerbeträge"_s, 11);
        for (const auto &[formzeile, zeilen] : vorsteuertexte(s.jahr))
            zeilentext(formzeile, zeilen);
        // Number and amount are placed by the form line in the table, independently of the
        // captions above. A line missing from the table keeps its caption and stays without a
        // number.
        for (const Vorsteuerzeile &z : vorsteuerzeilen(s.figures, s.jahr)) {
            g.kennzahl(13.75, zeile(z.zeile), z.kz);
            g.steuer(17.8, 18.6, zeile(z.zeile), z.wert);
        }
        // Gets the same figures and year as the table, so that the sum follows the same yearly
        // rules as the lines above it.
        g.steuer(17.8, 18.6, zeile(71), vorsteuersumme(s.figures, s.jahr));
    }

    // A Kennzahl box with its "1" when the dialog's box is ticked.
    void frage(int formzeile, int kz, bool gesetzt) const
    {
        // An unticked question still shows its box and number but no "0"; a blank stands for no.
        const int r = zeile(formzeile);
        g.feld(13.7, UStERaster::oben(r) + 0.05, 15.7, UStERaster::unten(r) - 0.05);
        g.kennzahl(13.75, r, kz);
        if (gesetzt)
            g.wert(15, r, u"1"_s);
    }

    // A tick box of 0.5 cm at x with its "X".
    void grund(double x, int formzeile, bool gesetzt, double dy = 0.3) const
    {
        // With the default offset the box takes up 0.3 to 0.8 of a row 0.85 high and so stays
        // clear of the next row line. The "X" is printed after `feld`, whose white ground would
        // cover it.
        const double y = UStERaster::oben(zeile(formzeile)) + dy;
        g.feld(x, y, x + 0.5, y + 0.5);
        if (gesetzt) {
            schrift(rw, 10, true);
            text(rw, x + 0.12, y + 0.05, u"X"_s);
        }
    }

    // Prints the questions with their Kennzahl boxes, then the reasons, and last the amounts. Each
    // tick is taken from the dialog's record as it stands; no answer is derived from another or
    // checked against the amounts.
    void abschnittE()
    {
        const QString jahr = QString::number(s.jahr);
        const auto &box = s.p15a.checkBox;
        // Drawn by hand because `band` would fill the whole of row 12, from 9.35 to 10.2. This one
        // stops at 9.75 and leaves room in the same row for the first line of the question at
        // 9.78.
        schwarzFlaeche(rw);
        kasten(rw, 0.7, 9.35, UStERaster::breite, 9.75);
        schrift(rw, 10, true);
        rw.SetFontColor(Qt::white);
        text(rw, 0.8, 9.38, u"E. Berichtigung des Vorsteuerabzugs (§ 15 a UStG)"_s);
        // Back to black, as the questions below would otherwise be printed in white.
        rw.SetFontColor(Qt::black);

        schrift(rw, 7);
        text(rw, 0.8, 9.78,
             u"Sind im Kalenderjahr "_s + jahr +
                 u" *Grundstücke, Grundstücksteile, Gebäude* oder *Gebäudeteile*, für"_s);
        // Continues the sentence started by hand in the row above. Rows without a box beside them
        // use the width 18 and so run across the page.
        zeilentext(73,
                   {u"die Vorsteuer abgezogen worden ist, erstmals tatsächlich verwendet "
                    "worden? (falls ja, bitte eine „1“ eintragen)"_s,
                    u"(Geben Sie bitte auf besonderem Blatt für jedes Grundstück oder Gebäude "
                    "gesondert an: Lage, Zeitpunkt der erstmaligen tatsächlichen"_s},
                   18);
        frage(72, 370, box[9]);
        zeilentext(75,
                   {u""_s, u"Haben sich im Jahr "_s + jahr +
                               u" die für den ursprünglichen Vorsteuerabzug maßgebenden "
                               "Verhältnisse geändert bei"_s},
                   18);
        zeilentext(76, {u"1. *Grundstücken, Grundstücksteilen, Gebäuden* oder *Gebäudeteilen*, die "
                        "innerhalb der"_s,
                        u"letzten 10 Jahre erstmals tatsächlich und *nicht nur einmalig* zur "
                        "Ausführung von Umsätzen verwendet worden sind?"_s});
        frage(76, 371, box[10]);
        zeilentext(77, {u"2. *anderen Wirtschaftsgütern und sonstigen Leistungen*, die innerhalb "
                        "der letzten"_s,
                        u"5 Jahre erstmals tatsächlich und *nicht nur einmalig* zur Ausführung von "
                        "Umsätzen verwendet worden sind?"_s});
        frage(77, 372, box[11]);
        zeilentext(78, {u"3. *Wirtschaftsgütern und sonstigen Leistungen*, die *nur einmalig* zur "
                        "Ausführung von"_s,
                        u"Umsätzen verwendet worden sind?"_s});
        frage(78, 369, box[12]);
        zeilentext(79,
                   {u""_s, u"Die Verhältnisse, die ursprünglich für die Beurteilung des "
                           "Vorsteuerabzugs maßgebend waren, haben sich seitdem geändert "
                           "durch"_s},
                   18);

        schrift(rw, 8);
        // Row 20 starts at 16.15, which puts these texts at 16.55, beside tick boxes that reach
        // from 16.45 to 16.95.
        const double y80 = UStERaster::oben(zeile(80)) + 0.4;
        grund(1.3, 80, box[1]);
        text(rw, 1.9, y80, u"Veräußerung"_s);
        grund(6, 80, box[2]);
        text(rw, 6.6, y80, u"Lieferung i.S. des § 3 Abs. 1b UStG"_s);
        grund(13, 80, box[7]);
        text(rw, 13.6, y80 - 0.2, u"Wechsel der Besteuerungsform,"_s);
        text(rw, 13.6, y80 + 0.13, u"§ 15a Abs. 7 UStG"_s);
        // Heads the indented reasons at x 2 in the lines below. Its tick comes from check box 3
        // alone; ticking one of the indented reasons does not set it.
        grund(1.3, 81, box[3]);
        text(rw, 1.9, UStERaster::oben(zeile(81)) + 0.4, u"Nutzungsänderung, und zwar"_s);
        grund(2, 82, box[4]);
        text(rw, 2.7, UStERaster::oben(zeile(82)) + 0.1,
             u"Übergang von steuerpflichtiger zu steuerfreier Vermietung oder umgekehrt bzw. "
             "Änderung des Verwendungsschlüssels bei"_s);
        text(rw, 2.7, UStERaster::oben(zeile(82)) + 0.45,
             u"gemischt genutzten Grundstücken (insbesondere bei Mieterwechsel)"_s);
        // The paper has one box for both changes, so either of the two check boxes ticks it.
        grund(2, 83, box[5] || box[6]);
        text(rw, 2.7, UStERaster::oben(zeile(83)) + 0.1,
             u"steuerfreie Vermietung bisher eigengewerblich genutzter Räume oder umgekehrt; "
             "Übergang von einer Vermietung für NATO-"_s);
        text(rw, 2.7, UStERaster::oben(zeile(83)) + 0.45,
             u"oder ähnliche Zwecke zu einer nach § 4 Nr. 12 UStG steuerfreien Vermietung"_s);
        grund(2, 84, box[8]);
        g.feld(2.7, UStERaster::oben(zeile(84)) + 0.2, UStERaster::breite,
               UStERaster::unten(zeile(84)) - 0.05);
        // The description is printed only with its reason ticked. Text left in the record after
        // unticking does not reach the form, though its empty frame is still drawn.
        if (box[8])
            g.wert(3, zeile(84), s.p15a.text);

        berichtigungsbetraege();
    }

    // Lines 85 to 90: the corrections per group and their sums.
    void berichtigungsbetraege()
    {
        const int r85 = zeile(85);
        schrift(rw, 8, true);
        text(rw, 0.8, UStERaster::oben(r85) + 0.25, u"Vorsteuerberichtigungsbeträge"_s);
        schrift(rw, 8);
        text(rw, 9.6, UStERaster::oben(r85) + 0.05, u"nachträglich abziehbar"_s);
        text(rw, 14.8, UStERaster::oben(r85) + 0.05, u"zurückzuzahlen"_s);
        for (const double x : {9.6, 14.8})
            text(rw, x, UStERaster::oben(r85) + 0.45, u"EUR"_s);
        for (const double x : {12.9, 18.2})
            text(rw, x, UStERaster::oben(r85) + 0.45, u"Ct"_s);
        for (const double x : {9.5, 13.7, 14.7})
            g.linie(x, UStERaster::oben(r85), x, UStERaster::unten(zeile(89)));
        // These lines part euros from cents and begin 0.42 lower, so that they do not cross the
        // titles above.
        for (const double x : {12.8, 18.1})
            g.linie(x, UStERaster::oben(r85) + 0.42, x, UStERaster::unten(zeile(89)));

        // The record holds the amounts in the stored currency, and they are converted only for
        // printing. With a factor of 0.5, a stored 100 would be printed as 50. Every amount and
        // both sums must use this same factor, or the columns would not add up.
        const double f = s.figures.waehrungsfaktor();
        // One entry per group, in the order of the three questions above: land and buildings,
        // other assets, assets used once. Each pairs what is subsequently deductible with what is
        // to be repaid.
        const struct {
            int formzeile;
            QStringList texte;
            double na, zu;
        } gruppen[] = {
            {86,
             {u""_s, u"zu 1. (Grundstücke usw., §15a Abs.1 Satz 2 UStG)"_s},
             s.p15a.naI,
             s.p15a.zuI},
            {87,
             {u"zu 2. (andere Wirtschaftsgüter usw., §15a Abs.1)"_s, u"Satz 1 UStG"_s},
             s.p15a.naM,
             s.p15a.zuM},
            {88,
             {u""_s, u"zu 3. (Wirtschaftsgüter usw., §15a Abs.2 UStG)"_s},
             s.p15a.naEM,
             s.p15a.zuEM},
        };
        for (const auto &gr : gruppen) {
            // The width 8.6 ends the caption at 9.4, before the first amount column at 9.5.
            zeilentext(gr.formzeile, gr.texte, 8.6);
            // The stops lie on either side of the cent line: 12.6 and 13.4 around 12.8, and for
            // the second column 17.8 and 18.6 around 18.1.
            g.steuer(12.6, 13.4, zeile(gr.formzeile), gr.na * f);
            g.steuer(17.8, 18.6, zeile(gr.formzeile), gr.zu * f);
        }
        zeilentext(89, {u""_s, u"*Summe*"_s});
        g.kennzahl(8.6, zeile(89), 357);
        g.kennzahl(13.75, zeile(89), 359);
        // The sums are formed from the unconverted record, so the factor is passed along and must
        // not be applied to the result again.
        g.steuer(12.6, 13.4, zeile(89), nachtraeglichAbziehbar(s.p15a, f));
        g.steuer(17.8, 18.6, zeile(89), zurueckzuzahlen(s.p15a, f));
        schrift(rw, 6);
        text(rw, 9.6, UStERaster::oben(zeile(90)) + 0.1, u"Zu übertragen in Zeile 100"_s);
        text(rw, 14.8, UStERaster::oben(zeile(90)) + 0.1, u"Zu übertragen in Zeile 97"_s);
    }
};

} // namespace

// Clears the page before drawing, so it is called once for each printed page 3.
void printUStESeite3(const Erklaerungsseite &s)
{
    Seite3(s).zeichnen();
}

} // namespace zelto::vatforms
