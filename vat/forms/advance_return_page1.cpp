// Page 1 of the advance return: header blocks, the tax-number row, tax office and client, and
// the turnover rows up to the carry row "Übertrag" (grid row 43).

#include "vat/forms/advance_return_grid.h"
#include "vat/forms/advance_return_pages.h"
#include "vat/forms/form_drawing.h"
#include "vat/forms/tax_number_row.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/ui/message_box.h"
#include "report/report_works.h"

#include <vector>

namespace zelto::vatforms {

using namespace Qt::Literals::StringLiterals;

namespace {

// Groups of cells as (first, last) grid lines.
using Gruppen = std::vector<std::pair<int, int>>;

// The blocks of page 1 in the year's generation.
struct Bloecke {
    // Rows here are grid rows counted from the top of the form, and a cell of row r lies above
    // line r. Halves are allowed where the type is double.
    double kunde; // top of the client box; it is 4.5 rows high
    double kz10;  // bottom lines of the boxes of Kennzahl 10 and 22
    double kz22;
    int balken;              // bottom of the black bar; the value table starts there
    int koepfe;              // line under the column headings
    int basisEnde;           // bottom of the base column
    Gruppen basis;           // base cells
    Gruppen steuer;          // tax cells
    std::vector<int> marken; // rows with the black mark in the cents of the base cells
};

// Expands ranges to single rows with both ends included: {21, 25} and {27, 31} give 21 to 25 and
// 27 to 31. A range whose start exceeds its end adds nothing.
std::vector<int> reihen(std::initializer_list<std::pair<int, int>> bereiche)
{
    std::vector<int> r;
    for (const auto &[von, bis] : bereiche) {
        for (int i = von; i <= bis; ++i)
            r.push_back(i);
    }
    return r;
}

// Rows of the blocks for a generation. A pair in basis or steuer names the top and bottom line of
// a group of cells, so its first cell ends one row below the top: base group {20, 25} has its
// marks in rows 21 to 25. When a group is moved, its range in marken has to move with it. The last
// tax group, {42, 43}, is the carry cell.
Bloecke bloecke(int gen)
{
    if (gen == 0)
        return {11.5,
                14,
                16,
                18,
                20,
                42,
                {{20, 25}, {26, 29}, {29, 31}, {32, 37}, {38, 42}},
                {{26, 29}, {30, 31}, {33, 37}, {42, 43}},
                reihen({{21, 25}, {27, 31}, {33, 37}, {39, 42}})};
    // Generation 1 keeps the base column down to row 42, later ones end it at 41; ende feeds the
    // column, its last group and the last marks alike, so the three stay in step.
    const int ende = gen == 1 ? 42 : 41;
    return {11,
            13.5,
            15.5,
            17,
            19,
            ende,
            {{19, 24}, {25, 30}, {31, 36}, {37, ende}},
            {{25, 28}, {29, 30}, {32, 36}, {42, 43}},
            reihen({{20, 24}, {26, 30}, {32, 36}, {38, ende}})};
}

// Cells of the 32 characters of the tax-number row: character i starts at 0.784 + 0.22 i cm.
double zeichenX(int i)
{
    // Callers count i from 1, so the first character stands at 0.784 + 0.22 = 1.004 cm and the
    // 32nd at 7.824 cm.
    return 0.8 * UStVARaster::spaltenbreite + i * 0.22;
}

const QString steuernummerFehlt =
    u"Geben Sie bitte in \"Einstellungen-Mandant...-Finanzamt\" Ihre Steuernummer an!"_s;
const QString bundeslandFehlt =
    u"Geben Sie bitte in \"Einstellungen-Mandant...-Finanzamt\" Ihr Bundesland an!"_s;

// Draws page 1 onto the report it is given. The members build on each other in declaration order:
// g works out the generation, and b takes its rows from g.gen, so g has to stay declared before b.
// Constructing g already clears the page. The object keeps only a reference to the page data,
// which must outlive it.
class Seite1 {
public:
    Seite1(const Voranmeldungsseite &s, const QString &ticket)
        : s(s), g(s.rw, s.jahr, 1.0), rw(s.rw), b(bloecke(g.gen)), ticket(ticket)
    {}

    // The order of the steps matters because later drawing covers earlier drawing: grey and white
    // areas come first, then lines, then text. The transmission record comes last, since it paints
    // over the header, and it needs the tax number that steuernummer has stored in stnr. The
    // result is the carry-over amount printed in row 43.
    double zeichnen()
    {
        if (mitHintergrund(rw))
            hintergrund();
        rahmen();
        texte();
        steuernummer();
        finanzamtUndMandant();
        const double uebertrag = werte();
        if (!ticket.isEmpty())
            uebertragungsvermerk();
        return uebertrag;
    }

private:
    const Voranmeldungsseite &s;
    const UStVARaster g;
    report::TReportWorks &rw;
    const Bloecke b;
    const QString ticket;
    QString stnr;

    void hintergrund()
    {
        // The whole form is filled grey first and the entry fields are then cut out in white; the
        // other way round the grey would cover them.
        flaeche(rw, formulargrau);
        g.kasten(0, 0, 19.4, 43);
        flaeche(rw, Qt::white);
        kasten(rw, g.x(0.9), g.y(2), g.x(9.4), g.y(2) + 0.8);
        g.kasten(9.9, 3, 10.7, 4);
        kasten(rw, g.x(0.9), g.y(4), g.x(9.4), g.y(10) + 0.2);
        g.kasten(0.9, b.kunde, 9.4, b.kunde + 4.5);
        g.kasten(9.9, 8, 16.1, 9);
        g.kasten(14.6, b.kz10 - 1, 16.1, b.kz10);
        g.kasten(14.6, b.kz22 - 1, 16.1, b.kz22);
        g.kasten(9.9, b.balken, 10.8, b.basisEnde);
        // Rows between two groups stay grey, for instance from 25 to 26 in generation 0, where no
        // amount is entered.
        for (const auto &[von, bis] : b.basis)
            g.kasten(10.8, von, 14.6, bis);
        g.kasten(14.6, b.balken, 15.4, 43);
        for (const auto &[von, bis] : b.steuer)
            g.kasten(15.4, von, 19.4, bis);
    }

    void rahmen()
    {
        // Filled black: the bar and the marks in the cents of the base cells.
        schwarzFlaeche(rw);
        g.kasten(0.7, b.balken - 1, 19.4, b.balken);
        // Each mark is a bar 0.2 cm high, from 0.3 to 0.1 cm above the row's line, inside the
        // cents part that begins at column 13.9. Base amounts are printed in whole units, so
        // nothing is written there.
        for (const int r : b.marken)
            kasten(rw, g.x(14.05), g.y(r) - 0.3, g.x(14.45), g.y(r) - 0.1);
        // Thin lines.
        umriss(rw, 1);
        g.kasten(9.9, 3, 10.7, 4);
        g.waagerecht(10.7, 14.2, 4);
        for (const int r : {7, 8, 10})
            g.waagerecht(1.1, 9.2, r);
        g.kasten(9.9, 8, 16.1, 9);
        for (const auto &[von, bis] : b.basis) {
            // Both ends are included, so a line shared by two groups, such as row 29 in generation
            // 0, is drawn twice in the same place.
            for (int r = von; r <= bis; ++r)
                g.waagerecht(10.8, 13.9, r);
        }
        // The tax cells' lines; the carry cell's lie in the frame below.
        for (const auto &[von, bis] : b.steuer) {
            // The limit of 42 leaves out the group {42, 43} entirely: its upper line is drawn in
            // the heaviest width further down, and its lower line belongs to the frame of the
            // value table.
            for (int r = von; r <= bis && r < 42; ++r)
                g.waagerecht(15.4, 19.4, r);
        }
        linie(rw, g.x(13.9), g.y(b.koepfe) - 0.5, g.x(13.9), g.y(b.basisEnde));
        linie(rw, g.x(18.7), g.y(b.koepfe) - 0.5, g.x(18.7), g.y(43));
        // The boxes of the tax-number row's characters: ticks between them at the foot.
        const double fuss = g.y(2) + 0.8;
        // 33 ticks enclose 32 characters. Each stands 0.01 cm left of a character's start, and the
        // last one closes the box of character 32.
        for (int i = 1; i <= 33; ++i)
            linie(rw, zeichenX(i) - 0.01, fuss - 0.15, zeichenX(i) - 0.01, fuss);
        // Heavier: the strip, the page frame, the boxes of Kennzahl 10 and 22, the value table.
        umriss(rw, 2);
        g.kasten(0, 0, 0.7, 43);
        g.kasten(0, 0, 19.4, 43);
        for (const double r : {b.kz10, b.kz22}) {
            g.kasten(14.6, r - 1, 16.1, r);
            // Column 15.4 divides the box: the Kennzahl number stands on the left, the mark "1" on
            // the right.
            g.senkrecht(15.4, r - 1, r);
        }
        g.kasten(14.6, b.balken, 19.4, 43);
        g.senkrecht(15.4, b.balken, 43);
        g.waagerecht(9.9, 14.6, b.balken);
        g.senkrecht(9.9, b.balken, b.basisEnde);
        g.waagerecht(9.9, 14.6, b.basisEnde);
        g.senkrecht(10.8, b.balken, b.basisEnde);
        g.waagerecht(10.8, 14.6, b.koepfe);
        g.waagerecht(15.4, 19.4, b.koepfe);
        // Heaviest: the tax-number frame and the line above the carry row.
        umriss(rw, 4);
        kasten(rw, g.x(0.9), g.y(1), g.x(9.4), fuss);
        g.waagerecht(15.4, 19.4, 42);
    }

    void texte()
    {
        // h is 1 in the later generations and 0 otherwise. The headings subtract it to follow the
        // table: the bar ends at row 18 or 17, and the line under the headings lies at 20 or 19,
        // just as bloecke states.
        const int h = g.hoeher;
        g.rahmentexte();
        schrift(rw, 6);
        g.text(10.8, 4, -0.25, u"Eingangsstempel oder -datum"_s);
        g.text(1.1, b.kunde, 0.05, u"Unternehmer - ggf. abweichende Firmenbezeichnung -"_s);
        g.text(1.1, b.kunde, 0.3, u"Anschrift - Telefon - E-Mail-Adresse"_s);
        schrift(rw, 8);
        for (int r = 1; r <= 43; ++r) {
            if (r <= 9)
                g.text(0.3, r, -0.3, QString::number(r));
            else
                g.text(0.2, r, -0.35, QString::number(r));
        }
        kennzahl10und22();
        g.feldbeschriftungen(1, s.zeitraum);
        // The font has to be set again, because feldbeschriftungen leaves either the label font or
        // the large bold one of the Kennzahl numbers.
        schrift(rw, 8);
        g.text(10.1, 43, -0.3, u"zu übertragen in Zeile 45"_s);
        schrift(rw, 8, true);
        g.text(0.9, 43, -0.3, u"Übertrag"_s);
        // Column headings.
        g.text(11.1, 18 - h, 0, u"Bemessungsgrundlage"_s);
        g.text(11.3, 19 - h, -0.3, u"ohne Umsatzsteuer"_s);
        g.text(11.8, 20 - h, -0.4, u"volle EUR"_s);
        g.text(17.1, 18 - h, 0, u"Steuer"_s);
        g.text(16.8, 20 - h, -0.4, u"EUR"_s);
        g.text(18.8, 20 - h, -0.4, u"Ct"_s);
        abschnitte();
        schrift(rw, 10, true);
        g.text(9.8, 7, 0, u"Voranmeldungszeitraum"_s);
        g.text(10.2, 8, 0.15, routines::monatsname(s.zeitraum) + u' ' + QString::number(s.jahr));
        g.text(1.1, 5, -0.2, u"Finanzamt"_s);
        g.kennzahl(10, 4, 30);
        schrift(rw, 16, true);
        g.text(9.8, 6, -0.75, u"Umsatzsteuer-Voranmeldung "_s + QString::number(s.jahr));
        schrift(rw, 30, true);
        rechtsbuendig(rw, g.x(19), 0.1, QString::number(s.jahr));
        g.balkentext(b.balken, u"I. Anmeldung der Umsatzsteuer-Vorauszahlung"_s);
    }

    void kennzahl10und22()
    {
        schrift(rw, 8);
        g.text(9.9, b.kz10, -0.65, u"*Berichtigte Anmeldung*"_s);
        g.text(9.9, b.kz10, -0.3, u"(falls ja, bitte eine \"1\" eintragen)"_s);
        // Only the explanation depends on the year; the box, number and mark of Kennzahl 22 are
        // drawn for every year.
        if (g.gen > 0 || s.jahr >= 2007) {
            g.text(9.9, b.kz22, -1.0, u"*Belege* sind beigefügt"_s);
            g.text(9.9, b.kz22, -0.65, u"bzw. werden gesondert eingereicht"_s);
            g.text(9.9, b.kz22, -0.3, u"(falls ja, bitte eine \"1\" eintragen)"_s);
        }
        g.kennzahl(14.7, b.kz10, 10);
        g.kennzahl(14.7, b.kz22, 22);
        // Bit 1 of the flags ticks Kennzahl 10 and bit 2 ticks Kennzahl 22, so a value of 3 marks
        // both. Page 2 reads the bits 4, 8 and 16 of the same field.
        g.marke(15.6, b.kz10, -0.55, s.flags & 1);
        g.marke(15.6, b.kz22, -0.55, s.flags & 2);
    }

    // The section headings between the rows (from 2012 one row higher).
    void abschnitte()
    {
        const int h = g.hoeher;
        schrift(rw, 12, true);
        // The headings are grouped by font rather than by position, so that each schrift call
        // serves several texts; a new one belongs under the font it needs.
        g.text(0.9, 19 - h, -0.7, u"Lieferungen und sonstige Leistungen"_s);
        g.text(0.9, 32 - h, -0.5, u"Innergemeinschaftliche Erwerbe"_s);
        g.text(0.9, 38 - h, -0.5, u"Ergänzende Angaben zu Umsätzen"_s);
        schrift(rw, 9);
        g.text(0.9, 19 - h, -0.3, u"(einschließlich unentgeltlicher Wertabgaben)"_s);
        schrift(rw, 10, true);
        g.text(0.9, 20 - h, -0.35, u"Steuerfreie Umsätze mit Vorsteuerabzug"_s);
        // Half rows place a heading between two lines: with h = 1 the row is 23.5, which gives
        // 23.5 × 0.635 - 0.35 = 14.57 cm below the top margin.
        g.text(0.9, 24.5 - h, -0.35, u"Steuerfreie Umsätze ohne Vorsteuerabzug"_s);
        g.text(0.9, 25.5 - h, -0.35, u"Steuerpflichtige Umsätze"_s);
        g.text(0.9, 33 - h, -0.7, u"Steuerfreie innergemeinschaftliche Erwerbe"_s);
        g.text(0.9, 34 - h, -0.6, u"Steuerpflichtige innergemeinschaftliche Erwerbe"_s);
        schrift(rw, 8);
        g.text(0.9, 26 - h, -0.25,
               g.gen == 0
                   ? u"Lieferungen und sonstige Leistungen einschl. unentgeltl. Wertabgaben"_s
                   : u"(Lieferungen und sonst. Leistungen einschl. unentgeltl. Wertabgaben)"_s);
    }

    // Steps:
    // 1. tax number and federal state read; what is missing is reported;
    // 2. the row, one character per box.
    void steuernummer()
    {
        // Step 1:
        stnr = s.c1.getsteuernummer();
        const int bundesland = s.c1.getbundesland();
        // Fewer than ten characters count as missing, an empty number included. The message does
        // not stop the page: the row is still built and drawn from what is there, and a missing
        // federal state is reported as well.
        if (stnr.size() < 10)
            ui::showError(steuernummerFehlt);
        if (bundesland < 1)
            ui::showError(bundeslandFehlt);
        // Step 2:
        const QString zeile = stnrzeile(stnr, bundesland, s.jahr, s.zeitraum);
        schrift(rw, 10, true);
        for (int i = 1; i <= zeile.size(); ++i) {
            // A blank draws nothing but keeps its box, so the characters after it stay in their
            // places. The loop counts from 1 to match zeichenX, hence the index i - 1.
            if (zeile[i - 1] != u' ')
                vatforms::text(rw, zeichenX(i), g.y(3) - 0.45, zeile.mid(i - 1, 1));
        }
    }

    void finanzamtUndMandant()
    {
        datamodule::TD_C1 &c1 = s.c1;
        schrift(rw, 10);
        g.text(1.5, 7, -0.35, c1.getfa());
        g.text(1.5, 8, -0.35, c1.getfa_str());
        g.text(1.5, 10, -0.35, c1.getfa_ort());
        // Here y is a position in centimetres, the line on which the last name line stands; the
        // other lines of the address are offsets from it.
        const double y = g.y(g.gen == 0 ? 13 : 12);
        const double x = g.x(1.5);
        const QString name2 = c1.getname2();
        // With a second name the first moves up by 0.35 cm; without one it takes the second's
        // place, so that no gap opens above the street.
        if (!name2.isEmpty()) {
            vatforms::text(rw, x, y - 0.35, c1.getname1());
            vatforms::text(rw, x, y, name2);
        } else {
            vatforms::text(rw, x, y, c1.getname1());
        }
        vatforms::text(rw, x, y + 0.35, c1.getstrasse());
        vatforms::text(rw, x, y + 0.77, c1.getplz() + u"  "_s + c1.getort());
        const QString tel = c1.gettel();
        if (!tel.isEmpty())
            vatforms::text(rw, x, y + 1.19, u"Telefon "_s + tel);
    }

    double werte()
    {
        // Page 2 computes its figures by the same call with the same arguments, which keeps its
        // carry-over equal to the one printed here.
        const Voranmeldungswerte w = voranmeldungswerte(s.figures, s.jahr, s.zeitraum);
        // The tab stops must exist before the first amount is printed; they are cleared at the end
        // so that they do not affect later output.
        g.betragsspalten();
        g.feldwerte(w, 1);
        g.steuer(43, w.uebertrag);
        rw.ClearTabs();
        return w.uebertrag;
    }

    // The record of a transmission covers the top 3 cm.
    void uebertragungsvermerk()
    {
        flaeche(rw, Qt::white);
        // The white box runs past both edges of the form, from -0.1 to 20 cm, so that the frame's
        // side lines disappear under it too. It hides the row with the tax number, which ends at
        // about 2.07 cm, and the number is therefore printed again below.
        kasten(rw, -0.1, 0, 20, 3);
        umriss(rw, 2);
        schrift(rw, 12);
        vatforms::text(rw, 0, 0.5,
                       u"Folgende Daten wurden am "_s + routines::datumtext(routines::heute()) +
                           u" elektronisch übertragen:"_s);
        schrift(rw, 12, true);
        vatforms::text(rw, 0, 1.2, s.c1.getname1());
        vatforms::text(rw, 0, 1.9, u"Steuernummer "_s + stnr + u"    Transferticket "_s + ticket);
    }
};

} // namespace

// An empty ticket prints the plain form; any other text adds the transmission record with that
// ticket. Returns the carry-over of page 1.
double printUStVASeite1(const Voranmeldungsseite &s, const QString &ticket)
{
    return Seite1(s, ticket).zeichnen();
}

} // namespace zelto::vatforms
