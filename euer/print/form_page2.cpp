// Page 2 of the Anlage EÜR form: the carry-over of page 1 printed again, the further expenses,
// the partly deductible ones with their non-deductible parts, the vehicle costs and "Summe
// Betriebsausgaben" (Kz 199).
//
// Two tables: the rows of the layouts from 2010 (one column of amounts; a partly deductible row
// prints its non-deductible part at 12.3 and its deductible part at 18.3) and those of the
// older layouts (two inner columns "nicht abziehbar" and "abziehbar" whose sums are carried to
// the main column, marked by an arrow in 2008 and 2009). Each row has its printed number and
// height per layout; the values read V (the typed additional meal expenses, Kz 171, in the
// form's currency), N (the non-deductible interest of the interest-deduction computation) and
// the carry-over of page 1.

#include "euer/print/form_fields.h"
#include "euer/print/form_pages.h"
#include "euer/print/form_sheet.h"
#include "euer/year_values.h"

#include "core/routines/amounts.h"
#include "report/report_works.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

// Prints the second page from the same data as the first. The year selects one of four layouts,
// and these fall into two families with a row table each: from 2010 and before. `Seite2` draws
// frame, labels and values in this order; the last two walk the table of the family and skip rows
// without a place in the layout. The older rows carry a kind that decides in both passes which
// columns they use. Several rows exist in some years only, and their positions are then added to
// another row, so tables and computed sums have to be changed together.
Layout2 layout2(int jahr)
{
    if (jahr >= 2014)
        return Layout2::ab2014;
    if (jahr >= 2010)
        return Layout2::von2010bis2013;
    if (jahr >= 2008)
        return Layout2::von2008bis2009;
    if (jahr == 2007)
        return Layout2::j2007;
    return Layout2::bis2006;
}

namespace {

// Tab stops of the values pass: the inner "nicht abziehbar" column, the middle column, the main
// column.
enum Stopp { innen = 1, mitte = 2, haupt = 3 };

// This type, `S` and `Stopp` have namesakes on page 1 with other contents. They don't clash,
// because both files keep them in an unnamed namespace.
struct Platz {
    // The passes test the pointer, so a row with "" still gets label, Kz and amount, and
    // `nummer()` merely prints nothing for it. A null pointer drops the row altogether.
    const char *nummer = nullptr; // "": the row has no printed number; none: not in the layout
    double y = 0;
};

using Text = QStringList (*)(int jahr);
using Wert = QString (*)(const Jahreswerte &w);

// Raw sum in the books' currency. Unlike the income on page 1, the expense sums are used without
// turning the sign.
double S(const Jahreswerte &w, int p)
{
    return w.positionen.getbilsumme(p);
}

// V: the typed additional meal expenses, in the form's currency.
double verpflegung(const Jahreswerte &w)
{
    // Because this amount is already in the form's currency, it must not go through `betragfeld`,
    // which would multiply it by the factor again.
    return w.eingaben.betrag(171);
}

// Wraps one string as a list, since the label functions return a list of lines even for a single
// line.
QStringList zeile(const QString &s)
{
    return {s};
}

// --- Layouts from 2010 ------------------------------------------------------------------------

struct Zeile2 {
    // Printed at 13.9, next to the main column; 0 prints none.
    int kz = 0;
    // Read through `spalteNeu()`: the first entry serves 2014 and later, the second 2010 to 2013.
    std::array<Platz, 2> plaetze; // 2014 and later, 2010 to 2013
    Text text;
    // `werte()` calls this without a test, so each row needs a function; one that returns an empty
    // string leaves the field blank.
    Wert wert = nullptr; // main column (18.3), the deductible part of a partly deductible row
    // 0 for rows without a non-deductible part.
    int kzNicht = 0;     // the non-deductible part: Kz at 8.3, amount at 12.3
    // Null means that the middle column is not touched. A function that returns an empty text
    // leaves the amount blank while the Kz is still printed.
    Wert nicht = nullptr;
    // Type size of the label. It also decides the distance of the lines in `beschriftung()`.
    int groesse = 8;
    bool summe = false;       // "Summe Betriebsausgaben" in bold 10
    bool zweiteKlein = false; // the second label line in Arial 7 (2014)
};

const std::vector<Zeile2> &zeilenAb2010()
{
    // Built once and shared by labels and values. A later layout's own rows have an empty second
    // place, a row that was split up has an empty first one.
    static const std::vector<Zeile2> zeilen = {
        {134,
         {{{"31", 3.3}, {"31", 3.3}}},
         [](int j) {
             return zeile(j >= 2014 ? u"Sonderabschreibungen nach § 7g Abs. 5 und 6 EStG"_s
                                    : u"Sonderabschreibungen nach § 7g EStG"_s);
         },
         [](const Jahreswerte &w) { return postext(w, 526001); }},
        {138,
         {{{"32", 3.95}, {"32", 3.95}}},
         [](int j) {
             // Tested from the newest year down: 2015 names the sentence of the law, 2014 just the
             // paragraph, and 2010 to 2013 use the older term.
             return zeile(j >= 2015   ? u"Herabsetzungsbeträge nach § 7g Abs. 2 Satz 2 EStG"_s
                          : j >= 2014 ? u"Herabsetzungsbeträge nach § 7g Abs. 2 EStG"_s
                                      : u"Sonderabschreibungen nach § 7g Abs. 2 EStG"_s);
         },
         [](const Jahreswerte &w) { return postext(w, 526101); }},
        {132,
         {{{"33", 4.6}, {"33", 4.6}}},
         [](int j) {
             return zeile(
                 j >= 2014
                     ? u"Aufwendungen für geringwertige Wirtschaftsgüter nach § 6 Abs. 2 EStG"_s
                     : u"Aufwendungen für geringwertige Wirtschaftsgüter nach § 6 Abs.2 EStG"_s);
         },
         [](const Jahreswerte &w) { return postext(w, 525101); }},
        {137,
         {{{"34", 5.25}, {"34", 5.25}}},
         [](int) { return zeile(u"Auflösung Sammelposten nach § 6 Abs. 2a EStG"_s); },
         [](const Jahreswerte &w) { return postext(w, 525201); }},
        {135,
         {{{"35", 5.9}, {"35", 5.9}}},
         [](int) { return zeile(u"Restbuchwert der ausgeschiedenen Anlagegüter"_s); },
         [](const Jahreswerte &w) { return postext(w, 525001); }},
        {150,
         {{{"36", 7.35}, {"36", 7.35}}},
         [](int) {
             return zeile(u"Miete/Pacht für Geschäftsräume und betrieblich genutzte Grundstücke"_s);
         },
         [](const Jahreswerte &w) { return postext(w, 523111); }},
        // Double housekeeping less V, which stands at Kz 171.
        {152,
         {{{"37", 8.0}, {"37", 8.0}}},
         [](int j) {
             return zeile(j >= 2014 ? u"Aufwendungen für doppelte Haushaltsführung (zB Miete)"_s
                                    : u"Miete/ Aufwendungen für doppelte Haushaltsführung"_s);
         },
         [](const Jahreswerte &w) {
             // Both amounts are brought into the form's currency before subtracting. With costs of
             // 500, a factor of 1 and 120 typed in, this row shows 380 and Kz 171 shows 120, so
             // the two together again give 500.
             const double v = verpflegung(w);
             // From 2014 travel costs (523701) have a row of their own, Kz 221. Before that they
             // belong here, otherwise they would appear in no row.
             const double kosten = w.jahr() >= 2014 ? S(w, 523751) : S(w, 523701) + S(w, 523751);
             if (v != 0)
                 return routines::betragtext(kosten * w.waehrungsfaktor() - v);
             // Without a typed amount the usual rules apply: a single position may stay empty, the
             // sum of two shows "0,00".
             return w.jahr() >= 2014 ? postext(w, 523751) : betragfeld(w, kosten);
         }},
        {151,
         {{{"38", 8.65}, {"38", 8.65}}},
         [](int) {
             // The row asks for a smaller second line, which `texteAb2010()` grants in the layout
             // of 2014 only.
             return QStringList{u"Sonstige Aufwendungen für betrieblich genutzte Grundstücke"_s,
                                u"(ohne Schuldzinsen und AfA)"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 523121); },
         0,
         nullptr,
         8,
         false,
         true},
        {280,
         {{{"39", 9.8}, {"39", 10.25}}},
         [](int j) {
             return zeile(j >= 2014
                              ? u"Aufwendungen für Telekommunikation (z.B. Telefon, Internet)"_s
                              : u"Aufwendungen für Telekommunikation (z.B. Telefon)"_s);
         },
         [](const Jahreswerte &w) { return postext(w, 523201); }},
        {221,
         {{{"40", 10.45}, {}}},
         [](int) {
             // The two literals join into one line. The row exists from 2014 only.
             return zeile(u"Übernachtungs- und Reisenebenkosten bei Geschäftsreisen des "
                          u"Steuerpflichtigen"_s);
         },
         [](const Jahreswerte &w) { return postext(w, 523701); }},
        {281,
         {{{"41", 11.1}, {"40", 11.0}}},
         [](int j) {
             return zeile(j >= 2014 ? u"Fortbildungskosten (ohne Reisekosten)"_s
                                    : u"Fortbildungskosten"_s);
         },
         [](const Jahreswerte &w) { return postext(w, 523301); }},
        {194,
         {{{"42", 11.75}, {"41", 11.75}}},
         [](int j) {
             return zeile(j >= 2014 ? u"Kosten für Rechts- und Steuerberatung, Buchführung"_s
                                    : u"Rechts- und Steuerberatung, Buchführung"_s);
         },
         [](const Jahreswerte &w) { return postext(w, 523401); }},
        {222,
         {{{"43", 12.4}, {}}},
         [](int) { return zeile(u"Miete/ Leasing für bewegliche Wirtschaftsgüter (ohne Kfz)"_s); },
         [](const Jahreswerte &w) { return postext(w, 523441); }},
        {223,
         {{{"44", 13.05}, {}}},
         [](int) {
             // Two list elements, hence two lines centred on the row. For 2010 to 2013 this
             // position is contained in Kz 183.
             return QStringList{
                 u"Beiträge, Gebühren, Abgaben und Versicherungen (ohne solche für"_s,
                 u"Gebäude und Kraftfahrzeuge)"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 523421); }},
        {224,
         {{{"45", 13.7}, {}}},
         [](int) { return zeile(u"Werbekosten (z. B. Inserate, Werbespots, Plakate)"_s); },
         [](const Jahreswerte &w) { return postext(w, 523461); }},
        {232,
         {{{"46", 14.35}, {"42", 12.5}}},
         [](int) {
             // Here too the break is set by hand, with "Herstellungskosten" divided at the hyphen.
             return QStringList{u"Schuldzinsen zur Finanzierung von Anschaffungs- und Her-"_s,
                                u"stellungskosten von Wirtschaftsgütern des Anlagevermögens"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 527001); }},
        // The year's other deductible interest, printed even when it is 0.
        {234,
         {{{"47", 15.0}, {"43", 13.25}}},
         [](int) { return zeile(u"Übrige Schuldzinsen"_s); },
         [](const Jahreswerte &w) { return betragfeld(w, S(w, 527101)); }},
        {185,
         {{{"48", 15.65}, {"44", 14.0}}},
         [](int) { return zeile(u"Gezahlte Vorsteuerbeträge"_s); },
         [](const Jahreswerte &w) { return postext(w, 529801); }},
        {186,
         {{{"49", 16.3}, {"45", 14.75}}},
         [](int) {
             return zeile(u"An das Finanzamt gezahlte und ggf. verrechnete Umsatzsteuer"_s);
         },
         [](const Jahreswerte &w) { return postext(w, 529901); }},
        {0,
         {{{"50", 16.95}, {"46", 15.5}}},
         [](int) { return zeile(u"Rücklagen, stille Reserven und/ oder Ausgleichsposten"_s); },
         [](const Jahreswerte &w) { return postext(w, 528000); }},
        {183,
         {{{"51", 17.6}, {"47", 16.25}}},
         [](int) { return zeile(u"Übrige unbeschränkt abziehbare Betriebsausgaben"_s); },
         [](const Jahreswerte &w) {
             // From 2014 insurance and fees, leasing and advertising (523421, 523441, 523461) have
             // rows of their own, so only the remainder is left here.
             if (w.jahr() >= 2014)
                 return postext(w, 523901);
             // 2010 to 2013 have no such rows, so the three positions are added. With 100, 40, 30
             // and 20 the field shows 190, × factor.
             return betragfeld(w, S(w, 523901) + S(w, 523421) + S(w, 523441) + S(w, 523461));
         }},
        {174,
         {{{"52", 19.25}, {"48", 18.4}}},
         [](int) { return zeile(u"Geschenke"_s); },
         [](const Jahreswerte &w) { return postext(w, 523501); },
         164,
         [](const Jahreswerte &w) { return postext(w, 210111); }},
        {175,
         {{{"53", 19.9}, {"49", 19.05}}},
         [](int) { return zeile(u"Bewirtungsaufwendungen"_s); },
         [](const Jahreswerte &w) { return postext(w, 523601); },
         165,
         [](const Jahreswerte &w) { return postext(w, 210112); }},
        {171,
         {{{"54", 20.55}, {"50", 19.7}}},
         [](int) { return zeile(u"Verpflegungsmehraufwendungen"_s); },
         [](const Jahreswerte &w) {
             // Typed in the form's currency and therefore only formatted. The same amount is taken
             // off the double housekeeping at Kz 152; 0 leaves the field empty and takes nothing
             // off.
             const double v = verpflegung(w);
             return v != 0 ? routines::betragtext(v) : QString();
         }},
        {172,
         {{{"55", 21.2}, {"51", 20.45}}},
         [](int) {
             // Three lines in size 6, 0.23 apart, fit around the row. The non-deductible column
             // prints Kz 162 but no amount, because its function returns an empty text.
             return QStringList{u"Aufwendungen für ein häusliches"_s,
                                u"Arbeitszimmer (einschließlich"_s, u"Afa und Schuldzinsen)"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 523101); },
         162,
         [](const Jahreswerte &) { return QString(); },
         6},
        {177,
         {{{"56", 21.85}, {"52", 21.2}}},
         [](int) {
             return QStringList{u"Sonstige beschränkt abziehbare"_s, u"Betriebsausgaben"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 523801); },
         168,
         [](const Jahreswerte &w) { return postext(w, 210113); },
         7},
        // The trade tax has no source in the books: the row never carries an amount.
        {218,
         {{{"57", 22.5}, {"53", 21.9}}},
         [](int) { return zeile(u"Gewerbesteuer"_s); },
         [](const Jahreswerte &) { return QString(); },
         217,
         [](const Jahreswerte &) { return QString(); }},
        {144,
         {{{"58", 23.7}, {}}},
         [](int) { return zeile(u"Leasingkosten"_s); },
         [](const Jahreswerte &w) { return postext(w, 523003); }},
        {145,
         {{{"59", 24.35}, {}}},
         [](int) { return zeile(u"Steuern, Versicherungen und Maut"_s); },
         [](const Jahreswerte &w) { return postext(w, 523005); }},
        {146,
         {{{"60", 25.0}, {}}},
         [](int) { return zeile(u"Sonstige tatsächliche Fahrtkosten ohne AfA und Zinsen"_s); },
         [](const Jahreswerte &w) { return postext(w, 523001); }},
        {147,
         {{{"61", 25.65}, {}}},
         [](int) {
             // One line from two joined literals, in the layout of 2014 only.
             return zeile(u"Fahrtkosten für nicht zum Betriebsvermögen gehörende Fahrzeuge "
                          u"(Nutzungseinlage)"_s);
         },
         [](const Jahreswerte &w) { return postext(w, 523009); }},
        {140,
         {{{}, {"54", 23.45}}},
         [](int) {
             return QStringList{u"Tatsächliche Kraftfahrzeugkosten und andere Fahrtkosten"_s,
                                u"(laufende und feste Kosten ohne AfA und Zinsen)"_s};
         },
         [](const Jahreswerte &w) {
             // 2010 to 2013 combine what later layouts print as the four rows Kz 144 to 147. The
             // row's empty first place keeps the costs from being shown twice from 2014 on.
             return betragfeld(w, S(w, 523001) + S(w, 523003) + S(w, 523005) + S(w, 523009));
         }},
        {142,
         {{{"62", 26.3}, {"55", 24.3}}},
         [](int j) {
             // 2015 changes the term for the place of work and with it the line break, while the
             // layout stays that of 2014. This is why labels receive the year and not the layout.
             if (j >= 2015)
                 return QStringList{u"Kraftfahrzeugkosten für Wege zwischen Wohnung und erster "
                                    u"Betriebsstätte;"_s,
                                    u"Familienheimfahrten (pauschaliert oder tatsächlich)"_s};
             if (j == 2014)
                 return QStringList{u"Kraftfahrzeugkosten für Wege zwischen Wohnung und "
                                    u"Betriebsstätte; Familien-"_s,
                                    u"heimfahrten (pauschaliert oder tatsächlich)"_s};
             return QStringList{
                 u"Kraftfahrzeugkosten für Wege zwischen Wohnung und Betriebsstätte;"_s,
                 u"Familienheimfahrten (pauschaliert oder tatsächlich)"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 523011); }},
        {176,
         {{{"63", 26.95}, {"56", 25.2}}},
         [](int j) {
             return QStringList{
                 u"Mindestens abziehbare Kraftfahrzeugkosten für Wege zwischen Wohnung und"_s,
                 j >= 2015   ? u"erster Betriebsstätte (Pendlerpauschale); Familienheimfahrten"_s
                 : j == 2014 ? u"Betriebsstätte (Rntfernungspauschale); Familienheimfahrten"_s
                             : u"Betriebsstätte (Pendlerpauschale); Familienheimfahrten"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 530001); }},
        {199,
         {{{"64", 28.15}, {"57", 26.1}}},
         [](int) { return zeile(u"Summe Betriebsausgaben"_s); },
         [](const Jahreswerte &w) { return betragfeld(w, S(w, 520000) + S(w, 530001)); },
         0,
         nullptr,
         10,
         true},
    };
    // The last row, Kz 199, adds 530001 to the expenses of 520000, because the amount at Kz 176 is
    // read from that separate position.
    return zeilen;
}

// Headings of the blocks, per layout from 2010: y, lines (bold).
struct Ueberschrift {
    // Indexed by `spalteNeu()`, like the places of the rows.
    std::array<double, 2> y; // 2014 and later, 2010 to 2013
    QStringList text;
};

const std::vector<Ueberschrift> &ueberschriftenAb2010()
{
    // The third entry has a second use: `texteAb2010()` reads its height by index for the column
    // heads of the partly deductible expenses. A heading inserted before it would move those heads
    // to the wrong block.
    static const std::vector<Ueberschrift> u = {
        {{6.55, 6.55},
         {u"*Raumkosten und sonstige Grundstücksaufwendungen* (ohne häusliches Arbeitszimmer)"_s}},
        {{9.35, 9.7}, {u"*Sonstige unbeschränkt abziehbare Betriebsausgaben*"_s}},
        {{18.4, 17.25}, {u"*Beschränkt abziehbare Betriebsausgaben*"_s, u"*und Gewerbesteuer*"_s}},
        {{23.15, 22.8}, {u"*Kraftfahrzeugkosten und andere Fahrtkosten*"_s}},
    };
    return u;
}

// --- Layouts 2008-2009, 2007, 2006 and earlier -----------------------------------------------

// Where an older row's amount goes.
struct Zeile2alt {
    // Where it is printed depends on `art`; 0 prints none, as in the row of the block's sum.
    int kz = 0;
    // Read through `spalteAlt()`. The heights are those of the layouts with a tax-number box; for
    // 2006 and earlier `versatz()` is added when drawing.
    std::array<Platz, 3> plaetze; // 2008-2009, 2007, 2006 and earlier
    Text text;
    // Needed for each row, since `werte()` calls it before looking at `art`.
    Wert wert = nullptr; // the row's amount
    // Both passes branch on this, so a new kind needs a case in `texteAlt()` and in `werte()`;
    // without one, the label or the amount would not be printed.
    enum Art {
        Haupt,     // main column
        Fahrzeug,  // vehicle block: inner amount at 12.3, Kz at the inner stop
        Verbleib,  // vehicle block's rest: 12.3 and main column, arrow
        Zweifach,  // two inner columns: Kz "nicht abziehbar" and "abziehbar"
        Blocksumme // the inner block's sum: 12.3 and main column, arrow
    } art = Haupt;
    int kzNicht = 0;
    // Used by rows of the kind `Zweifach` only. Null leaves the "nicht abziehbar" column empty, as
    // for the interest on fixed assets.
    Wert nicht = nullptr;
    // In a row of the kind `Haupt`, 10 also marks the total, which is then set in bold, further
    // left and a little higher.
    int groesse = 8;
    bool fett = false;
    // A heading above the row (bold parts between "*").
    QStringList ueberschrift = {};
};

const std::vector<Zeile2alt> &zeilenAlt()
{
    // The order of the rows is the order of the form, but each stands at its own height. Kz 143
    // takes the rest of the vehicle costs from position 523000 and not from the two amounts
    // printed above it.
    static const std::vector<Zeile2alt> zeilen = {
        {134,
         {{{"30", 3.3}, {"22", 3.3}, {"22", 3.3}}},
         [](int j) {
             // Three wordings within two label variants of the law: 2008 and 2009, 2007 with the
             // mark "a.F.", and the years before without it.
             return zeile(j >= 2008   ? u"Sonderabschreibungen nach § 7g EStG"_s
                          : j == 2007 ? u"Sonderabschreibungen nach § 7g Abs. 1 und 2 EStG a.F."_s
                                      : u"Sonderabschreibungen nach § 7g Abs. 1 und 2 EStG"_s);
         },
         [](const Jahreswerte &w) { return postext(w, 526001); }},
        {138,
         {{{"31", 3.85}, {}, {}}},
         [](int) { return zeile(u"Sonderabschreibungen nach § 7g Abs. 2 EStG"_s); },
         [](const Jahreswerte &w) { return postext(w, 526101); }},
        {132,
         {{{"32", 4.4}, {"23", 4.4}, {"23", 4.4}}},
         [](int) { return zeile(u"Aufwendungen für geringwertige Wirtschaftsgüter"_s); },
         [](const Jahreswerte &w) {
             // 2008 and 2009 have a separate row, Kz 137, for the release of the pool (525201).
             if (w.jahr() >= 2008)
                 return postext(w, 525101);
             // Up to 2007 that row is missing, so its position is added here: 300 on 525101 and 50
             // on 525201 print 350, × factor.
             return betragfeld(w, S(w, 525101) + S(w, 525201));
         }},
        {137,
         {{{"33", 4.95}, {}, {}}},
         [](int) { return zeile(u"Auflösung Sammelposten nach § 6 Abs. 2a EStG"_s); },
         [](const Jahreswerte &w) { return postext(w, 525201); }},
        {135,
         {{{"34", 5.5}, {"24", 5.5}, {"24", 5.5}}},
         [](int) {
             return zeile(u"Restbuchwert der im Kalenderjahr/ Wirtschaftsjahr ausgeschiedenen "
                          u"Anlagegüter"_s);
         },
         [](const Jahreswerte &w) { return postext(w, 525001); }},
        {140,
         {{{"35", 6.75}, {"25", 6.75}, {"25", 6.75}}},
         [](int) {
             // Two lines for the narrow space left of the Kz at the vehicle stop.
             return QStringList{u"Laufende und feste Kosten"_s, u"(ohne AfA und Zinsen)"_s};
         },
         [](const Jahreswerte &w) {
             // The same four positions as at Kz 140 in the layout of 2010 to 2013, here shown in
             // the inner column only, because the block's rest is what goes to the main column.
             return betragfeld(w, S(w, 523001) + S(w, 523003) + S(w, 523005) + S(w, 523009));
         },
         Zeile2alt::Fahrzeug,
         0,
         nullptr,
         8,
         false,
         {u"*Kraftfahrzeugkosten und andere Fahrtkosten*"_s}},
        {142,
         {{{"36", 7.6}, {"26", 7.6}, {"26", 7.6}}},
         [](int j) {
             // The label names printed row numbers: 26 is on page 1, 35 and 41 are in this table.
             // For 2007 and earlier they are 21, 25 and 32. Renumbering a row in either table
             // means changing these texts.
             if (j >= 2008)
                 return QStringList{u"Enthaltene Kosten aus Zeilen 26,"_s,
                                    u"35 und 41 für Wege zwischen"_s,
                                    u"Wohnung und Betriebsstätte"_s};
             return QStringList{u"Enthaltene Kosten aus Zeilen 21,"_s,
                                u"25 und 32 für Wege zwischen"_s, u"Wohnung und Betriebsstätte"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 523011); },
         Zeile2alt::Fahrzeug,
         0,
         nullptr,
         7},
        {143,
         {{{"37", 8.4}, {"27", 8.4}, {"27", 8.4}}},
         [](int) { return zeile(u"Verbleibender Betrag"_s); },
         [](const Jahreswerte &w) { return postext(w, 523000); },
         Zeile2alt::Verbleib,
         0,
         nullptr,
         8,
         true},
        // The travel allowance: a row of its own in 2009 and before 2007; 2008 and 2007 only say
        // where it goes.
        {176,
         {{{"37a", 8.95}, {"28", 8.95}, {"28", 8.95}}},
         [](int j) {
             // 2009 and the years up to 2006 give the row a real label, with a different word for
             // the place of work.
             if (j == 2009)
                 return zeile(
                     u"Abziehbare Aufwendungen für Wege zwischen Wohnung und Arbeitsstätte"_s);
             if (j <= 2006)
                 return zeile(
                     u"Abziehbare Aufwendungen für Wege zwischen Wohnung und Betriebsstätte"_s);
             // An empty list for 2007 and 2008 is the signal for `texteAlt()` to print a note in
             // place of the label and the Kz.
             return QStringList();
         },
         [](const Jahreswerte &w) {
             // The years have to match those with a label above and those in which Kz 199 adds
             // 530001; otherwise the total would differ from the rows shown.
             return w.jahr() == 2009 || w.jahr() <= 2006 ? postext(w, 530001) : QString();
         }},
        {172,
         {{{"38", 10.2}, {"29", 10.2}, {"29", 10.2}}},
         [](int j) {
             // The row number quoted from the register of assets changes with 2008. The inner
             // brackets keep the choice apart from the joined text.
             return QStringList{u"Abziehbare Aufwendungen für ein häusliches Arbeitszimmer"_s,
                                u"(einschl. AfA lt. Zeile "_s + (j >= 2008 ? u"9"_s : u"7"_s) +
                                    u" des Anlagenverzeichnisses und Schuldzinsen)"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 523101); },
         Zeile2alt::Haupt,
         0,
         nullptr,
         8,
         false,
         {u"*Raumkosten und sonstige Grundstücksaufwendungen*"_s}},
        {150,
         {{{"39", 10.85}, {"30", 10.85}, {"30", 10.85}}},
         [](int) {
             return zeile(
                 u"Miete/ Pacht für Geschäftsräume und betrieblich genutzte Grundstücke"_s);
         },
         [](const Jahreswerte &w) { return postext(w, 523111); }},
        {151,
         {{{"40", 11.5}, {"31", 11.5}, {"31", 11.5}}},
         [](int j) {
             // Up to 2006 the remark in brackets stays in the same line; later it becomes a second
             // one.
             if (j <= 2006)
                 return zeile(u"Aufwendungen für betrieblich genutzte Grundstücke (ohne "
                              u"Schuldzinsen/ AfA)"_s);
             return QStringList{u"Sonstige Aufwendungen für betrieblich genutzte Grundstücke"_s,
                                u"(ohne Schuldzinsen und AfA)"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 523121); }},
        {178,
         {{{"41", 13.2}, {"32", 13.2}, {"32", 13.2}}},
         [](int) {
             // The label stands in the right-hand part of the page, as for the other rows with two
             // inner columns, and fits there as three lines in size 7.
             return QStringList{u"Finanzierung von Anschaffungs-/"_s,
                                u"Herstellungskosten von Wirtschafts-"_s,
                                u"gütern des Anlagevermögens"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 527001); },
         Zeile2alt::Zweifach,
         0,
         nullptr,
         7,
         false,
         {u"*Schuldzinsen* (§ 4 Abs. 4a EStG)"_s}},
        {179,
         {{{"42", 13.95}, {"33", 13.95}, {"33", 13.95}}},
         [](int) { return zeile(u"Übrige Schuldzinsen"_s); },
         [](const Jahreswerte &w) { return betragfeld(w, S(w, 527101)); },
         Zeile2alt::Zweifach,
         167,
         [](const Jahreswerte &w) { return betragfeld(w, w.schuldzinsen.nichtabziehbar); }},
        {174,
         {{{"43", 15.0}, {"34", 15.0}, {"34", 15.0}}},
         [](int) { return zeile(u"Geschenke"_s); },
         [](const Jahreswerte &w) { return postext(w, 523501); },
         Zeile2alt::Zweifach,
         164,
         [](const Jahreswerte &w) { return postext(w, 210111); },
         8,
         false,
         {u"*Übrige beschränkt abzugsfähige Betriebsausgaben* (§ 4 Abs. 5 EStG)"_s}},
        {175,
         {{{"44", 15.55}, {"35", 15.55}, {"35", 15.55}}},
         [](int) { return zeile(u"Bewirtung"_s); },
         [](const Jahreswerte &w) { return postext(w, 523601); },
         Zeile2alt::Zweifach,
         165,
         [](const Jahreswerte &w) { return postext(w, 210112); }},
        {173,
         {{{"45", 16.2}, {"36", 16.2}, {"36", 16.2}}},
         [](int) {
             // Travel and double housekeeping share this row in all older layouts, so its amount
             // is the sum of both positions.
             return QStringList{u"Reisekosten, Aufwendungen für"_s, u"doppelte Haushaltsführung"_s};
         },
         [](const Jahreswerte &w) { return betragfeld(w, S(w, 523701) + S(w, 523751)); },
         Zeile2alt::Zweifach,
         0,
         nullptr,
         7},
        {177,
         {{{"46", 16.85}, {"37", 16.85}, {"37", 16.85}}},
         [](int) { return zeile(u"Sonstige (zB Geldbußen)"_s); },
         [](const Jahreswerte &w) { return postext(w, 523801); },
         Zeile2alt::Zweifach,
         168,
         [](const Jahreswerte &w) { return postext(w, 210113); }},
        {0,
         {{{"47", 17.45}, {"38", 17.45}, {"38", 17.45}}},
         [](int) { return zeile(u"Summe (abziehbar)"_s); },
         [](const Jahreswerte &w) {
             // Adds the "abziehbar" amounts of the rows above, position by position; the
             // non-deductible parts are left out. The raw sums are converted once at the end. A
             // position added to a row of this block has to be added here too.
             double summe = 0;
             for (int p : {527001, 527101, 523501, 523601, 523701, 523751, 523801})
                 summe += S(w, p);
             return betragfeld(w, summe);
         },
         Zeile2alt::Blocksumme,
         0,
         nullptr,
         8,
         true},
        {192,
         {{{"48", 18.6}, {"39", 18.6}, {"39", 18.6}}},
         [](int) { return zeile(u"Porto, Telefon Büromaterial"_s); },
         [](const Jahreswerte &w) { return postext(w, 523201); },
         Zeile2alt::Haupt,
         0,
         nullptr,
         8,
         false,
         {u"*Sonstige unbeschränkt abziehbaren Betriebsausgaben*"_s}},
        {193,
         {{{"49", 19.2}, {"40", 19.2}, {"40", 19.2}}},
         [](int) { return zeile(u"Fortbildung und Fachliteratur"_s); },
         [](const Jahreswerte &w) { return postext(w, 523301); }},
        {194,
         {{{"50", 19.8}, {"41", 19.8}, {"41", 19.8}}},
         [](int) { return zeile(u"Rechts- und Steuerberatung, Buchführung"_s); },
         [](const Jahreswerte &w) { return postext(w, 523401); }},
        {183,
         {{{"51", 20.4}, {"42", 20.4}, {"42", 20.4}}},
         [](int) { return zeile(u"Übrige Betriebsausgaben"_s); },
         [](const Jahreswerte &w) {
             // As in 2010 to 2013, fees, leasing and advertising have no rows of their own and are
             // counted here.
             return betragfeld(w, S(w, 523901) + S(w, 523421) + S(w, 523441) + S(w, 523461));
         }},
        {185,
         {{{"52", 21.0}, {"43", 21.0}, {"43", 21.0}}},
         [](int) { return zeile(u"Gezahlte Vorsteuerbeträge"_s); },
         [](const Jahreswerte &w) { return postext(w, 529801); }},
        {186,
         {{{"53", 21.6}, {"44", 21.6}, {"44", 21.6}}},
         [](int) {
             return zeile(u"An das Finanzamt gezahlte und ggf. verrechnete Umsatzsteuer"_s);
         },
         [](const Jahreswerte &w) { return postext(w, 529901); }},
        {0,
         {{{"54", 22.2}, {"45", 22.2}, {"45", 22.2}}},
         [](int j) {
             // From 2009 the text names hidden reserves too; 2008 keeps the older wording with the
             // same reference.
             if (j >= 2009)
                 return zeile(
                     u"Rücklagen, stille Reserven und/ oder Ausgleichsposten (aus Zeile 73)"_s);
             if (j == 2008)
                 return zeile(u"Bildung von Rücklagen und/ oder Ausgleichsposten (aus Zeile 73)"_s);
             // 2007 is the one year whose label refers to no other row.
             if (j == 2007)
                 return zeile(u"Bildung von Rücklagen und/ oder Ausgleichsposten"_s);
             return zeile(u"Bildung von Rücklagen und/ oder Ausgleichsposten (aus Zeile 54)"_s);
         },
         [](const Jahreswerte &w) { return postext(w, 528000); }},
        {199,
         {{{"55", 23.1}, {"46", 23.1}, {"46", 23.1}}},
         [](int) { return zeile(u"Summe Betriebsausgaben"_s); },
         [](const Jahreswerte &w) {
             // 530001 is added just in the years in which Kz 176 shows it. With 20000 on 520000
             // and 600 on 530001, 2009 prints 20600 and 2008 prints 20000.
             if (w.jahr() == 2009 || w.jahr() <= 2006)
                 return betragfeld(w, S(w, 520000) + S(w, 530001));
             return betragfeld(w, S(w, 520000));
         },
         Zeile2alt::Haupt,
         0,
         nullptr,
         10,
         true},
    };
    return zeilen;
}

// The Kz stops of an older layout: inner "nicht abziehbar", vehicle inner, "abziehbar", main.
struct KzStopps {
    // Four positions for the Kz, each left of the column its amount ends in: 7.5 for the first,
    // 12.3 for the next two, 18.3 for the last.
    double nicht, fahrzeug, abziehbar, haupt;
};

// Draws the page for one client and, like its counterpart on page 1, keeps references to the data,
// which has to outlive it.
class Seite2 {
public:
    // `l` is computed from the member `jahr`, which works because `jahr` is declared first.
    Seite2(report::TReportWorks &rw, const Formulardaten &d)
        : b(rw), d(d), w(d.w), jahr(d.w.jahr()), l(layout2(jahr))
    {}

    void zeichnen()
    {
        // The value pass sets up its own tab stops and font, so it doesn't depend on the two
        // passes before it.
        rahmen();
        texte();
        werte();
    }

private:
    Formularblatt b;
    const Formulardaten &d;
    const Jahreswerte &w;
    const int jahr;
    const Layout2 l;

    // Decides which of the two row tables is used. Both `texte()` and `werte()` ask this, so that
    // labels and amounts come from the same table.
    bool neu() const { return l == Layout2::ab2014 || l == Layout2::von2010bis2013; }
    // Meaningful only when `neu()` holds: an older layout would also get 1.
    size_t spalteNeu() const { return l == Layout2::ab2014 ? 0 : 1; }
    size_t spalteAlt() const
    {
        // Likewise for the older family alone; whatever is neither 2008 to 2009 nor 2007 takes the
        // last place.
        return l == Layout2::von2008bis2009 ? 0 : l == Layout2::j2007 ? 1 : 2;
    }
    // The layout of 2006 and earlier has no tax-number box: everything stands 0.8 lower.
    double versatz() const { return l == Layout2::bis2006 ? 0.8 : 0; }
    double unten() const { return l == Layout2::ab2014 ? 28.8 : 28.2; }
    KzStopps kzStopps() const
    {
        // In 2007 the stops lie further left than in the other layouts, although the amount
        // columns are the same.
        if (l == Layout2::j2007)
            return {3.1, 7.3, 8.5, 12.9};
        return {3.6, 8.3, 9.5, 13.9};
    }
    // The meaning changes with `nummerLinks()`: from 2008 the row numbers end at this position, in
    // the older layouts they begin there.
    double nummerX() const { return neu() || l == Layout2::von2008bis2009 ? 2.2 : 1.9; }
    bool nummerLinks() const { return l == Layout2::j2007 || l == Layout2::bis2006; }

    // --- Frame --------------------------------------------------------------------------------

    void rahmen()
    {
        b.stift();
        b.kasten(2.3, 2, 18.8, unten());
        // The tax-number box sits on top of the outer frame, from 1.4 to 2. Without it, 2006 and
        // earlier print the number inside the frame.
        if (l != Layout2::bis2006)
            b.kasten(2.7, 1.4, 10.7, 2);
        std::vector<double> regeln;
        // The two newer layouts list their rules in full, since their blocks have different
        // heights.
        switch (l) {
        case Layout2::ab2014:
            regeln = {3, 6.5, 9.2, 18.3, 23.1, 27.8};
            break;
        case Layout2::von2010bis2013:
            regeln = {3, 6.5, 9.6, 17.15, 22.7, 25.8};
            break;
        default:
            // The older layouts share one list. The shift is added here, so for 2006 the rule at
            // 3.0 is drawn at 3.8, matching the rows.
            for (double y : {3.0, 5.95, 9.35, 12.0, 14.35, 17.95, 22.7})
                regeln.push_back(y + versatz());
            break;
        }
        for (double y : regeln)
            b.linie(2.3, y, 18.7, y);
    }

    // --- Pre-printed text ---------------------------------------------------------------------

    void texte()
    {
        // The label follows the box: above the frame where the box exists, inside it otherwise.
        if (l != Layout2::bis2006) {
            b.arial(6);
            b.text(2.85, 1.45, u"Steuernummer"_s);
        } else {
            b.arial(6);
            b.text(2.5, 2.25, u"Steuernummer"_s);
        }
        b.arial(8);
        // For 2006 the shift moves the column heads from 2.05 to 2.85 and makes room for the tax
        // number above them.
        b.text(16.5, 2.05 + versatz(), u"EUR"_s);
        b.text(17.9, 2.05 + versatz(), u"Ct"_s);
        b.arial(8, true);
        b.text(2.5, 2.45 + versatz(), u"Übertrag"_s);
        if (neu())
            texteAb2010();
        else
            texteAlt();
    }

    // Leaves size 7 set, unlike the routine of page 1. The labels that follow set their own font
    // in `beschriftung()`.
    void nummer(const char *n, double y)
    {
        const QString s = QString::fromLatin1(n);
        // Covers rows that are drawn without a number.
        if (s.isEmpty())
            return;
        b.arial(7);
        if (nummerLinks())
            b.text(nummerX(), y + 0.05, s);
        else
            b.rechts(nummerX(), y + 0.05, s);
    }

    // 0 prints nothing, so callers can pass the Kz of any row without a test. The font stays at
    // size 7 afterwards.
    void kz(double x, double y, int nummer)
    {
        if (!nummer)
            return;
        b.arial(7);
        b.text(x, y + 0.05, QString::number(nummer));
    }

    // A label of `n` lines centred on the row: 8 point lines 0.33 apart, smaller ones closer.
    void beschriftung(double x, double y, const QStringList &t, int groesse, bool fett = false,
                      bool zweiteKlein = false)
    {
        // The distance depends on the requested size alone; a second line made smaller by
        // `zweiteKlein` keeps the 0.33 of size 8.
        const double abstand = groesse >= 8 ? 0.33 : groesse == 7 ? 0.28 : 0.23;
        // Half of the total height goes above the row: three lines in size 6 at 21.2 stand at
        // 20.97, 21.2 and 21.43. A single line stays at the row's height, and an empty list draws
        // nothing.
        double zy = y - abstand * double(t.size() - 1) / 2;
        for (qsizetype i = 0; i < t.size(); ++i) {
            // The font is set for each line, because the first and the following ones may differ
            // in size.
            b.arial(zweiteKlein && i > 0 ? 7 : groesse, fett);
            b.text(x, zy, t.at(i));
            zy += abstand;
        }
    }

    void texteAb2010()
    {
        // The column of the layout, used for the headings as well as the rows.
        const size_t s = spalteNeu();
        const double textX = l == Layout2::ab2014 ? 2.5 : 2.8;
        for (const Ueberschrift &u : ueberschriftenAb2010()) {
            b.arial(8);
            b.zeilen(2.5, u.y[s], u.text);
        }
        // The column heads of the partly deductible expenses.
        const double kopfY = ueberschriftenAb2010()[2].y[s];
        b.arial(8);
        b.text(10.7, kopfY, u"nicht abziehbar"_s);
        b.text(16.5, kopfY, u"abziehbar"_s);
        b.text(10.7, kopfY + 0.4, u"EUR"_s);
        b.text(11.9, kopfY + 0.4, u"Ct"_s);
        b.text(16.5, kopfY + 0.4, u"EUR"_s);
        b.text(17.9, kopfY + 0.4, u"Ct"_s);
        // Number, label and Kz are drawn in this order; as each of them sets its own font, none
        // has to restore it.
        for (const Zeile2 &z : zeilenAb2010()) {
            const Platz &p = z.plaetze[s];
            if (!p.nummer)
                continue;
            nummer(p.nummer, p.y);
            // The total is larger, so it starts 0.15 higher and at the left edge of the headings.
            if (z.summe)
                beschriftung(2.5, p.y - 0.15, z.text(jahr), 10, true);
            else
                beschriftung(textX, p.y, z.text(jahr), z.groesse, false,
                             z.zweiteKlein && l == Layout2::ab2014);
            // Most rows have 0 here and get no Kz in the middle; only partly deductible rows carry
            // one.
            kz(8.3, p.y, z.kzNicht);
            kz(13.9, p.y, z.kz);
        }
    }

    void texteAlt()
    {
        const size_t s = spalteAlt();
        const KzStopps k = kzStopps();
        for (const Zeile2alt &z : zeilenAlt()) {
            const Platz &p = z.plaetze[s];
            if (!p.nummer)
                continue;
            // The one place in this pass where the shift of 2006 enters; what follows is placed
            // relative to `y`.
            const double y = p.y + versatz();
            // A heading belongs to the first row of its block and is placed relative to it, so it
            // moves along when the row does.
            if (!z.ueberschrift.isEmpty()) {
                b.arial(8);
                // The interest block needs room for two lines of column heads beneath its heading.
                // For the row at 13.2 the heading stands at 12.25, the heads at 12.55 and 12.9.
                b.zeilen(2.5, y - (z.kz == 178 ? 0.95 : 0.55), z.ueberschrift);
                if (z.kz == 178)
                    spaltenkoepfe(y - 0.65);
            }
            const QStringList t = z.text(jahr);
            // The note in 2008 and 2007 on where the travel allowance is entered.
            if (z.kz == 176 && t.isEmpty()) {
                // The note replaces the label and quotes the row in which the allowance is
                // entered, which differs between the two years.
                b.arial(6);
                b.text(2.8, y,
                       jahr == 2008 ? u"(Entfernungspauschale wird in Zeile 63 eingetragen)"_s
                                    : u"(Entfernungspauschale wird in Zeile 48a eingetragen)"_s);
                // 2007 numbers this row "28". In 2008 the number "37a" is left out, since that row
                // exists in 2009 only, though both years share the layout.
                if (jahr == 2007)
                    nummer(p.nummer, y);
                // Leaving here keeps the Kz 176 off the page; `werte()` prints an empty amount for
                // these years.
                continue;
            }
            nummer(p.nummer, y);
            // Label position, Kz stop and arrow depend on the kind. The matching amounts are
            // placed by the second switch in `werte()`.
            switch (z.art) {
            case Zeile2alt::Haupt:
                if (z.groesse == 10)
                    beschriftung(2.5, y - 0.15, t, 10, true);
                else
                    beschriftung(2.8, y, t, z.groesse, z.fett);
                kz(k.haupt, y, z.kz);
                break;
            case Zeile2alt::Fahrzeug:
                // The Kz stands before the inner column, which tells the reader that the amount is
                // not yet in the main column.
                beschriftung(2.8, y, t, z.groesse, z.fett);
                kz(k.fahrzeug, y, z.kz);
                break;
            case Zeile2alt::Verbleib:
                beschriftung(2.8, y, t, z.groesse, z.fett);
                kz(k.haupt, y, z.kz);
                // Only 2008 and 2009 mark the carrying to the main column by an arrow; in the
                // older layouts the amount just appears in both columns.
                if (l == Layout2::von2008bis2009)
                    b.pfeil(12.8, y - 0.05);
                break;
            case Zeile2alt::Zweifach:
                // The inner columns fill the row's left part; the label stands in the main
                // column, which these rows leave empty.
                beschriftung(12.6, y, t, z.groesse, z.fett);
                // Rows without a non-deductible Kz pass 0, and nothing is printed at this stop.
                kz(k.nicht, y, z.kzNicht);
                kz(k.abziehbar, y, z.kz);
                break;
            case Zeile2alt::Blocksumme:
                // The sum has no Kz, so none is drawn for it here.
                beschriftung(2.8, y, t, z.groesse, z.fett);
                if (l == Layout2::von2008bis2009)
                    b.pfeil(12.5, y - 0.05);
                break;
            }
        }
    }

    // Heads of the two inner columns, whose amounts end at 7.5 and 12.3. "EUR" and "Ct" follow
    // 0.35 lower, and size 8 stays set.
    void spaltenkoepfe(double y)
    {
        b.arial(8);
        b.text(4.6, y, u"nicht abziehbar"_s);
        b.text(10.3, y, u"abziehbar"_s);
        b.text(5.9, y + 0.35, u"EUR"_s);
        b.text(7.1, y + 0.35, u"Ct"_s);
        b.text(10.7, y + 0.35, u"EUR"_s);
        b.text(11.9, y + 0.35, u"Ct"_s);
    }

    // --- Values -------------------------------------------------------------------------------

    void werte()
    {
        // Earlier stops, such as those of page 1, are cleared first. The three new ones are set in
        // the order of `Stopp`: inner, middle, main.
        b.rw.ClearTabs();
        b.rw.SetTab(7.5, report::jRight);
        b.rw.SetTab(12.3, report::jRight);
        b.rw.SetTab(18.3, report::jRight);
        b.wertschrift();
        // The value has to follow the label into or out of the box, so this repeats the test made
        // in `texte()`.
        if (l != Layout2::bis2006)
            b.wert(4.5, 1.45, d.steuernummer);
        else
            b.wert(4.8, 2.2, d.steuernummer);
        // The height for 2006 is written out and not derived from the shift: 2.35 + 0.8 would be
        // 3.15, while the amount stands at 3.27. The amount is the one printed at the foot of page
        // 1.
        b.betrag(haupt, l == Layout2::bis2006 ? 3.27 : 2.35, betragfeld(w, uebertrag(w)));
        if (neu()) {
            for (const Zeile2 &z : zeilenAb2010()) {
                const Platz &p = z.plaetze[spalteNeu()];
                if (!p.nummer)
                    continue;
                // Tests the function and not the amount, so a row with a non-deductible part goes
                // through here even if its text is empty.
                if (z.nicht)
                    b.betrag(mitte, p.y - 0.1, z.nicht(w));
                b.betrag(haupt, p.y - 0.1, z.wert(w));
            }
            // The newer family ends here; the loop below belongs to the older table.
            return;
        }
        for (const Zeile2alt &z : zeilenAlt()) {
            const Platz &p = z.plaetze[spalteAlt()];
            if (!p.nummer)
                continue;
            // The shift of 2006 and the 0.1 that lifts amounts above the label row are applied
            // together, so the cases below use `y` unchanged.
            const double y = p.y + versatz() - 0.1;
            // Computed once, because two of the kinds print the same text in two columns.
            const QString betrag = z.wert(w);
            switch (z.art) {
            case Zeile2alt::Haupt:
                b.betrag(haupt, y, betrag);
                break;
            // Vehicle costs stay in the middle column; the rest of the block is what reaches the
            // main one.
            case Zeile2alt::Fahrzeug:
                b.betrag(mitte, y, betrag);
                break;
            // The result of a block is printed twice, once beneath the inner amounts and once in
            // the main column.
            case Zeile2alt::Verbleib:
            case Zeile2alt::Blocksumme:
                b.betrag(mitte, y, betrag);
                b.betrag(haupt, y, betrag);
                break;
            case Zeile2alt::Zweifach:
                // Travel costs and the interest on fixed assets have no function for the
                // non-deductible part and leave the inner column empty.
                if (z.nicht)
                    b.betrag(innen, y, z.nicht(w));
                b.betrag(mitte, y, betrag);
                break;
            }
        }
    }
};

} // namespace

// Draws page 2 onto the given report. The object is used up within the statement, so its
// references to the data stay valid.
void formularseite2(report::TReportWorks &rw, const Formulardaten &d)
{
    Seite2(rw, d).zeichnen();
}

} // namespace zelto::euer
