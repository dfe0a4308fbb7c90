// Page 4 of the annual return (form lines 91 to 120), section F: the closing calculation from
// the sums of pages 2 and 3, the further taxes, the prepayments and the final payment or refund
// (`jahresberechnung`).

#include "vat/forms/annual_return_figures.h"
#include "vat/forms/annual_return_grid.h"
#include "vat/forms/annual_return_pages.h"
#include "vat/forms/form_drawing.h"
#include "vat/forms/tax_number_text.h"

#include "core/datamodule/client_data_module.h"
#include "report/report_works.h"

namespace zelto::vatforms {

using namespace Qt::Literals::StringLiterals;

namespace {

int zeile(int formzeile)
{
    // The result is not range-checked: a form line of 90 or below gives zero or a negative row.
    return formzeile - 90;
}

const QString minuszeichen = u" - bitte dem Betrag ein Minuszeichen voranstellen -"_s;

// One line of the calculation as data, so that `zeichne` can draw them all the same way. An empty
// `verweis` leaves the caption more width, and a `kz` of 0 means that the line has no key number.
struct Rechenzeile {
    int formzeile;
    QStringList texte; // one or two caption lines; "*" switches bold
    QString verweis;   // right-aligned at 13.5
    int kz;
    double wert;
};

// Draws the page from one `Jahresberechnung`, computed in the constructor, so that all lines show
// figures of the same run. It keeps references to the page input and the report component, which
// must both outlive it. Members are initialised in the order of their declaration, not of the
// initialiser list.
class Seite4 {
public:
    explicit Seite4(const Erklaerungsseite &s)
        : s(s), g(s.rw, 4, s.jahr, 0.9), rw(s.rw),
          j(jahresberechnung(s.c1, s.figures, s.jahr, s.eingaben, s.p15a))
    {}

    // Works from back to front: the background comes before the white amount column, and the
    // captions and amounts follow on top. Moving the background further down would cover what was
    // drawn before it.
    void zeichnen()
    {
        g.kopf(steuernummerWieGeschrieben(s.c1));
        g.hintergrund();
        g.weiss(14.7, UStERaster::oben(2), 18.9, UStERaster::unten(19));
        g.rahmen(0.7, zeile(110));
        g.steuerspalte(u"F. Berechnung der zu entrichtenden Umsatzsteuer"_s, 19);
        // Only the two results to be filled in in any case, the remaining tax and the closing
        // payment, get a box of their own, in rows 17 and 19.
        for (const int fz : {107, 109})
            g.feld(14.7, UStERaster::oben(zeile(fz)), 18.9, UStERaster::unten(zeile(fz)), 6);
        // The order of the list does not affect the layout, since each entry carries its own form
        // line.
        for (const Rechenzeile &z : zeilen())
            zeichne(z);
        hinweise();
        g.impressum();
    }

private:
    const Erklaerungsseite &s;
    const UStERaster g;
    report::TReportWorks &rw;
    const Jahresberechnung j;

    std::vector<Rechenzeile> zeilen() const
    {
        const int jahr = s.jahr;
        const QString y = QString::number(jahr);
        std::vector<Rechenzeile> z = {
            {92,
             {u"*Umsatzsteuer auf steuerpflichtige Lieferungen,*"_s,
              u"*sonstige Leistungen und unentgeltliche Wertabgaben*"_s},
             u"(aus Zeile 60)"_s,
             0,
             j.c},
            {93,
             {u""_s, u"*Umsatzsteuer auf innergemeinschaftliche Erwerbe*"_s},
             u"(aus Zeile 13 der Anlage UR)"_s,
             0,
             j.e},
            {94,
             {u"Umsatzsteuer, die vom letzten Abnehmer im innergemeinschaftlichen"_s,
              u"Dreiecksgeschäft geschuldet wird (§ 25b Abs. 2 UStG)"_s},
             u"(aus Zeile 20 der Anlage UR)"_s,
             0,
             j.t},
            {95,
             jahr >= 2010
                 ? QStringList{u"Umsatzsteuer, die vom Leistungsempfänger nach § 13b UStG"_s,
                               u"geschuldet wird"_s}
                 : QStringList{u"Umsatzsteuer, die vom Leistungsempfänger geschuldet wird"_s,
                               u"(§ 13b Abs.2 UStG)"_s},
             jahr == 2004 || jahr == 2010 ? u"(aus Zeile 26 der Anlage UR)"_s
                                          : u"(aus Zeile 27 der Anlage UR)"_s,
             0, j.r},
            {96,
             {u"Umsatzsteuer, die vom Abnehmer als Auslagerer geschuldet wird"_s,
              u"(§ 13a Abs.1 Nr.6 UStG)"_s},
             u"(aus Zeile 30 der Anlage UR)"_s,
             0,
             0},
            {97,
             {u""_s, u"Vorsteuerbeträge, die aufgrund des § 15a UStG zurückzuzahlen sind"_s},
             u"(aus Zeile 89)"_s,
             0,
             j.zu},
            {98, {u""_s, u"Zwischensumme"_s}, {}, 0, j.zwischensumme},
            {99, {u""_s, u"*Abziehbare Vorsteuerbeträge*"_s}, u"(aus Zeile 71)"_s, 0, j.v},
            {100,
             {u"Vorsteuerbeträge, die aufgrund des § 15a UStG nachträglich abziehbar sind"_s},
             u"(aus Zeile 89)"_s,
             0,
             -j.na},
            {101, {u""_s, u"Verbleibender Betrag"_s}, {}, 0, j.verbleibend},
            {102,
             {u"In Rechnungen unberechtigt ausgewiesene Steuerbeträge (§ 14c UStG) sowie"_s,
              u"Steuerbeträge, die nach § 6 a Abs.4 Satz 2 UStG geschuldet werden"_s},
             {},
             318,
             j.kz318},
            {103,
             {u""_s, u"Steuerbeträge, die nach § 17 Abs.1 Satz 6 UStG geschuldet werden"_s},
             {},
             331,
             j.kz331},
            {104,
             {u"Steuer-, Vorsteuer- und Kürzungsbeträge, die auf frühere Besteuerungszeiträume "
              "entfallen"_s,
              u"(nur für Kleinunternehmer, die § 19 Abs.1 UStG anwenden)"_s},
             {},
             391,
             j.kz391},
            {105, {u"*Umsatzsteuer*"_s, u"*Überschuss*"_s + minuszeichen}, {}, 0, j.umsatzsteuer},
            {106,
             jahr >= 2006
                 ? QStringList{u""_s, u"Anrechenbare Beträge"_s}
                 : QStringList{u"Bei der *Beförderungseinzelbesteuerung* entrichtete Umsatzsteuer"_s,
                               u"(§ 18 Abs.5 b UStG)"_s},
             jahr >= 2006 ? u"(aus Zeile 21 der Anlage UN)"_s : u"- Bitte Belege beifügen -"_s,
             jahr >= 2006 ? 0 : 888, 0},
            {107,
             {u"*Verbleibende Umsatzsteuer*  *(Bitte in jedem Fall ausfüllen)*"_s,
              u"*Verbleibender Überschuss*"_s + minuszeichen},
             {},
             816,
             j.umsatzsteuer},
            {108,
             {u""_s, u"Vorauszahlungssoll "_s + y + u" (einschließlich Sondervorauszahlungen)"_s},
             {},
             0,
             j.p},
            {109,
             {u"*Noch an die Finanzkasse zu entrichten* *(Abschlusszahlung)*  *(Bitte in jedem "
              "Fall ausfüllen)*"_s,
              u"*Erstattungsanspruch*"_s + minuszeichen},
             {},
             820,
             j.abschluss},
        };
        return z;
    }

    void zeichne(const Rechenzeile &z) const
    {
        const int r = zeile(z.formzeile);
        // With a reference the caption has to end at 9, because the reference is set right-aligned
        // up to 13.5; without one it may run to 12.8.
        g.zeilentext(r, z.texte, z.verweis.isEmpty() ? 12.8 : 9);
        schrift(rw, 8);
        if (!z.verweis.isEmpty())
            rechtsbuendig(rw, 13.5, UStERaster::oben(r) + 0.42, z.verweis);
        if (z.kz != 0)
            g.kennzahl(13.75, r, z.kz);
        // Euros end at 17.8 and cents at 18.6. A zero amount is printed as dashes, so an empty
        // line still shows an entry.
        g.steuer(17.8, 18.6, r, z.wert);
    }

    // Fixed texts below the calculation. Each `schrift` call holds for the texts after it, so the
    // order of the calls decides which of them are bold.
    void hinweise() const
    {
        schrift(rw, 10, true);
        text(rw, 0.8, 19.9, u"Bearbeitungshinweis"_s);
        schrift(rw, 8);
        text(rw, 0.8, 20.4,
             u"1. Die aufgeführten Daten sind mit Hilfe des geprüften und genehmigten Programms "
             "ggf. unter Berücksichtigung der gespeicherten"_s);
        text(rw, 1.1, 20.75, u"Daten maschinell zu verarbeiten."_s);
        text(rw, 0.8, 21.1,
             u"2. Die weitere Bearbeitung richtet sich nach den Erfordernissen der maschinellen "
             "Verarbeitung."_s);
        text(rw, 12, 23.05, u"Kontrollzahl und / oder Datenerfassungsvermerk"_s);
        schrift(rw, 10, true);
        text(rw, 0, UStERaster::hoehe + 0.1, u"USt 2 A"_s);
    }
};

} // namespace

// Draws on the current page and starts no new one, so the caller has to call `NewPage` between the
// pages. The temporary lives until the end of the statement, as long as its references are needed.
void printUStESeite4(const Erklaerungsseite &s)
{
    Seite4(s).zeichnen();
}

} // namespace zelto::vatforms
