/*
 * Prints both pages to a PDF and reads the words back with their positions, so a value is checked
 * by where it stands as well as by its text. The fixture sets up a client without bookings; a test
 * fills cells of the VAT matrix or fields of the supplement, prints a year through `seiten` and
 * asks for the base, tax or value of a form line. The position helpers repeat the grid of the
 * pages, so a change of margins, row height or column edges there has to be made here too. The
 * last test compares whole pages with references.
 */
#include "vat/forms/anlage_ur_pages.h"

#include "vat/forms/form_page_test_support.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "vat/supplement_records.h"
#include "vat/vat_figures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelto::vatforms {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace vatforms::testing;
using report::testing::compareWithReference;
using report::testing::readPdfWords;
using routines::sicheresdatum;

// The pages' margins: top 1.6 cm, left 0.9 (page 1) and 1.2 (page 2).
constexpr double oben = 1.6;
double linkerRand(int formzeile)
{
    return formzeile <= 30 ? 0.9 : 1.2;
}

// The top of the row of a form line, from the sheet's edge.
double zeilenkopf(int formzeile)
{
    return oben + 0.85 * ((formzeile - 1) % 30);
}

// The word ending within a point of x (from the page's left margin) at the value height of a
// line; empty when none.
QString zeileEndetBei(const PdfPage &seite, int formzeile, double x)
{
    // The right edge of the word is compared, because the left edge of a right-aligned number
    // moves with its digits. The top of the text is expected 0.25 cm below the top of the row.
    const double xPt = (linkerRand(formzeile) + x) * punkteJeCm;
    const double yPt = (zeilenkopf(formzeile) + 0.25) * punkteJeCm;
    for (const PdfWord &w : seite.words) {
        if (std::abs(w.xMax - xPt) <= 1 && std::abs(w.yMin - yPt) <= 1)
            return w.text;
    }
    // Empty means that no word ends there, which is different from the dashes of a box without a
    // value.
    return {};
}

// The form line whose row holds the Kennzahl `kz` at its height, 0 when it is not on the page.
int kzZeile(const PdfPage &seite, int kz, int ersteZeile)
{
    // The same digits may also stand elsewhere on the page, so a match off the row grid is passed
    // over and the search goes on.
    for (const PdfWord &w : seite.words) {
        if (w.text != QString::number(kz))
            continue;
        const double reihe = (w.yMin / punkteJeCm - oben - 0.15) / 0.85;
        if (std::abs(reihe - std::round(reihe)) < 0.02)
            return ersteZeile + int(std::round(reihe));
    }
    return 0;
}

// Holds what the two pages read. Matrix cells and supplement fields set for one print stay set for
// the later prints of the same test.
class AnlageURPagesTest : public FormPageTest {
protected:
    AnlageURPagesTest() : FormPageTest(sicheresdatum(2026, 3, 15) + 0.5) {}
    void SetUp() override
    {
        FormPageTest::SetUp();
        einstellung(28, u"1234567890"_s);
        einstellung(64, u"Muster GmbH"_s);
        figures = std::make_unique<vat::MatrixFigures>(module->ustmatrix);
        // Starts the test without bookings. The tests write to the matrix after the figures were
        // made and do not rebuild them, so their expectations hold only while the figures read the
        // matrix itself and not a snapshot.
        module->ustmatrix = {};
    }

    // Both pages of the year over the matrix as it stands.
    QList<PdfPage> seiten(int jahr, int tag = 0)
    {
        return readPdfWords(pdf(
            [&](report::TReportWorks &rw) {
                const AnlageURSeite s{rw, *module, *figures, jahr, ergaenzungen};
                printAnlageUR1(s);
                // The page functions draw on the current page, so without this break both would
                // land on the first one and `p[1]` would not exist.
                rw.NewPage();
                printAnlageUR2(s);
            },
            tag));
    }

    // Page 1: the base of a line, its tax as "euros cents"; page 2: the value of a line.
    static QString basis(const QList<PdfPage> &p, int z) { return zeileEndetBei(p[0], z, 13.4); }
    // Euros and cents are separate words in separate columns. If either is missing, its side of
    // the blank stays empty and the comparison fails, even where dashes are expected.
    static QString steuer(const QList<PdfPage> &p, int z)
    {
        return zeileEndetBei(p[0], z, 17.8) + u' ' + zeileEndetBei(p[0], z, 18.6);
    }
    static QString wert(const QList<PdfPage> &p, int z) { return zeileEndetBei(p[1], z, 18.6); }

    std::unique_ptr<vat::MatrixFigures> figures;
    AnlageURWerte ergaenzungen;
};

TEST_F(AnlageURPagesTest, AnAcquisitionAtAnotherRateFillsLine11AndTheSum)
{
    // The cases cover the split into euros and cents: no cents print as dashes, an amount below
    // one euro keeps a 0 in the euro column, and a minus sign stands once, before the euros.
    const struct {
        double steuer;
        QString text;
    } faelle[] = {{1234.50, u"1.234 50"_s},
                  {1234.00, u"1.234 --"_s},
                  {0.50, u"0 50"_s},
                  {-12.30, u"-12 30"_s}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.steuer);
        module->ustmatrix[16][2] = {7715.63, f.steuer};
        const QList<PdfPage> p = seiten(2020);
        ASSERT_EQ(p.size(), 2);
        EXPECT_EQ(kzZeile(p[0], 798, 1), 11);
        EXPECT_EQ(kzZeile(p[0], 799, 1), 11);
        // The base loses its cents without rounding: 7715.63 prints as 7.715, not 7.716.
        EXPECT_EQ(basis(p, 11), u"7.715"_s);
        EXPECT_EQ(steuer(p, 11), f.text);
        EXPECT_EQ(steuer(p, 13), f.text);
    }
}

TEST_F(AnlageURPagesTest, WithoutBookingsEveryBoxShowsDashesInBothPrintKinds)
{
    const int basen[] = {7, 9, 10, 11, 12, 15, 17, 18, 19, 22, 23, 24, 25, 26, 29};
    const int steuern[] = {9, 10, 11, 12, 13, 17, 18, 19, 20, 22, 23, 24, 25, 26, 27, 29, 30};
    const int werte[] = {33, 34, 35, 37, 38, 39, 40, 41, 43, 44, 45, 47,
                         48, 49, 51, 52, 53, 55, 56, 57, 58, 59, 60};
    // Keeps the pages of the first print kind, so that the second pass can be compared with them.
    QList<PdfPage> vorher;
    for (const int tag : {0, 1}) {
        SCOPED_TRACE(tag);
        const QList<PdfPage> p = seiten(2024, tag);
        for (const int z : basen)
            EXPECT_EQ(basis(p, z), u"--"_s) << z;
        for (const int z : steuern)
            EXPECT_EQ(steuer(p, z), u"-- --"_s) << z;
        for (const int z : werte)
            EXPECT_EQ(wert(p, z), u"--"_s) << z;
        // The white kind leaves out the background only: every text is where it was.
        if (!vorher.isEmpty()) {
            EXPECT_EQ(report::testing::referenceText(p), report::testing::referenceText(vorher));
        }
        vorher = p;
    }
    // The background is not text and cannot be found in the PDF words, so page 1 is also rendered
    // as an image and its pixels are counted.
    const auto seite = [&](int tag) {
        return vorschau(
            [&](report::TReportWorks &rw) {
                printAnlageUR1({rw, *module, *figures, 2024, ergaenzungen});
            },
            tag);
    };
    EXPECT_GT(grauflaeche(seite(0)), 10000);
    const QImage weiss = seite(1);
    EXPECT_EQ(grauflaeche(weiss), 0);
    // The bars are drawn all the same.
    int schwarz = 0;
    // The mask drops the alpha byte, so a pixel counts as black by its three colour parts alone.
    for (int y = 0; y < weiss.height(); ++y)
        for (int x = 0; x < weiss.width(); ++x)
            schwarz += (weiss.pixel(x, y) & 0xffffff) == 0 ? 1 : 0;
    EXPECT_GT(schwarz, 5000);
}

// Prints change within one test, from newer layouts to older ones, and `p` is replaced with each
// year.
TEST_F(AnlageURPagesTest, WordingsAndRowsOfPage1FollowTheYear)
{
    QList<PdfPage> p = seiten(2013);
    EXPECT_EQ(textBei(p[0], 0.9 + 0.8, zeilenkopf(7) + 0.4), u"nach § 4b UStG"_s);
    EXPECT_TRUE(zeileBei(p[0], zeilenkopf(12) + 0.1 + 0.1).startsWith(u"neuer Fahrzeuge von"_s));
    EXPECT_TRUE(zeileBei(p[0], zeilenkopf(25) + 0.1 + 0.1)
                    .startsWith(u"Lieferungen von Mobilfunkgeräten und integrierten"_s));
    p = seiten(2014);
    EXPECT_EQ(textBei(p[0], 0.9 + 0.8, zeilenkopf(7) + 0.4), u"nach §§ 4b und 25c UStG"_s);
    EXPECT_TRUE(zeileBei(p[0], zeilenkopf(12) + 0.1 + 0.1)
                    .startsWith(u"neuer Fahrzeuge (§ 1b Abs. 2 und 3 UStG)"_s));
    EXPECT_TRUE(zeileBei(p[0], zeilenkopf(26) + 0.1 + 0.1).startsWith(u"Andere Leistungen"_s));

    // 2010: section C with four value lines and its sum in line 26, line 27 empty.
    p = seiten(2010);
    EXPECT_EQ(kzZeile(p[0], 877, 1), 25);
    EXPECT_EQ(textBei(p[0], 0.9 + 0.8, zeilenkopf(26) + 0.4), u"Summe"_s);
    EXPECT_EQ(steuer(p, 26), u"-- --"_s);
    // The line number is the whole text of the row, so nothing else may be printed there.
    EXPECT_EQ(zeileBei(p[0], zeilenkopf(27) + 0.4 + 0.1), u"27"_s);

    // 2008: the rows that are always zero, and the rates recomputed.
    module->ustmatrix[16][3] = {1000, 150};
    module->ustmatrix[18][4] = {200, 10};
    module->ustmatrix[63][3] = {300, 1};
    module->ustmatrix[64][4] = {400, 1};
    module->ustmatrix[54][1] = {500, 77};
    p = seiten(2008);
    for (const auto &[kz, zeile] : {std::pair{875, 24}, {876, 24}, {883, 26}, {884, 26}})
        EXPECT_EQ(kzZeile(p[0], kz, 1), zeile) << kz;
    EXPECT_EQ(basis(p, 24), u"--"_s);
    EXPECT_EQ(steuer(p, 24), u"-- --"_s);
    EXPECT_EQ(steuer(p, 26), u"-- --"_s);
    EXPECT_EQ(steuer(p, 9), u"190 --"_s);
    EXPECT_EQ(steuer(p, 10), u"14 --"_s);
    EXPECT_EQ(steuer(p, 17), u"57 --"_s);
    EXPECT_EQ(steuer(p, 18), u"28 --"_s);
    // The sum adds the recomputed taxes, 190 + 14 = 204; the booked ones would give 160.
    EXPECT_EQ(steuer(p, 13), u"204 --"_s);
    EXPECT_EQ(steuer(p, 23), u"77 --"_s);
    EXPECT_EQ(steuer(p, 27), u"77 --"_s);

    // Every year heads its columns in euros and cents.
    for (const int jahr : {1997, 2001, 2010, 2024}) {
        SCOPED_TRACE(jahr);
        p = seiten(jahr);
        EXPECT_EQ(textBei(p[0], 0.9 + 10.95, zeilenkopf(6) + 0.5), u"volle EUR"_s);
        EXPECT_EQ(textBei(p[0], 0.9 + 16.05, zeilenkopf(6) + 0.5), u"EUR"_s);
        EXPECT_EQ(textBei(p[0], 0.9 + 18.3, zeilenkopf(6) + 0.5), u"Ct"_s);
    }
}

TEST_F(AnlageURPagesTest, Page2From2011ReadsTheSupplement)
{
    module->ustmatrix[68][3] = {2000, 380};
    ergaenzungen.edit[10] = u"1500"_s;
    // The supplement carries the typed text and its number side by side. The test fills it by
    // hand, so it has to set `e10` whenever it changes `edit[10]`.
    ergaenzungen.e10 = vat::ganzzahlwert(ergaenzungen.edit[10]);
    ergaenzungen.edit[6] = u"12"_s;
    QList<PdfPage> p = seiten(2024);
    EXPECT_EQ(wert(p, 47), u"2.000"_s);
    EXPECT_EQ(wert(p, 48), u"1.500"_s);
    EXPECT_EQ(wert(p, 49), u"3.500"_s);
    EXPECT_EQ(textBei(p[1], 1.2 + 1.1, zeilenkopf(44) + 0.4), u"nach § 4 Nr."_s);
    EXPECT_EQ(textBei(p[1], 1.2 + 3.0, zeilenkopf(44) + 0.25), u"12"_s);
    EXPECT_EQ(textBei(p[1], 1.2 + 3.7, zeilenkopf(44) + 0.4), u"UStG"_s);

    ergaenzungen.edit[10] = u"abc"_s;
    ergaenzungen.e10 = vat::ganzzahlwert(ergaenzungen.edit[10]);
    p = seiten(2024);
    EXPECT_EQ(wert(p, 48), u"--"_s);
    EXPECT_EQ(wert(p, 49), u"2.000"_s);

    // The top line: the page and the tax number.
    EXPECT_EQ(zeileBei(p[1], 1.0 + 0.15), u"- 2 - Steuernummer: 1234567890"_s);
    // Typed with separators in the client settings, it is printed so.
    module->books().exec(u"UPDATE emd SET texta = '12/345/67890' WHERE art = 28"_s);
    p = seiten(2024);
    EXPECT_EQ(zeileBei(p[1], 1.0 + 0.15), u"- 2 - Steuernummer: 12/345/67890"_s);
}

TEST_F(AnlageURPagesTest, Page2BeforeTheSupplement)
{
    module->ustmatrix[9][3] = {100, 19};
    module->ustmatrix[12][3] = {50, 0};
    ergaenzungen.e3 = 999;
    QList<PdfPage> p = seiten(2010);
    EXPECT_EQ(zeileBei(p[1], zeilenkopf(36) + 0.4 + 0.1), u"36"_s);
    EXPECT_EQ(textBei(p[1], 1.2 + 0.8, zeilenkopf(42) + 0.4), u"Summe der Zeilen 38 bis 41"_s);
    EXPECT_EQ(kzZeile(p[1], 237, 31), 42);
    EXPECT_EQ(wert(p, 42), u"150"_s);
    EXPECT_EQ(kzZeile(p[1], 721, 31), 57);
    EXPECT_EQ(wert(p, 57), u"--"_s);
    // No word at all is expected here, not even dashes.
    EXPECT_EQ(wert(p, 49), QString());

    p = seiten(2001);
    EXPECT_EQ(textBei(p[1], 1.2 + 0.8, zeilenkopf(53) + 0.95),
              u"§ 52 Abs. 2 UStDV keine Umsatzsteuer einbehalten hat - sog. Nullregelung -"_s);
    EXPECT_EQ(kzZeile(p[1], 209, 31), 0);
    EXPECT_EQ(kzZeile(p[1], 289, 31), 54);
    EXPECT_EQ(wert(p, 36), u"--"_s);

    // For 1999 the heading follows the currency factor of the figures and not the year alone.
    for (const auto &[faktor, kopf] : {std::pair{1.0, u"volle DM"_s}, {0.5, u"volle EUR"_s}}) {
        figures->setWaehrungsfaktor(faktor);
        p = seiten(1999);
        SCOPED_TRACE(faktor);
        EXPECT_TRUE(zeileBei(p[1], oben + 0.5 + 0.1).endsWith(kopf));
    }
    p = seiten(1997);
    EXPECT_EQ(textBei(p[1], 1.2 + 0.8, zeilenkopf(31)),
              u"C. Steuerfreie Lieferungen, sonstige Leistungen und Eigenverbrauch"_s);
}

// Each Kennzahl of a layout in the row of its line.
TEST_F(AnlageURPagesTest, EveryKennzahlStandsInItsLine)
{
    using Liste = std::vector<std::pair<int, int>>;
    const Liste seite1Neu{{791, 7},  {781, 9},  {793, 10}, {798, 11}, {799, 11}, {794, 12},
                          {796, 12}, {742, 15}, {751, 17}, {746, 18}, {747, 19}, {748, 19},
                          {846, 22}, {847, 22}, {871, 23}, {872, 23}, {873, 24}, {874, 24},
                          {844, 25}, {845, 25}, {877, 26}, {878, 26}, {852, 29}, {853, 29}};
    const Liste seite1Von2010{{791, 7},  {798, 11}, {794, 12}, {742, 15}, {747, 19},
                              {846, 22}, {871, 23}, {873, 24}, {877, 25}, {852, 29}};
    const Liste seite1Alt{{871, 22}, {873, 23}, {875, 24}, {877, 25}, {883, 26}, {852, 29}};
    const Liste seite2Neu{{741, 33}, {744, 34}, {749, 35}, {237, 41}, {286, 43},
                          {287, 44}, {240, 49}, {209, 52}, {210, 53}, {208, 55},
                          {206, 56}, {721, 57}, {205, 58}, {204, 59}};
    const Liste seite2Von2010{{741, 33}, {237, 42}, {286, 44}, {287, 45}, {240, 50}, {209, 53},
                              {208, 55}, {206, 56}, {721, 57}, {205, 58}, {204, 59}};
    const Liste seite2Von2004{{237, 42}, {240, 50}, {209, 53}, {206, 56},
                              {207, 57}, {205, 58}, {204, 59}};
    const Liste seite2Von2001{{741, 33}, {237, 42}, {286, 44}, {287, 45}, {240, 50}, {289, 54},
                              {208, 55}, {206, 56}, {207, 57}, {205, 58}, {204, 59}};
    const struct {
        int jahr;
        const Liste &seite1;
        const Liste &seite2;
    } faelle[] = {{2024, seite1Neu, seite2Neu},
                  {2010, seite1Von2010, seite2Von2010},
                  {2004, seite1Alt, seite2Von2004},
                  {2001, seite1Alt, seite2Von2001}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.jahr);
        const QList<PdfPage> p = seiten(f.jahr);
        for (const auto &[kz, zeile] : f.seite1)
            EXPECT_EQ(kzZeile(p[0], kz, 1), zeile) << kz;
        for (const auto &[kz, zeile] : f.seite2)
            EXPECT_EQ(kzZeile(p[1], kz, 31), zeile) << kz;
    }
}

// The words and their places against the references of the layouts' years; the white print
// kind prints the same words.
TEST_F(AnlageURPagesTest, PagesOfTheYearsMatchTheirReferences)
{
    // Gives the pages some amounts, so that the references cover printed numbers as well as
    // dashes.
    module->ustmatrix[15][3] = {1200, 0};
    module->ustmatrix[16][3] = {10000, 1900};
    module->ustmatrix[61][3] = {3000, 0};
    module->ustmatrix[79][3] = {4000, 0};
    module->ustmatrix[6][3] = {25000, 0};
    module->ustmatrix[13][3] = {6000, 0};
    module->ustmatrix[75][3] = {700, 0};
    ergaenzungen.edit[1] = u"4 Nr. 2"_s;
    ergaenzungen.edit[9] = u"4 Nr. 8"_s;
    ergaenzungen.edit[10] = u"800"_s;
    ergaenzungen.e10 = 800;
    // The years stand on both sides of the changes: 2013 and 2014 differ in wording, 2010 has a
    // layout of its own, and the years before it vary in headings and rows.
    for (const int jahr : {1997, 1999, 2001, 2004, 2010, 2013, 2014, 2026}) {
        SCOPED_TRACE(jahr);
        const QList<PdfPage> p = seiten(jahr);
        // An empty string means no difference; otherwise the returned text appears in the failure
        // message.
        EXPECT_EQ(compareWithReference(p, u"vat_forms/anlage_ur_%1"_s.arg(jahr)), QString());
        EXPECT_EQ(report::testing::referenceText(seiten(jahr, 1)),
                  report::testing::referenceText(p));
    }
}

} // namespace
} // namespace zelto::vatforms
