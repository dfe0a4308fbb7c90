// Page 1 of the Anlage EÜR form: the head (name, tax number, form code, title, a fiscal year
// that deviates from the calendar year), the general part on the business, the income with its
// sum (Kz 159), the first expenses and the carry-over to page 2.
//
// The income and expense rows stand in one table with their printed row number and height in
// each layout; the head and the general part differ more between the layouts and are drawn by
// their own routines. Every layout draws in three passes: frame, pre-printed text, values.

#include "euer/print/form_fields.h"
#include "euer/print/form_pages.h"
#include "euer/print/form_sheet.h"
#include "euer/year_values.h"

#include "report/report_works.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

// Turns the year values and the client's data into the printed first page. The year is mapped once
// to a layout, tested from the newest downward, and that layout picks the geometry and the column
// of the row table. `formularseite1` builds a `Seite1`, which draws frame, labels and values onto
// one sheet. Labels and values walk the same table, so a row's text and amount share one height.
// Fields outside the table have their coordinates in both passes, and these have to be changed
// together. Font and tab stops are state of the sheet that later calls rely on.
Layout1 layout1(int jahr)
{
    if (jahr >= 2014)
        return Layout1::ab2014;
    if (jahr >= 2010)
        return Layout1::von2010bis2013;
    if (jahr == 2009)
        return Layout1::j2009;
    if (jahr == 2008)
        return Layout1::j2008;
    if (jahr == 2007)
        return Layout1::j2007;
    return Layout1::bis2006;
}

namespace {

// Tab stops of the values pass.
enum Stopp { hauptspalte = 1, davonspalte = 2 };

// A row's printed number and the top of its label in one layout; no number: not in the layout.
struct Platz {
    // The pointer itself is the switch: the label pass and the value pass both skip a row whose
    // number is null, so an empty `{}` in the table removes number, label, Kz and amount together.
    const char *nummer = nullptr;
    double y = 0;
};

// One income or expense row. The amount stands 0.1 above the row's y; a two-line label starts
// 0.2 above it.
struct Zeile1 {
    // 0 prints no Kz, as in the row for the release of reserves. The value also selects the
    // horizontal stop in `texte()`: 119 and 113 stand further left than the other rows.
    int kz = 0;
    Stopp stopp = hauptspalte;
    // `platz()` indexes this by casting the layout to a number, so the six entries have to follow
    // the order of the `Layout1` enumerators, from 2014 and later down to 2006 and earlier.
    std::array<Platz, 6> plaetze; // by Layout1
    // A plain function pointer, like `wert` below, so the lambdas of the table can't capture
    // anything: the year and the books reach them as arguments.
    QStringList (*text)(int jahr);
    QString (*wert)(const Jahreswerte &w);
    // "Summe Betriebseinnahmen" stands in bold 10 like a heading.
    bool summe = false;
};

// The raw sum of a position, neither signed for the form nor converted. Computed rows combine such
// sums first and hand the result to `betragfeld`, which applies the currency factor once.
double S(const Jahreswerte &w, int p)
{
    return w.positionen.getbilsumme(p);
}

const std::vector<Zeile1> &zeilen1()
{
    // Built at the first call and shared by both passes from then on. The order of the entries is
    // the order of drawing; where a row stands depends on its height alone.
    static const std::vector<Zeile1> zeilen = {
        {111,
         hauptspalte,
         {{{"11", 11.9}, {"8", 10.6}, {"7", 10.6}, {"7", 10.6}, {"2", 10.6}, {"2", 10.6}}},
         [](int j) {
             // Text between two asterisks is printed bold. The reference to the VAT act is
             // appended from 2014 on.
             return QStringList{u"Betriebseinnahmen als umsatzsteuerlicher *Kleinunternehmer*"_s +
                                (j >= 2014 ? u" (nach § 19 Abs. 1 UStG)"_s : QString())};
         },
         [](const Jahreswerte &w) { return postext(w, 513001); }},
        {119,
         davonspalte,
         {{{"12", 12.6}, {"9", 11.4}, {"8", 11.4}, {"8", 11.4}, {"3", 11.4}, {"3", 11.4}}},
         [](int j) {
             // Each list element is one printed line. The line breaks are fixed here, which is why
             // "Umsätze" is hyphenated by hand; a longer text would not wrap by itself.
             if (j >= 2014)
                 return QStringList{u"davon nicht steuerbare Umsätze sowie Um-"_s,
                                    u"sätze nach § 19 Abs. 3 Nr. 1 und Nr. 2 UStG"_s};
             return QStringList{u"*Davon* aus Umsätzen, die in § 19 Abs. 3"_s,
                                u"Nr. 1 und Nr. 2 UStG bezeichnet sind"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 513101); }},
        {104,
         hauptspalte,
         {{{"13", 13.5}, {"10", 12.35}, {"9", 12.35}, {"9", 12.35}, {"4", 12.35}, {"4", 12.35}}},
         [](int) {
             return QStringList{u"Betriebseinnahmen als *Land- und Forstwirt*, soweit die"_s,
                                u"Durchschnittssatzbesteuerung angewendet wird"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 514001); }},
        {112,
         hauptspalte,
         {{{"14", 14.2}, {"11", 12.9}, {"10", 12.9}, {"10", 12.95}, {"5", 12.95}, {"5", 12.95}}},
         [](int j) {
             // The asterisks enclose the whole label, so it is bold up to 2013 and plain from
             // 2014.
             return QStringList{j >= 2014 ? u"Umsatzsteuerpflichtige Betriebseinnahmen"_s
                                          : u"*Umsatzsteuerpflichtige Betriebseinnahmen*"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 510100); }},
        {103,
         hauptspalte,
         {{{"15", 14.9}, {"12", 13.5}, {"11", 13.5}, {"11", 13.6}, {"6", 13.6}, {"6", 13.6}}},
         [](int) {
             return QStringList{
                 u"Umsatzsteuerfreie, nicht umsatzsteuerbare Betriebseinnahmen sowie Betriebsein-"_s,
                 u"nahmen, für die der Leistungsempfänger die Umsatzsteuer nach §13b UStG schuldet"_s};
         },
         [](const Jahreswerte &w) {
             // These years take the amount from the single position 511000, and `postext` leaves
             // the field empty when it holds nothing.
             if (w.jahr() >= 2009 && w.jahr() <= 2013)
                 return postext(w, 511000);
             // The other years add three positions and turn the sign, because raw income sums are
             // negative: -80, -20 and 0 give -(-100) = 100, then × factor. As a computed field it
             // shows "0,00" for zero.
             return betragfeld(w, -(S(w, 511001) + S(w, 511501) + S(w, 512001)));
         }},
        {113,
         davonspalte,
         {{{}, {"13", 14.1}, {"11a", 14.1}, {}, {}, {}}},
         [](int) { return QStringList{u"davon Kapitalerträge"_s}; },
         [](const Jahreswerte &w) { return postext(w, 511501); }},
        {140,
         hauptspalte,
         {{{"16", 15.6}, {"14", 14.6}, {"12", 14.6}, {"12", 14.3}, {"7", 14.3}, {"7", 14.3}}},
         [](int) {
             return QStringList{
                 u"Vereinnahmte Umsatzsteuer sowie Umsatzsteuer auf unentgeltliche Wertabgaben"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 519801); }},
        {141,
         hauptspalte,
         {{{"17", 16.3}, {"15", 15.1}, {"13", 15.1}, {"13", 14.95}, {"8", 14.95}, {"8", 14.95}}},
         [](int) {
             return QStringList{u"Vom Finanzamt erstattete und ggf. verrechnete Umsatzsteuer"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 519901); }},
        {102,
         hauptspalte,
         {{{"18", 17.0}, {"16", 15.9}, {"14", 15.9}, {"14", 15.9}, {"9", 15.9}, {"9", 15.9}}},
         [](int) { return QStringList{u"Veräußerung oder Entnahme von Anlagevermögen"_s}; },
         [](const Jahreswerte &w) { return postext(w, 515001); }},
        {106,
         hauptspalte,
         {{{"19", 17.7}, {"17", 16.8}, {"15", 16.8}, {"15", 16.8}, {"10", 16.8}, {"10", 16.8}}},
         [](int) { return QStringList{u"Private Kfz-Nutzung"_s}; },
         [](const Jahreswerte &w) { return postext(w, 517101); }},
        {108,
         hauptspalte,
         {{{"20", 18.4}, {"18", 17.7}, {"16", 17.7}, {"16", 17.7}, {"11", 17.7}, {"11", 17.7}}},
         [](int) {
             return QStringList{
                 u"Sonstige Sach-, Nutzungs- und Leistungsentnahmen (zB private Telefonnutzung"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 517001); }},
        // The release of reserves: from 2010 without the reserve of 518301, which the income
        // sum leaves out as well.
        {0,
         hauptspalte,
         {{{"21", 19.35}, {"19", 18.9}, {"17", 18.9}, {"17", 18.9}, {"12", 18.9}, {"12", 18.9}}},
         [](int j) {
             // From 2009 the label takes two lines, so `texte()` starts it 0.2 higher.
             if (j >= 2009)
                 return QStringList{u"Auflösung von Rücklagen, Ansparabschreibungen für "
                                    u"Existenzgründer und/oder"_s,
                                    u"Ausgleichsposten"_s};
             // One line for 2008 and earlier; up to 2006 it ends with the reference to row 54, the
             // row of the matching expense on page 2 of that layout.
             return QStringList{
                 u"Auflösung von Rücklagen, Ansparabschreibungen und/oder Ausgleichsposten"_s +
                 (j <= 2006 ? u" (aus Zeile 54)"_s : QString())};
         },
         [](const Jahreswerte &w) {
             // Worked on raw sums: with -1000 on 518000 and -300 on 518301 the field shows -(-1000
             // + 300) = 700, × factor.
             if (w.jahr() >= 2010)
                 return betragfeld(w, -(S(w, 518000) - S(w, 518301)));
             return postext(w, 518000);
         }},
        {159,
         hauptspalte,
         {{{"22", 20.2}, {"20", 19.6}, {"18", 19.6}, {"18", 19.6}, {"13", 19.6}, {"13", 19.6}}},
         [](int) { return QStringList{u"Summe Betriebseinnahmen"_s}; },
         [](const Jahreswerte &w) {
             // The same subtraction applied to all income, here from 2009 on: -5000 on 510000 and
             // -300 on 518301 give 4700. Zero is printed as "0,00".
             if (w.jahr() >= 2009)
                 return betragfeld(w, -(S(w, 510000) - S(w, 518301)));
             // Up to 2008 the sum is the position 510000 as a whole, and the field stays empty
             // when that is 0.
             return postext(w, 510000);
         },
         true},
        {190,
         hauptspalte,
         {{{"23", 21.8},
           {"21", 21.45},
           {"19", 21.45},
           {"19", 21.45},
           {"14", 21.45},
           {"14", 21.45}}},
         [](int j) {
             // The second line is chosen apart from the first, since its wording changes in 2011
             // and the first line's in 2008 and 2009. So 2010 combines "und/oder Freibetrag" with
             // "26 und 26a".
             const QString zweite = j >= 2011 ? u"nach § 3 Nr. 26, 26a und/oder 26b EStG"_s
                                              : u"nach § 3 Nr. 26 und 26a EStG"_s;
             if (j >= 2009)
                 return QStringList{
                     u"Betriebsausgabenpauschale *für bestimmte Berufsgruppen* und/oder Freibetrag"_s,
                     zweite};
             if (j == 2008)
                 return QStringList{
                     u"Betriebsausgabenpauschale *für bestimmte Berufsgruppen* bzw. Freibetrag"_s,
                     zweite};
             // The label for 2007 and earlier differs from 2008 in having no bold part.
             return QStringList{
                 u"Betriebsausgabenpauschale für bestimmte Berufsgruppen bzw. Freibetrag"_s,
                 zweite};
         },
         [](const Jahreswerte &w) { return postext(w, 524001); }},
        {191,
         hauptspalte,
         {{{"24", 22.55},
           {"22", 22.25},
           {"20", 22.25},
           {"20", 22.25},
           {"15", 22.25},
           {"15", 22.25}}},
         [](int) {
             return QStringList{u"Sachliche Bebauungskostenpauschale (für Weinbaubetriebe)/"_s,
                                u"Betriebsausgabenpauschale für *Forstwirte*"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 524101); }},
        {100,
         hauptspalte,
         {{{"25", 23.3},
           {"23", 22.95},
           {"21", 22.95},
           {"21", 22.95},
           {"16", 22.95},
           {"16", 22.95}}},
         [](int) {
             return QStringList{u"Waren, Rohstoffe und Hilfsstoffe einschl. der Nebenkosten"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 520100); }},
        {110,
         hauptspalte,
         {{{"26", 24.0}, {"24", 23.6}, {"22", 23.6}, {"22", 23.6}, {"17", 23.6}, {"17", 23.6}}},
         [](int) { return QStringList{u"Bezogene Leistungen (zB Fremdleistungen)"_s}; },
         [](const Jahreswerte &w) { return postext(w, 521000); }},
        {120,
         hauptspalte,
         {{{"27", 24.7},
           {"25", 24.25},
           {"23", 24.25},
           {"23", 24.25},
           {"18", 24.25},
           {"18", 24.25}}},
         [](int) {
             return QStringList{
                 u"Ausgaben für eigenes Personal (zB Gehälter, Löhne und Versicherungsbeiträge)"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 522000); }},
        {136,
         hauptspalte,
         {{{"28", 26.0},
           {"26", 25.45},
           {"24", 25.45},
           {"24", 25.45},
           {"19", 25.45},
           {"19", 25.45}}},
         [](int j) {
             // Up to 2006 the remark in brackets is a second list element and therefore a line of
             // its own.
             if (j <= 2006)
                 return QStringList{
                     u"Absetzung für Abnutzung (AfA) auf unbewegliche Wirtschaftsgüter"_s,
                     u"(ohne AfA für das häusliche Arbeitszimmer)"_s};
             // The adjacent literals join into one string, so this is a single line and stands
             // exactly at the row's height.
             return QStringList{u"AfA auf unbewegliche Wirtschaftsgüter (ohne AfA für das "
                                u"häusliche Arbeitszimmer)"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 525301); }},
        {131,
         hauptspalte,
         {{{"29", 26.7}, {"27", 26.2}, {"25", 26.2}, {"25", 26.2}, {"20", 26.2}, {"20", 26.2}}},
         [](int) {
             return QStringList{
                 u"AfA auf immaterielle Wirtschaftsgüter (zB erworbene Firmen-, Geschäfts-"_s,
                 u"oder Praxiswerte)"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 525401); }},
        {130,
         hauptspalte,
         {{{"30", 27.4},
           {"28", 26.85},
           {"26", 26.85},
           {"26", 26.85},
           {"21", 26.85},
           {"21", 26.85}}},
         [](int) {
             return QStringList{u"AfA auf bewegliche Wirtschaftsgüter (zB Maschinen, Kfz)"_s};
         },
         [](const Jahreswerte &w) { return postext(w, 525501); }},
    };
    return zeilen;
}

// What sets one layout of page 1 apart.
struct Geometrie1 {
    // The defaults describe 2008 to 2013. `geometrie1` overrides what differs, so changing a
    // default also moves each layout that doesn't set the value itself.
    double links = 2.4;   // left edge of frame and rules
    double rechts = 18.9; // right edge
    double unten = 28.2;  // bottom of the outer rectangle
    double kzX = 14.0;    // Kz stop of the rows
    // The rows in the "davon" column have their amount end at `davonX`, so their Kz has to stand
    // left of that. This stop serves Kz 119; Kz 113 has a fixed one in `texte()`.
    double kz119X = 9.3;
    double betragX = 18.6; // main column ends
    double davonX = 12.1;  // "davon" column ends
    double ctX = 18.3;     // "Ct" heading
    double textX = 2.6;    // labels
    double nummerX = 2.3;  // row numbers end
    // Section-code boxes: 0.9 wide before the right edge (0.85 before 2008).
    double kodebreite = 0.9;
    // Heights of the rules across the full width. There is no default: each branch of `geometrie1`
    // has to fill the list, or the page gets no rules.
    std::vector<double> regeln;
    double doppelregel = 20.2; // the sum's double rule, 0.1 apart
    // Tops of the boxes "99"/"15", "99"/"20", "99"/"25".
    double kode15 = 4.9, kode20 = 9.7, kode25 = 20.4;
    // Height of the carry-over amount itself, used without the 0.1 that the value pass subtracts
    // for table rows.
    double uebertragY = 27.5;
    double uebertragTextX = 13, uebertragTextY = 27.6;
};

// Starts from the defaults and changes only the deviations of the layout. The result is stored as
// a constant in `Seite1`.
Geometrie1 geometrie1(Layout1 l)
{
    Geometrie1 g;
    switch (l) {
    // This layout has a taller frame and more rows in the general part, so the income and expense
    // sections with their code boxes, double rule and carry-over all stand lower.
    case Layout1::ab2014:
        g.unten = 28.7;
        g.regeln = {4.9, 6.7, 9.4, 10.9, 13.1, 14, 16, 19.8, 20.9, 25.3, 27.8};
        g.doppelregel = 20.7;
        g.kode20 = 10.9;
        g.kode25 = 20.9;
        g.uebertragY = 28.0;
        g.uebertragTextY = 28.1;
        break;
    // These three layouts share the geometry and take the defaults except for the rules. Their
    // differences lie in the row table and the head.
    case Layout1::von2010bis2013:
    case Layout1::j2009:
    case Layout1::j2008:
        g.regeln = {4.9, 6.7, 8.2, 9.7, 11.9, 15.5, 18.5, 19.3, 20.4, 24.8, 27.3};
        break;
    // Up to 2007 the whole page stands 0.2 further right: edges, amount columns, labels and row
    // numbers move together (2.4 to 2.6, 18.6 to 18.8). Moving one of them alone would push
    // amounts out of their column.
    case Layout1::j2007:
    case Layout1::bis2006:
        g.links = 2.6;
        g.rechts = 19.1;
        g.kzX = l == Layout1::j2007 ? 13.5 : 14.2;
        g.kz119X = 8.5;
        g.betragX = 18.8;
        g.davonX = 12.3;
        g.ctX = 18.5;
        g.textX = 2.8;
        g.nummerX = 2.5;
        g.kodebreite = 0.85;
        // 2006 and earlier lack the rule at 8.2, which sets off the question on land; that layout
        // asks no such question.
        if (l == Layout1::j2007)
            g.regeln = {4.9, 6.7, 8.2, 9.7, 11.9, 15.5, 18.5, 19.3, 20.4, 24.8, 27.3};
        else
            g.regeln = {4.9, 6.7, 9.7, 11.9, 15.5, 18.5, 19.3, 20.4, 24.8, 27.3};
        g.uebertragY = 27.45;
        g.uebertragTextX = 2.8;
        g.uebertragTextY = 27.5;
        break;
    }
    return g;
}

// Draws one page for one client. It keeps references to the data and to the year values inside it,
// so both have to outlive the object; `formularseite1` meets this by using a temporary within the
// call.
class Seite1 {
public:
    // Members are initialised in the order of their declaration: `jahr` before `l`, `l` before
    // `g`. Each one is computed from the one before, so reordering the declarations would read an
    // uninitialised value.
    Seite1(report::TReportWorks &rw, const Formulardaten &d)
        : b(rw), d(d), w(d.w), jahr(d.w.jahr()), l(layout1(jahr)), g(geometrie1(l))
    {}

    void zeichnen()
    {
        // Each pass sets its own pen, font or tab stops at its start, so none depends on what the
        // previous one left behind.
        rahmen();
        texte();
        werte();
    }

private:
    Formularblatt b;
    const Formulardaten &d;
    const Jahreswerte &w;
    const int jahr;
    const Layout1 l;
    const Geometrie1 g;

    bool ab2014() const { return l == Layout1::ab2014; }
    bool vor2008() const { return l == Layout1::j2007 || l == Layout1::bis2006; }
    // The date boxes of a fiscal year that does not start in January (from 2009).
    bool mitDatumszeile() const { return jahr >= 2009; }
    // A fiscal year counts as deviating when its first month is not January; the year itself plays
    // no part.
    bool abweichend() const { return w.zeitraum.vjahr.beginn.monat != 1; }
    // The cast makes the numeric value of the layout the index into the row's places.
    const Platz &platz(const Zeile1 &z) const { return z.plaetze[size_t(l)]; }
    // Left edge of the two section-code boxes, which together end at the right edge: 18.9 - 2 ×
    // 0.9 = 17.1.
    double kodeX() const { return g.rechts - 2 * g.kodebreite; }

    // --- Frame --------------------------------------------------------------------------------

    void rahmen()
    {
        // The pen has to be set before the first box or line is drawn.
        b.stift();
        b.kasten(g.links, 2.4, g.rechts, g.unten);
        // The form code: "77", the year, the running number of the business.
        const double k = g.rechts - 3 * g.kodebreite;
        // Three adjoining boxes that end at the right edge. With a width of 0.9 they start at
        // 16.2, 17.1 and 18.0; with 0.85 before 2008, at 16.55, 17.4 and 18.25.
        for (int i = 0; i < 3; ++i)
            b.kasten(k + i * g.kodebreite, 4.3, k + (i + 1) * g.kodebreite, 4.9);
        for (double y : {g.kode15, g.kode20, g.kode25}) {
            b.kasten(kodeX(), y, kodeX() + g.kodebreite, y + 0.5);
            b.kasten(kodeX() + g.kodebreite, y, g.rechts, y + 0.5);
        }
        // The tops of the code boxes coincide with one of these rules, so a box hangs from its
        // rule. Changing `kode15`, `kode20` or `kode25` calls for the same change here.
        for (double y : g.regeln)
            b.linie(g.links, y, g.rechts, y);
        // The double rule spans just the amount side, from 10.8 right of the left edge, below the
        // row of the income sum.
        b.linie(g.links + 10.8, g.doppelregel, g.rechts, g.doppelregel);
        b.linie(g.links + 10.8, g.doppelregel + 0.1, g.rechts, g.doppelregel + 0.1);
        antwortkaesten();
    }

    void antwortkaesten()
    {
        // A box is 0.5 high and starts 0.1 above the text row: for the row at 9.5 it reaches from
        // 9.4 to 9.9. The digit is later printed at 9.4.
        for (double y : antwortzeilen())
            b.kasten(15.5, y - 0.1, 16.05, y + 0.4);
    }

    // The rows of the questions on the business (Kz 111 and Kz 120 of the general part).
    std::vector<double> antwortzeilen() const
    {
        // With two entries the first is the question on a sale or closure and the last the one on
        // land. `werte()` relies on this order and on the count; the labels of the questions
        // repeat the heights as literals.
        switch (l) {
        case Layout1::ab2014:
            return {9.5, 10.1};
        case Layout1::von2010bis2013:
        case Layout1::j2009:
        case Layout1::j2008:
            return {8.35, 9.05};
        case Layout1::j2007:
            // 2007 asks about land alone, so the single entry is the land question.
            return {8.95};
        case Layout1::bis2006:
            return {};
        }
        return {};
    }

    // --- Pre-printed text ---------------------------------------------------------------------

    void texte()
    {
        // Head, general part and headings set their own fonts and may leave another one behind, so
        // size 8 is set again before the rows are drawn.
        kopf();
        if (ab2014())
            allgemein2014();
        else
            allgemeinBis2013();
        ueberschriften();
        b.arial(8);
        for (const Zeile1 &z : zeilen1()) {
            const Platz &p = platz(z);
            if (!p.nummer)
                continue;
            zeilennummer(QString::fromLatin1(p.nummer), p.y);
            const QStringList t = z.text(jahr);
            // The label of the sum uses its first line only and stands 0.15 higher to suit the
            // larger type; size 8 is restored for the Kz and the next row.
            if (z.summe) {
                b.arial(10, true);
                b.text(g.textX, p.y - 0.15, t.constFirst());
                b.arial(8);
            } else {
                // Two lines are placed around the row's height: for the row at 13.5 the first
                // starts at 13.3. A single line stands at the height itself.
                b.zeilen(g.textX, t.size() > 1 ? p.y - 0.2 : p.y, t);
            }
            // The nested choice reads from left to right: Kz 119 at its own stop, Kz 113 at 7.8,
            // the rest at the stop of the layout.
            if (z.kz)
                kz(z.kz == 119 ? g.kz119X : z.kz == 113 ? 7.8 : g.kzX, p.y, z.kz);
        }
        b.arial(8, true);
        b.text(g.uebertragTextX, g.uebertragTextY, u"Übertrag"_s);
    }

    // Prints the number so that it ends at `nummerX`. It leaves the sheet in plain size 8 and not
    // in the caller's font, so text in another size or in bold has to set its font again
    // afterwards.
    void zeilennummer(const QString &nummer, double y)
    {
        if (nummer.isEmpty())
            return;
        b.arial(7);
        b.rechts(g.nummerX, y + 0.05, nummer);
        b.arial(8);
    }

    // Like `zeilennummer`, it returns with plain size 8 set.
    void kz(double x, double y, int nummer)
    {
        b.arial(7);
        b.text(x, y + 0.05, QString::number(nummer));
        b.arial(8);
    }

    // Steps:
    //   1. the lines common to every layout: the year, "Anlage EÜR", the hint, the tax number;
    //   2. name and first name;
    //   3. the form code and the section code of the head;
    //   4. the title and, from 2009, the row of a deviating fiscal year.
    void kopf()
    {
        // Step 1.
        b.arial(24, true);
        b.text(16.6, 1.4, QString::number(jahr));
        b.arial(16, true);
        b.text(14.8, 2.6, u"Anlage EÜR"_s);
        b.arial(6, true);
        b.text(14.8, 3.3, u"Bitte für jeden Betrieb eine ge-"_s);
        b.text(14.8, 3.6, u"sonderte Anlage EÜR einreichen!"_s);
        // The brackets around the choice are needed, since `+` binds tighter than `?:`; without
        // them the word "Steuernummer" would belong to the second alternative only.
        b.text(2.7, 4.35, (jahr > 2008 ? u"(Betriebs-)"_s : QString()) + u"Steuernummer"_s);
        // Step 2.
        b.arial(6);
        b.text(2.7, 2.5,
               ab2014() ? u"Name des Steuerpflichtigen bzw. der Gesellschaft / Gemeinschaft / "
                          u"Körperschaft"_s
                        : u"Name / Gesellschaft / Gemeinschaft / Körperschaft"_s);
        b.text(2.7, 3.25, u"Vorname"_s);
        // From 2008 the name, first name and tax number are numbered 1 to 3. Older layouts number
        // just the tax-number row, so their next numbers are "1a" or "2".
        if (!vor2008()) {
            zeilennummer(u"1"_s, 2.85);
            zeilennummer(u"2"_s, 3.6);
            zeilennummer(u"3"_s, 4.35);
        } else {
            zeilennummer(u"1"_s, 4.35);
        }
        // Step 3.
        const double k = g.rechts - 3 * g.kodebreite;
        b.arial(12);
        b.text(k + 0.23, 4.4, u"77"_s);
        // The last two digits of a four-digit year: 2014 gives "14".
        b.text(k + g.kodebreite + 0.2, 4.4, QString::number(jahr).mid(2, 2));
        if (!vor2008()) {
            // The third box always gets "1" from 2008 on. Older layouts leave it empty and print
            // the caption above it.
            b.text(18.3, 4.4, u"1"_s);
        } else {
            b.arial(6);
            b.rechts(g.rechts, 3.95, u"(lfd. Nr. des Betriebs)"_s);
        }
        abschnittskode(g.kode15, u"15"_s);
        // Step 4.
        b.arial(14, true);
        b.text(g.textX, 4.95, u"Einnahmenüberschussrechnung"_s);
        b.arial(10, true);
        const QString j = QString::number(jahr);
        // The older title is too long for one line of the form's width: it breaks before "für".
        if (jahr >= 2009) {
            b.text(2.6, 5.5, u"nach § 4 Abs. 3 EStG für das Kalenderjahr "_s + j);
        } else {
            b.text(g.textX, 5.5, u"(Gewinnermittlung nach § 4 Abs. 3 EStG)"_s);
            // For 2008 this reads "für das Kalenderjahr 2008 bzw. Wirtschaftsjahr 2008/2009". From
            // 2009 the fiscal year is given by the date boxes below instead.
            b.text(g.textX, 5.95,
                   u"für das Kalenderjahr "_s + j + u" bzw. Wirtschaftsjahr "_s + j + u'/' +
                       QString::number(jahr + 1));
        }
        if (mitDatumszeile()) {
            b.arial(8);
            // 2009 inserts the row as "3a"; from 2010 it is "4", which moves the numbers of the
            // general part up by one.
            zeilennummer(l == Layout1::j2009 ? u"3a"_s : u"4"_s, 6.15);
            b.text(6.4, 6.15, u"davon abweichend"_s);
            b.arial(7);
            b.text(9.8, 6.23, u"131"_s);
            b.text(14.5, 6.23, u"132"_s);
            // The captions appear only together with the dates; the row's label and the Kz 131 and
            // 132 are printed in both cases. `werte()` tests the same condition.
            if (abweichend()) {
                b.text(10.6, 5.8, u"Beginn"_s);
                b.text(15.3, 5.8, u"Ende"_s);
            }
        }
    }

    // Writes "99" and the section code into the pair of boxes whose top is `y`. It leaves size 10
    // set, so `ueberschriften()` changes back to 8 afterwards.
    void abschnittskode(double y, const QString &kode)
    {
        b.arial(10);
        b.text(vor2008() ? 17.6 : 17.4, y + 0.05, u"99"_s);
        b.text(vor2008() ? 18.5 : 18.25, y + 0.05, kode);
    }

    void allgemein2014()
    {
        b.arial(8);
        // The values for these four rows are printed by `werte()` at 7.6 with the same heights,
        // which are written out there again.
        const struct {
            const char *nummer;
            double y;
            int kz;
            QString text;
        } zeilen[] = {
            {"5", 6.9, 100, u"Art des Betriebs"_s},
            {"6", 7.5, 0, u"Rechtsform des Betriebs"_s},
            {"7", 8.1, 103, u"Einkunftsart"_s},
            {"8", 8.7, 104, u"Betriebsinhaber"_s},
        };
        for (const auto &z : zeilen) {
            zeilennummer(QString::fromLatin1(z.nummer), z.y);
            b.text(2.6, z.y, z.text);
            // The legal form has no Kz, marked by 0.
            if (z.kz)
                kz(6.6, z.y, z.kz);
        }
        zeilennummer(u"9"_s, 9.5);
        b.text(2.6, 9.5,
               u"Wurde im Kalenderjahr/ Wirtschaftsjahr der Betrieb veräußert oder aufgegeben?"_s);
        kz(14.8, 9.5, 111);
        b.text(16.2, 9.5, u"Ja=1"_s);
        zeilennummer(u"10"_s, 10.1);
        b.zeilen(
            2.6, 10.1,
            {u"Wurden im Kalenderjahr/ Wirtschaftsjahr Grundstücke/ grundstücksgleiche Rechte"_s,
             u"entnommen oder veräußert?"_s});
        kz(14.8, 10.1, 120);
        b.text(16.2, 10.1, u"Ja=1 oder Nein=2"_s);
    }

    // The row of "Art des Betriebs" and "Zuordnung", the question on a sale or closure (2008 to
    // 2013) and the one on land (from 2007).
    void allgemeinBis2013()
    {
        // 2006 and earlier place this row lower, having no question rows beneath it. `werte()`
        // derives the same height a second time, so both have to agree.
        const double artY = l == Layout1::bis2006 ? 8.0 : 7.55;
        b.arial(8);
        if (!vor2008())
            b.text(2.6, 6.75, u"Allgemeine Angaben zum Betrieb"_s);
        b.arial(6);
        b.text(3.4, artY - 0.4, u"Art des Betriebs"_s);
        b.text(vor2008() ? 17.1 : 16.8, artY - 0.4, u"Zuordnung"_s);
        b.arial(8);
        // 2008 and 2009 number this row "4"; from 2010 it is "5", because "4" belongs to the row
        // of the deviating fiscal year.
        const QString art = l == Layout1::j2009   ? u"4"_s
                            : l == Layout1::j2008 ? u"4"_s
                            : vor2008()           ? u"1a"_s
                                                  : u"5"_s;
        zeilennummer(art, artY);
        kz(vor2008() ? 2.8 : 2.7, artY, 100);
        kz(vor2008() ? 17.1 : 16.8, artY, 105);
        if (!vor2008()) {
            // The same shift by one for the questions: "5" and "6" in 2008 and 2009, "6" and "7"
            // from 2010.
            const bool alt = l != Layout1::von2010bis2013;
            zeilennummer(alt ? u"5"_s : u"6"_s, 8.35);
            b.text(
                2.6, 8.35,
                u"Im Kalenderjahr/ Wirtschaftsjahr wurde der Betrieb veräußert oder aufgegeben"_s);
            kz(14.8, 8.35, 111);
            grundstuecke(alt ? u"6"_s : u"7"_s, 9.05, 14.8);
        } else if (l == Layout1::j2007) {
            // 2007 puts a heading in size 10 above its only question; size 8 is set again before
            // the row follows.
            b.arial(10);
            b.text(2.8, 8.25,
                   u"Entnahme oder Veräußerung von Grundstücken / grundstücksgleichen Rechten"_s);
            b.arial(8);
            grundstuecke(u"1b"_s, 8.95, 15.0);
        }
    }

    // Shared by 2007 and the later layouts up to 2013. The Kz stop is a parameter because 2007
    // places it at 15.0, the others at 14.8.
    void grundstuecke(const QString &nummer, double y, double kzX)
    {
        zeilennummer(nummer, y);
        b.zeilen(
            g.textX, y - 0.2,
            {u"Im Kalenderjahr/ Wirtschaftsjahr wurden Grundstücke/ grundstücksgleiche Rechte"_s,
             u"entnommen oder veräußert"_s});
        kz(kzX, y, 120);
        b.text(16.2, y, u"Ja=1 oder Nein=2"_s);
    }

    // Section headings with their codes and the "EUR"/"Ct" heads of the amount column.
    void ueberschriften()
    {
        // Up to 2013 the headings stand level with their code boxes, 0.05 below the top. In 2014
        // the first box stands beside the heading of the whole section, so "Betriebseinnahmen"
        // moves down to 11.4.
        const double einnahmenY = ab2014() ? 11.4 : g.kode20 + 0.05;
        const double ausgabenY = ab2014() ? 21.1 : g.kode25 + 0.05;
        b.arial(10, true);
        if (ab2014())
            b.text(2.6, 10.95, u"1. G e w i n n e r m i t t l u n g"_s);
        b.text(g.textX, einnahmenY, u"Betriebseinnahmen"_s);
        b.text(g.textX, ausgabenY, u"Betriebsausgaben"_s);
        if (l != Layout1::bis2006) {
            b.arial(8, true);
            b.text(g.textX, ab2014() ? 25.4 : 24.9, u"Absetzung für Abnutzung (AfA)"_s);
        }
        abschnittskode(g.kode20, u"20"_s);
        abschnittskode(g.kode25, u"25"_s);
        b.arial(8);
        // The boxes are 0.5 high, so 0.55 puts the column heads just beneath them.
        for (double y : {g.kode20 + 0.55, g.kode25 + 0.55}) {
            b.text(16.7, y, u"EUR"_s);
            b.text(g.ctX, y, u"Ct"_s);
        }
    }

    // --- Values -------------------------------------------------------------------------------

    void werte()
    {
        // Stops left from earlier output are removed first. The two new ones are set in the order
        // of `Stopp`, main column before "davon" column; swapping the calls would exchange the
        // columns.
        b.rw.ClearTabs();
        b.rw.SetTab(g.betragX, report::jRight);
        b.rw.SetTab(g.davonX, report::jRight);
        b.wertschrift();
        b.wert(2.7, 2.75, w.eingaben.name);
        b.wert(2.7, 3.55, w.eingaben.vorname);
        b.wert(6.4, 4.3, d.steuernummer);
        // The dates need larger type; the font for values is set again afterwards for the fields
        // that follow. A fiscal year from July 2014 would start with "0 1 0 7 2 0 1 4".
        if (mitDatumszeile() && abweichend()) {
            b.arial(12);
            b.text(10.5, 6.1, datumkaestchen(w.zeitraum.vjahr.beginn, false));
            b.text(15.2, 6.1, datumkaestchen(w.zeitraum.vjahr.ende, true));
            b.wertschrift();
        }
        // The one index "Zuordnung" is split into two answers from 2014; older layouts print it as
        // a single digit.
        if (ab2014()) {
            b.wert(7.6, 6.9, w.eingaben.artDesBetriebs);
            b.wert(7.6, 7.5, rechtsformtext(d.rechtsform));
            b.wert(7.6, 8.1, einkunftsart(w.eingaben.zuordnung));
            b.wert(7.6, 8.7, betriebsinhaber(w.eingaben.zuordnung));
        } else {
            const double artY = l == Layout1::bis2006 ? 8.0 : 7.55;
            b.wert(3.4, artY - 0.1, w.eingaben.artDesBetriebs);
            b.wert(vor2008() ? 17.9 : 17.6, artY - 0.1, w.eingaben.zuordnungsziffer());
        }
        const std::vector<double> antworten = antwortzeilen();
        // Two rows mean that the layout asks about a sale or closure. Only a yes is entered as
        // "1"; a no leaves the box empty.
        if (antworten.size() == 2 && w.eingaben.betriebsaufgabe)
            b.wert(15.6, antworten[0] - 0.1, u"1"_s);
        // The question on land is answered either way, "1" or "2". The last entry is the land
        // question in each layout that has one; 2006 and earlier have none.
        if (!antworten.empty())
            b.wert(l == Layout1::j2007 ? 15.65 : 15.6, antworten.back() - 0.1,
                   w.eingaben.grundstuecksverkaeufe ? u"1"_s : u"2"_s);
        // Walks the same table with the same test for a missing number, so an amount is printed
        // exactly where `texte()` put a label.
        for (const Zeile1 &z : zeilen1()) {
            const Platz &p = platz(z);
            if (p.nummer)
                b.betrag(z.stopp, p.y - 0.1, z.wert(w));
        }
        // Computed from the books and not by adding up the printed fields. Page 2 calls the same
        // function, which keeps both carry-overs equal.
        b.betrag(hauptspalte, g.uebertragY, betragfeld(w, uebertrag(w)));
    }
};

} // namespace

// Draws onto the report it is given. The page object lives until the end of this statement, so the
// references it holds stay valid.
void formularseite1(report::TReportWorks &rw, const Formulardaten &d)
{
    Seite1(rw, d).zeichnen();
}

} // namespace zelto::euer
