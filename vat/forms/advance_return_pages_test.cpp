/*
 * Draws the two form pages into a PDF, reads the words back by their position and compares the
 * cells with expected texts. A test fills the VAT matrix either with bookings followed by `laden`
 * or by writing cells of `module->ustmatrix` directly, and then calls `seiten` to draw. `Blatt`
 * turns form columns and rows into centimetres, and `betraege` reads the amounts of one row at
 * those places. Colours and covered areas are checked on preview images from `bild`. Settings and
 * matrix cells belong to the fixture, so a change made in the middle of a test applies to its
 * later drawings.
 */
#include "vat/forms/advance_return_pages.h"

#include "vat/forms/advance_return_fields.h"
#include "vat/forms/form_page_test_support.h"
#include "vat/forms/tax_number_row.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/testing/test_seams.h"
#include "vat/vat_figures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace zelto::vatforms {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace vatforms::testing;
using report::testing::compareWithReference;
using report::testing::readPdfWords;
using routines::sicheresdatum;

// The grid of a page: its left margin in cm; the top margin is 0.6 cm.
struct Blatt {
    double links;
    double x(double spalte) const { return links + spalte * 0.98; }
    // Row r lies at 0.6 + 0.635 r cm, and `dy` shifts within the row; row 26 with -0.45 gives 0.6
    // + 16.51 - 0.45 = 16.66 cm. Fractional rows are allowed, since some marks stand between two
    // rows.
    static double y(double zeile, double dy = 0) { return 0.6 + zeile * 0.635 + dy; }
};
constexpr Blatt blatt1{1.0};
// Page 2 is placed from the right: a grid 19.4 columns wide ends 0.8 cm before the edge of a 21 cm
// sheet, which gives a left margin of 1.188 cm.
constexpr Blatt blatt2{21 - 19.4 * 0.98 - 0.8};

// The amounts of grid row r: base, tax euros and cents, joined by "|".
QString betraege(const PdfPage &seite, const Blatt &b, double r)
{
    // Amounts are right-aligned, so a cell is found by where its text ends, not where it starts. A
    // cell in which nothing is printed yields an empty part: "|216|--" is a row without a base,
    // with 216 euros and a dash for zero cents.
    const double y = Blatt::y(r, -0.45);
    return endetBei(seite, b.x(13.7), y) + u'|' + endetBei(seite, b.x(18.5), y) + u'|' +
           endetBei(seite, b.x(19.25), y);
}

class AdvanceReturnPagesTest : public FormPageTest {
protected:
    // The base receives a fixed point in time, noon of 10 February 2024. The transmission test
    // expects exactly this day in the printed text.
    AdvanceReturnPagesTest() : FormPageTest(sicheresdatum(2024, 2, 10) + 0.5) {}
    void SetUp() override
    {
        FormPageTest::SetUp();
        // Settings 28 and 35 hold the tax number and the federal state. Both must be filled here,
        // because a missing one raises an error message at each drawing of page 1.
        einstellung(28, u"1234567890"_s);
        einstellung(35, u"1"_s);
        einstellung(64, u"Muster GmbH"_s);
        einstellung(29, u"Finanzamt Musterstadt"_s);
        // Tests write to `ustmatrix` after this line and expect the next drawing to show the new
        // amounts, so the figures have to follow the matrix of the module rather than a state
        // taken here.
        figures = std::make_unique<vat::MatrixFigures>(module->ustmatrix);
    }

    // Fills the matrix from the bookings of the period, so `buchen` has to come first. Tests that
    // write matrix cells by hand leave this call out.
    void laden(int jahr, int zeitraum)
    {
        // A quarter code becomes its first month: 42 gives 3 * 2 - 2 = 4, and the last month is
        // then 6. A month code is both first and last month.
        const int erster = zeitraum > 40 ? 3 * (zeitraum - 40) - 2 : zeitraum;
        const int letzter = zeitraum > 40 ? erster + 2 : zeitraum;
        module->getustwerte(sicheresdatum(jahr, erster, 1),
                            routines::monatsende(sicheresdatum(jahr, letzter, 1)));
    }

    // The pages `welche` (1, 2, or 0 for both) of the period over the matrix as it stands.
    QList<PdfPage> seiten(int jahr, int zeitraum, int flags = 0, const QString &ticket = {},
                          int welche = 0)
    {
        // Page 1 comes first, and the page break is made just when both pages are wanted, so a
        // single page yields a PDF of one page. `uebertrag` is set by page 1 alone; after drawing
        // page 2 by itself it keeps its former value.
        return readPdfWords(pdf([&](report::TReportWorks &rw) {
            const Voranmeldungsseite s{rw, *module, *figures, jahr, zeitraum, flags};
            if (welche != 2)
                uebertrag = printUStVASeite1(s, ticket);
            if (welche == 0)
                rw.NewPage();
            if (welche != 1)
                printUStVASeite2(s);
        }));
    }

    // Renders one page for January without flags as an image, for checks of colour that the words
    // of a PDF cannot give. A `tag` of 1 asks for the white background.
    QImage bild(int jahr, int seite, int tag, const QString &ticket = {})
    {
        return vorschau(
            [&](report::TReportWorks &rw) {
                const Voranmeldungsseite s{rw, *module, *figures, jahr, 1, 0};
                if (seite == 1)
                    printUStVASeite1(s, ticket);
                else
                    printUStVASeite2(s);
            },
            tag);
    }

    std::unique_ptr<vat::MatrixFigures> figures;
    double uebertrag = 0;
};

TEST_F(AdvanceReturnPagesTest, JanuaryOf2024)
{
    const int d = sicheresdatum(2024, 1, 15);
    // The third booking carries the rate -0.19 with equal amounts of 1000. It shows up twice: as
    // tax of 190 on page 1 and as input tax of 190 on page 2, so it cancels out in the result.
    buchen({{d, 10000, 8400, 100, 119, 0.19, 19, 1},
            {d, 10000, 8300, 100, 107, 0.07, 19, 1},
            {d, 3425, 70000, 1000, 1000, -0.19, 16, -1},
            {d, 3400, 70000, 200, 238, 0.19, 4, -1}});
    laden(2024, 1);
    const QList<PdfPage> p = seiten(2024, 1);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(betraege(p[0], blatt1, 26), u"100|19|--"_s);    // Kz 81
    EXPECT_EQ(betraege(p[0], blatt1, 27), u"100|7|--"_s);     // Kz 86
    EXPECT_EQ(betraege(p[0], blatt1, 33), u"1.000|190|--"_s); // Kz 89
    // The carry-over is 19 + 7 + 190 = 216. It is checked as printed on page 1, as the return
    // value and again at the top of page 2, which works it out for itself.
    EXPECT_EQ(betraege(p[0], blatt1, 43), u"|216|--"_s);      // Übertrag
    EXPECT_DOUBLE_EQ(uebertrag, 216);
    EXPECT_EQ(betraege(p[1], blatt2, 2), u"|216|--"_s);  // carry-over
    EXPECT_EQ(betraege(p[1], blatt2, 13), u"|38|--"_s);  // Kz 66
    EXPECT_EQ(betraege(p[1], blatt2, 14), u"|190|--"_s); // Kz 61
    // 216 less the input taxes 38 and 190 leaves -12, a refund, printed with its minus sign in the
    // euro cell.
    EXPECT_EQ(betraege(p[1], blatt2, 25), u"|-12|--"_s); // Kz 83
    EXPECT_EQ(textBei(p[0], blatt1.x(9.8), Blatt::y(6, -0.75)),
              u"Umsatzsteuer-Voranmeldung 2024"_s);
    EXPECT_EQ(textBei(p[0], blatt1.x(10.2), Blatt::y(8, 0.15)), u"Januar 2024"_s);
    // An empty string means that the pages match the stored reference. This also covers the labels
    // and numbers that are not looked up one by one above.
    EXPECT_EQ(compareWithReference(p, u"vat_forms/ustva_2024_januar"_s), QString());
}

TEST_F(AdvanceReturnPagesTest, TaxNumberRows)
{
    struct Fall {
        const char *name;
        QString steuernummer;
        int bundesland;
        int jahr;
        int zeitraum;
        QString zeile;
    };
    // Ten digits are grouped 2-3-5 and eleven digits 3-3-5, while Nordrhein-Westfalen has 3-4-4
    // and its 11 near the end of the row. The last four characters are the two-digit year and the
    // period: quarter 42 of 2024 gives 2442, and period 0 gives 2420. Without a state the number
    // itself is left out; with nine characters it is still grouped as far as it goes.
    const Fall faelle[] = {
        {"Baden-Württemberg", u"1234567890"_s, 1, 2024, 1, u"    11  12 345 67890   57   2401"_s},
        {"Bayern", u"12345678901"_s, 2, 2024, 1, u"    11 123 456 78901   57   2401"_s},
        {"Nordrhein-Westfalen", u"12345678901"_s, 10, 2024, 1,
         u"       123 4567 8901 215711 2401"_s},
        {"Rheinland-Pfalz", u"1234567890"_s, 11, 2024, 42, u"    11  12 345 67890   57   2442"_s},
        {"Brandenburg (setting 4)", u"12345678901"_s, 4, 2024, 12,
         u"    11 123 456 78901   57   2412"_s},
        {"Thüringen", u"12345678901"_s, 16, 2024, 1, u"    11 123 456 78901   57   2401"_s},
        {"no state", u"1234567890"_s, 0, 2024, 1, u"    11     2401"_s},
        {"a period of the year", u"1234567890"_s, 1, 2024, 0,
         u"    11  12 345 67890   57   2420"_s},
        {"nine characters", u"123456789"_s, 1, 2024, 1, u"    11  12 345 6789   57   2401"_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(stnrzeile(f.steuernummer, f.bundesland, f.jahr, f.zeitraum), f.zeile);
    }
}

// Each character of the row at 0.784 + 0.22 i cm from the margin: the row read back from its
// words' positions.
QString gelesen(const PdfPage &seite)
{
    // Starts with blanks, so a box without a character stays a blank and the gaps between the
    // groups of digits survive in the result.
    QString zeile(32, u' ');
    for (const PdfWord &w : seite.words) {
        // Words more than one point above or below the tax number row belong to other parts of the
        // form.
        if (std::abs(w.yMin - Blatt::y(3, -0.45) * punkteJeCm) > 1)
            continue;
        // Inverts the placing of the characters: the left edge of a word gives the number of its
        // first box. That number has to be whole to within one point, here converted into box
        // widths, or the characters would not sit in their boxes.
        const double i = (w.xMin / punkteJeCm - blatt1.links - 0.784) / 0.22;
        const int erstes = int(std::lround(i));
        EXPECT_NEAR(i, erstes, 1 / (0.22 * punkteJeCm)) << w.text.toStdString();
        // Boxes count from 1 and the string from 0, hence the -1. The further characters of a word
        // are taken to fill the boxes that follow.
        for (int k = 0; k < w.text.size(); ++k)
            zeile[erstes - 1 + k] = w.text[k];
    }
    // Drops the blanks at the ends, so the expected rows of the page test have no leading spaces,
    // unlike those given for `stnrzeile`.
    return zeile.trimmed();
}

TEST_F(AdvanceReturnPagesTest, TaxNumberRowOneCharacterPerBox)
{
    struct Fall {
        const char *name;
        QString steuernummer;
        QString bundesland;
        QString zeile;
        QStringList meldungen;
    };
    const QString fehlt =
        u"Geben Sie bitte in \"Einstellungen-Mandant...-Finanzamt\" Ihre Steuernummer an!"_s;
    const QString keinLand =
        u"Geben Sie bitte in \"Einstellungen-Mandant...-Finanzamt\" Ihr Bundesland an!"_s;
    const Fall faelle[] = {
        {"Baden-Württemberg", u"1234567890"_s, u"1"_s, u"11  12 345 67890   57   2401"_s, {}},
        {"Bayern", u"12345678901"_s, u"2"_s, u"11 123 456 78901   57   2401"_s, {}},
        {"Nordrhein-Westfalen", u"12345678901"_s, u"10"_s, u"123 4567 8901 215711 2401"_s, {}},
        {"nine characters", u"123456789"_s, u"1"_s, u"11  12 345 6789   57   2401"_s, {fehlt}},
        {"no state", u"1234567890"_s, u"0"_s, u"11     2401"_s, {keinLand}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        einstellung(28, f.steuernummer);
        einstellung(35, f.bundesland);
        // The list of shown messages grows over all cases, so its length before drawing marks
        // where the messages of this case begin.
        const int vorher = int(zelto::testing::scriptedDialogs().shown().size());
        // Drawn twice: the message comes at every drawing.
        seiten(2024, 1, 0, {}, 1);
        const QList<PdfPage> p = seiten(2024, 1, 0, {}, 1);
        const auto &gezeigt = zelto::testing::scriptedDialogs().shown();
        QStringList meldungen;
        for (qsizetype i = vorher; i < gezeigt.size(); ++i) {
            EXPECT_EQ(gezeigt[i].kind, ui::MessageKind::Error);
            meldungen << gezeigt[i].text;
        }
        // Two drawings give each expected message twice; a message remembered and suppressed at
        // the second drawing would fail here.
        EXPECT_EQ(meldungen, f.meldungen + f.meldungen);
        ASSERT_EQ(p.size(), 1);
        // The row is compared in the faulty cases too: the error message must not stop the drawing
        // or blank the row.
        EXPECT_EQ(gelesen(p[0]), f.zeile);
    }
}

TEST_F(AdvanceReturnPagesTest, Amounts)
{
    // A base is cut to whole euros and its tax computed from them; a tax of -0.50.
    module->ustmatrix[19][3] = {1234.99, 234.65};
    // 1234.99 is cut to 1234, and 19 % of that is 234.46, which is printed instead of the booked
    // 234.65. The -0.50 has a euro part of zero, so its sign must survive as "-0" in the euro
    // cell.
    module->ustmatrix[19][1] = {0, -0.50};
    const QList<PdfPage> p = seiten(2024, 1);
    EXPECT_EQ(betraege(p[0], blatt1, 26), u"1.234|234|46"_s);
    EXPECT_EQ(betraege(p[0], blatt1, 28), u"--|-0|50"_s);
}

TEST_F(AdvanceReturnPagesTest, APeriodWithoutBookingsPrintsDashesInEveryCell)
{
    laden(2024, 1);
    const QList<PdfPage> p = seiten(2024, 1);
    int zellen = 0;
    for (const Feldzeile &z : voranmeldungsfelder()) {
        const int r = z.formzeile(2024);
        // Row 0 marks a field that the form of this year does not have.
        if (r == 0)
            continue;
        const PdfPage &seite = p[z.platz.seite - 1];
        const Blatt &b = z.platz.seite == 1 ? blatt1 : blatt2;
        // A cell without a source stays blank, while a cell with a source and a zero amount shows
        // dashes. A field with tax but no base therefore reads "|--|--", and one with a base alone
        // reads "--||".
        const QString erwartet = QString(z.basis.empty() ? u""_s : u"--"_s) + u'|' +
                                 (z.steuer.empty() ? u"|"_s : u"--|--"_s);
        EXPECT_EQ(betraege(seite, b, r), erwartet) << z.kzBasis << '/' << z.kzSteuer;
        ++zellen;
    }
    // Counts the checked rows, 19 on page 1 and 13 on page 2, so that the loop cannot pass by
    // skipping fields.
    EXPECT_EQ(zellen, 19 + 13);
    EXPECT_EQ(betraege(p[0], blatt1, 43), u"|--|--"_s);
    // These rows are totals and carry-overs computed by the page itself, so they are checked apart
    // from the field table; they too must show dashes at zero.
    for (const int r : {2, 11, 20, 23, 25})
        EXPECT_EQ(betraege(p[1], blatt2, r), u"|--|--"_s) << r;
}

// The Kennzahl numbers of a page in its base column (10.05) and tax column (14.7), by grid
// row.
std::map<int, QString> kennzahlen(const PdfPage &seite, const Blatt &b, double spalte)
{
    std::map<int, QString> result;
    for (const PdfWord &w : seite.words) {
        // A Kennzahl is left-aligned, so the start of the word must lie within one point of the
        // column.
        if (std::abs(w.xMin / punkteJeCm - b.x(spalte)) > 1 / punkteJeCm)
            continue;
        // Solves the row formula for r, with the numbers standing 0.55 cm above the lower edge of
        // their row. Other text in the same column gives no nearly whole row and is dropped by the
        // 0.03 limit.
        const double r = (w.yMin / punkteJeCm - 0.6 + 0.55) / 0.635;
        if (std::abs(r - std::round(r)) < 0.03)
            result[int(std::lround(r))] = w.text;
    }
    return result;
}

TEST_F(AdvanceReturnPagesTest, GenerationsOfTheForm)
{
    // 2011 and 2012: the value table starts one row higher.
    const auto basisNummern = [&](int jahr) {
        return kennzahlen(seiten(jahr, 1)[0], blatt1, 10.05);
    };
    EXPECT_EQ(basisNummern(2011).at(21), u"41"_s);
    EXPECT_EQ(basisNummern(2012).at(20), u"41"_s);
    EXPECT_EQ(basisNummern(2011).at(40), u"60"_s);
    // 2018 has the row of Kennzahl 68; 2019 has Kennzahl 60 over keys 77 and 78 in its place
    // and Kennzahl 21 and 45 one row up.
    const std::map<int, QString> ab38_2018 = {
        {38, u"42"_s}, {39, u"68"_s}, {40, u"60"_s}, {41, u"21"_s}, {42, u"45"_s}};
    const std::map<int, QString> ab38_2019 = {
        {38, u"42"_s}, {39, u"60"_s}, {40, u"21"_s}, {41, u"45"_s}};
    // Takes the map by value, so erasing the rows above 38 leaves the caller's map alone.
    const auto ab38 = [](std::map<int, QString> m) {
        std::erase_if(m, [](const auto &e) { return e.first < 38; });
        return m;
    };
    EXPECT_EQ(ab38(basisNummern(2018)), ab38_2018);
    EXPECT_EQ(ab38(basisNummern(2019)), ab38_2019);
    // Keys 77 and 78 get different bases, so the rows show which key feeds them: 100 and 200 stand
    // apart in 2018, and their sum of 300 stands in row 39 in 2019. These rows have no tax cells,
    // hence the empty parts.
    module->ustmatrix[77][1] = {100, 0};
    module->ustmatrix[78][1] = {200, 0};
    EXPECT_EQ(betraege(seiten(2018, 1)[0], blatt1, 39), u"100||"_s);
    EXPECT_EQ(betraege(seiten(2018, 1)[0], blatt1, 40), u"200||"_s);
    EXPECT_EQ(betraege(seiten(2019, 1)[0], blatt1, 39), u"300||"_s);
    // The standard rate: "16" and "v.H." in 2006, "19" and "%" in 2009.
    EXPECT_EQ(zeileBei(seiten(2006, 1)[0], Blatt::y(27, -0.3) + 0.15),
              u"27 zum Steuersatz von 16 v.H. 81 -- -- --"_s);
    EXPECT_EQ(zeileBei(seiten(2009, 1)[0], Blatt::y(27, -0.3) + 0.15),
              u"27 zum Steuersatz von 19 % 81 -- -- --"_s);
}

// The words of page 1 whose text or place differs between two years, the year itself left out.
QStringList unterschiede(const PdfPage &a, const PdfPage &b, int jahrA, int jahrB)
{
    const auto woerter = [](const PdfPage &p, int jahr) {
        QStringList result;
        for (const PdfWord &w : p.words) {
            QString text = w.text;
            text.replace(QString::number(jahr), u"JAHR"_s);
            // The tax number row ends in year and month, such as 1401, and would differ in every
            // comparison. The replacement expects January pages, as "01" is fixed here.
            text.replace(QString::number(jahr % 100) + u"01"_s, u"JJ01"_s);
            result << u"%1 %2 %3"_s.arg(w.xMin, 0, 'f', 1).arg(w.yMin, 0, 'f', 1).arg(text);
        }
        return result;
    };
    const QStringList wa = woerter(a, jahrA);
    const QStringList wb = woerter(b, jahrB);
    QStringList result;
    for (const QString &w : wa) {
        if (!wb.contains(w))
            result << w;
    }
    for (const QString &w : wb) {
        if (!wa.contains(w))
            result << w;
    }
    return result;
}

TEST_F(AdvanceReturnPagesTest, TheFormUpTo2011)
{
    module->ustmatrix[19][3] = {1000, 190};
    // All four marks are switched on, so the reference comparison covers them as well.
    const QList<PdfPage> p = seiten(2010, 3, 1 | 2 | 4 | 8);
    EXPECT_EQ(betraege(p[0], blatt1, 27), u"1.000|190|--"_s);
    // The remaining 190 stands in row 24 of page 2 in this generation; the tests for 2024 find the
    // final amount in row 25.
    EXPECT_EQ(betraege(p[1], blatt2, 24), u"|190|--"_s);
    EXPECT_EQ(compareWithReference(p, u"vat_forms/ustva_2010_maerz"_s), QString());
}

TEST_F(AdvanceReturnPagesTest, The2010WordingsChangeInTheSecondHalfYear)
{
    struct Fall {
        int zeitraum;
        QString zeile5;
        QString zeile8a;
        QString zeile8b;
    };
    // Quarter 41 ends in March and month 7 opens the second half of the year, so the two cases lie
    // on either side of the change within one year.
    const Fall faelle[] = {
        {41, u"Gemeinschaftsgebiet ansässigen Unternehmern"_s,
         u"Bauleistungen eines im Inland ansässigen Unternehmers"_s,
         u"(§ 13b Abs.1 Satz 1 Nr.4 UStG)"_s},
        {7, u"Gemeinschaftsgebiet ansässigen Unternehmern (§13b Abs.1 UStG)"_s,
         u"Andere Umsätze eines im Inland ansässigen Unternehmers"_s,
         u"(§ 13b Abs.2 Nr.4 und 6 UStG)"_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.zeitraum);
        const QList<PdfPage> p = seiten(2010, f.zeitraum, 0, {}, 2);
        EXPECT_EQ(textBei(p[0], blatt2.x(0.9), Blatt::y(5, -0.3)), f.zeile5);
        EXPECT_EQ(textBei(p[0], blatt2.x(0.9), Blatt::y(8, -0.6)), f.zeile8a);
        EXPECT_EQ(textBei(p[0], blatt2.x(0.9), Blatt::y(8, -0.3)), f.zeile8b);
    }
}

TEST_F(AdvanceReturnPagesTest, From2014To2015OnlyThreeLegalReferencesChange)
{
    const QList<PdfPage> a = seiten(2014, 1);
    const QList<PdfPage> b = seiten(2015, 1);
    const QStringList anders = unterschiede(a[0], b[0], 2014, 2015);
    // Without this check an empty list of differences would pass the loop below untested.
    EXPECT_FALSE(anders.isEmpty());
    // Every difference lies in the label of Kennzahl 41 (row 20), 91 (row 32) or 94 (row 36).
    for (const QString &w : anders) {
        // Takes the position back out of the "x y text" string and converts points to centimetres.
        // The label area reaches from 0.7 cm above the row's lower edge down to that edge and ends
        // left of column 9.9.
        const double y = w.section(u' ', 1, 1).toDouble() / punkteJeCm;
        const double x = w.section(u' ', 0, 0).toDouble() / punkteJeCm;
        bool imLabel = false;
        for (const int r : {20, 32, 36})
            imLabel = imLabel || (y > Blatt::y(r, -0.7) && y < Blatt::y(r) && x < blatt1.x(9.9));
        EXPECT_TRUE(imLabel) << w.toStdString();
    }
}

TEST_F(AdvanceReturnPagesTest, PageTwoDrawnAloneLimitsKennzahl61ByTheAcquisitionTax)
{
    module->ustmatrix[16][1] = {1500, 300}; // acquisition tax 300 at another rate
    // The input tax of 500 exceeds the acquisition tax of 300, so 300 is printed and the result is
    // 300 - 300 = 0, shown as dashes. Page 1 is not drawn, so the limit cannot come from it.
    module->ustmatrix[30][1] = {0, 500};    // its input tax booked as 500
    const QList<PdfPage> p = seiten(2024, 1, 0, {}, 2);
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(betraege(p[0], blatt2, 14), u"|300|--"_s);
    EXPECT_EQ(betraege(p[0], blatt2, 2), u"|300|--"_s);
    EXPECT_EQ(betraege(p[0], blatt2, 25), u"|--|--"_s);
}

TEST_F(AdvanceReturnPagesTest, SpecialPrepaymentOnlyAtTheYearsEnd)
{
    module->ustmatrix[19][3] = {1000, 190};
    // The prepayment is in the matrix for all four cases, so the period alone decides: December
    // and quarter 44 print it and leave 190 - 100 = 90, while November and quarter 43 ignore it.
    module->ustmatrix[40][3] = {0, 100};
    struct Fall {
        int zeitraum;
        QString kz39;
        QString kz83;
    };
    const Fall faelle[] = {{11, u"|--|--"_s, u"|190|--"_s},
                           {12, u"|100|--"_s, u"|90|--"_s},
                           {43, u"|--|--"_s, u"|190|--"_s},
                           {44, u"|100|--"_s, u"|90|--"_s}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.zeitraum);
        const QList<PdfPage> p = seiten(2024, f.zeitraum, 0, {}, 2);
        EXPECT_EQ(betraege(p[0], blatt2, 24), f.kz39);
        EXPECT_EQ(betraege(p[0], blatt2, 25), f.kz83);
    }
}

TEST_F(AdvanceReturnPagesTest, OtherTaxesPrintWithTheSignTheyAddToTheTotal)
{
    // Tax shown wrongly in an invoice, booked as credit: owed, it raises the advance payment.
    module->ustmatrix[50][3] = {0, -30};
    const QList<PdfPage> p = seiten(2024, 1, 0, {}, 2);
    EXPECT_EQ(betraege(p[0], blatt2, 22), u"|30|--"_s);
    EXPECT_EQ(betraege(p[0], blatt2, 25), u"|30|--"_s);
    // Its reversal lowers it.
    module->ustmatrix[50][3] = {0, 30};
    const QList<PdfPage> q = seiten(2024, 1, 0, {}, 2);
    EXPECT_EQ(betraege(q[0], blatt2, 22), u"|-30|--"_s);
    EXPECT_EQ(betraege(q[0], blatt2, 25), u"|-30|--"_s);
}

TEST_F(AdvanceReturnPagesTest, FlatRateTaxReachesTheCarryOverAndKennzahl83)
{
    // Nothing else is booked, so the same 5.50 must run unchanged from its own row through both
    // carry-over cells to the final amount.
    module->ustmatrix[66][2] = {100, 5.5};
    const QList<PdfPage> p = seiten(2024, 1);
    EXPECT_EQ(betraege(p[0], blatt1, 30), u"100|5|50"_s); // Kz 76/80
    EXPECT_EQ(betraege(p[0], blatt1, 43), u"|5|50"_s);
    EXPECT_EQ(betraege(p[1], blatt2, 2), u"|5|50"_s);
    EXPECT_EQ(betraege(p[1], blatt2, 25), u"|5|50"_s);
}

TEST_F(AdvanceReturnPagesTest, ReverseChargeOfKey39CountsOnce)
{
    const int d = sicheresdatum(2019, 5, 10);
    // A tax of 190 is expected in its own row and dashes in row 22. If the key fed both rows, the
    // total in row 11 would come to 380.
    buchen({{d, 3120, 70000, 1000, 1000, -0.19, 39, -1}});
    laden(2019, 5);
    const QList<PdfPage> p = seiten(2019, 5);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(betraege(p[1], blatt2, 9), u"1.000|190|--"_s); // Kz 84/85
    EXPECT_EQ(betraege(p[1], blatt2, 22), u"|--|--"_s);      // Kz 69
    EXPECT_EQ(betraege(p[1], blatt2, 11), u"|190|--"_s);     // Umsatzsteuer
    EXPECT_EQ(betraege(p[1], blatt2, 25), u"|190|--"_s);     // Kz 83
    // The form of 2019 on: the rows of Kennzahl 52/53 and 78/79 are gone.
    EXPECT_EQ(compareWithReference(p, u"vat_forms/ustva_2019_mai"_s), QString());
}

TEST_F(AdvanceReturnPagesTest, MarksAndTheAdviser)
{
    einstellung(70, u"Steuerbüro Klein"_s);
    einstellung(72, u"Hauptstraße 1"_s);
    einstellung(73, u"12345 Musterstadt"_s);
    einstellung(74, u"0911/12345"_s);
    einstellung(53, u"klein@example.de"_s);
    const double y0 = Blatt::y(36, -0.45);
    const auto zeile = [&](const PdfPage &p, int k) {
        return textBei(p, blatt2.links + 1.2, y0 + k * 0.37);
    };

    QList<PdfPage> p = seiten(2024, 1, 4 | 8, {}, 2);
    EXPECT_EQ(zeile(p[0], 1), u"Steuerbüro Klein"_s); // no second name: one line lower
    EXPECT_EQ(zeile(p[0], 2), u"Hauptstraße 1"_s);
    EXPECT_EQ(zeile(p[0], 3), u"12345 Musterstadt"_s);
    EXPECT_EQ(zeile(p[0], 4), u"Telefon 0911/12345"_s);
    EXPECT_EQ(zeile(p[0], 5), u"klein@example.de"_s);
    EXPECT_EQ(textBei(p[0], blatt2.x(15.5), Blatt::y(29, -0.6)), u"1"_s);
    EXPECT_EQ(textBei(p[0], blatt2.x(15.5), Blatt::y(31, -0.6)), u"1"_s);

    einstellung(71, u"Partnerschaft"_s);
    einstellung(74, QString());
    p = seiten(2024, 1, 0, {}, 2);
    EXPECT_EQ(zeile(p[0], 0), u"Steuerbüro Klein"_s);
    EXPECT_EQ(zeile(p[0], 1), u"Partnerschaft"_s);
    EXPECT_EQ(zeile(p[0], 4), u"klein@example.de"_s); // no phone: one line up
    // With flags 0 the mark must be gone, which shows that the 1 found above came from the flags
    // and not from the form itself.
    EXPECT_EQ(textBei(p[0], blatt2.x(15.5), Blatt::y(29, -0.6)), QString());

    // Flag bit 4: the box stays empty, its label stays.
    p = seiten(2024, 1, 16, {}, 2);
    // The adviser's settings are still filled at this point, so it is the flag that keeps the name
    // away.
    EXPECT_FALSE(wort(p[0], u"Klein"_s));
    EXPECT_TRUE(wort(p[0], u"mitgewirkt:"_s));
}

TEST_F(AdvanceReturnPagesTest, MarksOfPageOne)
{
    const QList<PdfPage> p = seiten(2024, 1, 1 | 2, {}, 1);
    // The two marks of page 1 stand between grid rows, hence the half rows.
    EXPECT_EQ(textBei(p[0], blatt1.x(15.6), Blatt::y(13.5, -0.55)), u"1"_s);
    EXPECT_EQ(textBei(p[0], blatt1.x(15.6), Blatt::y(15.5, -0.55)), u"1"_s);
}

TEST_F(AdvanceReturnPagesTest, TransmissionRecordCoversTheTopOfThePage)
{
    const QList<PdfPage> p = seiten(2024, 1, 0, u"et12345"_s, 1);
    // The texts of the record start at the left margin and are placed in plain centimetres below
    // the top margin, not on the grid rows.
    EXPECT_EQ(textBei(p[0], blatt1.links, 0.6 + 0.5),
              u"Folgende Daten wurden am 10.02.2024 elektronisch übertragen:"_s);
    EXPECT_EQ(textBei(p[0], blatt1.links, 0.6 + 1.2), u"Muster GmbH"_s);
    EXPECT_EQ(textBei(p[0], blatt1.links, 0.6 + 1.9),
              u"Steuernummer 1234567890 Transferticket et12345"_s);
    // The heavy frame of the tax-number row (its top at grid row 1) is covered; lower parts
    // stay.
    const QImage mit = bild(2024, 1, 0, u"et12345"_s);
    const QImage ohne = bild(2024, 1, 0);
    // The preview shows a sheet 21 cm wide, which gives the pixels per centimetre for picking
    // single points.
    const double proCm = mit.width() / 21.0;
    // The same point on the frame is black without a ticket and white with one, so the check does
    // not depend on the frame being there by chance.
    const QPoint rahmen(int((blatt1.x(5)) * proCm), int(Blatt::y(1) * proCm));
    EXPECT_EQ(QColor(ohne.pixel(rahmen)), QColor(Qt::black));
    EXPECT_EQ(QColor(mit.pixel(rahmen)), QColor(Qt::white));
    // A point 4.73 cm from the top that must keep the form's grey: the white cover has to end
    // above it.
    const QPoint grau(int(blatt1.x(9.65) * proCm), int(Blatt::y(6.5) * proCm));
    EXPECT_EQ(QColor(mit.pixel(grau)), QColor(0xEF, 0xEF, 0xEF));
}

TEST_F(AdvanceReturnPagesTest, WhiteBackground)
{
    for (const int seite : {1, 2}) {
        SCOPED_TRACE(seite);
        const QImage formular = bild(2024, seite, 0);
        const QImage weiss = bild(2024, seite, 1);
        // The grey form must fill more than a quarter of the page. This gives the zero for the
        // white version its meaning, since a page that failed to draw would also contain no grey.
        EXPECT_GT(grauflaeche(formular), formular.width() * formular.height() / 4);
        EXPECT_EQ(grauflaeche(weiss), 0);
    }
}

} // namespace
} // namespace zelto::vatforms
