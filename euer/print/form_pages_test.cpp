/*
 * Prints the Anlage EÜR form to PDF and checks the words on its pages by text and by position in
 * centimetres; a first group calls the field helpers and the choice of layout directly. The page
 * tests share the year values `w` and the client `module` of their fixture. A test fills these,
 * may pick another year with `jahr`, and then renders with `seite` or `drucken`, so a value
 * changed later needs a new rendering to show. `beginntBei` finds text by its left edge and
 * `endetBei` by its right edge, an empty result meaning that nothing stands there. The last group
 * compares whole documents, with stored references and between printer and file.
 */
#include "euer/print/form_fields.h"
#include "euer/print/form_pages.h"
#include "euer/print/form_print.h"
#include "euer/print/form_test_support.h"

#include "core/datamodule/client_data_module.h"
#include "report/report_works.h"
#include "report/testing/fake_report_printer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer::testing {
namespace {

// --- Fields ---------------------------------------------------------------------------------

TEST(FormFields, DateBoxes)
{
    // `letzter` picks the day: false gives the first of the month, true its last day, so February
    // 2016 yields 29 and February 2015 yields 28. The digits come out one by one with a space
    // between them, one for each box.
    const struct {
        quint16 monat, jahr;
        bool letzter;
        QString kaestchen;
    } faelle[] = {
        {7, 2013, false, u"0 1 0 7 2 0 1 3"_s}, {6, 2014, true, u"3 0 0 6 2 0 1 4"_s},
        {2, 2016, true, u"2 9 0 2 2 0 1 6"_s},  {2, 2015, true, u"2 8 0 2 2 0 1 5"_s},
        {12, 2009, true, u"3 1 1 2 2 0 0 9"_s}, {11, 2009, false, u"0 1 1 1 2 0 0 9"_s},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(datumkaestchen(vdattype{f.monat, f.jahr}, f.letzter), f.kaestchen)
            << f.monat << "/" << f.jahr;
}

TEST(FormFields, IncomeAndBusinessOwnerFromTheAssignment)
{
    // Each pair holds the income digit and the owner digit for the assignment with the same index.
    // Index 4 gives "3" and "1", for example. The last three entries are out of the pattern of the
    // first six: they run through the three kinds of income with owner "3".
    const char *erwartet[][2] = {{"1", "1"}, {"1", "2"}, {"2", "1"}, {"2", "2"}, {"3", "1"},
                                 {"3", "2"}, {"1", "3"}, {"2", "3"}, {"3", "3"}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(einkunftsart(i), QString::fromLatin1(erwartet[i][0])) << i;
        EXPECT_EQ(betriebsinhaber(i), QString::fromLatin1(erwartet[i][1])) << i;
    }
    // -1 stands for no assignment chosen and has to leave both fields empty.
    EXPECT_EQ(einkunftsart(-1), QString());
    EXPECT_EQ(betriebsinhaber(-1), QString());
}

TEST(FormFields, PositionTextsFollowTheSignOfTheRangeAndTheFactor)
{
    Jahreswerte w;
    w.zeitraum.waehrungsfaktor = 1;
    // Income is booked negative and expenses positive, yet both print as positive amounts:
    // `postext` turns the sign for 513001 and leaves that of 523101. `postextneg` gives the
    // opposite sign, here -1.234,50.
    w.positionen.setzen(513001, -1234.5);
    w.positionen.setzen(523101, 80);
    // A stored zero prints like a position that was never set, as an empty field. Only
    // `betragfeld`, used below with 0, writes "0,00".
    w.positionen.setzen(513101, 0);
    EXPECT_EQ(postext(w, 513001), u"1.234,50"_s);
    EXPECT_EQ(postextneg(w, 513001), u"-1.234,50"_s);
    EXPECT_EQ(postext(w, 523101), u"80,00"_s);
    EXPECT_EQ(postext(w, 513101), QString());
    EXPECT_EQ(postext(w, 514001), QString());
    EXPECT_EQ(betragfeld(w, 0), u"0,00"_s);
    // The factor is applied when the text is made, not when the position is set: the stored 80
    // becomes 80 × 0.51129 = 40.9032, printed as 40,90.
    w.zeitraum.waehrungsfaktor = 0.51129;
    EXPECT_EQ(postext(w, 523101), u"40,90"_s);
}

// --- Page 1 ---------------------------------------------------------------------------------

TEST(FormLayouts, EveryYearAfter2014PrintsThe2014Layout)
{
    // The years sit on both sides of the layout changes, because a wrong comparison shows there
    // first: 2013 and 2014 must differ, 2010 and 2013 must agree. 2030 and 2001 stand for the open
    // ends.
    EXPECT_EQ(layout1(2030), Layout1::ab2014);
    EXPECT_EQ(layout1(2014), Layout1::ab2014);
    EXPECT_EQ(layout1(2013), Layout1::von2010bis2013);
    EXPECT_EQ(layout1(2010), Layout1::von2010bis2013);
    EXPECT_EQ(layout1(2009), Layout1::j2009);
    EXPECT_EQ(layout1(2008), Layout1::j2008);
    EXPECT_EQ(layout1(2007), Layout1::j2007);
    EXPECT_EQ(layout1(2001), Layout1::bis2006);
    EXPECT_EQ(layout2(2025), Layout2::ab2014);
    EXPECT_EQ(layout2(2010), Layout2::von2010bis2013);
    EXPECT_EQ(layout2(2009), Layout2::von2008bis2009);
    EXPECT_EQ(layout2(2008), Layout2::von2008bis2009);
    EXPECT_EQ(layout2(2007), Layout2::j2007);
    EXPECT_EQ(layout2(2006), Layout2::bis2006);
}

TEST_F(FormPages, Year2020PrintsThe2014LayoutWithRowsOneToThirty)
{
    // No call of `jahr` comes first, so this also fixes the year the fixture starts with: 2020,
    // which has to appear in the heading although the layout is that of 2014.
    const PdfPage s = seite(1);
    // The row numbers stand at the left edge, ending at 2.3 cm.
    QList<PdfWord> links;
    for (const PdfWord &wort : s.words) {
        if (std::abs(wort.xMax / punkteJeCm - 2.3) <= 0.05)
            links << wort;
    }
    // The order of words in a PDF need not follow their place on the page, so the numbers are
    // sorted from top to bottom before they are compared with 1 to 30.
    std::sort(links.begin(), links.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.yMin < b.yMin; });
    QStringList nummern;
    for (const PdfWord &wort : links)
        nummern << wort.text;
    QStringList erwartet;
    for (int i = 1; i <= 30; ++i)
        erwartet << QString::number(i);
    EXPECT_EQ(nummern, erwartet);
    EXPECT_EQ(beginntBei(s, 16.43, 4.4), u"77"_s);
    EXPECT_EQ(beginntBei(s, 17.3, 4.4), u"20"_s);
    EXPECT_EQ(beginntBei(s, 18.3, 4.4), u"1"_s);
    EXPECT_EQ(beginntBei(s, 2.6, 4.95), u"Einnahmenüberschussrechnung"_s);
    EXPECT_EQ(beginntBei(s, 2.6, 5.5), u"nach § 4 Abs. 3 EStG für das Kalenderjahr 2020"_s);
    EXPECT_EQ(beginntBei(s, 16.6, 1.4), u"2020"_s);
}

TEST_F(FormPages, AFiscalYearFromJulyFillsTheDateBoxes)
{
    // The second argument is the month in which the fiscal year begins. Twelve months from July
    // 2013 end on 30 June 2014, so the right-hand boxes show the following calendar year.
    jahr(2013, 7);
    const PdfPage s = seite(1);
    EXPECT_EQ(beginntBei(s, 10.5, 6.1), u"0 1 0 7 2 0 1 3"_s);
    EXPECT_EQ(beginntBei(s, 15.2, 6.1), u"3 0 0 6 2 0 1 4"_s);
    EXPECT_EQ(beginntBei(s, 10.6, 5.8), u"Beginn"_s);
}

TEST_F(FormPages, AFiscalYearEndingInFebruaryOfALeapYearEndsOnThe29th)
{
    // The year named here is the one of the beginning: March 2015 leads to February 2016, and it
    // is the leap year of the end that counts.
    jahr(2015, 3);
    EXPECT_EQ(beginntBei(seite(1), 15.2, 6.1), u"2 9 0 2 2 0 1 6"_s);
}

TEST_F(FormPages, ACalendarFiscalYearPrintsNoDateBoxes)
{
    const PdfPage s = seite(1);
    EXPECT_EQ(beginntBei(s, 10.5, 6.1), QString());
    EXPECT_EQ(beginntBei(s, 10.6, 5.8), QString());
    // Searches the whole page, so the label is also found if it has moved away from the position
    // checked above.
    EXPECT_FALSE(enthaelt(s, u"Beginn"_s));
}

TEST_F(FormPages, SmallBusinessIncomeAtKz111AndNothingForZero)
{
    // Income is set with a negative sign, as the books hold it; the form shows it without.
    w.positionen.setzen(513001, -1234.5);
    EXPECT_EQ(endetBei(seite(1), 18.6, 11.8), u"1.234,50"_s);
    w.positionen.setzen(513001, 0);
    EXPECT_EQ(endetBei(seite(1), 18.6, 11.8), QString());
}

TEST_F(FormPages, WithoutPositionsOnlyTheComputedFieldsShowZero)
{
    const PdfPage s = seite(1);
    // Kz 103, the release of reserves, Kz 159 and the carry-over.
    for (double y : {14.8, 19.25, 20.1, 28.0})
        EXPECT_EQ(endetBei(s, 18.6, y), u"0,00"_s) << y;
    // A position field: Kz 112.
    EXPECT_EQ(endetBei(s, 18.6, 14.1), QString());
}

TEST_F(FormPages, ReleaseOfReservesAndIncomeSumByYear)
{
    // 500 released from a reserve, 300 from the reserve that the sum leaves out from 2009.
    w.positionen.setzen(518101, -500);
    // 518000 and 510000 are totals that already contain both releases, 500 + 300 = 800. They are
    // set by hand because nothing adds up the single positions here.
    w.positionen.setzen(518301, -300);
    w.positionen.setzen(518000, -800);
    w.positionen.setzen(510000, -800);
    // The 300 of 518301 leaves the two fields in different years. In 2008 both show 800; in 2009
    // the release still shows 800 but the sum is 800 - 300 = 500; in 2013 both show 500.
    const struct {
        int jahr;
        double freigabeY, summeY;
        QString freigabe, summe;
    } faelle[] = {
        {2013, 18.8, 19.5, u"500,00"_s, u"500,00"_s},
        {2009, 18.8, 19.5, u"800,00"_s, u"500,00"_s},
        {2008, 18.8, 19.5, u"800,00"_s, u"800,00"_s},
    };
    for (const auto &f : faelle) {
        jahr(f.jahr);
        const PdfPage s = seite(1);
        EXPECT_EQ(endetBei(s, 18.6, f.freigabeY), f.freigabe) << f.jahr;
        EXPECT_EQ(endetBei(s, 18.6, f.summeY), f.summe) << f.jahr;
    }
    // Starts again from empty positions, since 518301 would otherwise keep its 300. Without it the
    // 2009 release equals the 500 of 518101.
    w.positionen = Positionswerte{};
    w.positionen.setzen(518101, -500);
    w.positionen.setzen(518000, -500);
    jahr(2009);
    EXPECT_EQ(endetBei(seite(1), 18.6, 18.8), u"500,00"_s);
}

TEST_F(FormPages, LegalFormAndAssignmentIn2014)
{
    module->setgsform(100);
    w.eingaben.zuordnung = 4; // "5 Selbstständig Ehemann/Stpfl."
    w.eingaben.artDesBetriebs = u"Architekt"_s;
    PdfPage s = seite(1);
    EXPECT_EQ(beginntBei(s, 7.6, 7.5), u"Einzelunternehmen"_s);
    EXPECT_EQ(beginntBei(s, 7.6, 6.9), u"Architekt"_s);
    EXPECT_EQ(beginntBei(s, 7.6, 8.1), u"3"_s);
    EXPECT_EQ(beginntBei(s, 7.6, 8.7), u"1"_s);
    // Not every legal form has a text on the page: 201 leaves the field empty where 100 prints
    // one.
    module->setgsform(201);
    s = seite(1);
    EXPECT_EQ(beginntBei(s, 7.6, 7.5), QString());
}

TEST_F(FormPages, The2009LayoutHasRows3aAnd11a)
{
    jahr(2009);
    // 511501 prints in the inner column, whose amounts end at 12.1 cm, and not at the 18.6 cm of
    // the main column.
    w.positionen.setzen(511501, -250);
    const PdfPage s = seite(1);
    EXPECT_EQ(endetBei(s, 2.3, 6.2), u"3a"_s);
    EXPECT_EQ(endetBei(s, 2.3, 14.15), u"11a"_s);
    EXPECT_EQ(endetBei(s, 2.3, 14.65), u"12"_s);
    EXPECT_EQ(endetBei(s, 12.1, 14.0), u"250,00"_s);
}

// --- Page 2 ---------------------------------------------------------------------------------

TEST_F(FormPages, MealExpensesComeOffTheDoubleHousekeeping)
{
    w.positionen.setzen(523751, 1000);
    // Kz 171 is entered as text. The 120 is taken off the 1,000 of 523751, leaving 880, and is
    // printed a second time in its own field lower down. An entry of "0" takes nothing off and
    // leaves that field empty.
    w.eingaben.kz[171] = u"120"_s;
    PdfPage s = seite(2);
    EXPECT_EQ(endetBei(s, 18.3, 7.9), u"880,00"_s);
    EXPECT_EQ(endetBei(s, 18.3, 20.45), u"120,00"_s);
    w.eingaben.kz[171] = u"0"_s;
    s = seite(2);
    EXPECT_EQ(endetBei(s, 18.3, 7.9), u"1.000,00"_s);
    EXPECT_EQ(endetBei(s, 18.3, 20.45), QString());
    // More meal expenses than housekeeping costs: a negative amount.
    w.eingaben.kz[171] = u"1.200,00"_s;
    EXPECT_EQ(endetBei(seite(2), 18.3, 7.9), u"-200,00"_s);
}

TEST_F(FormPages, WithoutPositionsPageTwoShowsOnlyTheComputedFields)
{
    const PdfPage s = seite(2);
    // Collecting every amount on the page proves that there is no fourth one; the checks by
    // position after it only say where the three stand.
    QStringList betraege;
    for (const PdfWord &wort : s.words) {
        if (istBetrag(wort.text))
            betraege << wort.text;
    }
    // The carry-over, Kz 234 and Kz 199.
    EXPECT_EQ(betraege, QStringList({u"0,00"_s, u"0,00"_s, u"0,00"_s}));
    EXPECT_EQ(endetBei(s, 18.3, 2.35), u"0,00"_s);
    EXPECT_EQ(endetBei(s, 18.3, 14.9), u"0,00"_s);
    EXPECT_EQ(endetBei(s, 18.3, 28.05), u"0,00"_s);
}

TEST_F(FormPages, TheCarryOverOfPageOneStandsAtTheTopOfPageTwo)
{
    // The carry-over is 700 + 300.25 + 50 = 1,050.25. Both pages are taken from one rendering, so
    // they are compared as they would be handed in together.
    w.positionen.setzen(520100, 700);
    w.positionen.setzen(525501, 300.25);
    w.positionen.setzen(524001, 50);
    const QList<PdfPage> seiten = drucken();
    // Stops the test on a wrong page count, because the list is indexed right after.
    ASSERT_EQ(seiten.size(), 4);
    EXPECT_EQ(endetBei(seiten[0], 18.6, 28.0), u"1.050,25"_s);
    EXPECT_EQ(endetBei(seiten[1], 18.3, 2.35), u"1.050,25"_s);
}

TEST_F(FormPages, TheTradeTaxRowCarriesNoAmountInAnyLayout)
{
    // Fills other expense positions, so that the page carries amounts that could slip into the
    // trade-tax row. The row is then checked in both columns, at 12.3 and 18.3 cm.
    for (int p : {520000, 523801, 210113, 527101, 523101})
        w.positionen.setzen(p, 100);
    const struct {
        int jahr;
        double y;
    } faelle[] = {{2014, 22.4}, {2012, 21.8}};
    for (const auto &f : faelle) {
        jahr(f.jahr);
        const PdfPage s = seite(2);
        EXPECT_TRUE(enthaelt(s, u"Gewerbesteuer"_s)) << f.jahr;
        EXPECT_EQ(endetBei(s, 12.3, f.y), QString()) << f.jahr;
        EXPECT_EQ(endetBei(s, 18.3, f.y), QString()) << f.jahr;
    }
    // The older layouts have no trade-tax row at all (their references show the whole page).
}

TEST_F(FormPages, WordingsOfPageTwoByYear)
{
    const struct {
        int jahr;
        QStringList texte;
    } faelle[] = {
        {2016,
         {u"Herabsetzungsbeträge nach § 7g Abs. 2 Satz 2 EStG"_s,
          u"Kraftfahrzeugkosten für Wege zwischen Wohnung und erster Betriebsstätte;"_s,
          u"erster Betriebsstätte (Pendlerpauschale); Familienheimfahrten"_s}},
        {2014,
         {u"Herabsetzungsbeträge nach § 7g Abs. 2 EStG"_s,
          u"Betriebsstätte (Rntfernungspauschale); Familienheimfahrten"_s}},
        {2012,
         {u"Sonderabschreibungen nach § 7g Abs. 2 EStG"_s,
          u"Betriebsstätte (Pendlerpauschale); Familienheimfahrten"_s}},
        {2008, {u"(Entfernungspauschale wird in Zeile 63 eingetragen)"_s}},
    };
    for (const auto &f : faelle) {
        jahr(f.jahr);
        const PdfPage s = seite(2);
        for (const QString &text : f.texte)
            EXPECT_TRUE(enthaelt(s, text)) << f.jahr << " " << text.toStdString();
    }
}

TEST_F(FormPages, In2012TheHomeOfficeAndEntertainmentRows)
{
    jahr(2012);
    // 523101 belongs in the main column alone. For entertainment the row is split: 210112 goes to
    // the middle column and 523601 to the main one.
    w.positionen.setzen(523101, 640);
    w.positionen.setzen(210112, 30);
    w.positionen.setzen(523601, 70);
    const PdfPage s = seite(2);
    EXPECT_EQ(endetBei(s, 18.3, 20.35), u"640,00"_s);
    EXPECT_EQ(endetBei(s, 12.3, 20.35), QString());
    EXPECT_EQ(endetBei(s, 12.3, 18.95), u"30,00"_s);
    EXPECT_EQ(endetBei(s, 18.3, 18.95), u"70,00"_s);
}

TEST_F(FormPages, In2008TheExpenseSumLeavesTheTravelAllowanceOut)
{
    w.positionen.setzen(520000, 1000);
    // The allowance of 400 is added to the 1,000 of 520000 in 2005 and 2009, giving 1,400, but not
    // in 2008. 523101 raises the sum in none of these years.
    w.positionen.setzen(530001, 400);
    w.positionen.setzen(523101, 1000);
    const struct {
        int jahr;
        double y;
        QString summe;
    } faelle[] = {
        {2008, 23.0, u"1.000,00"_s},
        {2009, 23.0, u"1.400,00"_s},
        {2005, 23.8, u"1.400,00"_s},
    };
    for (const auto &f : faelle) {
        jahr(f.jahr);
        const PdfPage s = seite(2);
        EXPECT_EQ(endetBei(s, 18.3, f.y), f.summe) << f.jahr;
        // 2008: the travel allowance has no amount of its own on the page.
        EXPECT_EQ(enthaelt(s, u"400,00"_s), f.jahr != 2008) << f.jahr;
    }
}

TEST_F(FormPages, OlderLayoutsPrintTheNonDeductibleInterestAndCarryTheBlockSums)
{
    jahr(2009);
    // The block sum is 5,000 + 200 = 5,200, made from the two single positions. The vehicle block
    // instead takes its 900 from 523000, with no single vehicle cost set.
    w.positionen.setzen(527101, 5000);
    w.positionen.setzen(523601, 200);
    w.positionen.setzen(523000, 900);
    w.schuldzinsen.nichtabziehbar = 0; // computed again by the print
    const PdfPage s = seite(2);
    // "Übrige Schuldzinsen": abziehbar in the middle column.
    EXPECT_EQ(endetBei(s, 12.3, 13.85), u"5.000,00"_s);
    // "Summe (abziehbar)" in the middle and the main column.
    EXPECT_EQ(endetBei(s, 12.3, 17.35), u"5.200,00"_s);
    EXPECT_EQ(endetBei(s, 18.3, 17.35), u"5.200,00"_s);
    // "Verbleibender Betrag" of the vehicle block likewise.
    EXPECT_EQ(endetBei(s, 12.3, 8.3), u"900,00"_s);
    EXPECT_EQ(endetBei(s, 18.3, 8.3), u"900,00"_s);
}

// --- References and destinations --------------------------------------------------------------

class FormReferences : public FormPages {
protected:
    // One value in every field the books can fill.
    void fuellen()
    {
        // The counter runs on through both lists, so no two positions get the same amount and a
        // value in the wrong field changes the page. The income positions get -100 to -1,600, the
        // others 170.5 to 600.5. Totals such as 510000 are numbered like the rest and do not match
        // their parts. A position inserted in the middle shifts all later amounts and thereby the
        // references.
        int i = 1;
        for (int p : {513001, 513101, 514001, 510100, 511001, 511501, 511000, 512001, 519801,
                      519901, 515001, 517101, 517001, 518000, 518301, 510000}) {
            w.positionen.setzen(p, -100.0 * i);
            ++i;
        }
        for (int p : {524001, 524101, 520100, 521000, 522000, 525301, 525401, 525501, 526001,
                      526101, 525101, 525201, 525001, 523111, 523751, 523121, 523201, 523701,
                      523301, 523401, 523441, 523421, 523461, 527001, 527101, 529801, 529901,
                      528000, 523901, 210111, 523501, 210112, 523601, 523101, 210113, 523801,
                      523003, 523005, 523001, 523009, 523011, 530001, 523000, 520000}) {
            w.positionen.setzen(p, 10.0 * i + 0.5);
            ++i;
        }
        w.eingaben.name = u"Mustermann"_s;
        w.eingaben.vorname = u"Erika"_s;
        w.eingaben.artDesBetriebs = u"Tischlerei"_s;
        w.eingaben.zuordnung = 2;
        w.eingaben.betriebsaufgabe = true;
        w.eingaben.grundstuecksverkaeufe = false;
        // 523751 is set to 310.5, so the 2014 layout shows 286,50 for the double housekeeping
        // after these 24.
        w.eingaben.kz[171] = u"24,00"_s;
        module->setgsform(102);
    }
};

TEST_F(FormReferences, EveryLayoutAgainstItsReference)
{
    fuellen();
    // 2020 and 2014 share the layouts of pages 1 and 2 but differ on page 3(4), so both are
    // needed.
    for (int j : {2020, 2014, 2012, 2009, 2008, 2007, 2005}) {
        // 2012 begins in April, which brings filled date boxes into one of the references.
        jahr(j, j == 2012 ? 4 : 1);
        const QList<PdfPage> seiten = drucken();
        EXPECT_EQ(report::testing::qpdfCheck(datei()), QString()) << j;
        EXPECT_EQ(seiten.size(), 4) << j;
        // An empty string means no difference; otherwise the text returned appears in the failure
        // message.
        EXPECT_EQ(
            report::testing::compareWithReference(seiten, u"euer_forms/anlage_euer_%1"_s.arg(j)),
            QString())
            << j;
    }
}

// The preview and the printer run the same routine: a print on the printer finds the same
// words on the same lines as the PDF file, and every amount ends at the same stop. (Within a
// line, words drift a little: text is measured at the resolution of each device.)
TEST_F(FormReferences, PrinterAndFileGiveTheSamePages)
{
    fuellen();
    jahr(2021);
    const QList<PdfPage> datei = drucken();
    report::testing::FakeReportPrinter drucker;
    drucker.outputFile = ordner.filePath(u"drucker.pdf"_s);
    // The printer is set globally and lives only in this test. It must be taken back before the
    // test ends, and no assertion that could leave early may stand in between.
    report::setReportPrinter(&drucker);
    report::TReportWorks rw;
    formulardruck(rw, *module, w, report::dPrinter);
    report::setReportPrinter(nullptr);
    const QList<PdfPage> gedruckt = report::testing::readPdfWords(drucker.outputFile);
    ASSERT_EQ(gedruckt.size(), datei.size());
    int betraege = 0;
    for (qsizetype n = 0; n < datei.size(); ++n) {
        // The search below accepts any matching word, even one already matched, so extra or
        // missing repetitions show up only in this count.
        EXPECT_EQ(gedruckt[n].words.size(), datei[n].words.size()) << n;
        for (const PdfWord &a : std::as_const(datei[n].words)) {
            const bool betrag = istBetrag(a.text);
            const bool gefunden = std::any_of(
                gedruckt[n].words.cbegin(), gedruckt[n].words.cend(), [&](const PdfWord &b) {
                    // Positions are in points here. Amounts are right-aligned, so their right edge
                    // must agree within 1; other words may drift by up to 10 at the left edge.
                    return b.text == a.text && std::abs(b.yMin - a.yMin) <= 1 &&
                           (betrag ? std::abs(b.xMax - a.xMax) <= 1
                                   : std::abs(b.xMin - a.xMin) <= 10);
                });
            EXPECT_TRUE(gefunden) << n << " " << a.text.toStdString();
            betraege += betrag ? 1 : 0;
        }
    }
    // Guards against an empty comparison: with hardly any amounts on the pages, the loop above
    // would pass without proving much.
    EXPECT_GT(betraege, 50);
}

} // namespace
} // namespace zelto::euer::testing
