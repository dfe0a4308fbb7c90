// Page 2 of the advance return (form lines 44 to 86): the carry-over of page 1, the § 13b rows,
// the input taxes, the other taxes, Kennzahl 39 and 83, and part II with the marks of
// Kennzahl 29 and 26, the date and the adviser who helped. Grid row r is form line 43 + r.

#include "vat/forms/advance_return_grid.h"
#include "vat/forms/advance_return_pages.h"
#include "vat/forms/form_drawing.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "report/report_works.h"

namespace zelto::vatforms {

using namespace Qt::Literals::StringLiterals;

namespace {

// The page's left margin puts the form's right edge 0.8 cm inside a 21 cm sheet.
constexpr double linkerRand = 21 - 19.4 * UStVARaster::spaltenbreite - 0.8;

// The rows of the generation: the 2012 form stands one row lower from the carry-over block on.
struct Zeilen {
    int basisEnde;    // last row of the base cells
    int ende;         // last row of the tax column (Kennzahl 83)
    int umsatzsteuer; // the totals
    int verbleibend;
    int vorauszahlung;
    std::vector<int> steuerlinien; // row lines of the tax cells
    std::vector<int> schwer;       // heavy lines in the tax column
    int band;                      // bottom of the black band of part II
    // Part II: the boxes of Kennzahl 29 and 26 (bottom rows), 19, 12, 11 and the one below 11.
    double kz29, kz26, kz19, kz12;
    double amtsfeld;    // top of the tax office's field
    double berater;     // top of the adviser box
    double anfertigung; // its label "Bei der Anfertigung ..."
};

Zeilen zeilen(int gen)
{
    if (gen == 0)
        return {8,           24, 10, 19, 22, {2, 4, 5, 6, 7, 8, 10, 12, 13, 14, 15, 16, 17, 19, 22},
                {9, 18, 21}, 26, 28, 30, 33, 35,
                31,          33, 34};
    return {9,
            25,
            11,
            20,
            23,
            {2, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16, 17, 18, 20, 23},
            {10, 19, 22},
            27,
            29,
            31,
            34,
            35.5,
            32,
            34.5,
            35.5};
}

class Seite2 {
public:
    explicit Seite2(const Voranmeldungsseite &s)
        : s(s), g(s.rw, s.jahr, linkerRand), rw(s.rw), z(zeilen(g.gen))
    {}

    void zeichnen()
    {
        if (mitHintergrund(rw))
            hintergrund();
        rahmen();
        texte();
        werte();
        schrift(rw, 10);
        vatforms::text(rw, 0.9, g.y(42) - 0.45, routines::datumtext(routines::heute()));
        if (!(s.flags & 16))
            berater();
    }

private:
    const Voranmeldungsseite &s;
    const UStVARaster g;
    report::TReportWorks &rw;
    const Zeilen z;

    // The box of a Kennzahl in part II: its bottom row r, from column c to c + 1.4.
    void kzKasten(double c, double r, double teilung) const
    {
        g.kasten(c, r - 1, c + 1.4, r);
        if (teilung > 0)
            g.senkrecht(teilung, r - 1, r);
    }

    void hintergrund()
    {
        flaeche(rw, formulargrau);
        g.kasten(0, 0, 19.4, 43);
        flaeche(rw, Qt::white);
        kasten(rw, g.x(0.9), g.y(z.berater) + 0.1, g.x(9.2), g.y(z.berater + 4) + 0.8);
        g.kasten(9.9, 2, 10.7, z.basisEnde);
        g.kasten(10.7, 4, 14.6, z.basisEnde);
        g.kasten(14.6, 0, 15.4, z.ende);
        g.kasten(15.4, 1, 19.4, 2);
        if (g.gen == 0) {
            g.kasten(15.4, 4, 19.4, 8);
            g.kasten(15.4, 8, 19.4, 10);
            g.kasten(15.4, 11, 19.4, 24);
        } else {
            g.kasten(15.4, 4, 19.4, 11);
            g.kasten(15.4, 12, 19.4, 25);
        }
        for (const double r : {z.kz29, z.kz26, z.kz19, z.kz12})
            kzKasten(14.6, r, 0);
        kzKasten(10, z.kz19, 0);
        kzKasten(10, z.kz12, 0);
        g.kasten(0.9, 40, 9.2, 42);
    }

    void rahmen()
    {
        schwarzFlaeche(rw);
        g.kasten(0.7, z.band - 1, 19.4, z.band);
        for (int r = 5; r <= z.basisEnde; ++r)
            kasten(rw, g.x(14.05), g.y(r) - 0.3, g.x(14.45), g.y(r) - 0.1);
        umriss(rw, 1);
        g.waagerecht(0.9, 7, z.ende);
        g.waagerecht(13, 17, 39.5 + g.hoeher);
        linie(rw, g.x(13.9), g.y(4) - 0.3, g.x(13.9), g.y(z.basisEnde));
        linie(rw, g.x(18.7), g.y(1) - 0.3, g.x(18.7), g.y(z.ende));
        for (int r = 4; r <= z.basisEnde; ++r)
            g.waagerecht(10.7, 14.6, r);
        for (const int r : z.steuerlinien)
            g.waagerecht(15.4, 19.4, r);
        umriss(rw, 2);
        g.kasten(0, 0, 0.7, 43);
        g.kasten(0, 0, 19.4, 43);
        kasten(rw, 0.7, 0, 9.6, 0.7);
        const double ecke = g.gen == 0 ? 1.7 : 1.065;
        linie(rw, g.x(9.7), g.y(43), g.x(9.7), g.y(43) - ecke);
        rw.LineTo(g.x(19.4), g.y(43) - ecke);
        g.waagerecht(0.9, 9.2, 42);
        g.waagerecht(10.7, 14.6, 2);
        g.kasten(9.9, 2, 10.7, z.basisEnde);
        g.kasten(14.6, 0, 19.4, z.ende);
        g.senkrecht(15.4, 0, z.ende);
        g.waagerecht(15.4, 19.4, 1);
        for (const double r : {z.kz29, z.kz26, z.kz19, z.kz12})
            kzKasten(14.6, r, 15.3);
        kzKasten(10, z.kz19, 10.7);
        kzKasten(10, z.kz12, 10.7);
        g.kasten(9.7, z.amtsfeld, 19.4, 43);
        umriss(rw, 4);
        g.kasten(15.41, z.ende - 1, 19.38, z.ende);
        for (const int r : z.schwer)
            g.waagerecht(15.41, 19.38, r);
    }

    void texte()
    {
        const int h = g.hoeher;
        g.rahmentexte();
        schrift(rw, 6);
        g.text(0.9, 42, 0, u"Datum, Unterschrift"_s);
        g.text(14, 40 + h, -0.25, u"Datum, Namenszeichen"_s);
        g.text(1.1, z.anfertigung, -0.2,
               s.jahr <= 2008 ? u"(Name, Anschrift, Telefon)"_s
                              : u"(Name, Anschrift, Telefon, E-Mail-Adresse)"_s);
        schrift(rw, 8);
        for (int r = 1; r <= 43; ++r)
            g.text(0.2, r, -0.3, QString::number(43 + r));
        schrift(rw, 8, true);
        g.text(11, 2, 0, u"Bemessungsgrundlage"_s);
        schrift(rw, 8);
        g.text(11.5, 2, 0.3, u"ohne Umsatzsteuer"_s);
        schrift(rw, 8, true);
        g.text(17.1, 0, 0, u"Steuer"_s);
        g.text(11.8, 4, -0.35, u"volle EUR"_s);
        g.text(16.8, 1, -0.35, u"EUR"_s);
        g.text(18.8, 1, -0.35, u"Ct"_s);
        g.text(0.9, 1, -0.35, u"Steuernummer: "_s + s.c1.getsteuernummer());
        g.text(0.9, 2, -0.3, u"Übertrag"_s);
        g.feldbeschriftungen(2, s.zeitraum);
        summenbeschriftungen();
        teilZwei();
        schrift(rw, 10, true);
        if (g.gen == 0) {
            g.text(0.9, 3, -0.35, u"Umsätze, für die als Leistungsempfänger die"_s);
            g.text(0.9, 3, 0, u"Steuer nach § 13b Abs. 2 UStG geschuldet wird"_s);
        } else {
            g.text(0.9, 3, -0.35, u"Leistungsempfänger als Steuerschuldner"_s);
            g.text(0.9, 3, 0, u"(§ 13b UStG)"_s);
        }
        g.text(0.9, 11 + h, -0.7, u"Abziehbare Vorsteuerbeträge"_s);
        if (s.jahr != 2005)
            g.text(0.9, 20 + h, -0.6, u"Andere Steuerbeträge"_s);
        g.kennzahl(14.7, z.kz29, 29);
        g.kennzahl(14.7, z.kz26, 26);
        g.kennzahl(14.7, z.kz12, 12);
        g.kennzahl(10.05, z.kz19, 11);
        g.kennzahl(14.7, z.kz19, 19);
        g.kennzahl(14.7, z.ende, 83);
        g.marke(15.5, z.kz29, -0.6, s.flags & 4);
        g.marke(15.5, z.kz26, -0.6, s.flags & 8);
        g.balkentext(z.band, u"II. Sonstige Angaben und Unterschrift"_s);
    }

    void summenbeschriftungen()
    {
        schrift(rw, 8, true);
        g.text(0.9, z.umsatzsteuer, -0.35, u"Umsatzsteuer"_s);
        g.text(0.9, z.vorauszahlung, -0.3, u"Umsatzsteuer-Vorauszahlung/Überschuss"_s);
        g.text(0.9, z.ende, -0.4, u"Verbleibende Umsatzsteuer-Vorauszahlung"_s);
        g.text(0.9, z.ende, 0, u"Verbleibender Überschuss"_s);
        schrift(rw, 8);
        g.text(0.9, z.verbleibend, -0.3, u"Verbleibender Betrag"_s);
    }

    // Part II: refund, offsetting, direct debit, the adviser's box, the data-protection note,
    // the assurance (up to 2011) and the tax office's field.
    void teilZwei()
    {
        const int h = g.hoeher;
        schrift(rw, 8);
        zweizeilig(27 + h,
                   u"Ein Erstattungsbetrag wird auf das dem Finanzamt benannte Konto überwiesen, "
                   u"soweit nicht eine"_s,
                   u"Verrechnung mit Steuerschulden vorzunehmen ist."_s);
        zweizeilig(28 + h,
                   u"*Verrechnung des Erstattungsbetrages erwünscht / Der Erstattungsbetrag ist "
                   u"abgetreten.*"_s,
                   u"(falls ja, bitte eine \"1\" eintragen)"_s);
        zweizeilig(29 + h,
                   u"Geben Sie bitte die Verrechnungswünsche auf einem besonderen Blatt oder auf "
                   u"dem beim Finanzamt"_s,
                   u"erhältlichen Vordruck \"Verrechnungsantrag\" an."_s);
        if (s.jahr <= 2014) {
            zweizeilig(
                30 + h,
                u"Die *Einzugsermächtigung* wird ausnahmsweise (z.B. wegen "
                u"Verrechnungswünschen) für diesen"_s,
                u"Voranmeldungszeitraum *widerrufen* (falls ja, bitte eine \"1\" eintragen)"_s);
        } else {
            zweizeilig(30 + h,
                       u"Das *SEPA-Lastschriftmandat* wird ausnahmsweise (z.B. wegen "
                       u"Verrechnungswünschen) für"_s,
                       u"diesen Voranmeldungszeitraum *widerrufen* (falls ja, bitte eine \"1\" "
                       u"eintragen)"_s);
            g.text(0.9, 30 + h, 0,
                   u"Ein ggf. verbleibender Restbetrag ist gesondert zu entrichten."_s);
        }
        g.text(1.1, z.anfertigung, -0.55,
               u"Bei der Anfertigung dieser Steueranmeldung hat mitgewirkt:"_s);
        g.text(0.9, 31 + h, -0.3, u"*Hinweis nach den Vorschriften der Datenschutzgesetze:*"_s);
        const int d = 32 + h;
        g.text(0.9, d, -0.6, u"Die mit der Steueranmeldung angeforderten Daten werden auf"_s);
        g.text(0.9, d, -0.3, u"Grund der §§ 149 ff. der Abgabenordnung und der §§ 18, 18 b"_s);
        g.text(0.9, d, 0,
               g.gen == 0 ? u" des Umsatzsteuergesetzes erhoben."_s
                          : u"des Umsatzsteuergesetzes erhoben."_s);
        g.text(0.9, d, 0.3,
               s.jahr <= 2008 ? u"Die Angabe der Telefonnummer ist freiwillig."_s
               : s.jahr <= 2011
                   ? u"Die Angabe der Telefonnummern und der E-Mail-Adressen ist freiwillig"_s
                   : u"Die Angabe der Telefonnummern u. d. E-Mail-Adressen ist freiwillig"_s);
        if (g.gen == 0) {
            g.text(0.9, 39, -0.6, u"Ich versichere, in dieser Steueranmeldung die in dem amt-"_s);
            g.text(0.9, 39, -0.3, u"lich vorgeschriebenen Vordruck geforderten Angaben für"_s);
            g.text(0.9, 39, 0, u"den Anmeldungszeitraum vollständig und wahrheitsgemäß"_s);
            g.text(0.9, 39, 0.3, u"nach bestem Wissen und Gewissen gemacht zu haben."_s);
        }
        schrift(rw, 8, true);
        g.text(12, 32 + h, -0.5, u"- nur vom Finanzamt auszufüllen -"_s);
        g.text(10.1, 36 + h, -0.65, u"Bearbeitungshinweis"_s);
        schrift(rw, 8);
        g.text(10.1, 36 + h, -0.3,
               u"1. Die aufgeführten Daten sind mit Hilfe des geprüften und genehmigten"_s);
        g.text(10.4, 36 + h, 0, u"Programms sowie ggf. unter Berücksichtigung der gespeicherten"_s);
        g.text(10.4, 36 + h, 0.3, u"Daten maschinell zu verarbeiten."_s);
        g.text(10.1, 38 + h, -0.6,
               u"2. Die weitere Bearbeitung richtet sich nach den Ergebnissen der"_s);
        g.text(10.4, 38 + h, -0.3, u"maschinellen Verarbeitung."_s);
        g.text(10.1, 41 + h, -0.4, u"Kontrollzahl und/oder Datenerfassungsvermerk"_s);
    }

    void zweizeilig(double r, const QString &erste, const QString &zweite) const
    {
        g.text(0.9, r, -0.6, erste);
        g.text(0.9, r, -0.3, zweite);
    }

    // Steps, row by row from the carry-over down:
    // 1. the carry-over: the taxes of page 1;
    // 2. every row of the field table on this page, its tax added or (input taxes) subtracted;
    // 3. at the rows of the totals the running total; the last is Kennzahl 83.
    void werte()
    {
        const Voranmeldungswerte w = voranmeldungswerte(s.figures, s.jahr, s.zeitraum);
        g.betragsspalten();
        schrift(rw, 10);
        // Step 1:
        double summe = w.uebertrag;
        g.steuer(2, summe);
        for (int r = 3; r <= z.ende; ++r) {
            // Step 2:
            for (const Zeilenwert &zw : w.zeilen) {
                const Feldzeile &f = *zw.zeile;
                if (f.platz.seite != 2 || f.formzeile(s.jahr) != r)
                    continue;
                if (!f.basis.empty())
                    g.basis(r, zw.basis);
                g.steuer(r, zw.steuer);
                if (f.anteil == Anteil::Vorsteuer)
                    summe -= zw.steuer;
                else if (f.anteil != Anteil::Keiner)
                    summe += zw.steuer;
            }
            // Step 3:
            if (r == z.umsatzsteuer || r == z.verbleibend || r == z.vorauszahlung || r == z.ende)
                g.steuer(r, summe);
        }
        rw.ClearTabs();
    }

    // Lines 0.37 cm apart from 0.45 cm above the row below the label "Bei der Anfertigung ...";
    // a missing second name moves the first down, a missing phone the e-mail address up.
    void berater()
    {
        datamodule::TD_C1 &c1 = s.c1;
        schrift(rw, 9);
        const double y0 = g.y(g.gen == 0 ? 35 : 36) - 0.45;
        const auto zeile = [&](int k, const QString &text) {
            vatforms::text(rw, 1.2, y0 + k * 0.37, text);
        };
        const QString name2 = c1.getstb_n2();
        if (!name2.isEmpty()) {
            zeile(0, c1.getstb_n1());
            zeile(1, name2);
        } else {
            zeile(1, c1.getstb_n1());
        }
        zeile(2, c1.getstb_str());
        zeile(3, c1.getstb_ort());
        const QString tel = c1.getstb_tel();
        const QString email = c1.geteinstellungstr(53, 0, 0);
        if (!tel.isEmpty()) {
            zeile(4, u"Telefon "_s + tel);
            zeile(5, email);
        } else {
            zeile(4, email);
        }
    }
};

} // namespace

void printUStVASeite2(const Voranmeldungsseite &s)
{
    Seite2(s).zeichnen();
}

} // namespace zelto::vatforms
