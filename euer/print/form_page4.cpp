// The interest-deduction page of the Anlage EÜR form (§ 4 Abs. 4a EStG, "Anlage SZE" from
// 2012): every step of the computation of the non-deductible interest, whose result page 3(4)
// carries as Kz 271. Three layouts: 2012 and later, 2008 to 2011, 2007 and earlier.
//
// Every amount comes from the `TSchuldzinsen` of the rendering and is printed × factor, except the
// typed entries (tax-free profits, the gain on a sale, the under-withdrawals of previous years),
// which are printed as typed. Each layout is a table of rows in their order; the rows follow each
// other down the page.

#include "euer/print/form_fields.h"
#include "euer/print/form_pages.h"
#include "euer/print/form_sheet.h"
#include "euer/year_values.h"

#include "core/routines/amounts.h"
#include "report/report_works.h"

#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

Layout4 layout4(int jahr)
{
    if (jahr >= 2012)
        return Layout4::ab2012;
    if (jahr >= 2008)
        return Layout4::von2008bis2011;
    return Layout4::bis2007;
}

namespace {

using Betrag = std::function<std::optional<double>(const TSchuldzinsen &, double f)>;

// A value of the computation (books' currency) × factor.
Betrag wert(double TSchuldzinsen::*feld, double vorzeichen = 1)
{
    // The lambda keeps the member pointer, not a value: the tables are built without any figures,
    // and `z` is read only when `werte()` prints. With `vorzeichen` −1 and a factor of 1 a profit
    // of 3,000 comes out as −3,000.
    return [feld, vorzeichen](const TSchuldzinsen &z, double f) -> std::optional<double> {
        return vorzeichen * (z.*feld) * f;
    };
}

// A typed entry, as typed.
Betrag eingabe(double TSchuldzinsen::*feld)
{
    // The factor is accepted and ignored so that both kinds fit the same `Betrag`: an entry of
    // 1,000 stays 1,000 even where the factor is 0.51129.
    return [feld](const TSchuldzinsen &z, double) -> std::optional<double> { return z.*feld; };
}

// Gives a printed zero. This differs from an empty `Betrag`, which marks a column the row does not
// have, and from `nullopt`, which leaves the amount blank for this computation.
Betrag null()
{
    return [](const TSchuldzinsen &, double) -> std::optional<double> { return 0.0; };
}

// One row of a layout table. It holds no y of its own: `Seite4` derives that from the order of the
// rows, their `art` and the number of text lines.
struct Zeile4 {
    enum Art {
        Zeile,        // a row
        Ueberschrift, // a block heading (bold, Arial 11 or 10)
        Unterkopf     // a bold line without amount ("Unterentnahmen", "Verlust")
    } art = Zeile;
    QString nummer;
    QStringList text;
    int kzLinks = 0; // right-aligned at 6.6
    int kzRechts = 0;
    // Left and right amount. An empty function means that the row has no amount on that side;
    // `werte()` checks this before the call.
    Betrag l, r;
    bool fett = false;
    bool pfeil = false;
    int groesse = 8;
    double textX = 0; // 0: the layout's
};

// A row with its amount and Kz in the right column; `kz` 0 prints none. `l` stays empty, and a
// caller that needs both columns sets the rest on the returned row. `links()` is the mirror image.
Zeile4 zeile(const QString &nr, int kz, QStringList text, Betrag r, bool fett = false)
{
    Zeile4 z;
    z.nummer = nr;
    z.kzRechts = kz;
    z.text = std::move(text);
    z.r = std::move(r);
    z.fett = fett;
    return z;
}

Zeile4 links(const QString &nr, int kz, QStringList text, Betrag l, bool fett = false)
{
    Zeile4 z;
    z.nummer = nr;
    z.kzLinks = kz;
    z.text = std::move(text);
    z.l = std::move(l);
    z.fett = fett;
    return z;
}

Zeile4 ueberschrift(const QString &nr, const QString &text, int groesse = 11)
{
    Zeile4 z;
    z.art = Zeile4::Ueberschrift;
    z.nummer = nr;
    z.text = {text};
    z.groesse = groesse;
    return z;
}

// Only when `bedingung` holds of the computation.
Betrag wenn(Betrag b, std::function<bool(const TSchuldzinsen &)> bedingung)
{
    // The condition sees the computation before the factor is applied. When it does not hold, only
    // the amount is left out; number, text and Kz of the row still print.
    return [b, bedingung](const TSchuldzinsen &z, double f) -> std::optional<double> {
        if (!bedingung(z))
            return std::nullopt;
        return b(z, f);
    };
}

std::vector<Zeile4> ab2012(int jahr)
{
    using Z = TSchuldzinsen;
    // The order of the calls is the order on paper: a row's y follows from the heights above it,
    // so a row put in between moves the ones below.
    std::vector<Zeile4> t;
    t.push_back(ueberschrift(
        QString(), u"I. Ermittlung des maßgeblichen Gewinns für Zwecke des § 4 Abs. 4a EStG"_s));
    t.push_back(
        zeile(u"4"_s, 0, {u"Gewinn/ Verlust (Übertrag aus Anlage EÜR)"_s}, wert(&Z::steuergewinn)));
    t.push_back(
        zeile(u"5"_s, 161, {u"zuzüglich steuerfreie Gewinne"_s}, eingabe(&Z::steuerfreiegewinne)));
    // No dialog field or position feeds this row.
    t.push_back(zeile(u"6"_s, 162,
                      {u"abzüglich Gewinnanteile/ zuzüglich Verlustanteile aus Mitunter-"_s,
                       u"nehmerschaften (in Anlage EÜR enthalten)"_s},
                      null()));
    t.push_back(zeile(u"7"_s, 163,
                      {u"zuzüglich Veräußerungs-/ Aufgabegewinn bzw."_s,
                       u"abzüglich Veräußerungs- Aufgabeverlust"_s},
                      eingabe(&Z::veraeusserungsgewinn)));
    t.push_back(zeile(u"8"_s, 0, {u"Maßgeblicher Gewinn für Zwecke des § 4 Abs. 4a EStG"_s},
                      wert(&Z::gewinn), true));
    t.push_back(ueberschrift(
        QString(), u"II. Ermittlung der Über-/ Unterentnahmen des lfd. Wirtschaftsjahres"_s));
    t.push_back(
        zeile(u"9"_s, 100, {u"Entnahmen (Übertrag aus Anlage EÜR)"_s}, wert(&Z::entnahmen)));
    // The sign is turned so that the profit reduces the withdrawals of row 9 in the column. A loss
    // is left blank here and shows in row 17 instead; a profit of exactly 0 prints in neither.
    t.push_back(zeile(u"10"_s, 0, {u"Gewinn"_s},
                      wenn(wert(&Z::gewinn, -1), [](const Z &z) { return z.gewinn > 0; })));
    t.push_back(
        zeile(u"11"_s, 210, {u"Einlagen (Übertrag aus Anlage EÜR)"_s}, wert(&Z::einlagen, -1)));
    // The leading asterisk makes a line larger only before 2012; in this layout `zeileText()`
    // keeps it at Arial 8.
    Zeile4 z12 = zeile(u"12"_s, 0,
                       {u"*Über- /Unterentnahme des lfd. Wirtschaftsjahres*"_s,
                        u"ohne Berücksichtigung von Verlusten"_s},
                       wert(&Z::differenz));
    t.push_back(z12);
    t.push_back(ueberschrift(
        QString(),
        u"III. Ermittlung des Hinzurechnungsbetrages (§ 4 Abs. 4a Satz 3 und 4 EStG)"_s));
    // Rows 13 and 15 split one value by its sign. With a factor of 1, a `differenz` of 7,400
    // prints in row 13; one of −250 leaves row 13 blank and prints 250 in row 15; 0 leaves both
    // blank.
    t.push_back(zeile(u"13"_s, 0, {u"Überentnahme des laufenden Wirtschaftsjahres"_s},
                      wenn(wert(&Z::differenz), [](const Z &z) { return z.differenz > 0; })));
    t.push_back(zeile(u"14"_s, 310, {u"Überentnahme der vorangegangenen Wirtschaftsjahre"_s},
                      wert(&Z::vorjahre)));
    Zeile4 unter;
    unter.art = Zeile4::Unterkopf;
    unter.text = {u"Unterentnahmen"_s};
    t.push_back(unter);
    t.push_back(links(u"15"_s, 0, {u"- des lfd. Wirtschaftsjahres"_s},
                      wenn(wert(&Z::differenz, -1), [](const Z &z) { return z.differenz < 0; })));
    t.push_back(
        links(u"16"_s, 322, {u"- der vorangegangenen Wje"_s}, eingabe(&Z::unterentnahmenvorjahre)));
    Zeile4 verlust = unter;
    verlust.text = {u"Verlust"_s};
    t.push_back(verlust);
    // `gewinn` is negative when this prints, so −1 shows the loss as a positive figure: −2,000
    // becomes 2,000.
    t.push_back(links(u"17"_s, 0, {u"- des lfd. Wirtschaftsjahres"_s},
                      wenn(wert(&Z::gewinn, -1), [](const Z &z) { return z.gewinn < 0; })));
    // The losses of previous years are not kept: always 0.
    t.push_back(links(u"18"_s, 332, {u"- der vorangegangenen Wje"_s}, null()));
    // `links()` fills only the left side, so the right one is added by hand: `verbleibend` stands
    // on the left, `abzug` on the right, and the arrow leads from one to the other.
    Zeile4 z19 = links(u"19"_s, 0, {u"Verbleibender Betrag"_s}, wert(&Z::verbleibend), true);
    z19.r = wert(&Z::abzug);
    z19.pfeil = true;
    t.push_back(z19);
    t.push_back(
        zeile(u"20"_s, 0, {u"Kumulierte Über-/ Unterentnahme"_s}, wert(&Z::kumuliert), true));
    Zeile4 z21 = zeile(u"21"_s, 0, {u"davon 6 Prozent"_s}, wert(&Z::sechsprozent), true);
    z21.textX = 3;
    t.push_back(z21);
    t.push_back(ueberschrift(QString(), u"IV. Höchstbetragsberechnung"_s));
    // The only place where the year changes this table: the heights stay the same, but rows 22 and
    // 23 get other wordings and sources. From 2014 the correction is printed with its sign turned,
    // so 300 reads −300.
    if (jahr >= 2014) {
        t.push_back(zeile(u"22"_s, 0, {u"Übrige Schuldzinsen (Übertrag aus der Anlage EÜR)"_s},
                          wert(&Z::uebrigezinsen)));
        t.push_back(zeile(u"23"_s, 405, {u"Korrekturbetrag zu den übrigen Schuldzinsen"_s},
                          wert(&Z::korrekturzinsen, -1)));
    } else {
        t.push_back(zeile(u"22"_s, 0,
                          {u"Tatsächlich angefallene Schuldzinsen des lfd. Wirtschaftsjahres"_s},
                          wert(&Z::zinsen)));
        t.push_back(zeile(u"23"_s, 405, {u"Schuldzinsen i. S. d. § 4 Abs. 4a Satz 5 EStG"_s},
                          wert(&Z::investitionszinsen)));
    }
    t.push_back(zeile(u"24"_s, 0, {u"Kürzungsbetrag gem. § 4 Abs. 4a Satz 4 EStG"_s},
                      wert(&Z::kuerzungsbetrag)));
    t.push_back(zeile(u"25"_s, 0, {u"Höchstbetrag der nicht abziehbaren Schuldzinsen"_s},
                      wert(&Z::hoechstbetrag), true));
    t.push_back(ueberschrift(QString(), u"V. Nicht abziehbare Schuldzinsen"_s));
    // Prints the finished result; the table does not pick the lower of the two amounts itself.
    // With 444 in row 21 and a ceiling of 950, `nichtabziehbar` already holds the 444.
    t.push_back(
        zeile(u"26"_s, 0,
              {u"*Niedrigerer Betrag aus III. oder IV.*"_s, u"(Zu übertragen in die Anlage EÜR)"_s},
              wert(&Z::nichtabziehbar)));
    return t;
}

// 2008 to 2011 and 2007 and earlier: the same rows under other numbers and references.
std::vector<Zeile4> bis2011(int jahr)
{
    using Z = TSchuldzinsen;
    // Besides the numbers, this also decides the bold type of rows 11 to 15, which pass it on as
    // `fett`.
    const bool ab2008 = jahr >= 2008;
    // The row numbers of 2008-2011, and those of 2007 and earlier.
    const auto nr = [&](const char *neu, const char *alt) {
        return QString::fromLatin1(ab2008 ? neu : alt);
    };
    // These are row numbers of another page, so they follow its numbering by year: they change
    // between 2008 and 2009, although this page keeps its layout.
    const QString entnahmenZeile = jahr >= 2009 ? u"82"_s : jahr == 2008 ? u"81"_s : u"56"_s;
    const QString einlagenZeile = jahr >= 2009 ? u"83"_s : jahr == 2008 ? u"82"_s : u"57"_s;
    std::vector<Zeile4> t;
    t.push_back(ueberschrift(nr("4", "1"), u"I. Laufendes Wirtschaftsjahr"_s));
    t.push_back(zeile(nr("5", "2"), 100,
                      {u"Entnahmen lt. Zeile "_s + entnahmenZeile + u" der Anlage EÜR"_s},
                      wert(&Z::entnahmen)));
    // No amount in this table depends on a condition: a loss prints here as a negative figure, and
    // a zero prints as zero.
    t.push_back(links(nr("6", "3"), 200, {u"Gewinn"_s}, wert(&Z::gewinn)));
    t.push_back(links(nr("7", "4"), 210,
                      {u"Einlagen lt. Zeile "_s + einlagenZeile, u"der Anlage EÜR"_s},
                      wert(&Z::einlagen)));
    // One value printed twice: a `zwischensumme` of 6,600 stands as 6,600 on the left under Kz 220
    // and as −6,600 on the right under Kz 120, where it reduces the withdrawals.
    Zeile4 zwischensumme = links(nr("8", "5"), 220, {u"Zwischensumme"_s}, wert(&Z::zwischensumme));
    zwischensumme.kzRechts = 120;
    zwischensumme.r = wert(&Z::zwischensumme, -1);
    zwischensumme.pfeil = true;
    t.push_back(zwischensumme);
    t.push_back(zeile(nr("9", "6"), 130,
                      {u"*Über- /Unterentnahmen des lfd. Wirtschaftsjahres*"_s, u"(§ 4 Abs.4a"_s,
                       u"Satz 2 EStG, ohne Berücksichtigung von Verlusten)"_s},
                      wert(&Z::differenz)));
    t.push_back(ueberschrift(
        nr("10", "7"),
        u"II. Ermittlung des Hinzurechnungsbetrages (§ 4 Abs. 4a Sätze 3 und 4 EStG)"_s));
    t.push_back(zeile(nr("11", "8"), 300, {u"Überentnahme des laufenden Wirtschaftsjahres"_s},
                      wert(&Z::ueberentnahme), ab2008));
    t.push_back(zeile(nr("12", "9"), 310, {u"Überentnahmen der vorangegangenen Wirtschaftsjahre"_s},
                      wert(&Z::vorjahre), ab2008));
    t.push_back(links(nr("13", "10a"), 320,
                      {u"Unterentnahme des"_s, u"laufenden und der"_s, u"vorangegangenen"_s,
                       u"Wirtschaftsjahre"_s},
                      wert(&Z::unterentnahme), ab2008));
    t.push_back(links(
        nr("14", "10b"), 330,
        {u"Verlust des lau-"_s, u"fenden und des"_s, u"vorangegangenen"_s, u"Wirtschaftsjahres"_s},
        wert(&Z::verlust), ab2008));
    Zeile4 verbleibend =
        links(nr("15", "10c"), 340, {u"Verbleibender Betrag"_s}, wert(&Z::verbleibend), ab2008);
    verbleibend.kzRechts = 350;
    verbleibend.r = wert(&Z::abzug);
    verbleibend.pfeil = true;
    t.push_back(verbleibend);
    t.push_back(
        zeile(nr("16", "11"), 360, {u"*Kumulierte Über- /Unterentnahme*"_s}, wert(&Z::kumuliert)));
    // The row number in the text comes from the same `nr()` as the row it refers to, so both
    // change together: 16 from 2008, 11 before.
    t.push_back(zeile(nr("17", "12"), 370,
                      {u"Nicht abziehbare Schuldzinsen 6% von Zeile "_s + nr("16", "11")},
                      wert(&Z::sechsprozent)));
    t.push_back(ueberschrift(nr("18", "13"), u"III. Höchstbetragsberechnung"_s));
    t.push_back(zeile(nr("19", "14"), 400,
                      {u"Tatsächlich angefallene Schuldzinsen des laufenden Wirtschaftsjahres"_s},
                      wert(&Z::zinsen)));
    t.push_back(zeile(nr("20", "15"), 410, {u"Schuldzinsen gem. § 4 Abs. 4a Satz 5 EStG"_s},
                      wert(&Z::investitionszinsen)));
    t.push_back(zeile(nr("21", "16"), 420, {u"Kürzungsbetrag gem. § 4 Abs. 4a Satz 4 EStG"_s},
                      wert(&Z::kuerzungsbetrag)));
    t.push_back(zeile(nr("22", "17"), 430, {u"Höchstbetrag der nicht abziehbaren Schuldzinsen"_s},
                      wert(&Z::hoechstbetrag)));
    t.push_back(zeile(nr("23", "18"), 150,
                      {u"Der niedrigere Betrag aus Zeile "_s + nr("17", "12") + u" oder "_s +
                           nr("22", "17") + u" ist zu übertragen nach"_s,
                       u"Zeile "_s + (ab2008 ? u"42"_s : u"33"_s) + u", Kz 167 der Anlage EÜR"_s},
                      wert(&Z::nichtabziehbar), true));
    return t;
}

// What sets the three layouts apart.
struct Geometrie4 {
    // Left, top, right and bottom in cm. `geometrie4()` fills the struct by position, so a new
    // field needs its value at the same place in the three lists there.
    double rahmen[4];
    double jahrX, jahrY;
    int jahrGroesse;
    double kastenX1, kastenY1, kastenX2, kastenY2; // the form number
    double kodeX1, kodeY1, kodeX2;                 // "99" "41"
    double nummerX, textX, kzRechtsX, betragL, betragR;
    double nameX, vornameX, steuerX, nameY, vornameY, steuerY;
    double ersteZeile;
};

Geometrie4 geometrie4(int jahr)
{
    switch (layout4(jahr)) {
    case Layout4::ab2012:
        return {{2.5, 2, 18.8, 28.2},
                18.8,
                1.15,
                20,
                16,
                4.2,
                18.8,
                5,
                17.1,
                5,
                18.8,
                2.15,
                2.7,
                13.2,
                12.0,
                18.4,
                2.7,
                2.7,
                7,
                2.8,
                3.6,
                4.3,
                6.0};
    case Layout4::von2008bis2011:
        return {{2.5, 2.4, 18.8, 28.1},
                18.8,
                1.6,
                18,
                16,
                3.1,
                18.8,
                3.9,
                17.1,
                5.5,
                18.8,
                2.15,
                2.7,
                13.2,
                12.0,
                18.4,
                2.7,
                2.7,
                5,
                2.8,
                3.6,
                4.4,
                6.9};
    case Layout4::bis2007:
        break;
    }
    // In 2007 the name starts at 2.2 and the tax number at 4.5; in the years before, at 2.3 and
    // 5.0.
    const double x = jahr == 2007 ? 2.2 : 2.3;
    return {{1.9, 1.5, 19.3, 29},
            19.3,
            0.7,
            18,
            14.9,
            2.3,
            19.3,
            3.1,
            17.6,
            4.9,
            19.3,
            1.55,
            2.2,
            13.3,
            12.0,
            19.0,
            x,
            x,
            jahr == 2007 ? 4.5 : 5.0,
            1.9,
            2.8,
            3.7,
            6.2};
}

// Numbers of the tab stops, counted from 1 in the order in which `werte()` sets them; swapping the
// two `SetTab` calls would swap the columns.
enum Stopp { spalteL = 1, spalteR = 2 };

// Draws one interest page. The constructor picks geometry and rows for the year and works out a y
// per row; `zeichnen()` then draws frame, texts and amounts from these two lists, so that they
// share the same heights. It keeps only a reference to the `Formulardaten`, which must outlive it.
class Seite4 {
public:
    Seite4(report::TReportWorks &rw, const Formulardaten &d)
        : b(rw), d(d), jahr(d.w.jahr()), neu(jahr >= 2012), g(geometrie4(jahr)),
          t(neu ? ab2012(jahr) : bis2011(jahr))
    {
        double h = g.ersteZeile;
        for (const Zeile4 &z : t) {
            // From 2012 a heading takes 0.8 cm. Before, it is handled below like a one-line row
            // and takes 0.7. Both ways add exactly one y, so that `y[i]` belongs to `t[i]`.
            if (z.art == Zeile4::Ueberschrift && neu) {
                y.push_back(h);
                h += 0.8;
                continue;
            }
            y.push_back(h);
            // One line gives 0.55 and is raised to the minimum of 0.7; two give 0.85, three 1.15.
            // From 2012 the first heading stands at 6.0, row 4 at 6.8, row 5 at 7.5, row 6 at 8.2
            // and, as that has two lines, row 7 at 9.05.
            h += z.art == Zeile4::Unterkopf ? 0.5
                                            : std::max(0.7, 0.3 * double(z.text.size()) + 0.25);
        }
    }

    void zeichnen()
    {
        rahmen();
        texte();
        werte();
    }

private:
    Formularblatt b;
    const Formulardaten &d;
    // Members are initialised in the order of their declaration, and the later ones use the
    // earlier: `neu` and `g` need `jahr`, and `t` needs `jahr` and `neu`. Moving `jahr` below them
    // would let them read it unset.
    const int jahr;
    const bool neu; // 2012 and later
    const Geometrie4 g;
    const std::vector<Zeile4> t;
    std::vector<double> y;

    void rahmen()
    {
        b.stift();
        b.kasten(g.rahmen[0], g.rahmen[1], g.rahmen[2], g.rahmen[3]);
        // The form number stands in three boxes of equal width, from 2008 (18.8 − 16) / 3 ≈ 0.93
        // cm. `kopf()` repeats this division to centre the parts, so both must change together.
        const double breite = (g.kastenX2 - g.kastenX1) / 3;
        for (int i = 0; i < 3; ++i)
            b.kasten(g.kastenX1 + i * breite, g.kastenY1, g.kastenX1 + (i + 1) * breite,
                     g.kastenY2);
        const double mitte = (g.kodeX1 + g.kodeX2) / 2;
        b.kasten(g.kodeX1, g.kodeY1, mitte, g.kodeY1 + 0.55);
        b.kasten(mitte, g.kodeY1, g.kodeX2, g.kodeY1 + 0.55);
        // A rule above every block heading.
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i].art == Zeile4::Ueberschrift)
                b.linie(g.rahmen[0], y[i] - 0.1, g.rahmen[2], y[i] - 0.1);
        }
    }

    void texte()
    {
        kopf();
        for (size_t i = 0; i < t.size(); ++i)
            zeileText(t[i], y[i]);
    }

    // Steps:
    //   1. the year and the form number;
    //   2. the page code;
    //   3. the title and the labels of name, first name and tax number.
    void kopf()
    {
        // Step 1.
        const QString jahrText = QString::number(jahr);
        b.arial(g.jahrGroesse, true);
        b.rechts(g.jahrX, g.jahrY, jahrText);
        b.arial(14, true);
        const double breite = (g.kastenX2 - g.kastenX1) / 3;
        const double ty = g.kastenY1 + 0.15;
        // From 2008 the number has three parts, for 2010 77, 10 and 1, centred in their boxes.
        // Before, two parts stand at fixed places and the third box stays empty. `mid(2, 2)` keeps
        // a leading zero: 2007 gives 07.
        if (jahr >= 2008) {
            const QString teile[] = {u"77"_s, jahrText.mid(2, 2), u"1"_s};
            for (int i = 0; i < 3; ++i)
                b.zentriert(g.kastenX1 + (i + 0.5) * breite, ty, teile[i]);
        } else {
            b.text(15.2, ty, u"77"_s);
            b.text(16.2, ty, jahrText.mid(2, 2));
        }
        // Step 2.
        b.arial(11, true);
        const double mitte = (g.kodeX1 + g.kodeX2) / 2;
        b.text(g.kodeX1 + 0.2, g.kodeY1 + 0.08, u"99"_s);
        b.text(mitte + 0.2, g.kodeY1 + 0.08, u"41"_s);
        // Step 3.
        if (neu) {
            b.arial(12, true);
            b.text(14.5, 2.3, u"Anlage SZE"_s);
            b.arial(11, true);
            b.text(14.5, 3, u"zur Einnahmen-"_s);
            b.text(14.5, 3.5, u"überschussrechnung"_s);
            b.text(2.7, 5.15,
                   u"Ermittlung der nicht abzugsfähigen Schuldzinsen für "
                   u"Einzelunternehmen"_s);
            // Rows 1 to 3 belong to the head and are not in the table, whose numbers start at 4
            // from 2008 on. Before 2008 the table itself begins with row 1, so that branch prints
            // no numbers.
            nummer(u"1"_s, 2.85);
            nummer(u"2"_s, 3.65);
            nummer(u"3"_s, 4.35);
            b.arial(8, true);
            b.text(2.7, 4.35, u"(Betriebs-)Steuernummer"_s);
        } else if (jahr >= 2008) {
            b.arial(11);
            b.text(2.7, 5.3, u"Ermittlung der nicht abzugsfähigen Schuldzinsen zur Anlage EÜR"_s);
            b.arial(6);
            b.text(2.7, 2.5, u"Name / Körperschaft"_s);
            b.text(2.7, 3.3, u"Vorname"_s);
            nummer(u"1"_s, 2.85);
            nummer(u"2"_s, 3.65);
            nummer(u"3"_s, 4.45);
            b.arial(8, true);
            b.text(2.7, 4.45, u"Steuernummer"_s);
        } else {
            b.arial(14);
            b.text(2.2, 4.6, u"Ermittlung der nicht abzugsfähigen Schuldzinsen zur Anlage EÜR"_s);
            b.arial(6);
            b.text(g.nameX, 1.6, u"Name"_s);
            b.text(g.vornameX, 2.5, u"Vorname"_s);
            b.text(17.1, 1.6, u"Nr. des Betriebs"_s);
            b.text(17.7, 1.9, u"lfd. Nr."_s);
            b.arial(8, true);
            b.text(2.2, 3.75, u"Steuernummer"_s);
        }
        // The column heads of the amount blocks before 2012.
        if (!neu) {
            b.arial(8);
            // The heads stand level with the first row, which is a heading and has no amounts of
            // its own.
            const double kopfY = g.ersteZeile - 0.05;
            b.text(9.5, kopfY, u"EUR"_s);
            b.text(12, kopfY, u"Ct"_s);
            b.text(jahr >= 2008 ? 15.9 : 16.5, kopfY, u"EUR"_s);
            b.text(jahr >= 2008 ? 18.5 : 19, kopfY, u"Ct"_s);
        }
    }

    void nummer(const QString &n, double zy)
    {
        if (n.isEmpty())
            return;
        // Leaves the font at Arial 8 regular, so callers must choose their own font after it, as
        // `zeileText()` and `kopf()` do.
        b.arial(8);
        b.zentriert(g.nummerX, zy, n);
    }

    void zeileText(const Zeile4 &z, double zy)
    {
        nummer(z.nummer, zy);
        const double x = z.textX > 0 ? z.textX : g.textX;
        switch (z.art) {
        case Zeile4::Ueberschrift:
            b.arial(z.groesse, true);
            b.text(x, zy, z.text.constFirst());
            return;
        case Zeile4::Unterkopf:
            b.arial(8, true);
            b.text(x, zy, z.text.constFirst());
            return;
        case Zeile4::Zeile:
            break;
        }
        // Three or more lines are set 0.3 cm apart instead of 0.35, which is the step the
        // constructor reckons with for the height.
        const bool mehrzeilig = z.text.size() > 2;
        for (qsizetype i = 0; i < z.text.size(); ++i) {
            // A sub-heading's first line stands in Arial 10 bold before 2012.
            const bool kopfzeile = !neu && i == 0 && z.text.at(i).startsWith(u'*');
            b.arial(kopfzeile ? 10 : 8, z.fett);
            b.text(x, zy + (mehrzeilig ? 0.3 : 0.35) * double(i), z.text.at(i));
        }
        b.arial(8, !neu);
        // From 2012 the left column's labels run to about 6.4 cm ("- der vorangegangenen
        // Wje"): its Kz stands clear of them, still before the amounts.
        if (z.kzLinks)
            b.rechts(neu ? 7.6 : 6.6, zy, QString::number(z.kzLinks));
        if (z.kzRechts)
            b.rechts(g.kzRechtsX, zy, QString::number(z.kzRechts));
        if (z.pfeil)
            b.pfeil(jahr >= 2008 ? 12.3 : 12.4, zy - 0.05);
    }

    void werte()
    {
        // Clears stops set earlier, so that the two set next are numbers 1 and 2, as `Stopp`
        // counts them.
        b.rw.ClearTabs();
        b.rw.SetTab(g.betragL, report::jRight);
        b.rw.SetTab(g.betragR, report::jRight);
        b.rw.SetFont(u"Courier New"_s, 12);
        if (neu)
            b.rw.FontRegular();
        else
            b.rw.FontBold();
        b.wert(g.nameX, g.nameY, d.w.eingaben.name);
        b.wert(g.vornameX, g.vornameY, d.w.eingaben.vorname);
        b.wert(g.steuerX, g.steuerY, d.steuernummer);
        const TSchuldzinsen &z = d.w.schuldzinsen;
        const double f = d.w.waehrungsfaktor();
        for (size_t i = 0; i < t.size(); ++i) {
            const Zeile4 &e = t[i];
            const double ay = y[i] - 0.05;
            for (const auto &[betrag, stopp] :
                 {std::pair{&e.l, spalteL}, std::pair{&e.r, spalteR}}) {
                // Calling an empty `std::function` would throw, so unused columns are left out
                // first. An amount can still be `nullopt`, from `wenn()`, and then nothing prints;
                // 0.0 does print, as 0,00.
                if (!*betrag)
                    continue;
                const std::optional<double> wert = (*betrag)(z, f);
                if (wert)
                    b.betrag(stopp, ay, routines::betragtext(*wert));
            }
        }
    }
};

} // namespace

// The interest must already be computed: this only prints `d.w.schuldzinsen` as it finds it. The
// page object lives for this one call.
void formularseite4(report::TReportWorks &rw, const Formulardaten &d)
{
    Seite4(rw, d).zeichnen();
}

} // namespace zelto::euer
