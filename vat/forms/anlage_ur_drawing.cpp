// The one routine that draws an Anlage UR page from its field table (anlage_ur_layout.h), and the
// notation of the tables' value sources.

#include "vat/forms/anlage_ur_layout.h"

#include "vat/forms/advance_return_grid.h"
#include "vat/forms/annual_return_grid.h"
#include "vat/forms/form_drawing.h"
#include "vat/forms/form_figures.h"
#include "vat/forms/tax_number_text.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "report/report_works.h"

#include <algorithm>
#include <map>

namespace zelto::vatforms {

using namespace Qt::Literals::StringLiterals;

// Describes a base amount by VAT keys and rate slots; nothing is computed until the page is drawn.
// An empty `slots` means all rates, not none.
URQuelle bm(std::vector<int> schluessel, std::vector<int> slots)
{
    URQuelle q;
    q.art = URQuelle::Basis;
    q.schluessel = std::move(schluessel);
    q.slots = std::move(slots);
    return q;
}

// Shares keys and slots with a base source and then changes the kind. `satz` is handed on to the
// tax query together with them.
URQuelle st(std::vector<int> schluessel, std::vector<int> slots, double satz)
{
    URQuelle q = bm(std::move(schluessel), std::move(slots));
    q.art = URQuelle::Steuer;
    q.satz = satz;
    return q;
}

// The numbers are form rows, not keys. The sum is taken within the column in which the source
// stands, so a base cell adds bases and a tax cell adds taxes.
URQuelle summe(std::vector<int> zeilen)
{
    URQuelle q;
    q.art = URQuelle::Summe;
    q.zeilen = std::move(zeilen);
    return q;
}

// A cell with the fixed amount 0. Unlike an empty source it counts as present, so it gets an entry
// in the column and is passed to the printing of values.
URQuelle null()
{
    URQuelle q;
    q.art = URQuelle::Null;
    return q;
}

// Takes the amount from the supplementary entries instead of the bookings; `feld` selects which
// one.
URQuelle ergaenzung(int feld)
{
    URQuelle q;
    q.art = URQuelle::Ergaenzung;
    q.feld = feld;
    return q;
}

namespace {

constexpr double breite = 18.9;
// The height is 30 rows of 0.85 cm. A change to one of these figures has to keep that product,
// because row numbers and frame are drawn independently of each other.
constexpr double hoehe = 25.5;
constexpr double zeilenhoehe = 0.85;

// Turns a list of numbers into a set, for keys and for slots alike. Numbers outside the set are
// skipped, and a number given twice counts once.
TUStSchlSet menge(const std::vector<int> &nummern)
{
    TUStSchlSet m;
    for (const int n : nummern) {
        if (n >= 0 && n < int(m.size()))
            m.set(std::size_t(n));
    }
    return m;
}

// Draws one page and is then done with. It keeps references to the page data and the layout, so
// both must outlive it. The amounts are computed first, as they also decide which boxes exist;
// after that fills, lines and texts are laid over each other in this order.
class URSeite {
public:
    URSeite(const AnlageURSeite &s, const URLayout &l) : s(s), l(l), rw(s.rw) {}

    void zeichnen()
    {
        // Step 1: the page, units and margins.
        rw.clearpage();
        seitenraender(rw, l.seite == 1 ? 0.9 : 1.2, 1.6);
        // Has to come before the boxes and lines: `weiss` and the tax boxes look at which rows
        // have an amount. It also stands outside the background branch, because the values are
        // printed on a white page too.
        betraegeRechnen();
        // Step 2: background and white boxes.
        if (mitHintergrund(rw)) {
            // Grey goes down first and the white boxes on top of it; the other way round the grey
            // would cover them.
            flaeche(rw, formulargrau);
            kasten(rw, 0, 0, breite, hoehe);
            weisseKaesten();
        }
        // Step 3: the bars.
        schwarzFlaeche(rw);
        // A heading of two lines gets a bar of a full row, a heading of one line a bar of half a
        // row.
        for (const URAbschnitt &a : l.abschnitte)
            kasten(rw, 0.7, oben(a.zeile), a.balkenBis,
                   oben(a.zeile) + (a.titel.size() > 1 ? zeilenhoehe : zeilenhoehe / 2));
        // Steps 4 to 6: thin lines, frame and section lines, the heavy lines.
        duenneLinien();
        // Lines follow the fills, which would otherwise paint over them.
        rahmen();
        dickeLinien();
        // Steps 7 to 13: the texts.
        texte();
    }

private:
    const AnlageURSeite &s;
    const URLayout &l;
    report::TReportWorks &rw;
    // Amounts by form row, one map for each column. An entry means that the cell exists, even when
    // its amount is 0.
    std::map<int, double> basen;
    std::map<int, double> steuern;

    // Form rows run on over both pages, so page 2 starts at 31. Row 31 becomes 1, with its top at
    // 0 and its bottom at 0.85 cm.
    int reihe(int formzeile) const { return formzeile - 30 * (l.seite - 1); }
    double oben(int formzeile) const { return zeilenhoehe * (reihe(formzeile) - 1); }
    double unten(int formzeile) const { return zeilenhoehe * reihe(formzeile); }
    // The Kennzahl column and the box of the (only or base) column.
    double kzSpalte() const { return l.seite == 1 ? 8.5 : 13.7; }
    double feldLinks() const { return l.seite == 1 ? 9.5 : 14.7; }
    double feldRechts() const { return l.seite == 1 ? 13.7 : 18.9; }

    // Inside this method `breite` is the width of the pen and hides the form width of the same
    // name.
    void stift(int breite) { umriss(rw, stiftbreite(rw, breite)); }

    // `spalte` holds the rows of the same column computed so far and matters for sums alone.
    double betrag(const URQuelle &q, const std::map<int, double> &spalte) const
    {
        switch (q.art) {
        case URQuelle::Basis:
            return s.figures.getbm(menge(q.schluessel),
                                   q.slots.empty() ? alleSaetze() : menge(q.slots));
        case URQuelle::Steuer:
            return s.figures.getst(menge(q.schluessel),
                                   q.slots.empty() ? alleSaetze() : menge(q.slots), q.satz);
        case URQuelle::Summe: {
            double summe = 0;
            for (const int z : q.zeilen) {
                // A row without an entry counts as 0, so a sum may name rows that have no cell in
                // this column. A row further down would also count as 0, as it is not computed
                // yet.
                const auto it = spalte.find(z);
                summe += it == spalte.end() ? 0 : it->second;
            }
            return summe;
        }
        case URQuelle::Ergaenzung:
            // Fields 10 and 4 have their own amounts; any other number falls through to `e3`.
            return q.feld == 10  ? s.ergaenzungen.e10
                   : q.feld == 4 ? s.ergaenzungen.e4
                                 : s.ergaenzungen.e3;
        case URQuelle::Null:
        case URQuelle::Leer:
            break;
        }
        return 0;
    }

    // The amounts of the rows from top to bottom, so that a sum finds those above it.
    void betraegeRechnen()
    {
        for (const URZeile &z : l.zeilen) {
            // An empty source makes no entry, and so the cell gets no value and, on page 1, no
            // white box.
            if (z.basis.art != URQuelle::Leer)
                basen[z.zeile] = betrag(z.basis, basen);
            if (z.steuer.art != URQuelle::Leer)
                steuern[z.zeile] = betrag(z.steuer, steuern);
        }
    }

    bool weiss(int formzeile) const
    {
        // On page 2 the layout lists the white rows itself, so a row can be white without having
        // an amount. On page 1 a row is white when it has a base amount.
        if (l.seite == 2)
            return std::find(l.weisseFelder.begin(), l.weisseFelder.end(), formzeile) !=
                   l.weisseFelder.end();
        return basen.contains(formzeile);
    }

    void weisseKaesten()
    {
        flaeche(rw, Qt::white);
        if (l.seite == 1) {
            kasten(rw, 0.7, 0, 9.7, 2.55);
            kasten(rw, 16.9, 3.4, 18.9, 4.25);
            for (const URAbschnitt &a : l.abschnitte) {
                // The base column stops at the top of the section's last row, while the tax column
                // runs through it to the bottom.
                kasten(rw, 8.5, unten(a.zeile), 9.5, oben(a.ende));
                kasten(rw, 13.7, unten(a.zeile), 14.7, unten(a.ende));
            }
            // Drawn from the computed taxes, so each tax row gets its box whether or not it has a
            // base.
            for (const auto &[zeile, wert] : steuern)
                kasten(rw, 14.7, oben(zeile), 18.9, unten(zeile));
        } else {
            kasten(rw, 13.7, 0, 14.7, hoehe);
        }
        for (const URZeile &z : l.zeilen) {
            if (weiss(z.zeile))
                kasten(rw, feldLinks(), oben(z.zeile), feldRechts(), unten(z.zeile));
            // Entry fields inside a label get a small white box, unless the layout asks for a line
            // alone.
            for (const URAbsatz &a : z.absaetze) {
                if (!a.nurStrich)
                    kasten(rw, a.von, oben(z.zeile) + 0.2, a.bis, oben(z.zeile) + 0.7);
            }
        }
    }

    void duenneLinien()
    {
        stift(1);
        if (l.seite == 1)
            linie(rw, 0.7, 1.7, 9.7, 1.7);
        // Between consecutive rows with a box, over the Kennzahl columns and the boxes.
        for (const URZeile &z : l.zeilen) {
            // Needs a box on both sides of the line, so the last box of a block gets no thin line
            // below it.
            if (weiss(z.zeile) && weiss(z.zeile + 1))
                linie(rw, kzSpalte(), unten(z.zeile), breite, unten(z.zeile));
            // Lies at the lower edge of the small white box, 0.7 cm into the row, and is drawn for
            // fields without a box as well.
            for (const URAbsatz &a : z.absaetze)
                linie(rw, a.von, oben(z.zeile) + 0.7, a.bis, oben(z.zeile) + 0.7);
        }
        if (l.seite == 1) {
            // Separates euros from cents. It starts halfway down the heading bar, so that it runs
            // between the "*EUR*" and "*Ct*" headings.
            for (const URAbschnitt &a : l.abschnitte)
                linie(rw, 18.1, oben(a.zeile) + zeilenhoehe / 2, 18.1, unten(a.ende));
        }
    }

    void rahmen()
    {
        stift(2);
        kasten(rw, 0, 0, breite, hoehe);
        linie(rw, 0.7, 0, 0.7, hoehe);
        if (l.seite == 1) {
            kasten(rw, 0.7, 0, 9.7, 2.55);
            linie(rw, 0.7, 0.85, 9.7, 0.85);
            for (const URAbschnitt &a : l.abschnitte) {
                linie(rw, 0, oben(a.zeile), breite, oben(a.zeile));
                // The base column ends above the section's "Summe" row, whose text runs on.
                for (const double x : {8.5, 9.5})
                    linie(rw, x, oben(a.zeile), x, oben(a.ende));
                for (const double x : {13.7, 14.7})
                    linie(rw, x, oben(a.zeile), x, unten(a.ende));
            }
        } else {
            for (const URAbschnitt &a : l.abschnitte)
                linie(rw, 0, oben(a.zeile), breite, oben(a.zeile));
            for (const double x : {13.7, 14.7})
                linie(rw, x, 0, x, hoehe);
        }
    }

    void dickeLinien()
    {
        stift(6);
        for (const URZeile &z : l.zeilen) {
            // Ends 0.02 cm inside the box of 14.7 to 18.9, so the thick pen does not reach over
            // the column lines. The frame drawn below is drawn in by the same amount.
            if (z.summe)
                linie(rw, 14.72, oben(z.zeile), 18.88, oben(z.zeile));
        }
        if (l.seite == 1)
            kasten(rw, 16.92, 2.57, 18.88, 4.23);
    }

    // Writes the texts grouped by font size rather than by place. Font, colour and top margin are
    // states of the report component, so a step that changes one affects all that follow until it
    // is set again.
    void texte()
    {
        // Step 7: 6 pt.
        schrift(rw, 6);
        text(rw, 0.1, 0.1, u"Zeile"_s);
        if (l.seite == 1) {
            text(rw, 18.05, 2.75, u"Sach-"_s);
            text(rw, 18.0, 3.0, u"bereich"_s);
        }
        rechtsbuendig(rw, breite, hoehe + 0.1, programmzeile());
        // Step 8: 8 pt.
        schrift(rw, 8);
        if (l.seite == 1) {
            text(rw, 0.8, 0, u"Steuernummer"_s);
            text(rw, 0.8, 0.85, u"Unternehmen / Firma"_s);
        }
        spaltenkoepfe();
        // Labels of 8 pt are written here and those of other sizes in step 9, so each label is
        // printed once.
        for (const URZeile &z : l.zeilen) {
            for (const URText &t : z.texte) {
                if (t.groesse == 8)
                    beschriftung(z.zeile, t);
            }
        }
        schrift(rw, 8);
        // Page 2 counts from 31 to 60. Numbers of one digit start 0.2 cm further right to line up
        // with the units of the others.
        for (int k = 1; k <= 30; ++k) {
            const int nummer = 30 * (l.seite - 1) + k;
            text(rw, nummer < 10 ? 0.35 : 0.15, k * zeilenhoehe - 0.45, QString::number(nummer));
        }
        if (l.seite == 1)
            text(rw, 1.9, 25.65, u" - zur Umsatzsteuererklärung %1 -"_s.arg(s.jahr));
        // Step 9: 10 pt bold.
        schrift(rw, 10, true);
        text(rw, 0, 25.6, u"Anlage UR"_s);
        for (const URZeile &z : l.zeilen) {
            for (const URText &t : z.texte) {
                if (t.groesse != 8)
                    beschriftung(z.zeile, t);
            }
        }
        // Step 10: the Kennzahlen, the Sachbereich, the title and the year.
        schrift(rw, 14, true);
        for (const URZeile &z : l.zeilen) {
            // A Kennzahl of 0 means that the row has none in this column.
            if (z.kz != 0)
                text(rw, kzSpalte() + 0.1, oben(z.zeile) + 0.15, QString::number(z.kz));
            if (z.kzSteuer != 0)
                text(rw, 13.8, oben(z.zeile) + 0.15, QString::number(z.kzSteuer));
        }
        if (l.seite == 1) {
            text(rw, 17.1, 3.55, u"99"_s);
            text(rw, 18.1, 3.55, u"11"_s);
            schrift(rw, 16, true);
            text(rw, 0.8, 3.6, u"Anlage UR zur Umsatzsteuererklärung"_s);
            schrift(rw, 24, true);
            // The year stands above the form frame. Lowering the top margin from 1.6 to 0.6 moves
            // the origin up by 1 cm; it must go back to 1.6 at once, or all later texts would
            // stand too high.
            rw.setTopMargin(0.6);
            rechtsbuendig(rw, breite, 0, QString::number(s.jahr));
            rw.setTopMargin(1.6);
        }
        // Step 11: the top line of page 2.
        if (l.seite == 2) {
            // The same shift for the line above the frame, here by 0.6 cm, and again undone before
            // the headings.
            rw.setTopMargin(1.0);
            schrift(rw, 8);
            rw.GoToXY(0, 0);
            rw.PrintCenter(u"- 2 -"_s);
            rechtsbuendig(rw, breite, 0, u"Steuernummer: "_s + steuernummerWieGeschrieben(s.c1));
            rw.setTopMargin(1.6);
        }
        // Step 12: the section headings.
        schrift(rw, 10, true);
        // The headings stand on the black bars and need white text. The colour is set back to
        // black afterwards, since the values that follow would otherwise be white as well.
        rw.SetFontColor(Qt::white);
        for (const URAbschnitt &a : l.abschnitte) {
            text(rw, 0.8, oben(a.zeile), a.titel.value(0));
            // The second line of a heading is indented by 0.5 cm and needs the full-row bar drawn
            // for headings of two lines.
            if (a.titel.size() > 1)
                text(rw, 1.3, oben(a.zeile) + (l.seite == 1 ? 0.425 : 0.4), a.titel.value(1));
        }
        rw.SetFontColor(Qt::black);
        schrift(rw, 8);
        // Step 13: 12 pt, the header entries and the values.
        schrift(rw, 12);
        if (l.seite == 1) {
            text(rw, 4.0, 0.25, routines::gesperrttext(steuernummerWieGeschrieben(s.c1)));
            text(rw, 4.0, 1.1, s.c1.getname1());
            text(rw, 4.0, 1.95, s.c1.getname2());
        }
        werte();
    }

    void beschriftung(int formzeile, const URText &t)
    {
        schrift(rw, t.groesse);
        // An offset given in the layout wins for its line. Otherwise a single line stands at 0.4
        // cm, and several lines at 0.1, 0.4 and 0.7 cm, so three of them fit into a row of 0.85
        // cm.
        for (qsizetype i = 0; i < t.zeilen.size(); ++i) {
            const double dy = i < qsizetype(t.dy.size()) ? t.dy[std::size_t(i)]
                              : t.zeilen.size() == 1     ? 0.4
                                                         : 0.1 + 0.3 * double(i);
            text(rw, t.x, oben(formzeile) + dy, t.zeilen[i]);
        }
    }

    void spaltenkoepfe()
    {
        if (l.seite == 2) {
            // The old DM heading has two lines without "ohne Umsatzsteuer" and ends here. The
            // later one has three lines and differs just in the currency, for which the flag `dm`
            // decides.
            if (l.altesDm) {
                text(rw, 15.3, 0.1, u"Bemessungsgrundlage"_s);
                text(rw, 16.15, 0.4, u"*volle DM*"_s);
                return;
            }
            text(rw, 15.3, 0.02, u"Bemessungsgrundlage"_s);
            text(rw, 15.5, 0.26, u"ohne Umsatzsteuer"_s);
            if (l.dm)
                text(rw, 16.15, 0.5, u"*volle DM*"_s);
            else
                text(rw, 16.1, 0.5, u"*volle EUR*"_s);
            return;
        }
        // Page 1 repeats the column headings in each section, placed relative to its bar, while
        // page 2 has them once at the top.
        for (const URAbschnitt &a : l.abschnitte) {
            const double t = oben(a.zeile);
            text(rw, 10.1, t + 0.02, u"Bemessungsgrundlage"_s);
            text(rw, 10.3, t + 0.26, u"ohne Umsatzsteuer"_s);
            text(rw, 16.4, t + 0.14, u"Steuer"_s);
            text(rw, 10.95, t + 0.5, u"*volle EUR*"_s);
            text(rw, 16.05, t + 0.5, u"*EUR*"_s);
            text(rw, 18.3, t + 0.5, u"*Ct*"_s);
        }
    }

    void werte()
    {
        schrift(rw, 12);
        // Leaves 0.3 cm to the right edge of the box, which lies at 13.7 cm on page 1 and 18.9 cm
        // on page 2.
        const double basisEnde = l.seite == 1 ? 13.4 : 18.6;
        for (const URZeile &z : l.zeilen) {
            const double y = oben(z.zeile) + 0.25;
            for (const URAbsatz &a : z.absaetze) {
                // Field 0 marks an entry without text of its own; other numbers pick the text to
                // print from the supplementary entries.
                if (a.feld != 0)
                    text(rw, a.x, y, s.ergaenzungen.edit[std::size_t(a.feld)]);
            }
            // Looks the row up instead of testing the amount, so a zero is also passed to
            // `basistext`, which decides how it appears.
            if (const auto b = basen.find(z.zeile); b != basen.end())
                rechtsbuendig(rw, basisEnde, y, basistext(b->second));
            if (const auto t = steuern.find(z.zeile); t != steuern.end()) {
                // Euros end at 17.8 cm and cents at 18.6 cm, on either side of the dividing line
                // at 18.1 cm. Both come from the same amount.
                rechtsbuendig(rw, 17.8, y, eurotext(t->second));
                rechtsbuendig(rw, 18.6, y, centtext(t->second));
            }
        }
    }
};

} // namespace

// The drawing object lives for this one statement, which is why it can hold mere references, even
// to a layout passed as a temporary.
void zeichneAnlageUR(const AnlageURSeite &s, const URLayout &layout)
{
    URSeite(s, layout).zeichnen();
}

void printAnlageUR1(const AnlageURSeite &s)
{
    zeichneAnlageUR(s, anlageUR1Layout(s.jahr));
}

void printAnlageUR2(const AnlageURSeite &s)
{
    // Page 2 needs the currency factor of the figures besides the year, because its layout comes
    // in DM and euro forms.
    zeichneAnlageUR(s, anlageUR2Layout(s.jahr, s.figures.waehrungsfaktor()));
}

} // namespace zelto::vatforms
