// Lines, shapes and pictures: rule widths, the page filter, and a form with boxes, shading and a
// logo on all three destinations (the preview bitmap read pixel by pixel, printer and PDF output
// read back with poppler).
#include "report/report_works.h"

#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include "platform/testing/test_seams.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {
namespace {

QImage redLogo()
{
    // QImage leaves new pixels uninitialised, so the fill is what makes the colour certain. Pure
    // red differs from the black pen, the white brush and the grey band, which lets a pixel test
    // recognise the picture.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    return logo;
}

// The images a PDF file holds, as `pdfimages -list` reports them (two header lines).
int pdfImageCount(const QString &pdfFile)
{
    QProcess pdfimages;
    pdfimages.start(u"pdfimages"_s, {u"-list"_s, pdfFile});
    // The wait also fails when the program cannot start or runs past 30 seconds. It is tested
    // first because the exit code means something only after the process has finished. The -1 then
    // fails the comparison with an expected count.
    if (!pdfimages.waitForFinished(30000) || pdfimages.exitCode() != 0)
        return -1;
    // Skipping empty parts drops the piece after the final newline, so two header lines and two
    // image lines give 4 - 2 = 2.
    const QStringList lines =
        QString::fromUtf8(pdfimages.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return int(lines.size()) - 2;
}

QStringList pdfWordTexts(const QString &pdfFile)
{
    QStringList texts;
    for (const testing::PdfPage &page : testing::readPdfWords(pdfFile)) {
        for (const testing::PdfWord &word : page.words)
            texts << word.text;
    }
    return texts;
}

// A form as the official forms print it: a heading in a shaded band, a framed box with a rule,
// an ellipse, and the logo stretched into a box and centred below it.
void printForm(TReportWorks &rw)
{
    // Units and margins may be set before the page is known, because StartDoc sets the margins
    // again from their unit values after measuring.
    rw.setUnits(uMM);
    rw.setLeftMargin(2.0);
    rw.setTopMargin(1.5);
    rw.StartDoc();
    rw.SetFont(u"Arial"_s, 12);
    rw.GoToXY(0, 0);
    rw.ShadeLine(QColor(220, 220, 220));
    // ShadeLine moves the position down and back, which can end a tenth of a line above its start,
    // so the heading is positioned anew at the top of the band.
    rw.GoToXY(0, 0);
    rw.Print(u"Kontoauszug"_s);
    rw.SetPen(Qt::black, 2, Qt::SolidLine);
    rw.SetBrush(Qt::white, Qt::SolidPattern);
    rw.Rectangle(0, 2, 17, 6);
    rw.GoToXY(0, 4);
    rw.setLineWidth(lwNormal);
    // The rule takes its width from the line width class and then restores the pen, so the ellipse
    // is outlined 2 pixels wide again, like the frame.
    rw.DrawLine();
    rw.Ellipse(1, 7, 5, 9);
    rw.StretchGraphic(1, 10, 5, 12, redLogo());
    rw.GoToXY(0, 13);
    // Only the y of the preceding GoToXY counts here; the x is recomputed from the margins and the
    // picture's width.
    rw.PositionGraphic(jCenter, redLogo());
    rw.EndDoc();
}

TEST(ReportDrawingWidths, WidthClassesFollowTheResolution)
{
    struct Case {
        const char *name;
        qint32 r;
        std::array<qint32, 5> widths; // lwFine … lwHeavy
    };
    // Each width is the resolution over 100, 50, 25, 15 or 10, rounded: at 96 dpi 0.96, 1.92,
    // 3.84, 6.4 and 9.6 become 1, 2, 4, 6 and 10. A PDF resolution of 300 gives the 400 dpi
    // layout, (300 / 3) * 4.
    const Case cases[] = {
        {"printer at 600 dpi", 600, {6, 12, 24, 40, 60}},
        {"preview at 96 dpi", 96, {1, 2, 4, 6, 10}},
        {"pdf layout at 400 dpi", 400, {4, 8, 16, 27, 40}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TLineWidth classes[] = {lwFine, lwNormal, lwDouble, lwThick, lwHeavy};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(TReportWorks::lineWidthPixels(classes[i], c.r, 3), c.widths[i]);
        // The current width 3 occurs in none of the tables above, so a class that wrongly returned
        // it would fail there.
        EXPECT_EQ(TReportWorks::lineWidthPixels(lwDefault, c.r, 3), 3);
    }
}

class ReportDrawingTest : public ::testing::Test {
protected:
    // Preview pages are measured from the selected printer too, so the fake serves every
    // destination. Declared first, it is built before the component and destroyed after it.
    testing::ScopedFakePrinter fake;
    TReportWorks rw;
    QTemporaryDir dir;
};

// Rows of the page bitmap at column x whose pixel is darker than mid grey.
int darkRowsAt(const QImage &page, int x)
{
    int rows = 0;
    // The count covers the whole column, so it equals a rule's thickness only while nothing else
    // dark crosses that column.
    for (int y = 0; y < page.height(); ++y) {
        if (qGray(page.pixel(x, y)) < 128)
            ++rows;
    }
    return rows;
}

TEST_F(ReportDrawingTest, DrawLineRunsFromMarginToMarginInItsWidthClass)
{
    rw.setDestination(dPreview);
    rw.setUnits(uMM);
    rw.setLeftMargin(2.0);
    rw.setRightMargin(1.0);
    rw.StartDoc();
    // The position starts away from the left margin, to show that DrawLine itself goes back there.
    rw.GoToXY(3, 5);
    rw.setLineWidth(lwHeavy);
    rw.DrawLine();
    EXPECT_EQ(rw.printPosition().x(), rw.marginLines().left());
    // The pen keeps its own width.
    EXPECT_EQ(rw.canvas().pen().width(), 1);
    rw.EndDoc();

    const QImage &page = rw.pageBitmap();
    const QRect margins = rw.marginLines();
    const int heavy = TReportWorks::lineWidthPixels(lwHeavy, rw.dotsPerInch().y(), 1);
    EXPECT_EQ(darkRowsAt(page, margins.left()), heavy);
    EXPECT_EQ(darkRowsAt(page, margins.right() - 1), heavy);
    // Flat pen ends keep this column white; square ends would reach half the rule's thickness past
    // the margin.
    EXPECT_EQ(darkRowsAt(page, margins.left() - 1), 0);
    EXPECT_EQ(darkRowsAt(page, margins.right() + 1), 0);
}

TEST_F(ReportDrawingTest, DefaultWidthDrawsWithThePenAndKeepsIt)
{
    rw.setDestination(dPreview);
    rw.setUnits(uMM);
    rw.StartDoc();
    // The pen is set after StartDoc, which puts the default pen back.
    rw.SetPen(Qt::black, 3, Qt::SolidLine);
    rw.GoToXY(0, 5);
    rw.DrawLine();
    EXPECT_EQ(rw.canvas().pen().width(), 3);
    rw.EndDoc();
    EXPECT_EQ(darkRowsAt(rw.pageBitmap(), rw.marginLines().left() + 10), 3);
}

TEST_F(ReportDrawingTest, ShapesOnAPageThatIsNotShownDrawNothing)
{
    rw.setDestination(dPreview);
    rw.setUnits(uMM);
    rw.StartDoc();
    // The preview bitmap keeps the page being shown, here the first, which StartDoc blanked.
    // Drawing for page 2 must therefore leave it white.
    rw.NewPage();
    rw.GoToXY(1, 1);
    const QPoint before = rw.printPosition();
    // A black brush makes a shape that slips past the page filter visible in its whole area, not
    // just its outline.
    rw.SetBrush(Qt::black, Qt::SolidPattern);
    rw.Rectangle(2, 3, 19, 5);
    rw.Ellipse(2, 3, 19, 5);
    rw.LineTo(10, 10);
    rw.StretchGraphic(1, 1, 5, 3, redLogo());
    EXPECT_EQ(rw.printPosition(), before);
    rw.EndDoc();
    const QImage &page = rw.pageBitmap();
    // Every seventh pixel in both directions is enough: a filled rectangle at least 7 pixels wide
    // and high covers a sample point.
    for (int y = 0; y < page.height(); y += 7) {
        for (int x = 0; x < page.width(); x += 7)
            ASSERT_EQ(page.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    }
}

TEST_F(ReportDrawingTest, ShapesLeaveThePrintPositionWhereTheirDrawingEnds)
{
    rw.setDestination(dPreview);
    rw.setUnits(uMM);
    rw.setLeftMargin(2.0);
    rw.setTopMargin(1.5);
    rw.StartDoc();
    // Lets GoToXY compute the expected pixels, so the cases need no numbers for density or zoom.
    const auto position = [&](double x, double y) {
        rw.GoToXY(x, y);
        return rw.printPosition();
    };
    struct Case {
        const char *name;
        std::function<void()> draw;
        QPoint expected;
    };
    // The expected positions are computed while this array is built, before anything is drawn. The
    // moves this causes do not matter, since the loop returns to (0.5, 0.5) before each case.
    const Case cases[] = {
        {"LineTo ends at its target", [&] { rw.LineTo(8, 9); }, position(8, 9)},
        {"Rectangle ends at its second corner", [&] { rw.Rectangle(2, 3, 6, 5); }, position(6, 5)},
        {"Ellipse ends at its second corner", [&] { rw.Ellipse(2, 3, 6, 5); }, position(6, 5)},
        {"StretchGraphic ends at its first corner",
         [&] { rw.StretchGraphic(1, 2, 5, 4, redLogo()); }, position(1, 2)},
        {"DrawGraphic stays", [&] { rw.DrawGraphic(redLogo()); }, position(0.5, 0.5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rw.GoToXY(0.5, 0.5);
        c.draw();
        EXPECT_EQ(rw.printPosition(), c.expected);
        // Canvas and print position agree because the preview has no printing offset; on a printer
        // they differ by that offset.
        EXPECT_EQ(rw.canvas().penPos(), c.expected);
    }
    rw.EndDoc();
}

TEST_F(ReportDrawingTest, PreviewShowsBoxesShadingAndThePicture)
{
    rw.setDestination(dPreview);
    printForm(rw);
    // A failed device step is swallowed after its message box, so an empty list shows that no step
    // was skipped.
    EXPECT_TRUE(zelto::testing::scriptedDialogs().messageTexts().isEmpty());
    const QImage &page = rw.pageBitmap();
    const double unit = rw.unitScale().x();
    const int left = rw.marginLines().left();
    const int top = rw.marginLines().top();
    // Maps form coordinates to bitmap pixels: x gains the left margin of 2.0 units before scaling,
    // while y gains the top margin already in pixels.
    const auto at = [&](double x, double y) {
        return page.pixel(rnd((x + 2.0) * unit), rnd(y * unit) + top);
    };
    // The stretched logo fills its box; the centred one sits between the margins.
    EXPECT_EQ(at(3, 11), qRgb(255, 0, 0));
    // The box spans x 1 to 5, which the left margin of 2 shifts to 3 and 7.
    const int stretchLeft = rnd(3.0 * unit);
    const int stretchRight = rnd(7.0 * unit); // first column after the box
    const int stretchRow = rnd(11 * unit) + top;
    EXPECT_EQ(page.pixel(stretchLeft, stretchRow), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(stretchRight - 1, stretchRow), qRgb(255, 0, 0));
    EXPECT_NE(page.pixel(stretchLeft - 1, stretchRow), qRgb(255, 0, 0));
    EXPECT_NE(page.pixel(stretchRight, stretchRow), qRgb(255, 0, 0));
    const int logoWidth = rw.ZoomScale(40);
    // Repeats the centring of PositionGraphic, including its integer division, so that both land
    // on the same column.
    const int centreLeft = left + (rw.marginLines().right() - left - logoWidth) / 2;
    const int logoRow = rnd(13 * unit) + top + 5;
    EXPECT_EQ(page.pixel(centreLeft, logoRow), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(centreLeft + logoWidth - 1, logoRow), qRgb(255, 0, 0));
    EXPECT_NE(page.pixel(centreLeft - 1, logoRow), qRgb(255, 0, 0));
    EXPECT_NE(page.pixel(centreLeft + logoWidth, logoRow), qRgb(255, 0, 0));
    // The frame of the box, its white inside and the shaded band.
    EXPECT_EQ(page.pixel(left, rnd(3 * unit) + top), qRgb(0, 0, 0));
    // Row 3 lies inside the box (2 to 6) and above the rule at 4.
    EXPECT_EQ(at(8, 3), qRgb(255, 255, 255));
    // The far right end of the band is probed because the heading covers its left end.
    EXPECT_EQ(page.pixel(rw.marginLines().right() - 2, top + 1), qRgb(220, 220, 220));
}

TEST_F(ReportDrawingTest, PrinterAndPdfCarryTextAndPictures)
{
    struct Case {
        const char *name;
        TDestination destination;
    };
    const Case cases[] = {{"printer", dPrinter}, {"pdf", dFile}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each destination gets its own file, so the second case cannot pass by reading the first
        // one's output.
        const QString file = dir.filePath(QString::fromLatin1(c.name) + u".pdf"_s);
        fake.printer.outputFile = file;
        rw.setDestination(c.destination);
        rw.SetFilename(file);
        printForm(rw);
        EXPECT_TRUE(zelto::testing::scriptedDialogs().messageTexts().isEmpty());
        // Text reaches the canvas one character at a time, yet it must read back as a single word.
        EXPECT_EQ(pdfWordTexts(file), QStringList{u"Kontoauszug"_s});
        // The two images are the stretched logo and the centred one.
        EXPECT_EQ(pdfImageCount(file), 2);
    }
}

} // namespace
} // namespace zelto::report
