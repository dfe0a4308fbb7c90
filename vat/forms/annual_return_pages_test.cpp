/*
 * Prints the four pages to a PDF, reads the words back with their positions and checks what stands
 * at the place of a form line. Most tests post bookings or fill `ustmatrix` directly, and the
 * figures object reads that matrix whenever a page or calculation asks for it. The matrix holds
 * one period at a time, so a test that has loaded single months must load the year again before it
 * computes the annual return. Several tests also compare the annual calculation with the monthly
 * advance returns over the same books.
 */
#include "vat/forms/annual_return_pages.h"

#include "vat/forms/advance_return_fields.h"
#include "vat/forms/annual_return_figures.h"
#include "vat/forms/form_page_test_support.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "vat/vat_figures.h"

#include <gtest/gtest.h>

namespace zelto::vatforms {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace vatforms::testing;
using report::testing::compareWithReference;
using report::testing::readPdfWords;
using routines::sicheresdatum;

// Left margins of the pages; the top margin is 1.7 cm.
constexpr double links[] = {0, 1.2, 0.9, 1.2, 0.9};

double wertY(int formzeile)
{
    return 1.7 + 0.85 * ((formzeile - 1) % 30 + 1) - 0.6;
}

// The tax of a form line as "euros cents", its base as the euros.
QString steuer(const QList<PdfPage> &p, int formzeile, double euro = 17.8, double cent = 18.6)
{
    // Thirty form lines to a page: 60 gives page 2 and 107 gives page 4. `links` has an unused
    // entry at 0 so that the page number can index it directly, while the page list counts from 0.
    const int seite = (formzeile - 1) / 30 + 1;
    const PdfPage &s = p[seite - 1];
    return endetBei(s, links[seite] + euro, wertY(formzeile)) + u' ' +
           endetBei(s, links[seite] + cent, wertY(formzeile));
}

QString basis(const QList<PdfPage> &p, int formzeile)
{
    return endetBei(p[1], links[2] + 13.4, wertY(formzeile));
}

class AnnualReturnPagesTest : public FormPageTest {
protected:
    // Fixes the current time at noon on 15 March 2025. Page 1 prints that day when no other date
    // applies, and its test expects it.
    AnnualReturnPagesTest() : FormPageTest(sicheresdatum(2025, 3, 15) + 0.5) {}
    void SetUp() override
    {
        // The base class comes first, since the settings and the figures below need the module to
        // be ready.
        FormPageTest::SetUp();
        einstellung(28, u"1234567890"_s);
        einstellung(29, u"Finanzamt Musterstadt"_s);
        einstellung(64, u"Muster GmbH"_s);
        einstellung(66, u"Hauptstraße 1"_s);
        einstellung(67, u"12345"_s);
        einstellung(68, u"Musterstadt"_s);
        // Bound to the module's matrix and not to a snapshot of it. Later `getustwerte` calls and
        // direct assignments to `ustmatrix` therefore show up in the figures without building them
        // again.
        figures = std::make_unique<vat::MatrixFigures>(module->ustmatrix);
        eingaben.name = u"Muster GmbH"_s;
        eingaben.art = u"Handel"_s;
    }

    // Loads the matrix with the whole year and replaces the period loaded before.
    void jahr(int j) { module->getustwerte(sicheresdatum(j, 1, 1), sicheresdatum(j, 12, 31)); }

    // Pages 1 to 4 of the year over the matrix as it stands.
    QList<PdfPage> seiten(int j, const QString &ticket = {}, int tag = 0)
    {
        // Loads no figures itself: the matrix must already hold the wanted period. The inputs are
        // passed by reference, so a test can change `eingaben`, `p15a` or `urBei` and simply print
        // again.
        return readPdfWords(pdf(
            [&](report::TReportWorks &rw) {
                const Erklaerungsseite s{rw, *module, *figures, j, eingaben, p15a, urBei};
                printUStESeite1(s, ticket);
                // Three page breaks for four pages, as the page functions draw on the current
                // page.
                rw.NewPage();
                printUStESeite2(s);
                rw.NewPage();
                printUStESeite3(s);
                rw.NewPage();
                printUStESeite4(s);
            },
            tag));
    }

    std::unique_ptr<vat::MatrixFigures> figures;
    Erklaerungseingaben eingaben;
    Paragraph15aWerte p15a;
    bool urBei = false;
};

TEST_F(AnnualReturnPagesTest, AYearWithoutBookingsPrintsDashes)
{
    jahr(2024);
    const QList<PdfPage> p = seiten(2024);
    // Must stop the test on failure, because the helpers index the pages without a check.
    ASSERT_EQ(p.size(), 4);
    for (const Umsatzzeile &z : umsatzzeilen()) {
        SCOPED_TRACE(z.zeile);
        // Not every turnover line has both columns, so the base is checked only where the line has
        // one, and the tax only where it has a kind of tax.
        if (z.basis) {
            EXPECT_EQ(basis(p, z.zeile), u"--"_s);
        }
        if (z.steuerart != Steuerart::Keine) {
            EXPECT_EQ(steuer(p, z.zeile), u"-- --"_s);
        }
    }
    EXPECT_EQ(steuer(p, 60), u"-- --"_s);
    EXPECT_EQ(steuer(p, 107), u"-- --"_s);
}

TEST_F(AnnualReturnPagesTest, TheBaseIsCutToWholeEurosBeforeTheTax)
{
    buchen({{sicheresdatum(2024, 5, 2), 10000, 8400, 1234.99, 1469.64, 0.19, 19, 1}});
    jahr(2024);
    const QList<PdfPage> p = seiten(2024);
    EXPECT_EQ(basis(p, 33), u"1.234"_s);
    EXPECT_EQ(steuer(p, 33), u"234 46"_s);
    EXPECT_EQ(steuer(p, 60), u"234 46"_s);
    EXPECT_EQ(steuer(p, 92), u"234 46"_s);
}

// A year of whole-euro bookings: the annual return's remaining tax equals the sum of the twelve
// monthly advance returns of the same books.
TEST_F(AnnualReturnPagesTest, TheYearEqualsItsTwelveAdvanceReturns)
{
    // Whole euros matter here: the base is cut to full euros once per return, so cents could be
    // lost twelve times in the months but only once in the year. The first booking grows with the
    // month, and 1 to 12 add up to 78, hence 78,000 a year.
    for (int m = 1; m <= 12; ++m) {
        const int d = sicheresdatum(2024, m, 10);
        buchen({{d, 10000, 8400, 1000.0 * m, 1190.0 * m, 0.19, 19, 1},
                {d, 10000, 8300, 200, 214, 0.07, 19, 1},
                {d, 3425, 70000, 300, 300, -0.19, 16, -1},
                {d, 3110, 70000, 500, 500, -0.19, 55, -1},
                {d, 3400, 70000, 100, 119, 0.19, 4, -1}});
    }
    buchen({{sicheresdatum(2024, 12, 20), 1800, 8910, 50, 59.5, 0.19, 71, 1}});
    jahr(2024);
    const QList<PdfPage> p = seiten(2024);
    double monate = 0;
    for (int m = 1; m <= 12; ++m) {
        // Each pass overwrites the matrix with one month. The pages were printed before the loop,
        // while it still held the year.
        module->getustwerte(sicheresdatum(2024, m, 1),
                            routines::monatsende(sicheresdatum(2024, m, 1)));
        monate += voranmeldungswerte(*figures, 2024, m).kz83;
    }
    // Back to the whole year, as `jahresberechnung` would otherwise work on December alone.
    jahr(2024);
    const Jahresberechnung j = jahresberechnung(*module, *figures, 2024, eingaben, p15a);
    EXPECT_NEAR(j.umsatzsteuer, monate, 0.001);
    // 19 % of 78,000 and of the withdrawal of 50, counted once, in line 34 only; 7 % of 2,400.
    EXPECT_EQ(basis(p, 34), u"50"_s);
    EXPECT_EQ(basis(p, 35), u"--"_s);
    EXPECT_EQ(steuer(p, 60), u"14.997 50"_s);
    EXPECT_EQ(steuer(p, 93), u"684 --"_s);   // 19 % of 3,600
    EXPECT_EQ(steuer(p, 95), u"1.140 --"_s); // 19 % of 6,000 under § 13b
    EXPECT_EQ(steuer(p, 66), u"1.140 --"_s);
    // Tax of 14,997.50 + 684 + 1,140, less input tax of 684 on the acquisitions, 1,140 on the §
    // 13b services and 12 x 19 = 228 on the purchases.
    EXPECT_EQ(steuer(p, 107), u"14.769 50"_s);
}

// A non-deductible acquisition (key 18) beside a § 13b service with deduction (key 79): the
// service's input tax is deducted once, in Kz 67, in the month and in the year.
TEST_F(AnnualReturnPagesTest, ServiceInputTaxIsDeductedOnceBesideAnAcquisition)
{
    const int maerz = sicheresdatum(2025, 3, 10);
    // The acquisition owes 19 % of 5,000 = 950 with nothing to deduct. The service owes 190 and
    // deducts 190, so 950 remains.
    buchen({{maerz, 3550, 70000, 5000, 5000, -0.19, 18, -1},
            {maerz, 3100, 70001, 1000, 1000, -0.19, 79, -1}});
    module->getustwerte(sicheresdatum(2025, 3, 1), sicheresdatum(2025, 3, 31));
    const Voranmeldungswerte m = voranmeldungswerte(*figures, 2025, 3);
    EXPECT_DOUBLE_EQ(m.wert(61), 0);
    EXPECT_DOUBLE_EQ(m.wert(67), 190);
    EXPECT_DOUBLE_EQ(m.wert(83), 950);
    // Beyond the value being zero, key 61 must not be marked for writing at all.
    for (const Feldwert &f : m.felder()) {
        EXPECT_FALSE(f.kennzahl == 61 && f.schreiben);
    }
    jahr(2025);
    const Jahresberechnung j = jahresberechnung(*module, *figures, 2025, eingaben, p15a);
    const std::vector<Vorsteuerzeile> vst = vorsteuerzeilen(*figures, 2025);
    // Returns -1 for a line that is not in the list, so that a missing line fails the test instead
    // of passing as a zero.
    const auto zeile = [&vst](int formzeile) {
        for (const Vorsteuerzeile &z : vst) {
            if (z.zeile == formzeile)
                return z.wert;
        }
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(zeile(63), 0);
    EXPECT_DOUBLE_EQ(zeile(66), 190);
    EXPECT_DOUBLE_EQ(j.umsatzsteuer, 950);
}

// An intra-EU acquisition of 1.000,00 at 19 %: acquisition tax and the same input tax.
TEST_F(AnnualReturnPagesTest, AnAcquisitionFillsKz89AndKz61)
{
    buchen({{sicheresdatum(2026, 3, 10), 3425, 70001, 1000, 1000, -0.19, 16, -1}});
    module->getustwerte(sicheresdatum(2026, 3, 1), sicheresdatum(2026, 3, 31));
    const Voranmeldungswerte m = voranmeldungswerte(*figures, 2026, 3);
    EXPECT_DOUBLE_EQ(m.wert(89), 1000);
    // Guards the dereference on the next line. `wert(89)` is the base of the key, while its tax is
    // read from the field itself.
    ASSERT_NE(m.zeile(89), nullptr);
    EXPECT_DOUBLE_EQ(m.zeile(89)->steuer, 190);
    EXPECT_DOUBLE_EQ(m.wert(61), 190);
    EXPECT_DOUBLE_EQ(m.wert(83), 0);
}

// The year's tax equals the sum of its twelve advance returns, key by key; the tax booked on a
// tax account under keys 50 to 52 is owed in both.
TEST_F(AnnualReturnPagesTest, TheYearsTaxIsTheSumOfItsMonthsForEveryKey)
{
    // Expected values are yearly totals, written as twelve times the month so that the monthly
    // share stays visible.
    struct Fall {
        const char *name;
        std::vector<Buchung> monat; // the rows of each month, dated the 10th
        double jahr;
        double kz318;
        double kz331;
    };
    // The date of 0 is a placeholder, filled in for each month below. In the first case three
    // amounts of 100 are owed per month, of which 200 belong to Kz 318 and 100 to Kz 331.
    const Fall faelle[] = {
        {"keys 50, 51 and 52 on a tax account",
         {{0, 1200, 1776, 100, 100, 0, 50, 1},
          {0, 1200, 1776, 100, 100, 0, 51, 1},
          {0, 1200, 1776, 100, 100, 0, 52, 1}},
         12 * 300.0,
         12 * 200.0,
         12 * 100.0},
        {"key 18, no deduction", {{0, 3550, 70000, 5000, 5000, -0.19, 18, -1}}, 12 * 950.0, 0, 0},
        {"key 79 with deduction", {{0, 3100, 70001, 1000, 1000, -0.19, 79, -1}}, 0, 0, 0},
        {"keys 18 and 79 together",
         {{0, 3550, 70000, 5000, 5000, -0.19, 18, -1}, {0, 3100, 70001, 1000, 1000, -0.19, 79, -1}},
         12 * 950.0,
         0,
         0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The cases share one database, so the bookings of the case before have to go first or
        // they would add to this one.
        module->books().exec(u"DELETE FROM J"_s);
        for (int m = 1; m <= 12; ++m) {
            // Takes a copy, so the dated booking does not change the table of cases.
            for (Buchung b : f.monat) {
                b.datum = sicheresdatum(2025, m, 10);
                buchen({b});
            }
        }
        double monate = 0;
        for (int m = 1; m <= 12; ++m) {
            module->getustwerte(sicheresdatum(2025, m, 1),
                                routines::monatsende(sicheresdatum(2025, m, 1)));
            monate += voranmeldungswerte(*figures, 2025, m).kz83;
        }
        // The loop leaves December in the matrix; the annual calculation needs the full year.
        jahr(2025);
        const Jahresberechnung j = jahresberechnung(*module, *figures, 2025, eingaben, p15a);
        EXPECT_NEAR(monate, f.jahr, 0.001);
        EXPECT_NEAR(j.umsatzsteuer, monate, 0.001);
        EXPECT_NEAR(j.kz318, f.kz318, 0.001);
        EXPECT_NEAR(j.kz331, f.kz331, 0.001);
        EXPECT_DOUBLE_EQ(j.kz391, 0);
    }
}

// From 2010 the input tax may not exceed the tax it belongs to: 250 against 190 prints 190, while
// 100 stays 100. With negative values the limit works towards zero, so -250 becomes -190 and -100
// stays. In 2009 the 250 is printed unchanged.
TEST_F(AnnualReturnPagesTest, InputTaxesAreLimitedByTheirCounterpartFrom2010)
{
    struct Fall {
        const char *name;
        int jahr;
        double erwerb; // tax of the acquisition (key 16, slot 3)
        double vorsteuer;
        QString zeile63;
    };
    const Fall faelle[] = {
        {"2009 unchanged", 2009, 190, 250, u"250 --"_s},
        {"2010 limited", 2010, 190, 250, u"190 --"_s},
        {"below the limit", 2010, 190, 100, u"100 --"_s},
        {"a negative value below a negative limit", 2010, -190, -250, u"-190 --"_s},
        {"a negative value above a negative limit", 2010, -190, -100, u"-100 --"_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        module->ustmatrix = {};
        module->ustmatrix[16][3] = {f.erwerb / 0.19, f.erwerb};
        module->ustmatrix[30][3] = {0, f.vorsteuer};
        module->ustmatrix[73][3] = {f.erwerb / 0.19, f.erwerb};
        module->ustmatrix[72][3] = {0, f.vorsteuer};
        const QList<PdfPage> p = seiten(f.jahr);
        EXPECT_EQ(steuer(p, 63), f.zeile63);
        EXPECT_EQ(steuer(p, 66), f.zeile63);
        EXPECT_EQ(steuer(p, 65), u"-- --"_s);
        EXPECT_EQ(steuer(p, 96), u"-- --"_s);
    }
}

TEST_F(AnnualReturnPagesTest, Prepayments)
{
    // Prepayments booked on the tax account of key 1, the special prepayment on that of 40.
    module->ustmatrix = {};
    // Tax of 1,900 and prepayments of 1,500, which are held as a negative amount, so the closing
    // payment is their plain sum: 400.
    module->ustmatrix[19][3] = {10000, 1900};
    module->ustmatrix[1][3] = {0, -1500};
    const Jahresberechnung berechnet = jahresberechnung(*module, *figures, 2024, eingaben, p15a);
    EXPECT_DOUBLE_EQ(berechnet.p, -1500);
    EXPECT_DOUBLE_EQ(berechnet.abschluss, 400);

    // A typed amount replaces the booked one and is entered without a sign: 1000 is printed as
    // -1.000 and leaves 900 to pay.
    eingaben.vorauszahlungssoll = u"1000"_s;
    QList<PdfPage> p = seiten(2024);
    EXPECT_EQ(steuer(p, 108), u"-1.000 --"_s);
    EXPECT_EQ(steuer(p, 109), u"900 --"_s);
    // Text that is not a number and a null string both fall back to the booked prepayments.
    for (const QString &text : {u"abc"_s, QString()}) {
        eingaben.vorauszahlungssoll = text;
        p = seiten(2024);
        EXPECT_EQ(steuer(p, 108), u"-1.500 --"_s);
        EXPECT_EQ(steuer(p, 109), u"400 --"_s);
    }
}

TEST_F(AnnualReturnPagesTest, CashBasisPrepaymentsFollowTheMode)
{
    // The setting and the new `ustcases` rows are written before `holeglobalwerte` runs. The
    // assertion on `isEA` further down makes sure that the cash-basis case is really the one
    // tested.
    einstellung(121, u"1"_s);
    db::Database &books = module->books();
    books.exec(u"INSERT INTO ustcases (Schl, UStFall, Satz, UStKonto, Nr)"
               " VALUES (1, 'Vorauszahlungen', -1, 1780, 30), (40, 'Sondervorauszahlung', -1,"
               " 1781, 32)"_s);
    module->holeglobalwerte();
    for (const int konto : {1780, 1781}) {
        // Removes an account of the same number first, so that exactly one row exists whatever the
        // test database brings along.
        books.exec(u"DELETE FROM K WHERE Ktonr = ?"_s, QVariantList{konto});
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (?, 1, 'USt')"_s,
                   QVariantList{konto});
    }
    // Monthly prepayments of 100 from February 2024 to March 2025; the special one of 50.
    for (int m = 2; m <= 15; ++m)
        books.exec(u"INSERT INTO KUMSATZ (Ktonr, Jahr, Monat, Soll, Haben, Abschluss)"
                   " VALUES (1780, ?, ?, 100, 0, 0)"_s,
                   QVariantList{m <= 12 ? 2024 : 2025, m <= 12 ? m : m - 12});
    books.exec(u"INSERT INTO KUMSATZ (Ktonr, Jahr, Monat, Soll, Haben, Abschluss)"
               " VALUES (1781, 2024, 2, 50, 0, 0)"_s);
    ASSERT_TRUE(module->isEA());
    const struct {
        int modus;
        double p;
    } faelle[] = {{0, -50}, {1, -1250}, {2, -1250}};
    // Mode 0 counts only the special prepayment of 50. Modes 1 and 2 come to twelve payments of
    // 100 plus that 50. The calendar year holds just eleven payments, February to December, so
    // both modes have to reach into 2025.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.modus);
        eingaben.vorauszahlungen = f.modus;
        EXPECT_DOUBLE_EQ(vorauszahlungssoll(*module, *figures, 2024, eingaben), f.p);
    }
}

TEST_F(AnnualReturnPagesTest, Paragraph15aCorrectionsOnPages3And4)
{
    figures->setWaehrungsfaktor(2);
    p15a.naI = 10;
    p15a.naM = 20;
    p15a.naEM = 30;
    p15a.zuI = 1;
    p15a.zuM = 2;
    p15a.zuEM = 3.5;
    p15a.checkBox[12] = true;
    const QList<PdfPage> p = seiten(2024);
    // Page 3 has two amount columns in section E: the deductible corrections end at 12.6 and 13.4,
    // those to be paid back at the usual 17.8 and 18.6.
    EXPECT_EQ(steuer(p, 86, 12.6, 13.4), u"20 --"_s);
    EXPECT_EQ(steuer(p, 88, 17.8, 18.6), u"7 --"_s);
    EXPECT_EQ(steuer(p, 89, 12.6, 13.4), u"120 --"_s);
    EXPECT_EQ(steuer(p, 89), u"13 --"_s);
    EXPECT_EQ(steuer(p, 97), u"13 --"_s);
    EXPECT_EQ(steuer(p, 100), u"-120 --"_s);
    EXPECT_EQ(steuer(p, 107), u"-107 --"_s);
    EXPECT_EQ(endetBei(p[2], links[3] + 15 + 0.25, wertY(78)).isEmpty(), false);
}

TEST_F(AnnualReturnPagesTest, Page1)
{
    einstellung(70, u"Steuerbüro Klug"_s);
    einstellung(72, u"Beraterweg 2"_s);
    einstellung(73, u"54321 Beraterstadt"_s);
    eingaben.berater = true;
    eingaben.kz110 = true;
    urBei = true;
    QList<PdfPage> p = seiten(2024, u"TT-4711"_s);
    const PdfPage &s = p[0];
    EXPECT_EQ(textBei(s, 1.2 + 14, 1.7 + 1.1), u"Transferticket"_s);
    EXPECT_EQ(textBei(s, 1.2 + 14, 1.7 + 1.95), u"TT-4711"_s);
    EXPECT_EQ(textBei(s, 1.2 + 0.83, 1.7 + 0.85 * 27 - 0.48), u"X beigefügt."_s);
    // Without name line 2 the adviser's name line 1 stands where line 2 would.
    EXPECT_EQ(textBei(s, 1.2 + 14.1, 1.7 + 23.6), u"Steuerbüro Klug"_s);
    EXPECT_EQ(textBei(s, 1.2 + 1, 1.7 + 24.3), u"15.03.2025"_s);
    EXPECT_EQ(textBei(s, 1.2 + 15.1, 1.7 + 4.5), u"1"_s);
    // An empty result means that the pages match the stored reference; otherwise the string
    // describes the difference.
    EXPECT_EQ(compareWithReference(p, u"vat_forms/ust2a_2024"_s), QString());

    // A typed date takes the place of the current one. The second print also has no ticket, so its
    // label has to vanish too, and the mark for the Anlage UR moves one row down to the other
    // wording.
    eingaben.datum = u"31.05.2025"_s;
    urBei = false;
    p = seiten(2024);
    EXPECT_TRUE(textBei(p[0], 1.2 + 14, 1.7 + 1.1).isEmpty());
    EXPECT_EQ(textBei(p[0], 1.2 + 0.83, 1.7 + 0.85 * 28 - 0.48),
              u"X nicht beigefügt, weil ich darin keine Angaben zu machen hatte."_s);
    EXPECT_EQ(textBei(p[0], 1.2 + 1, 1.7 + 24.3), u"31.05.2025"_s);
    // With the date hidden the page goes back to the current date, although the typed one is still
    // set.
    eingaben.datumSichtbar = false;
    p = seiten(2024);
    EXPECT_EQ(textBei(p[0], 1.2 + 1, 1.7 + 24.3), u"15.03.2025"_s);
}

// Every page names the client by the tax number as the tax office writes it when the user typed
// it so in the client settings ("27/815/08151", stored as its digits for the filings): page 1
// spaced in its box, pages 2 to 4 in their top line.
TEST_F(AnnualReturnPagesTest, EveryPageCarriesTheTaxNumberAsTheOfficeWritesIt)
{
    // Each case pairs the stored number with the typed form. The typed form is printed only if its
    // digits equal the stored ones: in the last case they end in 151 and 152, so the stored number
    // wins.
    const struct {
        const char *name;
        QString gespeichert;
        QString getippt;
        QString seite1;
        QString kopf;
    } faelle[] = {
        {"typed with its separators", u"2781508151"_s, u"27/815/08151"_s,
         u"2 7 / 8 1 5 / 0 8 1 5 1"_s, u"27/815/08151"_s},
        {"typed as digits", u"1234567890"_s, u"1234567890"_s, u"1 2 3 4 5 6 7 8 9 0"_s,
         u"1234567890"_s},
        // A number stored since without a typed form of its own is printed as stored.
        {"stored since", u"2781508152"_s, u"27/815/08151"_s, u"2 7 8 1 5 0 8 1 5 2"_s,
         u"2781508152"_s},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        einstellung(28, f.gespeichert);
        // Has to follow `einstellung`, which writes the stored number; this statement then sets
        // the typed form beside it in the same setting.
        module->books().exec(u"UPDATE emd SET texta = :t WHERE art = 28"_s,
                             QVariantMap{{u"t"_s, f.getippt}});
        const QList<PdfPage> p = seiten(2024);
        ASSERT_EQ(p.size(), 4);
        EXPECT_EQ(textBei(p[0], 1.2 + 1.8, 1.7 + 1.95, 3), f.seite1);
        for (int seite = 2; seite <= 4; ++seite) {
            EXPECT_EQ(zeileBei(p[seite - 1], 1.0 + 0.15),
                      u"- %1 - Steuernummer: "_s.arg(seite) + f.kopf);
        }
    }
}

TEST_F(AnnualReturnPagesTest, WordingsOfTheYear)
{
    // The years sit on both sides of each change: the sheet wording between 2015 and 2016, the
    // limit between 2019 and 2020, and 2025 for the next amount. No figures are loaded, as only
    // the fixed texts are checked.
    const struct {
        int jahr;
        QString grenze;
        QString blatt;
    } faelle[] = {{2015, u"17500"_s, u"besonderen"_s},
                  {2016, u"17500"_s, u"gesonderten"_s},
                  {2019, u"17500"_s, u"gesonderten"_s},
                  {2020, u"22000"_s, u"gesonderten"_s},
                  {2025, u"25000"_s, u"gesonderten"_s}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.jahr);
        const QList<PdfPage> p = seiten(f.jahr);
        EXPECT_TRUE(wort(p[0], f.grenze).has_value());
        EXPECT_TRUE(wort(p[0], f.blatt).has_value());
    }
}

} // namespace
} // namespace zelto::vatforms
