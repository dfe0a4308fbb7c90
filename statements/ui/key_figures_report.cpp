// The key figures pages (see key_figures_report.h).
//
// Positions are centimetres from the margins (left 2, top 1.5) on a landscape page. Amounts of a
// page's columns stand right-aligned at 13, 17, 21 and 25 cm (tabs 1 to 4), their shares and the
// ratios at 14, 18, 22 and 26 cm (tabs 5 to 8); labels at x = 0 or at 1 cm (tab 9), where a label
// too long for the room before the first result goes on in a second line. Every row advances
// 0.6 cm; a row of a single position that brings the line beyond 18 cm is followed by a
// new page with the page head.

#include "statements/ui/key_figures_report.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "report/report_works.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;
using report::jLeft;
using report::jRight;

namespace {

// Distances on the page are centimetres, and y grows downwards.
constexpr double zeilenschritt = 0.6;
// The limit is tested after a row has been printed, so the row that crosses it stays on the old
// page and the next one starts the new page. With rows alone, a page whose first row is at 2.8 cm
// breaks after 26 of them, at y = 18.4.
constexpr double seitenende = 18;
// A label at 1 cm that would reach into the first result column goes on in a second line.
constexpr double labelbreite = 10.3;
// Less than a full row step, so the lines of a wrapped label stay together as one row.
constexpr double folgezeilenschritt = 0.45;
const QString schrift = u"Arial"_s;

enum class Abschnitt {
    Bilanzentwicklung,
    Bilanzstruktur,
    Bilanzanalyse,
    Erfolgsentwicklung,
    Erfolgsanalyse
};

// The figures of a column that the sections share.
struct Aggregat {
    // Liabilities, equity and revenues are held as negative values, assets and expenses as
    // positive ones. The sign tests in the sections rely on this.
    double gl = 0; // Gesamtleistung, negative with revenues
    double a = 0;  // assets
    double l = 0;  // equity and liabilities without the result
    // Divisor of the balance shares. It equals a once a deficit has been added there, and callers
    // test it for being above 0 before they divide.
    double bs = 0; // Bilanzsumme
    double e = 0;  // equity with the result
    // Set when the equity sum is above 0, which means that losses exceed the capital.
    bool fehlbetrag = false;
    // Already contains the 100 of the percentage: 100 for twelve months, 200 for six. A ratio
    // multiplied by it must not be multiplied by 100 again.
    double faktor = 100; // annualising factor in percent
};

using Betrag = std::function<std::optional<double>(int)>;
using Anteil = std::function<QString(int)>;

// Rounds to a whole percentage. In the default rounding mode a half goes to the even neighbour, so
// 12.5 gives "12%" and 13.5 gives "14%".
QString prozent(double wert)
{
    return QString::number(qint64(std::nearbyint(wert))) + u'%';
}

// Counts calendar months with both ends included and ignores the days. July 2019 to June 2020
// gives 12 + 6 - 7 + 1 = 12. A range that ends before it starts can give 0 or less, which
// aggregate() guards against.
int monate(const TDaten &d)
{
    const int von = int(d.von);
    const int bis = int(d.bis);
    return (routines::jahrvon(bis) - routines::jahrvon(von)) * 12 + routines::monatvon(bis) -
           routines::monatvon(von) + 1;
}

const QString nichtDefiniert = u"nicht definiert"_s;
const QString negativ = u"negativ"_s;

// One object serves one print run. The sections share the line position y, the current section and
// the current column group; seitenkopf() reads the last two, so a section sets both before it asks
// for a page.
class Bericht {
public:
    // The columns are copied because aggregate() rewrites some of their positions, while the
    // caller's report stays unchanged. The other arguments are held by reference and must outlive
    // the object.
    Bericht(report::TReportWorks &rw, datamodule::TD_C1 &c1, const Kennzahlbericht &b)
        : RW(rw), m_c1(c1), m_b(b), m_spalten(b.spalten)
    {}

    int run(int kopie);

private:
    void aggregate();
    // A column of a fiscal year from 2016 on, which knows no extraordinary items.
    bool ohneAusserordentliches(int c) const;
    // The columns a section shows, in groups of four.
    std::vector<std::vector<int>> gruppen(bool mitGesamt) const;
    void tabs(bool mitLabeltab);
    void seitenkopf();
    void umbruch();
    void regel();
    // The row before has already advanced y by one row step, so the height given is the whole
    // distance from that row to the next. luecke(1.0) adds 0.4 to the 0.6 already taken.
    void luecke(double hoehe) { y += hoehe - zeilenschritt; }
    // One row: the label, then per column of the group an amount and its share (empty texts and
    // missing amounts print nothing).
    void reihe(const QString &text, bool fett, const Betrag &betrag, const Anteil &anteil,
               const QString &zeichen = {});
    void ueberschrift(const QString &text);
    // The label at 1 cm in lines that leave the first result column free.
    QStringList umbrechen(const QString &text) const;

    void bilanzentwicklung();
    void bilanzstruktur();
    void bilanzanalyse();
    void erfolgsentwicklung();
    void erfolgsanalyse();

    // Sum of the positions a to b, both included, of column c, each rounded before it is added. It
    // is not yet converted for display; betrag() does that.
    double S(int c, int a, int b) const
    {
        return getspaltensumme(m_spalten[c], m_b.waehrungsfaktor, a, b);
    }
    // The raw value of one position, without the rounding that S() applies. Where it must agree
    // with a sum of S(), the sections wrap it in runden().
    double P(int c, int n) const { return m_spalten[c].werte[n]; }
    // Looks at every column, not just the current group, so a position is shown or skipped alike
    // on all pages of a section. It sees the values as aggregate() left them, including the
    // computed position 28.
    bool leer(int pos) const { return isposleer(m_spalten, pos); }
    double runden(double wert) const
    {
        return routines::rundebetrag(routines::currencyDecimals, wert, m_b.waehrungsfaktor);
    }
    // Applies the display currency factor at the moment of printing; shares and ratios are formed
    // from unconverted amounts, where the factor would cancel out.
    QString betrag(double wert) const { return routines::betragtext(wert * m_b.waehrungsfaktor); }
    // The share of an amount in the balance total, where the column has one.
    QString anteilBS(int c, double wert) const
    {
        // Takes the absolute value, so assets and liabilities both give positive shares. Without a
        // positive balance total the text is empty, and reihe() then prints nothing.
        return m_agg[c].bs > 0 ? prozent(std::abs(wert) / m_agg[c].bs * 100) : QString();
    }

    report::TReportWorks &RW;
    datamodule::TD_C1 &m_c1;
    const Kennzahlbericht &m_b;
    std::vector<Kennzahlspalte> m_spalten;
    std::vector<Aggregat> m_agg;
    // True when at least one column has a deficit. It decides whether the deficit rows appear at
    // all; the flag in Aggregat decides for the single column.
    bool m_fehlbetrag = false;
    // True when at least one column has equity left. Both flags can be true together when the
    // columns differ.
    bool m_eigenkapital = false;
    // Pages begun so far. The first page comes from StartDoc, so seitenkopf() requests a new one
    // only when this is above 0.
    int m_seiten = 0;
    // Top of the next row to be printed. Each printing helper leaves it below what it has printed.
    double y = 0;
    Abschnitt m_abschnitt = Abschnitt::Bilanzentwicklung;
    // Indices into m_spalten and m_agg. The place of an index within the group, not the index
    // itself, selects the tab: column 4 is the first of the second group and prints at tab 1.
    std::vector<int> m_gruppe;
    // Tells reihe() whether tab 9 exists. Without it, labels start at x = 0 and are not wrapped.
    bool m_labeltab = false;
};

// Steps:
//   1. landscape, centimetres, margins, the title with the year and the client's name; the
//      document starts;
//   2. the aggregates of every column, position 28 the balancing figure;
//   3. the ticked sections in their order;
//   4. the document ends.
int Bericht::run(int kopie)
{
    // Leaves before the document is started, so an empty report produces no pages and returns 0.
    if (m_spalten.empty())
        return 0;
    // Step 1:
    const datamodule::WaitCursor wait;
    // The page setup and the title are set before StartDoc opens the document.
    RW.setOrientation(report::poLandscape);
    RW.setUnits(report::uMM);
    RW.setLeftMargin(2.0);
    RW.setTopMargin(1.5);
    QString titel = u"Kennzahlen "_s + m_b.jahrtext + u' ' + m_c1.getname1();
    // From the second copy on, the number is added to the title, as in "(2)"; the first copy
    // carries none.
    if (kopie > 1)
        titel += u" ("_s + QString::number(kopie) + u')';
    RW.setTitle(titel);
    RW.StartDoc();
    // Step 2:
    aggregate();
    // Step 3:
    const Kennzahlabschnitte &a = m_b.abschnitte;
    // Each section opens its own pages through seitenkopf(), so leaving one out needs no
    // adjustment in the others.
    if (a.bilanzentwicklung)
        bilanzentwicklung();
    if (a.bilanzstruktur)
        bilanzstruktur();
    if (a.bilanzanalyse)
        bilanzanalyse();
    if (a.erfolgsentwicklung)
        erfolgsentwicklung();
    if (a.erfolgsanalyse)
        erfolgsanalyse();
    // Step 4:
    RW.EndDoc();
    // Read after the document has ended, when all pages exist.
    return RW.PageTotal();
}

// The balance total is the assets' total (section 266 HGB): a loss that leaves equity reduces
// the equity, it never enlarges the other side. A loss beyond the equity shows among the assets as
// the deficit not covered by equity, and the total is the assets with it, which is the borrowed
// capital. From 2016 on (BilRUG) there are no extraordinary items: what accounts still carry on
// them counts among the other operating income and expenses.
void Bericht::aggregate()
{
    m_agg.assign(m_spalten.size(), {});
    for (int c = 0; c < int(m_spalten.size()); ++c) {
        // Must come before the aggregates and the sections. Moving 56 to 45 and 57 to 49 and
        // clearing the sources keeps the overall result unchanged, while the items now count in
        // the operating result. It happens once per run, on the copy.
        if (ohneAusserordentliches(c)) {
            TWerte &w = m_spalten[c].werte;
            w[45] += w[56];
            w[49] += w[57];
            w[56] = w[57] = 0;
        }
        Aggregat &g = m_agg[c];
        // Position by position rounded, like the sums of S(). Revenues are negative, so a normal
        // column has gl below 0, and the sections treat 0 and positive values as special cases.
        g.gl = runden(P(c, 42)) + runden(P(c, 43)) + runden(P(c, 44)) + runden(P(c, 45)) +
               runden(P(c, 65));
        g.a = S(c, 1, 21);
        g.l = S(c, 22, 27) + S(c, 29, 41);
        // Overwrites whatever the position held, so that 1 to 41 add up to zero. With assets of
        // 1000 and -700 on the other side without position 28, it becomes -300. S(c, 22, 28) below
        // depends on this having been done.
        m_spalten[c].werte[28] = runden(-(g.a + g.l));
        g.e = S(c, 22, 28);
        // Assets of 1000, capital of -100 in 22 to 27 and debts of -1200 in 29 to 41 give position
        // 28 = 300 and equity of 200, above zero. The deficit of 200 raises the assets to 1200,
        // which equals the debts.
        if (g.e > 0) {
            g.fehlbetrag = true;
            g.a += g.e;
            g.l = S(c, 29, 41);
            m_fehlbetrag = true;
        } else if (g.e < 0) {
            m_eigenkapital = true;
        }
        g.bs = g.a;
        // Scales a period to a year: 1200 / 6 = 200 doubles a half-year's rate. The lower bound of
        // 1 prevents a division by zero and a negative factor when the dates are reversed.
        g.faktor = 1200.0 / std::max(1, monate(m_spalten[c].daten));
    }
}

bool Bericht::ohneAusserordentliches(int c) const
{
    // The start date decides: a column from July 2015 to June 2016 keeps its extraordinary items.
    return routines::jahrvon(int(m_spalten[c].daten.von)) >= 2016;
}

std::vector<std::vector<int>> Bericht::gruppen(bool mitGesamt) const
{
    // The last column is the total. Two periods and the total make three columns: three are shown
    // with mitGesamt and two without. With one period and the total, just the period is shown in
    // both cases. A lone column leaves no group, and the sections then print no page.
    const int alle = int(m_spalten.size());
    // A single period shows without the total, which is the same.
    const int zahl = mitGesamt && alle > 2 ? alle : alle - 1;
    std::vector<std::vector<int>> ergebnis;
    for (int c = 0; c < zahl; ++c) {
        // Four columns fill the page width, so five columns become the groups 0 to 3 and 4.
        if (c % 4 == 0)
            ergebnis.emplace_back();
        ergebnis.back().push_back(c);
    }
    return ergebnis;
}

void Bericht::tabs(bool mitLabeltab)
{
    // Tabs are numbered in the order in which they are set, not by their position. The amounts
    // must come first, then the shares, then the label tab, so that PrintTab(i + 1), PrintTab(i +
    // 5) and PrintTab(9) hit their places.
    RW.ClearTabs();
    for (double x : {13.0, 17.0, 21.0, 25.0})
        RW.SetTab(x, jRight);
    for (double x : {14.0, 18.0, 22.0, 26.0})
        RW.SetTab(x, jRight);
    if (mitLabeltab)
        RW.SetTab(1.0, jLeft);
    m_labeltab = mitLabeltab;
}

// Header line of the client, the range, the section title, the column heads and a rule; the
// caller's font and tab stops stay.
void Bericht::seitenkopf()
{
    // A page break can fall in the middle of a section, with its own tabs and bold type in force.
    // Tabs, size and weight are remembered here and put back at the end, while y deliberately
    // stays at the first free row below the head.
    RW.Savetabs();
    const int groesse = RW.GetFontSize();
    const bool fett = RW.GetFontBold();
    RW.FontRegular();
    // StartDoc has already opened the first page; a further page here would leave it blank.
    if (m_seiten > 0)
        RW.NewPage();
    ++m_seiten;

    RW.SetFont(schrift, 14);
    RW.FontRegular();
    RW.GoToXY(0, 0);
    RW.Print(m_c1.getkopfzeile());
    RW.GoToXY(0, 0.7);
    RW.Print(u"Betriebswirtschaftliche Auswertung vom "_s + routines::datumtext(int(m_b.von)) +
             u" bis zum "_s + routines::datumtext(int(m_b.bis)));
    QString titel;
    switch (m_abschnitt) {
    case Abschnitt::Bilanzentwicklung:
        titel = u"Bilanzentwicklung"_s;
        break;
    case Abschnitt::Bilanzstruktur:
        titel = u"Bilanzstruktur       (ohne Rechnungsabgrenzung)"_s;
        break;
    case Abschnitt::Bilanzanalyse:
        titel = u"Bilanzanalyse"_s;
        break;
    case Abschnitt::Erfolgsentwicklung:
        titel = u"Erfolgsentwicklung und Erfolgsstruktur"_s;
        break;
    case Abschnitt::Erfolgsanalyse:
        titel = u"Erfolgsanalyse"_s;
        break;
    }
    RW.SetFont(schrift, 12);
    RW.GoToXY(0, 1.4);
    RW.Print(titel);
    y = 2.0;

    RW.SetFont(schrift, 10);
    RW.FontBold();
    // The heads use their own stops, which end at the right edge of the shares. Tab 1 is therefore
    // at 14 cm here and at 13 cm in the rows.
    RW.ClearTabs();
    for (double x : {14.0, 18.0, 22.0, 26.0})
        RW.SetTab(x, jRight);
    double schritt = 1.0;
    for (int i = 0; i < int(m_gruppe.size()); ++i) {
        const TDaten &d = m_spalten[m_gruppe[i]].daten;
        const QString bis = routines::datumtext(int(d.bis));
        const QString zeitraum = routines::datumtext(int(d.von)) + u'-' + bis;
        RW.GotoY(y);
        // The balance sections name the closing date, since their amounts belong to a day; the
        // results sections name the whole period. Erfolgsentwicklung needs a second line, 0.4 cm
        // lower, for the currency.
        switch (m_abschnitt) {
        case Abschnitt::Bilanzentwicklung:
        case Abschnitt::Bilanzstruktur:
            RW.PrintTab(i + 1, bis + u"  "_s + m_b.waehrung + u" / %"_s);
            schritt = 0.6;
            break;
        case Abschnitt::Erfolgsentwicklung:
            RW.PrintTab(i + 1, zeitraum);
            RW.GotoY(y + 0.4);
            RW.PrintTab(i + 1, m_b.waehrung + u"        %"_s);
            break;
        case Abschnitt::Erfolgsanalyse:
            RW.PrintTab(i + 1, zeitraum);
            break;
        case Abschnitt::Bilanzanalyse:
            RW.PrintTab(i + 1, bis);
            break;
        }
    }
    // Together with the rule's 0.2 cm, the first row starts at 2.8 cm in Bilanzentwicklung and
    // Bilanzstruktur and at 3.2 cm in the other sections.
    y += schritt;
    regel();

    RW.SetFontSize(groesse);
    if (fett)
        RW.FontBold();
    else
        RW.FontRegular();
    RW.RestoreTabs();
}

// Called after a row, it repeats the head for the same section and group. The sections call it
// after the rows of single positions, while most totals rely on the space left below the limit.
void Bericht::umbruch()
{
    if (y > seitenende)
        seitenkopf();
}

// Draws at y, which is already below the last row, across 27 cm, and leaves a small distance to
// the row that follows.
void Bericht::regel()
{
    RW.GoToXY(0, y);
    RW.LineTo(27, y);
    y += 0.2;
}

void Bericht::reihe(const QString &text, bool fett, const Betrag &betrag, const Anteil &anteil,
                    const QString &zeichen)
{
    // Must be set before the label is measured, since bold text is wider and may wrap where
    // regular text does not. The weight stays in force after the row.
    if (fett)
        RW.FontBold();
    else
        RW.FontRegular();
    if (!zeichen.isEmpty()) {
        RW.GoToXY(0, y);
        RW.Print(zeichen);
    }
    // Extra height of a wrapped label. The loop adds one step per line, including the first, so
    // one step is taken off again: one line gives 0, two lines give 0.45 and a row of 1.05 cm in
    // all.
    double folgezeilen = 0;
    if (!text.isEmpty()) {
        if (m_labeltab) {
            const QStringList teile = umbrechen(text);
            for (const QString &teil : teile) {
                RW.GotoY(y + folgezeilen);
                RW.PrintTab(9, teil);
                folgezeilen += folgezeilenschritt;
            }
            folgezeilen -= folgezeilenschritt;
        } else {
            RW.GoToXY(0, y);
            RW.Print(text);
        }
    }
    // Amounts and shares stand on the label's first line, even if the label has several.
    for (int i = 0; i < int(m_gruppe.size()); ++i) {
        const int c = m_gruppe[i];
        // Callers pass {} for a row without amounts, as the headings and ratio rows do; calling
        // such an empty function would throw.
        if (betrag) {
            if (const std::optional<double> w = betrag(c)) {
                RW.GotoY(y);
                // The parameter hides the method of the same name, so this-> is needed to reach
                // the formatter.
                RW.PrintTab(i + 1, this->betrag(*w));
            }
        }
        if (anteil) {
            const QString a = anteil(c);
            if (!a.isEmpty()) {
                RW.GotoY(y);
                RW.PrintTab(i + 5, a);
            }
        }
    }
    y += zeilenschritt + folgezeilen;
}

// Breaks at the last space that still fits, measured in the current font. The list has at least
// one entry, which reihe() relies on when it takes off one line step.
QStringList Bericht::umbrechen(const QString &text) const
{
    QStringList teile;
    QString rest = text;
    while (RW.GetTextLength(rest) > labelbreite) {
        qsizetype bruch = rest.lastIndexOf(u' ');
        // Steps back from space to space until the part before it fits. The test for above 0 also
        // keeps bruch - 1 from becoming -1, which lastIndexOf would take as the end of the text.
        while (bruch > 0 && RW.GetTextLength(rest.left(bruch)) > labelbreite)
            bruch = rest.lastIndexOf(u' ', bruch - 1);
        // Without a usable space the rest stays whole and may run into the first column; going on
        // would not shorten it and the loop would not end.
        if (bruch <= 0)
            break;
        teile << rest.left(bruch);
        rest = rest.mid(bruch + 1);
    }
    teile << rest;
    return teile;
}

// Leaves the font bold; the next reihe() sets its own weight.
void Bericht::ueberschrift(const QString &text)
{
    RW.FontBold();
    RW.GoToXY(0, y);
    RW.Print(text);
    y += zeilenschritt;
}

// Assets, then equity and liabilities on a page of their own, per group of period columns.
// Equity and liability amounts print positive. A column whose equity is used up shows it as the
// deficit among the assets and no equity among the liabilities.
void Bericht::bilanzentwicklung()
{
    m_abschnitt = Abschnitt::Bilanzentwicklung;
    RW.SetFont(schrift, 10);
    tabs(false);
    // The share is computed from the same function as the amount, so a column without an amount
    // also has no share. The function is copied into the returned one, which then does not depend
    // on the caller's reference.
    const auto mitBS = [this](const Betrag &f) {
        return [this, f](int c) {
            const std::optional<double> w = f(c);
            return w ? anteilBS(c, *w) : QString();
        };
    };
    const auto zeileBS = [&](const QString &text, bool fett, const Betrag &f) {
        reihe(text, fett, f, mitBS(f));
    };
    // Prints the positions that hold a value in some column. The sign is 1 for assets and -1 for
    // liabilities, whose values are negative. The column filter leaves single cells blank without
    // dropping the row.
    const auto positionen = [&](int von, int bis, double vorzeichen,
                                const std::function<bool(int)> &zeigen) {
        for (int pos = von; pos <= bis; ++pos) {
            if (leer(pos))
                continue;
            zeileBS(getstandardname(pos), false, [=, this](int c) -> std::optional<double> {
                if (!zeigen(c))
                    return std::nullopt;
                return vorzeichen * P(c, pos);
            });
            umbruch();
        }
    };
    const auto immer = [](int) { return true; };
    const auto mitFehlbetrag = [this](int c) { return m_agg[c].fehlbetrag; };
    const auto ohneFehlbetrag = [this](int c) { return !m_agg[c].fehlbetrag; };

    for (const std::vector<int> &gruppe : gruppen(false)) {
        m_gruppe = gruppe;
        seitenkopf();
        reihe(u"AKTIVA"_s, true, {}, {});
        zeileBS(u"Anlagevermögen"_s, true, [this](int c) { return S(c, 1, 10); });
        positionen(1, 10, 1, immer);
        zeileBS(u"Umlaufvermögen"_s, true, [this](int c) { return S(c, 11, 20); });
        positionen(11, 20, 1, immer);
        // Shows in every group as soon as one column has a deficit, so in a group without one the
        // label stands with empty cells.
        if (m_fehlbetrag) {
            zeileBS(u"Nicht durch Eigenkapital gedeckter Fehlbetrag"_s, true,
                    [this](int c) -> std::optional<double> {
                        if (!m_agg[c].fehlbetrag)
                            return std::nullopt;
                        return S(c, 22, 28);
                    });
            // Printed with their stored sign, so they add up to the deficit above: capital of -100
            // and a loss of 300 give 200.
            positionen(22, 28, 1, mitFehlbetrag);
        }
        if (!leer(21))
            zeileBS(u"Rechnungsabgrenzung"_s, true, [this](int c) { return S(c, 21, 21); });
        regel();
        // The closing line without a label. It is the same amount as the column's balance total,
        // so its share is 100% when that total is positive.
        zeileBS(QString(), true,
                [this](int c) { return S(c, 1, 21) + (m_agg[c].fehlbetrag ? S(c, 22, 28) : 0.0); });

        seitenkopf();
        reihe(u"PASSIVA"_s, true, {}, {});
        // Left out when no column has equity. Where columns are mixed, each shows its equity
        // either here or as a deficit among the assets.
        if (m_eigenkapital) {
            zeileBS(u"Eigenkapital"_s, true, [this](int c) -> std::optional<double> {
                if (m_agg[c].fehlbetrag)
                    return std::nullopt;
                return -S(c, 22, 28);
            });
            positionen(22, 28, -1, ohneFehlbetrag);
        }
        if (!leer(29))
            zeileBS(u"Sonderposten mit Rücklagenanteil"_s, true,
                    [this](int c) { return -S(c, 29, 29); });
        zeileBS(u"Rückstellungen"_s, true, [this](int c) { return -S(c, 30, 32); });
        positionen(30, 32, -1, immer);
        zeileBS(u"Verbindlichkeiten"_s, true, [this](int c) { return -S(c, 33, 40); });
        positionen(33, 40, -1, immer);
        if (!leer(41))
            zeileBS(u"Rechnungsabgrenzung"_s, true, [this](int c) { return -S(c, 41, 41); });
        regel();
        // Matches the closing line of the assets because position 28 balances the column. In a
        // deficit column the equity is left out here, since it was added on the other side: debts
        // of -1200 print as 1200.
        zeileBS(QString(), true, [this](int c) {
            return -(S(c, 29, 41) + (m_agg[c].fehlbetrag ? 0.0 : S(c, 22, 28)));
        });
    }
    RW.ClearTabs();
}

// Assets by liquidity and capital by term. Half of the special item 29 counts as borrowed
// capital, half as equity; the accruals stay out.
void Bericht::bilanzstruktur()
{
    m_abschnitt = Abschnitt::Bilanzstruktur;
    RW.SetFont(schrift, 10);
    tabs(true);
    struct Zeile {
        // The sign printed at x = 0, which leads the reader through the calculation; the label
        // then starts at tab 9.
        const char16_t *zeichen;
        const char16_t *text;
        bool fett;
        // Draws the rule above the row, not below it.
        bool regel;
        // Distance from the previous row in centimetres; 0 keeps the normal row step.
        double luecke;
        std::function<double(int)> betrag;
        // Keeps the sign of the share instead of taking its absolute value. The equity row uses
        // it, so -200 of a balance total of 1200 shows as -17%.
        bool mitVorzeichen;
    };
    // Positions 79 and 80 are taken out of 31 to 40 and shown on their own, so the three debt rows
    // add up to Fremdkapital. With 31 to 40 = -500, 79 = -120, 80 = -200, 29 = -40 and 30 = -60
    // they are 180, 140 and 260, together 580, which is also 500 + 60 + 20.
    const Zeile zeilen[] = {
        {u"", u"Liquide Mittel (Bargeld, Bankguthaben, Sonstige Wertpapiere", false, false, 0,
         [this](int c) { return S(c, 19, 20); }, false},
        {u"+", u"Kurzfristig gebundenes Umlaufvermögen", false, false, 0,
         [this](int c) { return S(c, 13, 18); }, false},
        {u"+", u"Vorräte", false, false, 0, [this](int c) { return S(c, 11, 12); }, false},
        {u"=", u"Umlaufvermögen", false, true, 0, [this](int c) { return S(c, 11, 20); }, false},
        {u"+", u"Anlagevermögen", false, false, 0, [this](int c) { return S(c, 1, 10); }, false},
        {u"=", u"Gesamtvermögen", true, true, 0, [this](int c) { return S(c, 1, 20); }, false},
        {u"", u"Kurzfristige Verbindlichkeiten, Rückstellungen", false, false, 1.0,
         [this](int c) { return -(S(c, 31, 40) - S(c, 79, 80)); }, false},
        {u"+", u"Mittelfristige Verbindlichkeiten, ½ Sonderposten", false, false, 0,
         [this](int c) { return -(S(c, 79, 79) + P(c, 29) / 2); }, false},
        {u"+", u"Langfristige Verbindlichkeiten, Pensionsrückst.", false, false, 0,
         [this](int c) { return -(S(c, 80, 80) + P(c, 30)); }, false},
        {u"=", u"Fremdkapital", false, true, 0,
         [this](int c) { return -(S(c, 30, 40) + P(c, 29) / 2); }, false},
        {u"+", u"Eigenkapital", false, false, 0,
         [this](int c) { return -(S(c, 22, 28) + P(c, 29) / 2); }, true},
        {u"=", u"Gesamtkapital", true, true, 0, [this](int c) { return -S(c, 22, 40); }, false},
    };
    for (const std::vector<int> &gruppe : gruppen(false)) {
        m_gruppe = gruppe;
        seitenkopf();
        // The table has a fixed length and needs no page break: twelve rows, four rules and the
        // gap bring y from 2.8 to 11.2 cm, before any wrapped labels.
        for (const Zeile &z : zeilen) {
            if (z.luecke > 0)
                luecke(z.luecke);
            if (z.regel)
                regel();
            const auto f = z.betrag;
            const bool mitVorzeichen = z.mitVorzeichen;
            reihe(
                QString::fromUtf16(z.text), z.fett, [f](int c) { return f(c); },
                [this, f, mitVorzeichen](int c) {
                    // The divisor still includes the accruals that the rows leave out. With 30 of
                    // 1000 in position 21, Gesamtvermögen is 970 and its share 97%.
                    if (m_agg[c].bs <= 0)
                        return QString();
                    return mitVorzeichen ? prozent(f(c) / m_agg[c].bs * 100) : anteilBS(c, f(c));
                },
                QString::fromUtf16(z.zeichen));
        }
    }
    RW.ClearTabs();
}

// Liquidity, capital structure and coverage; every result in the share tabs.
void Bericht::bilanzanalyse()
{
    m_abschnitt = Abschnitt::Bilanzanalyse;
    RW.SetFont(schrift, 10);
    tabs(true);
    // K is the short-term debt, and M below adds the medium-term part by taking off position 80
    // alone. Both are negative when there is debt.
    const auto K = [this](int c) { return S(c, 31, 40) - S(c, 79, 80); };
    const auto M = [this](int c) { return S(c, 31, 40) - S(c, 80, 80); };
    const auto AV = [this](int c) { return S(c, 1, 10); };
    // Sums 22 to 29 and takes half of 29 off again, which leaves the equity with half of the
    // special item, as in bilanzstruktur().
    const auto E = [this](int c) { return S(c, 22, 29) - P(c, 29) / 2; };
    // Divides only when the debt is below 0, so neither zero nor a debit balance gives a ratio.
    // Cash of 90 against debt of -180 gives 50%.
    const auto liquiditaet = [&](const std::function<double(int)> &basis,
                                 const std::function<double(int)> &zaehler) {
        return [=](int c) {
            return basis(c) < 0 ? prozent(std::abs(zaehler(c) / basis(c)) * 100) : nichtDefiniert;
        };
    };
    // Fixed assets are the divisor and are tested first. Capital of 0 or above means that none is
    // left to cover them, which prints as "negativ" and not as a percentage.
    const auto deckung = [&](const std::function<double(int)> &kapital) {
        return [=](int c) {
            if (AV(c) <= 0)
                return nichtDefiniert;
            return kapital(c) < 0 ? prozent(std::abs(kapital(c) / AV(c)) * 100) : negativ;
        };
    };
    for (const std::vector<int> &gruppe : gruppen(false)) {
        m_gruppe = gruppe;
        seitenkopf();
        ueberschrift(u"Liquiditätskennzahlen"_s);
        reihe(u"Liquidität ersten Grades (Barmittel:Kurzfristige Verbindlichkeiten)"_s, false, {},
              liquiditaet(K, [this](int c) { return S(c, 20, 20); }));
        reihe(u"Liquidität zweiten Grades (Barmittel+kurzfr.Ford.:kurzfr.Verbindl.)"_s, false, {},
              liquiditaet(K, [this](int c) { return S(c, 13, 20) - S(c, 17, 18); }));
        reihe(u"Liquidität dritten Grades (Barmittel+kurzfr.Ford.+Vorräte:kurzfr.Verbindl.)"_s,
              false, {}, liquiditaet(K, [this](int c) { return S(c, 11, 20) - S(c, 17, 18); }));
        reihe(u"Working Capital (Umlaufvermögen:kurz- und mittelfr.Verbindl.)"_s, false, {},
              liquiditaet(M, [this](int c) { return S(c, 11, 20); }));
        luecke(1.0);
        ueberschrift(u"Kapitalstruktur"_s);
        reihe(u"Eigenkapitalanteil (Eigenkapital:Gesamtkapital)"_s, false, {}, [&](int c) {
            // Tested before the balance total, so a column with a deficit reads "negativ" whatever
            // its total is.
            if (m_agg[c].fehlbetrag)
                return negativ;
            if (m_agg[c].bs <= 0)
                return nichtDefiniert;
            return prozent(std::abs(E(c) / m_agg[c].bs) * 100);
        });
        reihe(u"Verschuldungsgrad (Fremdkapital:Gesamtkapital)"_s, false, {}, [this](int c) {
            if (m_agg[c].bs <= 0)
                return nichtDefiniert;
            return prozent(std::abs((S(c, 29, 40) - P(c, 29)) / m_agg[c].bs) * 100);
        });
        luecke(1.0);
        ueberschrift(u"Deckungsstruktur"_s);
        reihe(u"Deckungsgrad A (Eigenkapital:Anlagevermögen)"_s, false, {}, deckung(E));
        reihe(u"Deckungsgrad B (Eigenkap.+langfr.Verbindl.:Anlagevermögen)"_s, false, {},
              deckung([&](int c) { return E(c) + P(c, 80) + P(c, 30); }));
    }
    RW.ClearTabs();
}

// Revenues, operating expenses and results with their shares in the total output (GL). Amounts
// print negated: revenues positive, expenses negative.
void Bericht::erfolgsentwicklung()
{
    m_abschnitt = Abschnitt::Erfolgsentwicklung;
    RW.SetFont(schrift, 10);
    tabs(false);
    // Share for revenues and expenses, without regard to sign. A positive total output makes a
    // percentage meaningless and prints "neg.", and an output of 0 leaves the cell empty.
    const auto einfach = [this](const std::function<double(int)> &f) {
        return [this, f](int c) {
            const double gl = m_agg[c].gl;
            if (gl < 0)
                return prozent(std::abs(f(c) / gl) * 100);
            return gl > 0 ? u"neg."_s : QString();
        };
    };
    // Result A: a loss prints "neg."; result B: a result of 0 prints nothing.
    const auto ergebnis = [this](const std::function<double(int)> &f, bool nullLeer) {
        // Profits are negative in the stored values. With gl = -1000, a result of -80 prints "8%"
        // and one of 50 prints "neg.".
        return [this, f, nullLeer](int c) {
            const double gl = m_agg[c].gl;
            if (gl > 0)
                return u"neg."_s;
            if (gl == 0)
                return QString();
            const double w = f(c);
            if (w < 0)
                return prozent(std::abs(w / gl) * 100);
            return nullLeer && w == 0 ? QString() : u"neg."_s;
        };
    };
    // Negates just the printed amount. The share function gets the stored value, since ergebnis()
    // recognises a profit by its negative sign; pass f in stored signs.
    const auto zeile = [&](const QString &text, bool fett, const std::function<double(int)> &f,
                           const Anteil &anteil) {
        reihe(
            text, fett, [f](int c) { return -f(c); }, anteil);
    };
    const auto position = [&](int pos) {
        if (leer(pos))
            return;
        const auto f = [this, pos](int c) { return P(c, pos); };
        zeile(getstandardname(pos), false, f, einfach(f));
        umbruch();
    };
    const auto summe = [this](int a, int b) { return [this, a, b](int c) { return S(c, a, b); }; };
    // Position 59 lies outside the range 46 to 49 but belongs to the operating expenses, so it is
    // added by itself. It is rounded because the sums are made of rounded positions.
    const auto betriebsaufwand = [this](int c) { return S(c, 46, 49) + runden(P(c, 59)); };
    const auto betriebsergebnis = [this](int c) { return S(c, 42, 49) + runden(P(c, 59)); };
    // The range 42 to 59 without 58. This equals the operating result, the financial result and
    // the extraordinary result together, so a change to one of these ranges must be carried over
    // here.
    const auto gesamtergebnis = [this](int c) { return S(c, 42, 59) - runden(P(c, 58)); };

    for (const std::vector<int> &gruppe : gruppen(true)) {
        m_gruppe = gruppe;
        seitenkopf();
        for (int pos = 42; pos <= 45; ++pos)
            position(pos);
        zeile(u"Gesamtleistung"_s, true, summe(42, 45), einfach(summe(42, 45)));
        // 59 is printed after 49 so that the rows above Betriebsaufwand are the ones it adds up.
        for (int pos : {46, 47, 48, 49, 59})
            position(pos);
        zeile(u"Betriebsaufwand"_s, true, betriebsaufwand, einfach(betriebsaufwand));
        regel();
        zeile(u"Betriebsergebnis"_s, true, betriebsergebnis, ergebnis(betriebsergebnis, false));
        luecke(1.2);
        for (int pos = 50; pos <= 52; ++pos)
            position(pos);
        zeile(u"Finanzerträge"_s, true, summe(50, 52), einfach(summe(50, 52)));
        for (int pos = 53; pos <= 55; ++pos)
            position(pos);
        zeile(u"Finanzaufwand"_s, true, summe(53, 55), einfach(summe(53, 55)));
        regel();
        zeile(u"Finanzergebnis"_s, true, summe(50, 55), ergebnis(summe(50, 55), true));
        luecke(1.2);
        // The block appears when some column still holds a value in 56 or 57. Columns from 2016 on
        // had theirs moved by aggregate() and show zero in it.
        if (!leer(56) || !leer(57)) {
            for (int pos : {56, 57}) {
                const auto f = [this, pos](int c) { return P(c, pos); };
                zeile(getstandardname(pos), true, f, einfach(f));
                umbruch();
            }
            regel();
            zeile(u"a.o. Ergebnis"_s, true, summe(56, 57), ergebnis(summe(56, 57), true));
            umbruch();
        }
        regel();
        zeile(u"Gesamtergebnis"_s, true, gesamtergebnis, ergebnis(gesamtergebnis, true));
    }
    RW.ClearTabs();
}

// Cost structure, financial result and returns; annualised returns use the column's factor.
void Bericht::erfolgsanalyse()
{
    m_abschnitt = Abschnitt::Erfolgsanalyse;
    RW.SetFont(schrift, 10);
    tabs(true);
    // The same operating and overall results as in erfolgsentwicklung(); the two sections must use
    // the same positions to agree.
    const auto BE = [this](int c) { return S(c, 42, 49) + runden(P(c, 59)); };
    const auto G = [this](int c) { return S(c, 42, 59) - runden(P(c, 58)); };
    const auto E = [this](int c) { return S(c, 22, 29) - P(c, 29) / 2; };
    // Borrowed capital with the other half of position 29, the counterpart of E above.
    const auto F = [this](int c) { return S(c, 29, 40) - P(c, 29) / 2; };
    // Unlike the share column of erfolgsentwicklung(), an output of 0 prints "nicht definiert"
    // here and not an empty cell.
    const auto intensitaet = [this](int pos) {
        return [this, pos](int c) {
            const double gl = m_agg[c].gl;
            if (gl < 0)
                return prozent(std::abs(S(c, pos, pos) / gl) * 100);
            return gl > 0 ? negativ : nichtDefiniert;
        };
    };
    // Determined once over all columns, so that every page of the section has the same rows.
    const bool beteiligungen = !leer(9);
    for (const std::vector<int> &gruppe : gruppen(true)) {
        m_gruppe = gruppe;
        seitenkopf();
        ueberschrift(u"Aufwandsstruktur"_s);
        reihe(u"Materialintensität (Materialeinsatz:Gesamtleistung)"_s, false, {}, intensitaet(46));
        reihe(u"Personalintensität (Personalkosten:Gesamtleistung)"_s, false, {}, intensitaet(47));
        reihe(u"Abschreibungsquote (Abschreibungen:Gesamtleistung)"_s, false, {}, intensitaet(48));
        luecke(1.0);
        ueberschrift(u"Finanzergebnisstruktur"_s);
        if (beteiligungen) {
            reihe(u"Beteiligungsrendite p.a. (Verbundergebnis:Beteiligungen)"_s, false, {},
                  [this](int c) {
                      if (P(c, 9) <= 0)
                          return nichtDefiniert;
                      // The factor brings both the 100 and the scaling to a year, so the quotient
                      // is not multiplied by 100.
                      return prozent(std::abs((P(c, 51) + P(c, 54)) / P(c, 9) * m_agg[c].faktor));
                  });
        }
        reihe(u"Zinsdeckung (Betriebsergebnis:Zinsaufwand)"_s, false, {}, [&](int c) {
            // Interest expense is positive and an operating profit negative. Interest of 30 and a
            // profit of -90 give 300%; an operating loss, or negative interest, prints "negativ".
            const double zinsen = P(c, 55);
            if (zinsen == 0)
                return nichtDefiniert;
            if (zinsen > 0 && BE(c) < 0)
                return prozent(std::abs(BE(c) / zinsen) * 100);
            return negativ;
        });
        reihe(u"Fremdkapitalrendite p.a. (Zinsaufwand:Verbindlichkeiten)"_s, false, {}, [&](int c) {
            // F is negative when there is debt; 0 or above has no meaningful rate. Half a year's
            // interest of 30 on -1000 gives 30 / 1000 * 200 = 6%.
            if (F(c) >= 0)
                return nichtDefiniert;
            return prozent(std::abs(P(c, 55) / F(c) * m_agg[c].faktor));
        });
        luecke(1.0);
        ueberschrift(u"Rentabilität"_s);
        reihe(u"Eigenkapitalrendite p.a. (Gesamtergebnis:Eigenkapital)"_s, false, {}, [&](int c) {
            // Used-up equity is the divisor here and gives no return, even if the period made a
            // profit. The loss case is decided afterwards.
            if (E(c) >= 0)
                return nichtDefiniert;
            return G(c) < 0 ? prozent(std::abs(G(c) / E(c) * m_agg[c].faktor)) : negativ;
        });
        reihe(u"Gesamtkapitalrendite p.a. (Gesamtergebnis:Bilanzsumme)"_s, false, {}, [&](int c) {
            const double bs = m_agg[c].bs;
            if (bs <= 0)
                return nichtDefiniert;
            return G(c) < 0 ? prozent(std::abs(G(c) / bs * m_agg[c].faktor)) : negativ;
        });
        // Not annualised, because result and output cover the same period and its length cancels
        // out.
        reihe(u"Umsatzrendite (Betriebsergebnis:Gesamtleistung)"_s, false, {}, [&](int c) {
            const double gl = m_agg[c].gl;
            if (gl >= 0)
                return nichtDefiniert;
            return BE(c) < 0 ? prozent(std::abs(BE(c) / gl) * 100) : negativ;
        });
    }
    RW.ClearTabs();
}

} // namespace

// Compares exactly with 0, so a remainder too small to print still counts as a value. Without any
// column the position is empty.
bool isposleer(const std::vector<Kennzahlspalte> &spalten, int pos)
{
    for (const Kennzahlspalte &s : spalten) {
        if (s.werte[pos] != 0)
            return false;
    }
    return true;
}

// Rounds each position before adding, so that a total agrees with the rounded positions. At two
// decimals and a factor of 1, three positions of 0.334 give 0.99 and not 1.00. Both ends count,
// and a start beyond the end gives 0.
double getspaltensumme(const Kennzahlspalte &spalte, double waehrungsfaktor, int startpos,
                       int endpos)
{
    double summe = 0;
    for (int pos = startpos; pos <= endpos; ++pos)
        summe +=
            routines::rundebetrag(routines::currencyDecimals, spalte.werte[pos], waehrungsfaktor);
    return summe;
}

// Returns the number of pages, or 0 when the report has no columns. The references need to last
// just for this call, and b is left unchanged, so the same report can be printed again for another
// copy.
int printkennzahlen(report::TReportWorks &RW, datamodule::TD_C1 &c1, const Kennzahlbericht &b,
                    int kopie)
{
    return Bericht(RW, c1, b).run(kopie);
}

} // namespace zelto::statements
