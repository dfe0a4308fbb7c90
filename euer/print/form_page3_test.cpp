/*
 * Renders pages of the form from invented balances and typed entries and checks which amount
 * stands in which numbered row. A test fills the positions and entries in `w`, picks a year with
 * `jahr()` and prints with `seite()` or `drucken()`; the helpers then search the words of the page
 * by row number and right edge. A `PdfPage` is a snapshot, so after a changed balance, year or
 * `setgsform()` the page must be printed again. Receipts and deposits are entered with a minus:
 * −3,000 on 510000 is a profit of 3,000.
 */
#include "euer/print/form_pages.h"
#include "euer/print/form_test_support.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer::testing {
namespace {

// The form's y of a row of page 3(4) or of the interest page by its printed number (at the left
// edge, left of 2.7 cm); -1 for none.
double zeilenY(const PdfPage &seite, const QString &nummer)
{
    // Only words that end left of 2.7 cm count, so a Kz or an amount with the same digits further
    // right is not taken for the row number. The first match wins; its top is turned from points
    // into cm and shifted by the same 0.5 − 0.05 that `p4` applies.
    for (const PdfWord &w : seite.words) {
        if (w.text == nummer && w.xMax / punkteJeCm < 2.7)
            return w.yMin / punkteJeCm + 0.5 - 0.05;
    }
    // No printed row yields a negative y, so the tests ask `> 0` for a row that must be there and
    // `< 0` for one that must not.
    return -1;
}

// The amount of a page-3 row that ends at x (L 12.3, M 14.3, R 18.3).
QString p3(const PdfPage &seite, const QString &nummer, double x = 18.3, double dy = 0)
{
    // A missing row gives a text of its own instead of an empty string. Tests expect `QString()`
    // for a row printed without an amount, and that check would otherwise pass when the whole row
    // is gone.
    const double y = zeilenY(seite, nummer);
    return y < 0 ? u"<no row>"_s : endetBei(seite, x, y - 0.1 + dy);
}

// Row 81 carries its column heads above the amounts.
QString p3koepfe(const PdfPage &seite, const QString &nummer, double x = 18.3)
{
    return p3(seite, nummer, x, 0.3);
}

// The amount of an interest-page row that ends at x (L 12.0, R 18.4; 19.0 before 2008).
QString p4(const PdfPage &seite, const QString &nummer, double x = 18.4)
{
    // The row numbers of this page stand in Arial 8, their top at the row's y.
    for (const PdfWord &w : seite.words) {
        if (w.text == nummer && w.xMax / punkteJeCm < 2.7)
            return endetBei(seite, x, w.yMin / punkteJeCm + 0.5 - 0.05);
    }
    return u"<no row>"_s;
}

class FormPage3 : public FormPages {};

// Whether the boxes of two words have area in common: one printed over the other.
bool ueberdecken(const PdfWord &a, const PdfWord &b)
{
    // The comparisons are strict, so boxes that only touch do not count: a word ending at x = 100
    // and one starting at 100 on the same line give false.
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// Every pair of words of the page printed over each other, as "a | b".
QStringList ueberdeckungen(const PdfPage &seite)
{
    QStringList paare;
    for (qsizetype i = 0; i < seite.words.size(); ++i) {
        for (qsizetype j = i + 1; j < seite.words.size(); ++j) {
            if (ueberdecken(seite.words[i], seite.words[j]))
                paare << seite.words[i].text + u" | "_s + seite.words[j].text;
        }
    }
    return paare;
}

// The words of the page on the line of `wort` (their tops within 0.2 cm).
QList<PdfWord> aufDerZeileVon(const PdfPage &seite, const PdfWord &wort)
{
    QList<PdfWord> treffer;
    for (const PdfWord &w : seite.words) {
        // Tops are compared in points, and the tolerance allows for different font sizes on one
        // line. `wort` itself is in the result, as its distance is 0.
        if (std::abs(w.yMin - wort.yMin) <= 0.2 * punkteJeCm)
            treffer << w;
    }
    return treffer;
}

// The first word with this text, empty box for none.
PdfWord wortMit(const PdfPage &seite, const QString &text)
{
    // Callers must test `text.isEmpty()` before they use the box, since a missing word comes back
    // as a default `PdfWord`.
    for (const PdfWord &w : seite.words) {
        if (w.text == text)
            return w;
    }
    return {};
}

// For the interest page the years stand directly on both sides of its two limits, 2011 against
// 2012 and 2007 against 2008, so a limit moved by one year fails here.
TEST(FormLayouts, PageThreeAndTheInterestPageByYear)
{
    const struct {
        int jahr;
        Layout3 seite3;
        Layout4 seite4;
    } faelle[] = {
        {2030, Layout3::ab2015, Layout4::ab2012},
        {2015, Layout3::ab2015, Layout4::ab2012},
        {2014, Layout3::j2014, Layout4::ab2012},
        {2013, Layout3::von2012bis2013, Layout4::ab2012},
        {2012, Layout3::von2012bis2013, Layout4::ab2012},
        {2011, Layout3::von2010bis2011, Layout4::von2008bis2011},
        {2010, Layout3::von2010bis2011, Layout4::von2008bis2011},
        {2009, Layout3::j2009, Layout4::von2008bis2011},
        {2008, Layout3::j2008, Layout4::von2008bis2011},
        {2007, Layout3::j2007, Layout4::bis2007},
        {2003, Layout3::bis2006, Layout4::bis2007},
    };
    for (const auto &f : faelle) {
        EXPECT_EQ(layout3(f.jahr), f.seite3) << f.jahr;
        EXPECT_EQ(layout4(f.jahr), f.seite4) << f.jahr;
    }
}

TEST_F(FormPage3, FromTwentyFifteenThePartnershipLineAndTheYearsOfTheDeductions)
{
    jahr(2023);
    w.positionen.setzen(510000, -5000);
    w.positionen.setzen(518301, 700);
    w.positionen.setzen(210111, 0);
    w.positionen.setzen(530201, 800);
    for (int kz : {180, 181, 182})
        w.eingaben.kz[kz] = QString();
    // With 100 row 85 stays empty; after the switch to 201 further down it repeats the amount of
    // row 80.
    module->setgsform(100);
    PdfPage s = seite(3);
    EXPECT_TRUE(enthaelt(s, u"Nur bei Personengesellschaften/ gesonderten Feststellungen"_s));
    EXPECT_EQ(p3(s, u"85"_s), QString());
    for (const QString &jahrzeile : {u"aus 2020"_s, u"aus 2021"_s, u"aus 2022"_s})
        EXPECT_TRUE(enthaelt(s, jahrzeile)) << jahrzeile.toStdString();
    // Kz 180 to 182 always print; the rows "- in … abgezogen" never.
    for (const QString &nr : {u"73"_s, u"74"_s, u"75"_s})
        EXPECT_EQ(p3(s, nr), u"0,00"_s) << nr.toStdString();
    for (const QString &nr : {u"90"_s, u"91"_s, u"92"_s})
        EXPECT_EQ(p3(s, nr), QString()) << nr.toStdString();
    EXPECT_TRUE(enthaelt(s, u"- in 2020 abgezogen"_s));
    EXPECT_TRUE(enthaelt(s, u"3. Z u s ä t z l i c h e"_s));
    module->setgsform(201);
    s = seite(3);
    EXPECT_EQ(p3(s, u"85"_s), p3(s, u"80"_s));
    // Needed beside the comparison above, which would also hold if both rows were empty.
    EXPECT_NE(p3(s, u"85"_s), QString());
}

TEST_F(FormPage3, TwentyFourteenWordingsAndOnlyTheCodeBeforeTheWithdrawals)
{
    jahr(2014);
    const PdfPage s = seite(3);
    EXPECT_TRUE(enthaelt(
        s, u"- Hinzurechnung der Investitionsabzugsbeträge nach § 7g Abs. 2 Satz 1 EStG"_s));
    EXPECT_TRUE(enthaelt(s, u"- Gewinnzuschlag nach § 6c i. V. m. § 6b Abs. 7 und 10 EStG"_s));
    EXPECT_FALSE(enthaelt(s, u"Z u s ä t z l i c h e"_s));
    EXPECT_FALSE(enthaelt(s, u"Nur bei Personengesellschaften"_s));
    EXPECT_TRUE(enthaelt(s, u"99 29"_s) || enthaelt(s, u"29"_s));
    EXPECT_GT(zeilenY(s, u"93"_s), 0);
    EXPECT_LT(zeilenY(s, u"94"_s), 0);
}

TEST_F(FormPage3, FromTwentyTenTheProfitSurchargeStandsApart)
{
    // The balances form a tree whose parents hold the sums of their children: 300 + 200 = 500 on
    // 518000, and 1,000 + 500 = 1,500 on 510000. From 2010 the 300 of 518301 are taken out of the
    // receipts (1,500 − 300 = 1,200) and out of the total row (500 − 300 = 200); in 2009 both rows
    // still contain them.
    w.positionen.setzen(518301, -300);
    w.positionen.setzen(518001, -200);
    w.positionen.setzen(518000, -500);
    w.positionen.setzen(510100, -1000);
    w.positionen.setzen(510000, -1500);
    const struct {
        int jahr;
        // `zuschlag` and `gesamt` are printed row numbers; `zuschlagRow` and `gesamtRow` are the
        // amounts expected in those rows, and `einnahmen` is an amount as well.
        QString einnahmen, zuschlag, gesamt, zuschlagRow, gesamtRow;
    } faelle[] = {
        {2020, u"1.200,00"_s, u"76"_s, u"89"_s, u"300,00"_s, u"200,00"_s},
        {2012, u"1.200,00"_s, u"64"_s, u"76"_s, u"300,00"_s, u"200,00"_s},
        {2009, u"1.500,00"_s, u"71"_s, u"73"_s, u"300,00"_s, u"500,00"_s},
    };
    for (const auto &f : faelle) {
        jahr(f.jahr);
        const PdfPage s = seite(3);
        const QString erste = f.jahr >= 2014 ? u"71"_s : f.jahr >= 2010 ? u"61"_s : u"60"_s;
        EXPECT_EQ(p3(s, erste), f.einnahmen) << f.jahr;
        EXPECT_EQ(p3(s, f.zuschlag), f.zuschlagRow) << f.jahr;
        EXPECT_EQ(p3(s, f.gesamt), f.gesamtRow) << f.jahr;
    }
}

TEST_F(FormPage3, TwentyNineSumWithArrowAndEmptyInvestmentTables)
{
    jahr(2009);
    // 530000 holds 400 + 500 = 900, the sum of the two positions set next. Row 66 shows 500 in the
    // left column and carries it to the right with the sign turned.
    w.positionen.setzen(530000, 900);
    w.positionen.setzen(530001, 400);
    w.positionen.setzen(530101, 500);
    const PdfPage s = seite(3);
    EXPECT_EQ(p3(s, u"66"_s, 12.3), u"500,00"_s);
    EXPECT_EQ(p3(s, u"66"_s), u"-500,00"_s);
    for (const QString &nr : {u"74"_s, u"75"_s, u"76"_s, u"78"_s, u"79"_s, u"80"_s}) {
        EXPECT_GT(zeilenY(s, nr), 0) << nr.toStdString();
        EXPECT_EQ(p3(s, nr), QString()) << nr.toStdString();
    }
    // An empty result here also proves that row 77 is printed, because `p3` gives `<no row>` for a
    // missing one.
    EXPECT_EQ(p3(s, u"77"_s), QString());
    EXPECT_TRUE(enthaelt(s, u"Investitionsabzugsbeträge-Bildung (§ 7g Abs.1 EStG)"_s));
    EXPECT_TRUE(enthaelt(s, u"Investitionsabzugsbeträge-Hinzurechnungen (§ 7g Abs.2 EStG)"_s));
}

TEST_F(FormPage3, TwentySevenRowsOfTheDeductionsAndTheTable)
{
    jahr(2007);
    w.positionen.setzen(530001, 120);
    const PdfPage s = seite(3);
    for (const QString &nr : {u"48a"_s, u"48b"_s, u"48c"_s, u"55a"_s, u"55b"_s, u"55c"_s, u"55d"_s,
                              u"55e"_s, u"55f"_s, u"55g"_s})
        EXPECT_GT(zeilenY(s, nr), 0) << nr.toStdString();
    EXPECT_EQ(p3(s, u"48a"_s), u"-120,00"_s);
}

TEST_F(FormPage3, EntriesThatPrintOnlyWhenNotZero)
{
    jahr(2016);
    const PdfPage leer = seite(3);
    for (const QString &nr : {u"78"_s, u"79"_s})
        EXPECT_EQ(p3(leer, nr), QString()) << nr.toStdString();
    EXPECT_EQ(p3koepfe(leer, u"81"_s, 12.3), QString());
    EXPECT_EQ(p3koepfe(leer, u"81"_s), QString());
    EXPECT_EQ(p3(leer, u"80"_s), u"0,00"_s);
    w.eingaben.kz[250] = u"100"_s;
    w.eingaben.kz[255] = u"200"_s;
    w.eingaben.kz[261] = u"300"_s;
    w.eingaben.kz[262] = u"-50"_s;
    const PdfPage s = seite(3);
    EXPECT_EQ(p3(s, u"78"_s), u"100,00"_s);
    EXPECT_EQ(p3(s, u"79"_s), u"200,00"_s);
    EXPECT_EQ(p3koepfe(s, u"81"_s, 12.3), u"300,00"_s);
    EXPECT_EQ(p3koepfe(s, u"81"_s), u"-50,00"_s);
    // The 100 and 200 of rows 78 and 79 make the 300 of row 80. Row 82 then adds only Kz 262: 300
    // − 50 = 250. Were Kz 261 added too, it would be 550.
    EXPECT_EQ(p3(s, u"80"_s), u"300,00"_s);
    EXPECT_EQ(p3(s, u"82"_s), u"250,00"_s);
}

// K290, Kz 293, Kz 271 and Kz 219 agree with each other and with row 26 of the interest page.
TEST_F(FormPage3, ProfitLinesAgreeWithTheInterestPage)
{
    jahr(2020);
    w.positionen.setzen(510000, -10000);
    w.positionen.setzen(520000, 4000);
    w.positionen.setzen(527101, 3000);
    w.positionen.setzen(210110, 14000);
    w.positionen.setzen(210130, -500);
    w.eingaben.kz[262] = u"100"_s;
    // One call of `drucken()` yields both pages, so they are compared on the same state. The size
    // is asserted first because indexes 2 and 3 are read below.
    const QList<PdfPage> seiten = drucken();
    ASSERT_EQ(seiten.size(), 4);
    const PdfPage &s = seiten[2];
    // 6,000 profit, 14,000 withdrawn, 500 deposited: 7,400 over-withdrawn (the profit includes
    // Kz 262), 6 % of it is 444, below the ceiling of 3,000 − 2,050.
    EXPECT_EQ(p3(s, u"80"_s), u"6.000,00"_s);
    EXPECT_EQ(p3(s, u"82"_s), u"6.100,00"_s);
    EXPECT_EQ(p3(s, u"83"_s), u"444,00"_s);
    // Row 84 adds the interest to row 82, not to row 80: 6,100 + 444 = 6,544.
    EXPECT_EQ(p3(s, u"84"_s), u"6.544,00"_s);
    EXPECT_EQ(p4(seiten[3], u"26"_s), u"444,00"_s);
    EXPECT_EQ(p4(seiten[3], u"4"_s), u"6.100,00"_s);
    EXPECT_EQ(p3(s, u"93"_s), u"14.000,00"_s);
    EXPECT_EQ(p3(s, u"94"_s), u"500,00"_s);
}

// The non-deductible interest booked as a withdrawal (210115, under 210110) counts as interest:
// Kz 122 shows the withdrawals without it, as the interest computation does.
TEST_F(FormPage3, WithdrawalsAndDeposits)
{
    // The 1,100 on 210110 contain the 100 of 210115, so 1,000 remain, and 210104 adds 250: 1,250
    // withdrawn. The two negative balances are deposits: 200 + 300 = 500.
    w.positionen.setzen(210110, 1100);
    w.positionen.setzen(210115, 100);
    w.positionen.setzen(210104, 250);
    w.positionen.setzen(210106, -200);
    w.positionen.setzen(210130, -300);
    const QList<PdfPage> seiten = drucken();
    EXPECT_EQ(p3(seiten[2], u"93"_s), u"1.250,00"_s);
    EXPECT_EQ(p3(seiten[2], u"94"_s), u"500,00"_s);
    EXPECT_EQ(p4(seiten[3], u"9"_s), u"1.250,00"_s);
}

// --- The interest page ------------------------------------------------------------------------

TEST_F(FormPage3, InterestPageProfitAndLossRows)
{
    jahr(2016);
    w.positionen.setzen(510000, -3000);
    w.positionen.setzen(210110, 1000);
    PdfPage s = seite(4);
    EXPECT_EQ(p4(s, u"10"_s), u"-3.000,00"_s);
    EXPECT_EQ(p4(s, u"17"_s, 12.0), QString());
    // A loss.
    w.positionen.setzen(510000, 2000);
    // Setting 510000 a second time must replace the profit of 3,000: the loss of 2,000 expected in
    // row 17 would not come out if the balances were added up.
    s = seite(4);
    EXPECT_EQ(p4(s, u"10"_s), QString());
    EXPECT_EQ(p4(s, u"17"_s, 12.0), u"2.000,00"_s);
    EXPECT_EQ(p4(s, u"18"_s, 12.0), u"0,00"_s);
}

TEST_F(FormPage3, InterestPageWithoutDifference)
{
    jahr(2016);
    // Withdrawals equal to the profit give a difference of exactly 0. Row 12 prints it, while rows
    // 13 and 15 want a difference above or below zero and stay blank.
    w.positionen.setzen(510000, -1000);
    w.positionen.setzen(210110, 1000);
    const PdfPage s = seite(4);
    EXPECT_EQ(p4(s, u"12"_s), u"0,00"_s);
    EXPECT_EQ(p4(s, u"13"_s), QString());
    EXPECT_EQ(p4(s, u"15"_s, 12.0), QString());
}

TEST_F(FormPage3, InterestPagePrintsTypedEntriesUnscaled)
{
    jahr(2016);
    // Amounts from the books are multiplied by the factor: 2,000 × 0.51129 = 1,022.58 in row 4.
    // The entries 1.000,00, −400 and 250 keep their own figures.
    w.zeitraum.waehrungsfaktor = 0.51129;
    w.eingaben.kz[151] = u"1.000,00"_s;
    w.eingaben.kz[kzVeraeusserungsgewinn] = u"-400"_s;
    w.eingaben.kz[335] = u"250"_s;
    w.positionen.setzen(510000, -2000);
    const PdfPage s = seite(4);
    EXPECT_EQ(p4(s, u"5"_s), u"1.000,00"_s);
    EXPECT_EQ(p4(s, u"7"_s), u"-400,00"_s);
    EXPECT_EQ(p4(s, u"16"_s, 12.0), u"250,00"_s);
    EXPECT_EQ(p4(s, u"4"_s), u"1.022,58"_s);
}

// The printed pages as a reader of the PDF finds them: the interest page spells "Niedrigerer"
// and "Schuldzinsen", its left Kz 322 and 332 stand clear of their labels' "Wje", page 3's
// "EUR"/"Ct" stand clear of the withdrawals' amount (Kz 122), and on neither page is any word
// printed over another.
TEST_F(FormPage3, ThePrintedPagesReadCleanlyWithNoWordOverAnother)
{
    jahr(2026);
    w.positionen.setzen(510000, -30000);
    w.positionen.setzen(527101, 4000);
    w.positionen.setzen(210110, 48765.43);
    w.positionen.setzen(210130, -1500);
    w.eingaben.kz[335] = u"2.500"_s;
    const QList<PdfPage> seiten = drucken();
    ASSERT_EQ(seiten.size(), 4);
    const PdfPage &s3 = seiten[2];
    const PdfPage &zinsen = seiten[3];

    EXPECT_TRUE(enthaelt(zinsen, u"Niedrigerer Betrag aus III. oder IV."_s));
    EXPECT_TRUE(enthaelt(zinsen, u"Höchstbetrag der nicht abziehbaren Schuldzinsen"_s));
    EXPECT_TRUE(enthaelt(zinsen, u"V. Nicht abziehbare Schuldzinsen"_s));
    for (const PdfPage &seite : seiten) {
        for (const PdfWord &wort : seite.words) {
            EXPECT_NE(wort.text, u"Nierigerer"_s);
            EXPECT_NE(wort.text, u"Schulzinsen"_s);
        }
    }

    for (const QString &kz : {u"322"_s, u"332"_s}) {
        SCOPED_TRACE(kz.toStdString());
        const PdfWord k = wortMit(zinsen, kz);
        ASSERT_FALSE(k.text.isEmpty());
        // Without this flag the loop would pass silently when no `Wje` stands on the line and
        // nothing gets compared.
        bool wje = false;
        for (const PdfWord &w : aufDerZeileVon(zinsen, k)) {
            if (w.text == u"Wje"_s) {
                wje = true;
                EXPECT_LT(w.xMax, k.xMin);
            }
        }
        EXPECT_TRUE(wje);
    }
    EXPECT_EQ(p4(zinsen, u"16"_s, 12.0), u"2.500,00"_s);

    const PdfWord kz122 = wortMit(s3, u"122"_s);
    ASSERT_FALSE(kz122.text.isEmpty());
    PdfWord entnahmen;
    for (const PdfWord &w : aufDerZeileVon(s3, kz122)) {
        if (w.text == u"48.765,43"_s)
            entnahmen = w;
    }
    ASSERT_FALSE(entnahmen.text.isEmpty());
    // Counts the heads for the same reason as `wje` above: if none were found, the loop would have
    // checked nothing.
    int koepfe = 0;
    for (const PdfWord &w : s3.words) {
        if (w.text != u"EUR"_s && w.text != u"Ct"_s)
            continue;
        ++koepfe;
        EXPECT_FALSE(ueberdecken(w, entnahmen)) << w.text.toStdString();
    }
    EXPECT_GT(koepfe, 0);

    EXPECT_EQ(ueberdeckungen(s3).join(u", "_s).toStdString(), "");
    EXPECT_EQ(ueberdeckungen(zinsen).join(u", "_s).toStdString(), "");
}

TEST_F(FormPage3, InterestCeilingRowsChangeIn2014)
{
    // The balances stay the same for both years, and only the year is switched. In 2013 the typed
    // Kz 405 of 300 leaves row 23 at 1,000; in 2014 it is what row 23 shows, as −300, and row 22
    // goes from 5,000 to 4,000.
    w.positionen.setzen(527000, 5000);
    w.positionen.setzen(527001, -1000);
    w.positionen.setzen(527101, 4000);
    w.eingaben.kz[405] = u"300"_s;
    jahr(2013);
    PdfPage s = seite(4);
    EXPECT_TRUE(enthaelt(s, u"Tatsächlich angefallene Schuldzinsen des lfd. Wirtschaftsjahres"_s));
    EXPECT_EQ(p4(s, u"22"_s), u"5.000,00"_s);
    EXPECT_EQ(p4(s, u"23"_s), u"1.000,00"_s);
    EXPECT_TRUE(enthaelt(s, u"405"_s));
    jahr(2014);
    s = seite(4);
    EXPECT_TRUE(enthaelt(s, u"Übrige Schuldzinsen (Übertrag aus der Anlage EÜR)"_s));
    EXPECT_EQ(p4(s, u"22"_s), u"4.000,00"_s);
    EXPECT_EQ(p4(s, u"23"_s), u"-300,00"_s);
    EXPECT_TRUE(enthaelt(s, u"405"_s));
}

TEST_F(FormPage3, OlderInterestPagesPrintEveryRow)
{
    // No balance is set, so the rows have to print a figure even without bookings. `nummern` lists
    // rows with an amount in the right column: for 2010, rows 6, 7, 13 and 14 are left out because
    // they fill only the left one, and 4, 10 and 18 because they are headings.
    const struct {
        int jahr;
        QStringList nummern;
        double rechts;
        QString kode;
    } faelle[] = {
        {2010,
         {u"5"_s, u"8"_s, u"9"_s, u"11"_s, u"12"_s, u"15"_s, u"16"_s, u"17"_s, u"19"_s, u"20"_s,
          u"21"_s, u"22"_s, u"23"_s},
         18.4,
         u"77 10 1"_s},
        {2007,
         {u"2"_s, u"5"_s, u"6"_s, u"8"_s, u"9"_s, u"10c"_s, u"11"_s, u"12"_s, u"14"_s, u"15"_s,
          u"16"_s, u"17"_s, u"18"_s},
         19.0,
         u"77 07"_s},
    };
    for (const auto &f : faelle) {
        jahr(f.jahr);
        const PdfPage s = seite(4);
        for (const QString &nr : f.nummern)
            EXPECT_TRUE(istBetrag(p4(s, nr, f.rechts)))
                << f.jahr << " " << nr.toStdString() << " " << p4(s, nr, f.rechts).toStdString();
        EXPECT_TRUE(enthaelt(s, f.kode)) << f.jahr;
    }
}

} // namespace
} // namespace zelto::euer::testing
