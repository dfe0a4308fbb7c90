// Page 3(4) of the Anlage EÜR form: the end of the profit determination (from 2010 with the
// non-deductible interest and the taxable profit), the supplementary data on reserves, the tables
// of investment deductions of 2007 to 2009, from 2014 the reversal of investment deductions, and
// the withdrawals and deposits of the year. Eight variants: 2015 and later, 2014, 2012-2013,
// 2010-2011, 2009, 2008, 2007, 2006 and earlier.
//
// Each variant is a table of entries in their order; the rows follow each other down the page
// (0.7 cm a row, more for labels of more lines), so a table gives the printed row numbers, Kz,
// texts and the sources of the amounts of columns L (12.3), M (14.3) and R (18.3), not heights.

#include "euer/print/form_fields.h"
#include "euer/print/form_pages.h"
#include "euer/print/form_sheet.h"
#include "euer/year_values.h"

#include "core/datamodule/legal_forms.h"
#include "core/routines/amounts.h"
#include "report/report_works.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

// The years are tested from the newest down, so a range needs only its lower bound: 2013 fails >=
// 2015 and == 2014 and is caught by >= 2012. Whatever lies below 2007 falls through to bis2006, so
// there is no year without a layout. A new variant must stand before the older ranges and needs
// its own case in eintraege(), or its page gets a frame but no rows.
Layout3 layout3(int jahr)
{
    if (jahr >= 2015)
        return Layout3::ab2015;
    if (jahr == 2014)
        return Layout3::j2014;
    if (jahr >= 2012)
        return Layout3::von2012bis2013;
    if (jahr >= 2010)
        return Layout3::von2010bis2011;
    if (jahr == 2009)
        return Layout3::j2009;
    if (jahr == 2008)
        return Layout3::j2008;
    if (jahr == 2007)
        return Layout3::j2007;
    return Layout3::bis2006;
}

namespace {

using Wert = std::function<QString(const Formulardaten &)>;

// Gives the sum with the sign of the books and in their currency: revenue is held as a negative
// sum, costs as a positive one. That is why the formulas below negate it, so that revenue comes
// out positive and costs negative. No currency factor is in it yet.
double S(const Formulardaten &d, int p)
{
    return d.w.positionen.getbilsumme(p);
}

// A typed entry of the dialog, in the form's currency.
double E(const Formulardaten &d, int kz)
{
    // Since the entry is already converted, it has to be added outside the bracket that faktor()
    // multiplies, as k290() does.
    return d.w.eingaben.betrag(kz);
}

double faktor(const Formulardaten &d)
{
    return d.w.waehrungsfaktor();
}

// Amount sources.
Wert pos(int p)
{
    // The position is captured by value because the function is stored in the table and runs
    // later, when werte() asks for the amount; by then this call has long returned.
    return [p](const Formulardaten &d) { return postext(d.w, p); };
}
Wert neg(int p)
{
    // Used where a deduction must show as subtracted in column R, as in rows 48a to 48c of 2007 or
    // in the sum row of 2008, whose column M shows the same position through pos().
    return [p](const Formulardaten &d) { return postextneg(d.w, p); };
}
// A value in the books' currency, printed × factor, "0,00" for zero.
Wert summe(std::function<double(const Formulardaten &)> f)
{
    // Takes the unconverted result of S() or of the interest computation. A value that already
    // holds the factor must go through formwert() instead: 1000 in the books at a factor of 0.5 is
    // 500 on the form, but would print as 250 if it were converted twice.
    return [f](const Formulardaten &d) { return betragfeld(d.w, f(d)); };
}
// A value in the form's currency, printed as it is.
Wert formwert(std::function<double(const Formulardaten &)> f)
{
    // Needed for k290(), nichtabziehbar() and typed entries, and for sums of these, because they
    // are in the form's currency before they get here. Unlike eingabeAusserNull(), it hands on a
    // zero to be formatted too.
    return [f](const Formulardaten &d) { return routines::betragtext(f(d)); };
}
// A typed entry that prints only when it is not 0.
Wert eingabeAusserNull(int kz)
{
    return [kz](const Formulardaten &d) {
        // A missing amount leaves the field blank instead of showing a zero. The typed value is
        // compared exactly with 0, so even one cent prints, and a negative entry prints as well.
        const double b = E(d, kz);
        return b != 0 ? routines::betragtext(b) : QString();
    };
}

// K290, the corrected profit, in the form's currency.
double k290(const Formulardaten &d)
{
    // The sum must match the rows printed above K290, so each range of years has its own formula.
    // Example for 2012 with factor 1 and no typed entries: 510000 = -50000, 520000 = 30000, 530000
    // = 2000 with 530101 = 500 in it, and 540000 = 0 give -(-18000) + 500 = 18500.
    const int j = d.w.jahr();
    const double f = faktor(d);
    // From 2014 the additions come from the typed entries 180 to 182, the same ones that rows 73
    // to 75 print, so position 540000 is left out; using both would count them twice.
    if (j >= 2014)
        return (-(S(d, 510000) + S(d, 520000) + S(d, 530000)) + S(d, 530101)) * f + E(d, 250) +
               E(d, 255) + E(d, 180) + E(d, 181) + E(d, 182);
    // These years have no row for the childcare costs 530101. Adding the position back takes it
    // out of the 530000 sum, so that K290 agrees with the rows shown.
    if (j >= 2012)
        return (-(S(d, 510000) + S(d, 520000) + S(d, 530000) + S(d, 540000)) + S(d, 530101)) * f +
               E(d, 250) + E(d, 255);
    // For 2010 and 2011 the childcare costs have their own row and stay deducted. Kz 255 is not
    // added, just as gewinnzeilen() gets no row number for it in these years.
    return -(S(d, 510000) + S(d, 520000) + S(d, 530000) + S(d, 540000)) * f + E(d, 250);
}

double nichtabziehbar(const Formulardaten &d)
{
    // Converted here once, so that row 271, the final profit and the partnership line add the same
    // figure to k290().
    return d.w.schuldzinsen.nichtabziehbar * faktor(d);
}

// One item of the page, from top to bottom. The field art decides which of the other fields count:
// hoehenSetzen(), rahmen(), eintragText() and werte() each look at it, so a new kind has to be
// handled in all four. Amounts are drawn for Zeile alone.
struct Eintrag {
    enum Art {
        Zeile,        // a row: number, label, Kz, amounts
        Ueberschrift, // a block heading, Arial 10 bold
        Text,         // a line of text only ("zuzüglich")
        Abschnitt,    // a section heading with its code boxes and a rule above
        Regel,        // a rule between blocks
        Koepfe,       // column heads of an investment table (Arial 6)
        Tabelle       // an empty row of an investment table
    } art = Zeile;
    QString nummer;
    QStringList text;
    // A Kz of 0 means that none is printed.
    int kzLinks = 0;  // at 8.2
    int kzRechts = 0; // at 13.2
    // Functions, not texts, so the table can be built before an amount is formatted. One left
    // empty keeps its column blank; werte() tests for this before the call.
    Wert l, m, r;
    // The section code beside a heading ("27", "29"); a heading's sub-heading; the column heads
    // "EUR"/"Ct" of the left and right column.
    QString kode;
    bool eurLinks = false;
    bool eurRechts = false;
    bool fett10 = false; // the last profit row
    bool pfeil = false;  // the arrow from L to R
    // Sub-items ("- ...") and their year lines stand further right.
    double textX = 2.8;
    // Column heads of a table: x of each head.
    std::vector<double> kopfX = {};
    // Read for three kinds: a Koepfe entry, an Abschnitt and a Zeile with heads above its amounts.
    // Each head needs an x at the same index in kopfX, as the drawing code does not compare the
    // two lengths. Heads also make the entry taller, so set them before the heights are computed.
    std::vector<QStringList> koepfe = {};
};

// The amount goes to column R. Passing {} for it gives a row with number, label and Kz but a blank
// field, as in row 63 of 2009.
Eintrag zeile(const QString &nr, int kz, QStringList text, Wert r)
{
    Eintrag e;
    e.nummer = nr;
    e.kzRechts = kz;
    e.text = std::move(text);
    e.r = std::move(r);
    return e;
}

// A row with a left amount and perhaps a right one.
Eintrag links(const QString &nr, int kzL, QStringList text, Wert l, int kzR = 0, Wert r = {})
{
    Eintrag e;
    e.nummer = nr;
    e.kzLinks = kzL;
    e.kzRechts = kzR;
    e.text = std::move(text);
    e.l = std::move(l);
    e.r = std::move(r);
    return e;
}

Eintrag unterpunkt(Eintrag e)
{
    // Besides moving the label, an x beyond 2.8 is what lets eintragText() recognise a year line,
    // so "  aus 2012" is treated as one only inside a sub-item.
    e.textX = 3.1;
    return e;
}

Eintrag ueberschrift(const QString &text)
{
    Eintrag e;
    e.art = Eintrag::Ueberschrift;
    e.text = {text};
    return e;
}

Eintrag textzeile(const QString &text)
{
    Eintrag e;
    e.art = Eintrag::Text;
    e.text = {text};
    return e;
}

// A section heading with the code "99"/`kode`; `zeilen` its lines (the first in Arial 10 bold,
// the others in Arial 8 bold), then the column heads.
Eintrag abschnitt(const QString &kode, QStringList zeilen, bool eurLinks, bool eurRechts)
{
    // The entry starts without column heads. ergaenzendeAngaben() adds them afterwards, which
    // makes the section 0.2 cm taller and moves "EUR"/"Ct" from the heading's last line to below
    // the heads.
    Eintrag e;
    e.art = Eintrag::Abschnitt;
    e.kode = kode;
    e.text = std::move(zeilen);
    e.eurLinks = eurLinks;
    e.eurRechts = eurRechts;
    return e;
}

Eintrag regel()
{
    Eintrag e;
    e.art = Eintrag::Regel;
    return e;
}

Eintrag tabellenzeile(const QString &nr, const QString &text)
{
    Eintrag e;
    // This kind keeps werte() from writing into the row, while rahmen() draws a line under it.
    e.art = Eintrag::Tabelle;
    e.nummer = nr;
    e.text = {text};
    return e;
}

Eintrag koepfe(std::vector<QStringList> k)
{
    Eintrag e;
    e.art = Eintrag::Koepfe;
    // Four fixed places: running number, asset, cost and deduction. A table can therefore have up
    // to four heads.
    e.kopfX = {2.8, 3.8, 9.2, 14.6};
    e.koepfe = std::move(k);
    return e;
}

// --- Rows several variants share --------------------------------------------------------------

Eintrag einnahmensumme(const QString &nr, bool ohne518301)
{
    // With ohne518301 the surcharge is taken out of the revenue because the variant prints it in a
    // row of its own under "zuzüglich". Example: 510000 = -50000 with 518301 = -600 in it gives
    // -(-50000 + 600) = 49400. The variants up to 2009 pass false and keep it in the sum.
    return zeile(nr, 0, {u"Summe der Betriebseinnahmen"_s}, summe([ohne518301](const auto &d) {
                     return -(S(d, 510000) - (ohne518301 ? S(d, 518301) : 0));
                 }));
}

Eintrag ausgabensumme(const QString &nr, bool mitPauschale)
{
    // Position 530001 is added when the variant has no separate row for it. 2007 and 2008 print it
    // under Kz 176 and pass false; passing true there would show it twice. Costs of 30000 and
    // 530001 = 300 give -30300 with it, -30000 without.
    return zeile(nr, 0, {u"abzüglich Summe der Betriebsausgaben"_s},
                 summe([mitPauschale](const auto &d) {
                     return -(S(d, 520000) + (mitPauschale ? S(d, 530001) : 0));
                 }));
}

Eintrag ruecklagen(const QString &nr)
{
    return links(nr, 187, {u"Rücklagen"_s, u"nach § 6c i.V.m. § 6b EStG, R6.6 EStR"_s}, pos(528001),
                 120, pos(518001));
}

Eintrag stilleReserven(const QString &nr)
{
    return links(
        nr, 170,
        {u"Übertragung von stillen Reserven nach"_s, u"§ 6c i.V.m. § 6b EStG, R6.6 EStR"_s},
        pos(528501));
}

Eintrag ausgleichsposten(const QString &nr)
{
    return links(nr, 191, {u"Ausgleichsposten nach § 4g EStG"_s}, pos(528401), 125, pos(518401));
}

// From 2010 the releases leave the profit surcharge 518301 out.
Eintrag gesamtsumme(const QString &nr, bool ohne518301)
{
    // The total has to follow the rows above it. In the variants that show the surcharge in the
    // profit determination, it is no longer part of this section, so it must not be in the total
    // either. Up to 2009 gewinnzuschlagAlt(), or the like row of 2006, stands in the section and
    // the whole of 518000 is printed.
    return links(nr, 190, {u"Gesamtsumme"_s}, pos(528000), 124,
                 ohne518301 ? summe([](const auto &d) { return -(S(d, 518000) - S(d, 518301)); })
                            : pos(518000));
}

Eintrag existenzgruender(const QString &nr, Wert r)
{
    // Kz are not unique on a page: 122 stands here under section code 27 and again in entnahmen()
    // under code 29, and 123 is likewise used for both the surcharge and the deposits. Don't look
    // up a row by its Kz alone.
    return zeile(
        nr, 122,
        {u"Ansparabschreibungen für Existenzgründer"_s, u"nach § 7g Abs. 7 und 8 EStG a.F."_s},
        std::move(r));
}

Eintrag gewinnzuschlagAlt(const QString &nr)
{
    return zeile(
        nr, 123,
        {u"Gewinnzuschlag nach § 6b Abs.7"_s, u"und 10 EStG, § 7g Abs. 5 und 6 EStG a.F."_s},
        pos(518301));
}

// The withdrawals with the one rule the interest computation and the ELSTER document use: the
// non-deductible interest booked as a withdrawal (210115) stands under 210110 and counts as
// interest, not as a withdrawal.
Eintrag entnahmen(const QString &nr)
{
    // The figure is taken ready-made from the interest computation and not summed again here, so
    // the form cannot drift from the non-deductible interest that is derived with it.
    return zeile(nr, 122, {u"Entnahmen einschl. Sach-, Leistungs- und Nutzungsentnahmen"_s},
                 summe([](const auto &d) { return d.w.schuldzinsen.entnahmen; }));
}

Eintrag einlagen(const QString &nr)
{
    return zeile(nr, 123, {u"Einlagen einschl. Sach-, Leistungs- und Nutzungseinlagen"_s},
                 summe([](const auto &d) { return d.w.schuldzinsen.einlagen; }));
}

// Kz 250 to Kz 219 of the variants from 2010: the change of method, the partnership shares,
// K290, the partial-income amounts, the profit before and after the interest addition.
void gewinnzeilen(std::vector<Eintrag> &t, const QString &nr250, const QString &nr255, int erste)
{
    // Appends to t in print order. The two typed rows get their numbers from the caller, since
    // their position differs by year; the five rows after them count up from erste, for example 68
    // to 72 in 2010 to 2013 and 80 to 84 from 2014.
    t.push_back(zeile(nr250, 250,
                      {u"Hinzurechnungen und Abrechnungen bei Wechsel der Gewinnermittlungsart"_s},
                      eingabeAusserNull(250)));
    // An empty number means that the variant has no such row at all, as in 2010 and 2011.
    if (!nr255.isEmpty())
        t.push_back(zeile(nr255, 255,
                          {u"Ergebnisanteile aus Beteiligungen an Personengesellschaften"_s},
                          eingabeAusserNull(255)));
    t.push_back(
        zeile(QString::number(erste), 290, {u"Korrigierter Gewinn/ Verlust"_s}, formwert(k290)));
    // The only row of the table type Zeile that has heads. They push its label, Kz and amounts
    // down by 0.3 cm, which hoehenSetzen(), eintragText() and werte() must all apply alike.
    Eintrag teileinkuenfte =
        links(QString::number(erste + 1), 261,
              {u"Bereits berücksichtigte Beträge"_s, u"für die das Teileinkünftever-"_s,
               u"fahren bzw. § 8b KStG gilt"_s},
              eingabeAusserNull(261), 262, eingabeAusserNull(262));
    teileinkuenfte.koepfe = {{u"Gesamtbetrag"_s}, {u"Korrekturbetrag"_s}};
    teileinkuenfte.kopfX = {11, 16};
    t.push_back(teileinkuenfte);
    // Kz 262 is added with the sign it was typed with: 18500 and a correction of -400 give 18100.
    // Kz 261 is shown for information and enters no sum here.
    t.push_back(zeile(QString::number(erste + 2), 293,
                      {u"Steuerpflichtiger Gewinn/Verlust vor Anwendung des §§ 4 Abs.4a EStG"_s},
                      formwert([](const auto &d) { return k290(d) + E(d, 262); })));
    t.push_back(zeile(QString::number(erste + 3), 271,
                      {u"Hinzurechnungsbetrag nach § 4 Abs.4a EStG"_s}, formwert(nichtabziehbar)));
    // Built from the same parts as the rows above, not from their printed texts: 18500 - 400 + 250
    // of non-deductible interest gives 18350.
    Eintrag gewinn =
        zeile(QString::number(erste + 4), 219, {u"Steuerpflichtiger Gewinn/ Verlust"_s},
              formwert([](const auto &d) { return k290(d) + E(d, 262) + nichtabziehbar(d); }));
    gewinn.fett10 = true;
    t.push_back(gewinn);
}

// Section 2 from 2010 (heading, code 99 27, column heads).
Eintrag ergaenzendeAngaben(const QString &titel, const QString &bildung)
{
    Eintrag e = abschnitt(u"27"_s, {u"2. E r g ä n z e n d e  A n g a b e n"_s, titel}, true, true);
    e.koepfe = {{bildung}, {u"Auflösung"_s}};
    e.kopfX = {9.5, 15.8};
    return e;
}

// --- The variants -------------------------------------------------------------------------------

std::vector<Eintrag> ab2014(const Formulardaten &d)
{
    // The year does three jobs here: it picks the wording of 2014 or 2015, shifts the row numbers
    // and names the three earlier years of the deductions.
    const int j = d.w.jahr();
    const bool ab2015 = j >= 2015;
    // Row numbers: 2015 and later count one more from the partnership row on.
    const auto nr = [&](int zeile2015) {
        return QString::number(ab2015 || zeile2015 < 85 ? zeile2015 : zeile2015 - 1);
    };
    std::vector<Eintrag> t;
    t.push_back(ueberschrift(u"Ermittlung des Gewinns"_s));
    t.back().eurRechts = true;
    t.push_back(einnahmensumme(nr(71), true));
    t.push_back(ausgabensumme(nr(72), true));
    t.push_back(textzeile(u"zuzüglich"_s));
    const QString hinzurechnung =
        ab2015 ? u"- Hinzurechnung der Investitionsabzugsbeträge nach § 7g Abs. 2 EStG"_s
               : u"- Hinzurechnung der Investitionsabzugsbeträge nach § 7g Abs. 2 Satz 1 EStG"_s;
    // Kz and year run together: for 2015, i = 0, 1, 2 gives Kz 180 for 2012, 181 for 2013 and 182
    // for 2014. The amount function copies kz because it is called long after the loop has ended.
    for (int i = 0; i < 3; ++i) {
        const int kz = 180 + i;
        t.push_back(unterpunkt(zeile(nr(73 + i), kz,
                                     {hinzurechnung, u"  aus "_s + QString::number(j - 3 + i)},
                                     formwert([kz](const auto &d) { return E(d, kz); }))));
    }
    t.push_back(unterpunkt(zeile(nr(76), 123,
                                 {ab2015 ? u"- Gewinnzuschlag nach § 6b Abs. 7 und 10 EStG"_s
                                         : u"- Gewinnzuschlag nach § 6c i. V. m. § 6b Abs. 7 und "
                                           u"10 EStG"_s},
                                 pos(518301))));
    t.push_back(textzeile(u"abzüglich"_s));
    t.push_back(unterpunkt(
        zeile(nr(77), 187, {u"- Investitionsabzugsbeträge nach § 7g Abs. 1 EStG"_s}, pos(530201))));
    gewinnzeilen(t, nr(78), nr(79), 80);
    // This is the row that shifts the numbering: nr(86) gives 86 from 2015 on but 85 for 2014,
    // where the row is absent.
    if (ab2015) {
        // The partnership line: its texts for every client, its amount only for partnerships.
        t.push_back(
            zeile(u"85"_s, 0,
                  {u"*Nur bei Personengesellschaften/ gesonderten Feststellungen*"_s,
                   u"Anzusetzender steuerlicher Gewinn/ Verlust nach Anwendung"_s,
                   u"des § 4 Abs. 4a EStG ohne Berücksichtigung des Teileinkünfteverfahrens"_s,
                   u"bzw. § 8b KStG (Betrag lt. Zeile 80 zuzüglich Betrag lt. Zeile 83"_s},
                  [](const Formulardaten &d) {
                      // Leaves Kz 262 out, as the label says, so it is the amount of row 80 plus
                      // that of row 83: 18500 + 250 = 18750, while row 84 shows 18350 after a
                      // correction of -400. For other legal forms the field is blank, not zero.
                      return datamodule::rechtsformgruppe(d.rechtsform) == 2
                                 ? routines::betragtext(k290(d) + nichtabziehbar(d))
                                 : QString();
                  }));
    }
    t.push_back(ergaenzendeAngaben(u"Rücklagen, stille Reserven und Ansparabschreibungen"_s,
                                   u"Bildung/ Übertragung"_s));
    t.push_back(ruecklagen(nr(86)));
    t.push_back(stilleReserven(nr(87)));
    t.push_back(ausgleichsposten(nr(88)));
    t.push_back(gesamtsumme(nr(89), true));
    t.push_back(regel());
    t.push_back(ueberschrift(
        u"Rückgängigmachung von Investitionsabzugsbeträgen nach § 7g Abs. 3 und 4 EStG"_s));
    // These rows stay empty: the books hold nothing for them.
    for (int i = 0; i < 3; ++i)
        t.push_back(unterpunkt(zeile(
            nr(90 + i), 180 + i, {u"- in "_s + QString::number(j - 3 + i) + u" abgezogen"_s}, {})));
    // For 2014 the first heading line is an empty string. It is not drawn but still takes its
    // height, so the second line stays in the smaller font and in the same place as under a
    // printed title.
    t.push_back(abschnitt(
        u"29"_s,
        {ab2015
             ? u"3. Z u s ä t z l i c h e  A n g a b e n  b e i  E i n z e l u n t e r n e h m e n"_s
             : QString(),
         u"Entnahmen und Einlagen i. S. d. § 4 Abs. 4a EStG"_s},
        false, true));
    t.push_back(entnahmen(nr(93)));
    t.push_back(einlagen(nr(94)));
    return t;
}

std::vector<Eintrag> von2010bis2013(const Formulardaten &d)
{
    const bool ab2012 = d.w.jahr() >= 2012;
    // 2010-2011 has one row more (the childcare costs) up to Kz 250, and one less (Kz 255)
    // before K290; from the reserves on it has the row of the founders' reserve more.
    const auto nr = [&](int zeile2012, int zeile2010) {
        return QString::number(ab2012 ? zeile2012 : zeile2010);
    };
    std::vector<Eintrag> t;
    t.push_back(ueberschrift(u"Ermittlung des Gewinns"_s));
    t.back().eurRechts = true;
    t.push_back(einnahmensumme(u"61"_s, true));
    t.push_back(ausgabensumme(u"62"_s, true));
    t.push_back(textzeile(u"zuzüglich"_s));
    t.push_back(unterpunkt(zeile(
        u"63"_s, 188, {u"- Hinzurechnung der Investitionsabzugsbeträge nach § 7g Abs. 2 EStG"_s},
        pos(540001))));
    t.push_back(unterpunkt(
        zeile(u"64"_s, 123, {u"- Gewinnzuschlag nach § 6b Abs. 7 und 10 EStG"_s}, pos(518301))));
    t.push_back(textzeile(u"abzüglich"_s));
    if (!ab2012)
        t.push_back(unterpunkt(zeile(u"65"_s, 184,
                                     {u"- erwerbsbedingte Kinderbetreuungskosten nach § 9c EStG"_s},
                                     pos(530101))));
    t.push_back(unterpunkt(zeile(
        nr(65, 66), 187, {u"- Investitionsabzugsbeträge nach § 7g Abs. 1 EStG"_s}, pos(530201))));
    // The numbering meets again at 68 for all four years: 2012 and 2013 reach it through rows 66
    // and 67, while 2010 and 2011 have row 67 for Kz 250 and no row for Kz 255.
    gewinnzeilen(t, nr(66, 67), ab2012 ? u"67"_s : QString(), 68);
    t.push_back(ergaenzendeAngaben(u"Rücklagen, stille Reserven und Ansparabschreibungen"_s,
                                   u"Bildung/ Übertragung"_s));
    t.push_back(ruecklagen(u"73"_s));
    t.push_back(stilleReserven(u"74"_s));
    // The entry gets neither number nor label. hoehenSetzen() gives it no height, and werte()
    // lifts its amount by 0.35 cm so that it does not fall on the row of ausgleichsposten().
    if (ab2012) {
        // No row for the founders' reserve any more; its amount stands between the rows.
        t.push_back(zeile(QString(), 0, {}, pos(518201)));
    } else {
        t.push_back(existenzgruender(u"75"_s, {}));
    }
    t.push_back(ausgleichsposten(nr(75, 76)));
    t.push_back(gesamtsumme(nr(76, 77), true));
    t.push_back(abschnitt(u"29"_s, {QString(), u"Entnahmen und Einlagen"_s}, false, true));
    t.push_back(entnahmen(nr(77, 78)));
    t.push_back(einlagen(nr(78, 79)));
    return t;
}

// The investment table of 2007 to 2009: heading, column heads, the empty rows, the sum of
// further deductions and the total.
void investitionstabelle(std::vector<Eintrag> &t, const QString &titel,
                         std::vector<QStringList> koepfe_, const QStringList &nummern,
                         const QString &weitere, const QString &weitereNr, const QString &summeNr,
                         Wert gesamt)
{
    t.push_back(regel());
    t.push_back(ueberschrift(titel));
    // The parameter has a trailing underscore so that it does not hide the function koepfe(),
    // which is called here.
    t.push_back(koepfe(std::move(koepfe_)));
    // The running numbers come from the position in nummern, so the list sets how many rows the
    // table has: two in 2009, five in 2007 and 2008. A number for the line of further deductions
    // must be part of its text, as in "3. Summe ..." of 2009.
    for (qsizetype i = 0; i < nummern.size(); ++i)
        t.push_back(tabellenzeile(nummern.at(i), QString::number(i + 1) + u'.'));
    t.push_back(tabellenzeile(weitereNr, weitere));
    // The total is a normal row and thus the one place in the table that receives an amount.
    t.push_back(zeile(summeNr, 0, {u"Gesamtsumme"_s}, std::move(gesamt)));
}

std::vector<QStringList> bildungskoepfe()
{
    return {{u"Lfd"_s, u"Nr"_s},
            {u"Einzelnes Wirtschaftsgut/"_s, u"Funktion des Wirtschaftsguts"_s},
            {u"Voraussichtliche Anschaffungs-/"_s, u"Herstellungskosten"_s},
            {u"darauf entfallender"_s, u"Investitionsabzugsbetrag"_s}};
}

std::vector<Eintrag> j2009(const Formulardaten &)
{
    std::vector<Eintrag> t;
    t.push_back(ueberschrift(u"Ermittlung des Gewinns"_s));
    t.back().eurLinks = true;
    t.back().eurRechts = true;
    t.push_back(einnahmensumme(u"60"_s, false));
    t.push_back(ausgabensumme(u"61"_s, true));
    t.push_back(textzeile(u"zuzüglich"_s));
    t.push_back(unterpunkt(zeile(
        u"62"_s, 188, {u"- Hinzurechnung der Investitionsabzugsbeträge nach § 7g Abs. 2 EStG"_s},
        pos(540001))));
    t.push_back(zeile(u"63"_s, 0, {u"abzüglich"_s}, {}));
    t.push_back(unterpunkt(
        links(u"64"_s, 184, {u"- erwerbsbedingte"_s, u"Kinderbetreuungskosten"_s}, pos(530101))));
    t.push_back(unterpunkt(links(
        u"65"_s, 187, {u"- Investitionsabzugsbeträge"_s, u"nach § 7g Abs.1 EStG"_s}, pos(530201))));
    // Position 530001 is already in row 61, so it is taken out of the sum here. With 530000 = 2000
    // and 530001 = 300, column L shows 1700 and column R -1700, and the arrow links the two.
    Eintrag summeZeile = links(
        u"66"_s, 0, {u"Summe"_s}, summe([](const auto &d) { return S(d, 530000) - S(d, 530001); }),
        198, summe([](const auto &d) { return -(S(d, 530000) - S(d, 530001)); }));
    summeZeile.pfeil = true;
    t.push_back(summeZeile);
    // Uses whole positions and still agrees with the rows above: revenue of 50000, row 61 of
    // -30300, no additions and the -1700 of row 66 give 18000, the same as -(-50000 + 30000 +
    // 2000).
    t.push_back(zeile(u"67"_s, 119, {u"Gewinn/ Verlust"_s}, summe([](const auto &d) {
                          return -(S(d, 510000) + S(d, 520000) + S(d, 530000) + S(d, 540000));
                      })));
    t.push_back(
        ergaenzendeAngaben(u"Rücklagen und Ansparabschreibungen"_s, u"Bildung/ Übertragung"_s));
    t.push_back(ruecklagen(u"68"_s));
    t.push_back(stilleReserven(u"69"_s));
    t.push_back(existenzgruender(u"70"_s, pos(518201)));
    t.push_back(gewinnzuschlagAlt(u"71"_s));
    t.push_back(ausgleichsposten(u"72"_s));
    t.push_back(gesamtsumme(u"73"_s, false));
    investitionstabelle(t, u"Investitionsabzugsbeträge-Bildung (§ 7g Abs.1 EStG)"_s,
                        bildungskoepfe(), {u"74"_s, u"75"_s},
                        u"3. Summe aus der Bildung weiterer Investitionsabzugsbeträge"_s, u"76"_s,
                        u"77"_s, pos(530201));
    investitionstabelle(
        t, u"*Hinzurechnung* Investitionsabzugsbeträge-Hinzurechnungen (§ 7g Abs.2 EStG)"_s,
        {{u"Lfd"_s, u"Nr"_s},
         {u"Einzelnes Wirtschaftsgut/"_s, u"Funktion des Wirtschaftsguts"_s},
         {u"Anschaffungs-/"_s, u"Herstellungskosten"_s},
         {u"(40% der Anschaffungs-/"_s, u"Herstellungskosten, max."_s,
          u"Investitionsabzugsbetrag)"_s}},
        {u"78"_s, u"79"_s}, u"3. Summe aus der Hinzurechnung weiterer Investitionsabzugsbeträge"_s,
        u"80"_s, u"81"_s, pos(540001));
    t.push_back(abschnitt(u"29"_s, {QString(), u"Entnahmen und Einlagen"_s}, false, true));
    t.push_back(entnahmen(u"82"_s));
    t.push_back(einlagen(u"83"_s));
    return t;
}

Eintrag ansparabschreibungen(const QString &nr)
{
    return zeile(nr, 121, {u"Ansparabschreibungen"_s, u"nach § 7g Abs. 3 bis 6 EStG a.F."_s},
                 pos(518101));
}

// 2008 carries the deductions in column M, their sum also in R.
std::vector<Eintrag> j2008(const Formulardaten &)
{
    // links() is used for the Kz at 8.2, but its left amount stays empty and the value goes to
    // column M. The entry is a sub-item, so its label is moved to the right.
    const auto inM = [](const QString &nr, int kz, QStringList text, Wert m) {
        Eintrag e = unterpunkt(links(nr, kz, std::move(text), {}));
        e.m = std::move(m);
        return e;
    };
    std::vector<Eintrag> t;
    t.push_back(ueberschrift(u"Ermittlung des Gewinns"_s));
    t.back().eurRechts = true;
    t.push_back(einnahmensumme(u"60"_s, false));
    t.push_back(ausgabensumme(u"61"_s, false));
    t.push_back(textzeile(u"zuzüglich"_s));
    t.push_back(unterpunkt(zeile(
        u"62"_s, 188, {u"- Hinzurechnung der Investitionsabzugsbeträge nach § 7g Abs. 2 EStG"_s},
        pos(540001))));
    t.push_back(textzeile(u"abzüglich"_s));
    t.push_back(inM(u"63"_s, 176, {u"- Entfernungspauschale"_s}, pos(530001)));
    t.push_back(
        inM(u"64"_s, 184, {u"- erwerbsbedingte"_s, u"Kinderbetreuungskosten"_s}, pos(530101)));
    t.push_back(inM(u"65"_s, 187, {u"- Investitionsabzugsbeträge"_s, u"nach § 7g Abs.1 EStG"_s},
                    pos(530201)));
    // Here 530001 stays in the sum, because row 63 lists it with the other deductions. Column M
    // shows the total as it is and column R shows it negated, ready to be added to the rows of
    // that column.
    Eintrag summeZeile = links(u"66"_s, 0, {u"Summe"_s}, {}, 198, neg(530000));
    summeZeile.m = pos(530000);
    t.push_back(summeZeile);
    t.push_back(zeile(u"67"_s, 119, {u"Gewinn/ Verlust"_s}, summe([](const auto &d) {
                          return -(S(d, 510000) + S(d, 520000) + S(d, 530000) + S(d, 540000));
                      })));
    t.push_back(ergaenzendeAngaben(u"Rücklagen und Ansparabschreibungen"_s, u"Bildung"_s));
    t.push_back(ruecklagen(u"68"_s));
    t.push_back(ansparabschreibungen(u"69"_s));
    t.push_back(existenzgruender(u"70"_s, pos(518201)));
    t.push_back(gewinnzuschlagAlt(u"71"_s));
    t.push_back(ausgleichsposten(u"72"_s));
    t.push_back(gesamtsumme(u"73"_s, false));
    investitionstabelle(t, u"Investitionsabzugsbeträge"_s, bildungskoepfe(),
                        {u"74"_s, u"75"_s, u"76"_s, u"77"_s, u"78"_s},
                        u"Summe weiterer Investitionsabzugsbeträge"_s, u"79"_s, u"80"_s,
                        pos(530201));
    t.push_back(abschnitt(u"29"_s, {QString(), u"Entnahmen und Einlagen"_s}, false, true));
    t.push_back(entnahmen(u"81"_s));
    t.push_back(einlagen(u"82"_s));
    return t;
}

std::vector<Eintrag> j2007(const Formulardaten &)
{
    std::vector<Eintrag> t;
    t.push_back(ueberschrift(u"Ermittlung des Gewinns"_s));
    t.back().eurRechts = true;
    t.push_back(einnahmensumme(u"47"_s, false));
    t.push_back(ausgabensumme(u"48"_s, false));
    t.push_back(textzeile(u"abzüglich wie Betriebsausgaben abziehbare Aufwendungen"_s));
    // The three deductions stand directly in column R with reversed sign; there is no sum row as
    // in 2008 and 2009.
    t.push_back(unterpunkt(zeile(u"48a"_s, 176, {u"- Entfernungspauschale"_s}, neg(530001))));
    t.push_back(unterpunkt(
        zeile(u"48b"_s, 184, {u"- erwerbsbedingte Kinderbetreuungskosten"_s}, neg(530101))));
    t.push_back(unterpunkt(
        zeile(u"48c"_s, 187, {u"- Investitionsabzugsbeträge nach § 7g EStG"_s}, neg(530201))));
    // Position 540000 is not part of the profit here, in keeping with the table, which has no row
    // for additions. From 2008 to 2013 it is included.
    t.push_back(zeile(u"49"_s, 119, {u"Gewinn/ Verlust"_s}, summe([](const auto &d) {
                          return -(S(d, 510000) + S(d, 520000) + S(d, 530000));
                      })));
    t.push_back(ergaenzendeAngaben(u"Rücklagen und Ansparabschreibungen"_s, u"Bildung"_s));
    t.push_back(ruecklagen(u"50"_s));
    t.push_back(ansparabschreibungen(u"51"_s));
    t.push_back(existenzgruender(u"52"_s, pos(518201)));
    t.push_back(gewinnzuschlagAlt(u"53"_s));
    t.push_back(ausgleichsposten(u"54"_s));
    t.push_back(gesamtsumme(u"55"_s, false));
    investitionstabelle(t, u"Investitionsabzugsbeträge"_s, bildungskoepfe(),
                        {u"55a"_s, u"55b"_s, u"55c"_s, u"55d"_s, u"55e"_s},
                        u"Summe weiterer Investitionsabzugsbeträge"_s, u"55f"_s, u"55g"_s,
                        pos(530201));
    t.push_back(abschnitt(u"29"_s, {QString(), u"Entnahmen und Einlagen"_s}, false, true));
    t.push_back(entnahmen(u"56"_s));
    t.push_back(einlagen(u"57"_s));
    return t;
}

std::vector<Eintrag> bis2006(const Formulardaten &)
{
    std::vector<Eintrag> t;
    t.push_back(ueberschrift(u"Ermittlung des Gewinns"_s));
    t.back().eurRechts = true;
    t.push_back(einnahmensumme(u"47"_s, false));
    // All of 530000 is counted as expenses, since no deduction has its own row. Row 49 is
    // therefore simply row 47 plus row 48: 50000 - 32000 = 18000.
    t.push_back(zeile(u"48"_s, 0, {u"abzüglich Summe der Betriebsausgaben"_s},
                      summe([](const auto &d) { return -(S(d, 520000) + S(d, 530000)); })));
    t.push_back(zeile(u"49"_s, 119, {u"Gewinn/ Verlust"_s}, summe([](const auto &d) {
                          return -(S(d, 510000) + S(d, 520000) + S(d, 530000));
                      })));
    t.push_back(ergaenzendeAngaben(u"Rücklagen und Ansparabschreibungen"_s, u"Bildung"_s));
    t.push_back(ruecklagen(u"50"_s));
    // Unlike the later variants, this one also fills the left column of the two savings
    // depreciation rows, so it does not use ansparabschreibungen() and existenzgruender().
    t.push_back(links(u"51"_s, 188, {u"Ansparabschreibungen"_s, u"nach § 7g Abs. 3 bis 6 EStG"_s},
                      pos(528101), 121, pos(518101)));
    t.push_back(links(u"52"_s, 189,
                      {u"Ansparabschreibungen"_s, u"nach § 7g Abs. 7 und 8 EStG a.F."_s},
                      pos(528201), 122, pos(518201)));
    t.push_back(zeile(
        u"53"_s, 123,
        {u"Gewinnzuschlag nach § 6c i.V.m. § 6b Abs.7"_s, u"und 10 EStG, § 7g Abs. 5 und 6 EStG"_s},
        pos(518301)));
    t.push_back(gesamtsumme(u"54"_s, false));
    t.push_back(abschnitt(u"29"_s, {QString(), u"Entnahmen und Einlagen bei Schuldzinsenabzug"_s},
                          false, true));
    t.push_back(entnahmen(u"55"_s));
    t.push_back(einlagen(u"56"_s));
    return t;
}

std::vector<Eintrag> eintraege(const Formulardaten &d)
{
    // 2014 shares its builder with the later years, and 2010-2011 shares one with 2012-2013; those
    // two builders ask for the year again to tell their variants apart.
    switch (layout3(d.w.jahr())) {
    case Layout3::ab2015:
    case Layout3::j2014:
        return ab2014(d);
    case Layout3::von2012bis2013:
    case Layout3::von2010bis2011:
        return von2010bis2013(d);
    case Layout3::j2009:
        return j2009(d);
    case Layout3::j2008:
        return j2008(d);
    case Layout3::j2007:
        return j2007(d);
    case Layout3::bis2006:
        return bis2006(d);
    }
    return {};
}

// --- Drawing -----------------------------------------------------------------------------------

enum Stopp { spalteL = 1, spalteM = 2, spalteR = 3 };

// Builds the table once, fixes the heights and then draws in three passes that walk through the
// same entries. It keeps a reference to the form data, which must live as long as the object.
class Seite3 {
public:
    Seite3(report::TReportWorks &rw, const Formulardaten &d)
        : b(rw), d(d), alt(d.w.jahr() <= 2006), t(eintraege(d))
    {
        // Has to run before any drawing, and just once, since it appends to y. It can run here
        // because t is already initialised before the constructor's body starts.
        hoehenSetzen();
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
    const bool alt; // 2006 and earlier
    const std::vector<Eintrag> t;
    // One height in cm for each entry of t, at the same index. A case in hoehenSetzen() that adds
    // none, or two, would shift all the rows after it.
    std::vector<double> y;

    // The entries down the page from the first row.
    void hoehenSetzen()
    {
        // The older form starts its rows lower because the tax number stands inside the main frame
        // there, not in a box above it.
        double h = alt ? 3.3 : 2.25;
        for (const Eintrag &e : t) {
            switch (e.art) {
            case Eintrag::Ueberschrift:
                y.push_back(h);
                h += e.eurLinks || e.eurRechts ? 0.55 : 0.5;
                break;
            case Eintrag::Text:
                y.push_back(h);
                h += 0.45;
                break;
            case Eintrag::Abschnitt:
                // The gap comes before the height is stored, so that the rule and the code boxes
                // are set off from the last row. A heading of two lines then takes 0.6 + 0.4 +
                // 0.15 = 1.15 cm, or 1.35 cm with column heads.
                h += 0.1;
                y.push_back(h);
                h += 0.6 + 0.4 * double(e.text.size() - 1) + (e.koepfe.empty() ? 0.15 : 0.35);
                break;
            case Eintrag::Regel:
                // The rule is drawn 0.05 cm higher, as the row before it already ends with some
                // space.
                y.push_back(h - 0.05);
                h += 0.1;
                break;
            case Eintrag::Koepfe:
                y.push_back(h);
                // At least two lines are reserved, even for shorter heads: two lines take 0.7 cm,
                // the three-line head of the second table of 2009 takes 1.0 cm.
                h += 0.3 * double(std::max<size_t>(2, maxZeilen(e))) + 0.1;
                break;
            case Eintrag::Tabelle:
                y.push_back(h);
                h += 0.55;
                break;
            case Eintrag::Zeile:
                // One line of label takes the minimum of 0.65 cm, two take 0.70 and four take
                // 1.40. The partial-income row with three lines and heads takes 1.05 + 0.3 = 1.35
                // cm.
                y.push_back(h);
                // A row without text takes no room: its amount stands between two rows.
                if (!e.text.isEmpty())
                    h +=
                        std::max(0.65, 0.35 * double(e.text.size()) + (e.koepfe.empty() ? 0 : 0.3));
                break;
            }
        }
    }

    static size_t maxZeilen(const Eintrag &e)
    {
        size_t n = 0;
        for (const QStringList &k : e.koepfe)
            n = std::max(n, size_t(k.size()));
        return n;
    }

    void rahmen()
    {
        b.stift();
        b.kasten(2.6, 2, 19, 28.3);
        if (!alt)
            b.kasten(3.1, 1.45, 11.1, 2);
        // The frame lines use the heights in y without a shift, so the texts have to allow for
        // them with their own small offsets.
        for (size_t i = 0; i < t.size(); ++i) {
            const Eintrag &e = t[i];
            if (e.art == Eintrag::Regel || e.art == Eintrag::Abschnitt)
                b.linie(2.6, y[i], 19, y[i]);
            // Two adjoining boxes of equal width that end at the right frame; eintragText() writes
            // the "99" and the section code into them.
            if (e.art == Eintrag::Abschnitt) {
                b.kasten(17.15, y[i], 18.075, y[i] + 0.5);
                b.kasten(18.075, y[i], 19, y[i] + 0.5);
            }
            // The line lies within the 0.55 cm of the row, leaving 0.1 cm before the next one.
            if (e.art == Eintrag::Tabelle)
                b.linie(2.6, y[i] + 0.45, 19, y[i] + 0.45);
        }
    }

    void texte()
    {
        b.arial(6);
        if (alt)
            b.text(2.8, 2.3, u"Steuernummer"_s);
        else
            b.text(3.2, 1.5, u"Steuernummer"_s);
        for (size_t i = 0; i < t.size(); ++i)
            eintragText(t[i], y[i]);
    }

    void eurCt(double x, double y)
    {
        // Changes the current font to Arial 8. Callers that go on writing have to set their own
        // font again.
        b.arial(8);
        b.text(x, y, u"EUR"_s);
        b.text(x + 1.7, y, u"Ct"_s);
    }

    void eintragText(const Eintrag &e, double ey)
    {
        // Each kind sets its font before it writes, because nummer() and eurCt() change it. Only
        // Zeile leaves the switch and goes on below; the others return.
        switch (e.art) {
        case Eintrag::Ueberschrift:
            b.arial(10, true);
            b.text(2.8, ey, e.text.constFirst());
            if (e.eurLinks)
                eurCt(10.3, ey + 0.1);
            if (e.eurRechts)
                eurCt(16.3, ey + 0.1);
            return;
        case Eintrag::Text:
            b.arial(8);
            b.text(2.8, ey, e.text.constFirst());
            return;
        case Eintrag::Regel:
            return;
        case Eintrag::Abschnitt: {
            b.arial(10);
            b.text(17.35, ey + 0.05, u"99"_s);
            b.text(18.3, ey + 0.05, e.kode);
            // zy runs on to the line after the heading, while letzte keeps the last line itself.
            // For a section at 10.0 with two lines these are written at 10.1 and 10.6; after the
            // loop letzte is 10.6 and zy is 11.0.
            double zy = ey + 0.1;
            double letzte = zy;
            for (qsizetype i = 0; i < e.text.size(); ++i) {
                b.arial(i == 0 ? 10 : 8, true);
                if (!e.text.at(i).isEmpty())
                    b.text(2.8, zy, e.text.at(i));
                letzte = zy;
                zy += i == 0 ? 0.5 : 0.4;
            }
            b.arial(8);
            // With heads, these start at 10.95 in that example and "EUR"/"Ct" stand at 11.3, just
            // before the first row at 11.35.
            for (size_t k = 0; k < e.koepfe.size(); ++k)
                b.zeilen(e.kopfX[k], zy - 0.05, e.koepfe[k], 0.33);
            // Without a table the column heads stand on the heading's last line, clear of the
            // amount of the row below.
            const double eurY = e.koepfe.empty() ? letzte : zy + 0.3;
            if (e.eurLinks)
                eurCt(10.3, eurY);
            if (e.eurRechts)
                eurCt(16.3, eurY);
            return;
        }
        case Eintrag::Koepfe:
            b.arial(6);
            for (size_t k = 0; k < e.koepfe.size(); ++k)
                b.zeilen(e.kopfX[k], ey, e.koepfe[k], 0.3);
            return;
        case Eintrag::Tabelle:
            nummer(e.nummer, ey);
            b.arial(8);
            b.text(2.8, ey, e.text.constFirst());
            return;
        case Eintrag::Zeile:
            break;
        }
        // The number is written before the shift for column heads, so in a row with heads it
        // stands level with them and not with the label.
        nummer(e.nummer, ey);
        if (!e.koepfe.empty()) {
            b.arial(6);
            // Only the first line of each head is printed here, since the row reserves just 0.3 cm
            // for them.
            for (size_t k = 0; k < e.koepfe.size(); ++k)
                b.text(e.kopfX[k], ey, e.koepfe[k].constFirst());
            ey += 0.3;
        }
        // A label of several lines: the second and further ones 0.35 below; the year line of a
        // sub-item stands further right.
        for (qsizetype i = 0; i < e.text.size(); ++i) {
            if (e.fett10) {
                b.arial(10, true);
            } else {
                b.arial(8);
            }
            // The two leading blanks of "  aus 2012" serve as a marker: they are cut off and the
            // line is written at 3.4 instead of 3.1. Changing the blanks in the text would turn it
            // back into a normal label line.
            const bool jahreszeile = e.textX > 2.8 && e.text.at(i).startsWith(u"  aus "_s);
            b.text(jahreszeile ? 3.4 : e.textX, ey + 0.35 * double(i),
                   jahreszeile ? e.text.at(i).mid(2) : e.text.at(i));
        }
        b.arial(7);
        if (e.kzLinks)
            b.text(8.2, ey + 0.05, QString::number(e.kzLinks));
        if (e.kzRechts)
            b.text(13.2, ey + 0.05, QString::number(e.kzRechts));
        if (e.pfeil)
            b.pfeil(12.8, ey - 0.05);
    }

    void nummer(const QString &n, double y)
    {
        // A row without a number, like the one of 2012-2013 that has an amount alone, returns
        // before the font is touched.
        if (n.isEmpty())
            return;
        b.arial(7);
        b.text(2.1, y + 0.05, n);
    }

    void werte()
    {
        // Old tab stops are removed first, because the values of Stopp are the places of the stops
        // in the order they are set: 12.3 is 1, 14.3 is 2 and 18.3 is 3. Adding or reordering a
        // stop means changing the enum too.
        b.rw.ClearTabs();
        b.rw.SetTab(12.3, report::jRight);
        b.rw.SetTab(14.3, report::jRight);
        b.rw.SetTab(18.3, report::jRight);
        b.wertschrift();
        // The place depends on alt in the same way as the label in texte(), so both have to be
        // moved together.
        if (alt)
            b.wert(5.2, 2.25, d.steuernummer);
        else
            b.wert(4.8, 1.5, d.steuernummer);
        // Amounts sit 0.1 cm above the row's height. Around the row without text, whose height
        // equals that of the next row, this gives even steps: with 10.0 for both, the two-line row
        // before stands at 9.3 and prints at 9.2, the amount alone at 10.0 - 0.35 - 0.1 = 9.55,
        // and the next at 9.9.
        for (size_t i = 0; i < t.size(); ++i) {
            const Eintrag &e = t[i];
            if (e.art != Eintrag::Zeile)
                continue;
            // The amount of a row without text (2012-2013) stands between two rows.
            const double ay =
                (e.text.isEmpty() ? y[i] - 0.35 : y[i]) - 0.1 + (e.koepfe.empty() ? 0 : 0.3);
            // Calling an empty std::function throws, so every column is tested first. Here the
            // amounts are finally computed, from the same form data the table was built with.
            if (e.l)
                b.betrag(spalteL, ay, e.l(d));
            if (e.m)
                b.betrag(spalteM, ay, e.m(d));
            if (e.r)
                b.betrag(spalteR, ay, e.r(d));
        }
    }
};

} // namespace

void formularseite3(report::TReportWorks &rw, const Formulardaten &d)
{
    // The temporary object lives until the end of this statement, so its reference to d stays
    // valid for the whole drawing.
    Seite3(rw, d).zeichnen();
}

} // namespace zelto::euer
