// The page model: units, margins, the print position, lines, the page filter and the document
// cycle. The printer is a fake whose sheets land in a PDF file.
#include "report/report_works.h"

#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include "platform/testing/test_seams.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {
namespace {

// Each test gets a new fixture, so page size, page total, margins and destination start from the
// defaults; within a test the same `rw` runs through all cases of a table and carries its state
// from one case to the next.
class ReportWorksTest : public ::testing::Test {
protected:
    // Declared first, so the fake printer is in place before `rw` is constructed and is destroyed
    // only after it.
    testing::ScopedFakePrinter fake;
    TReportWorks rw;
    QTemporaryDir dir;
};

TEST_F(ReportWorksTest, GoToXYAddsTheLeftMarginBeforeRoundingAndTheTopMarginAfter)
{
    rw.setDestination(dPrinter);
    rw.setUnits(uMM);
    rw.setLeftMargin(1.0);
    rw.setTopMargin(1.0);
    rw.GoToXY(2.0, 2.0);
    // At 600 / 2.54 = 236.22 pixels per centimetre, x is rnd((1 + 2) × 236.22) = rnd(708.66) =
    // 709, while y is rnd(236.22) + rnd(472.44) = 236 + 472 = 708. Equal inputs therefore land one
    // pixel apart, and a change of the rounding order in either axis shows here.
    EXPECT_EQ(rw.printPosition(), QPoint(709, 708));
    // Reading back divides whole pixels by the scale, so the result may differ from the input by
    // up to one pixel.
    EXPECT_NEAR(rw.WhereX(), 2.0, 1.0 / rw.unitScale().x());
    EXPECT_NEAR(rw.WhereY(), 2.0, 1.0 / rw.unitScale().y());
}

TEST_F(ReportWorksTest, UnitScaleFollowsTheDestinationDensity)
{
    struct Case {
        const char *name;
        TDestination destination;
        TUnits units;
        double pixelsPerUnit;
    };
    const double screen = TReportWorks::screenPixelsPerInch();
    const Case cases[] = {
        {"printer inch", dPrinter, uInch, 600.0},
        {"printer centimetre", dPrinter, uMM, 600.0 / 2.54},
        {"printer point", dPrinter, uPoint, 600.0 / 72},
        {"pdf centimetre", dFile, uMM, 400.0 / 2.54},
        {"preview centimetre", dPreview, uMM, screen / 2.54},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rw.setDestination(c.destination);
        rw.setUnits(c.units);
        EXPECT_DOUBLE_EQ(rw.unitScale().x(), c.pixelsPerUnit);
        EXPECT_DOUBLE_EQ(rw.unitScale().y(), c.pixelsPerUnit);
    }
}

TEST_F(ReportWorksTest, PreviewPageIsThePrinterSheetAtScreenResolutionAndZoom)
{
    // The pixel sizes below hold only at 96 dots per inch; on another density the test stops here
    // instead of reporting wrong sizes.
    ASSERT_EQ(TReportWorks::screenPixelsPerInch(), 96);
    struct Case {
        const char *name;
        int zoom;
        QSize expected;
    };
    // The sheet of 4960 × 7016 pixels at 600 dpi gives 793.6 × 1122.56 at 96 dpi, rounded to 794 ×
    // 1123. Zoom applies to the rounded size: 1123 × 1.3 = 1459.9 gives 1460, whereas 1122.56 ×
    // 1.3 = 1459.3 would give 1459.
    const Case cases[] = {{"100 %", 100, {794, 1123}}, {"130 %", 130, {1032, 1460}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QSize> resized;
        auto connection = QObject::connect(&rw, &TReportWorks::pageResized,
                                           [&](QSize size) { resized.append(size); });
        rw.setZoomPercent(c.zoom);
        rw.StartDoc();
        rw.EndDoc();
        // The lambda holds a reference to this case's `resized`, while `rw` lives on; a connection
        // left open would write into a destroyed list in the next case.
        QObject::disconnect(connection);
        EXPECT_EQ(rw.pageSize(), c.expected);
        EXPECT_EQ(rw.pageBitmap().size(), c.expected);
        // A document announces its new size exactly once.
        EXPECT_EQ(resized, QList<QSize>{c.expected});
        // The sheet's own measures stay in printer pixels, whatever the zoom.
        EXPECT_EQ(rw.physicalPageSize(), QPoint(4960, 7016));
        EXPECT_EQ(rw.pageDotsPerInch(), QPoint(600, 600));
        EXPECT_EQ(rw.printingOffset(), QPoint());
    }
}

TEST_F(ReportWorksTest, CurrentPageIsClampedToTheLastDocument)
{
    // StartDoc opens page 1 and each NewPage adds one, which makes three pages; EndDoc comes
    // before the total is read.
    rw.StartDoc();
    rw.NewPage();
    rw.NewPage();
    rw.EndDoc();
    ASSERT_EQ(rw.PageTotal(), 3);
    struct Case {
        const char *name;
        int page;
        int expected;
    };
    const Case cases[] = {
        {"zero", 0, 1}, {"negative", -4, 1}, {"inside", 2, 2}, {"last", 3, 3}, {"beyond", 9, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rw.setCurrentPage(c.page);
        EXPECT_EQ(rw.CurrentPage(), c.expected);
    }
    rw.FirstPage();
    rw.NextPage();
    EXPECT_EQ(rw.CurrentPage(), 2);
    // NextPage from the last page goes through the same clamp, so 3 + 1 stays 3.
    rw.LastPage();
    rw.NextPage();
    EXPECT_EQ(rw.CurrentPage(), 3);
}

// A three-page routine in which each page prints its own text in the same place.
void printThreePages(TReportWorks &rw, bool onlyPageTwoText)
{
    rw.setUnits(uMM);
    rw.StartDoc();
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            rw.NewPage();
        rw.SetFont(u"Arial"_s, 24);
        rw.GoToXY(2, 2);
        // With `onlyPageTwoText` pages 1 and 3 are still opened and positioned but print nothing,
        // which gives a reference whose page 2 cannot contain text of its neighbours.
        if (!onlyPageTwoText || page == 2)
            rw.Print(u"Seite %1"_s.arg(page));
    }
    rw.EndDoc();
}

TEST_F(ReportWorksTest, PreviewShowsOnlyTheCurrentPage)
{
    // The first run only establishes the page total of 3; before it the total is 1 and
    // `setCurrentPage(2)` would be clamped to 1. The second run then renders page 2.
    printThreePages(rw, false);
    rw.setCurrentPage(2);
    printThreePages(rw, false);
    const QImage allPages = rw.pageBitmap().copy();

    TReportWorks alone;
    printThreePages(alone, true);
    alone.setCurrentPage(2);
    printThreePages(alone, true);
    EXPECT_EQ(allPages, alone.pageBitmap());

    TReportWorks blank;
    blank.StartDoc();
    blank.EndDoc();
    // Guards the comparison above, which two empty pages would also pass.
    EXPECT_NE(allPages, blank.pageBitmap()) << "page 2 drew nothing";
}

TEST_F(ReportWorksTest, ClearingAnotherPageKeepsTheShownPage)
{
    const auto run = [&] {
        rw.setUnits(uMM);
        rw.StartDoc();
        for (int page = 1; page <= 3; ++page) {
            if (page > 1)
                rw.NewPage();
            // clearpage runs on every page, also on page 3 after page 2 has been rendered; it must
            // obey the page filter like a drawing call, or the shown page would end up blank.
            rw.clearpage();
            rw.SetFont(u"Arial"_s, 24);
            rw.GoToXY(2, 2);
            rw.Print(u"Seite %1"_s.arg(page));
        }
        rw.EndDoc();
    };
    run();
    rw.setCurrentPage(2);
    run();
    TReportWorks blank;
    blank.StartDoc();
    blank.EndDoc();
    EXPECT_NE(rw.pageBitmap(), blank.pageBitmap()) << "page 3 wiped page 2";
}

TEST_F(ReportWorksTest, OpaqueTextCoversWhatLiesBehindIt)
{
    struct Case {
        const char *name;
        TTextStyle style;
        bool coversText;
    };
    const Case cases[] = {{"transparent", tsTransparent, false}, {"opaque", tsDefault, true}};
    TReportWorks blank;
    blank.StartDoc();
    blank.EndDoc();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rw.setUnits(uMM);
        // The case before may have left the opaque style set, and the X's must be printed the same
        // way in both cases.
        rw.setTextStyle(tsTransparent);
        rw.StartDoc();
        rw.SetFont(u"Courier New"_s, 20);
        rw.GoToXY(2, 2);
        rw.Print(u"XXXX"_s);
        rw.setTextStyle(c.style);
        rw.GoToXY(2, 2);
        // Courier New has a fixed pitch, so four blanks span exactly the four X's; only an opaque
        // background can remove them.
        rw.Print(u"    "_s);
        rw.EndDoc();
        EXPECT_EQ(rw.pageBitmap() == blank.pageBitmap(), c.coversText);
    }
}

TEST_F(ReportWorksTest, EndDocWithoutStartDocChangesNothing)
{
    int finished = 0;
    QObject::connect(&rw, &TReportWorks::pageFinished, [&] { ++finished; });
    rw.EndDoc();
    // 1 is the initial total, so the stray call has not counted a page.
    EXPECT_EQ(rw.PageTotal(), 1);
    EXPECT_FALSE(rw.printing());
    EXPECT_EQ(finished, 0);
}

TEST_F(ReportWorksTest, PrinterRangeProducesOneSheetPerChosenPage)
{
    fake.printer.outputFile = dir.filePath(u"druck.pdf"_s);
    rw.setDestination(dPrinter);
    rw.setTitle(u"Fehlerprotokoll"_s);
    rw.setPrintPageFirst(3);
    rw.setPrintPageLast(4);
    rw.setUnits(uMM);
    rw.StartDoc();
    for (int page = 1; page <= 6; ++page) {
        if (page > 1)
            rw.NewPage();
        rw.SetFont(u"Arial"_s, 12);
        rw.GoToXY(1, 1);
        // Written without a blank so that each sheet reads back as a single word.
        rw.Print(u"Seite%1"_s.arg(page));
    }
    rw.EndDoc();

    EXPECT_EQ(fake.printer.jobTitle, u"Fehlerprotokoll"_s);
    EXPECT_EQ(fake.printer.sheets, 2);
    // The total counts all six pages of the routine, although only pages 3 and 4 became sheets.
    EXPECT_EQ(rw.PageTotal(), 6);
    const QList<testing::PdfPage> pages = testing::readPdfWords(fake.printer.outputFile);
    ASSERT_EQ(pages.size(), 2);
    ASSERT_EQ(pages[0].words.size(), 1);
    EXPECT_EQ(pages[0].words[0].text, u"Seite3"_s);
    ASSERT_EQ(pages[1].words.size(), 1);
    EXPECT_EQ(pages[1].words[0].text, u"Seite4"_s);
    // 2 cm from the sheet's corner (1 cm margin + 1 cm): 56.7 points.
    EXPECT_NEAR(pages[0].words[0].xMin, 2 / 2.54 * 72, 1.0);
}

TEST_F(ReportWorksTest, StartDocOnABusyPrinterDoesNothing)
{
    fake.printer.outputFile = dir.filePath(u"anderer.pdf"_s);
    // A second component occupies the same fake printer with an open document.
    TReportWorks other;
    other.setDestination(dPrinter);
    other.StartDoc();
    ASSERT_TRUE(fake.printer.isPrinting());

    bool fired = false;
    rw.OnPrint = [&](TReportWorks &) { fired = true; };
    rw.setDestination(dPrinter);
    rw.StartDoc();
    // OnPrint belongs to a started document, so a refused StartDoc must not run the print routine.
    EXPECT_FALSE(fired);
    EXPECT_FALSE(rw.printing());
    other.EndDoc();
    EXPECT_FALSE(fake.printer.isPrinting());
}

TEST_F(ReportWorksTest, PreviousLineAfterNextLineEndsATenthOfALineHigher)
{
    rw.setUnits(uMM);
    rw.StartDoc();
    rw.SetFont(u"Arial"_s, 30);
    rw.GoToXY(0, 5);
    const int start = rw.printPosition().y();
    const int h = rw.canvas().textHeight();
    rw.NextLine();
    EXPECT_EQ(rw.printPosition().y(), start + h);
    rw.PreviousLine();
    // PreviousLine goes up by the line height plus a tenth of it: start + h - h - h / 10, the
    // tenth rounded by `mulDiv`.
    EXPECT_EQ(rw.printPosition().y(), start - mulDiv(h, 10, 100));
    rw.EndDoc();
}

TEST_F(ReportWorksTest, FixedLinePitchFollowsTheLineCounter)
{
    rw.setDestination(dPrinter);
    rw.setUnits(uInch);
    rw.setTopMargin(1.0);
    rw.setLineMeasure(lmLinesPerInch);
    rw.setLinesPerInch(6);
    rw.NextLine();
    rw.NextLine();
    EXPECT_EQ(rw.LineNum(), 3);
    EXPECT_EQ(rw.printPosition().y(), 600 + 200);
    // SetLineNum counts from 0 while LineNum reports from 1, so 0 is the first line, at the top
    // margin.
    rw.SetLineNum(0);
    EXPECT_EQ(rw.LineNum(), 1);
    EXPECT_EQ(rw.printPosition().y(), 600);

    // A pitch of zero lines per inch cannot be divided; the failure appears as one message and the
    // print position stays where it was.
    rw.setLinesPerInch(0);
    rw.NextLine();
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(),
              QStringList{u"Divide by zero error"_s});
    EXPECT_EQ(rw.printPosition().y(), 600);
}

TEST_F(ReportWorksTest, MissingPrinterMetricsLeaveThePageAsItWas)
{
    rw.StartDoc();
    rw.EndDoc();
    const QSize before = rw.pageSize();
    fake.printer.failMetrics = true;
    // Turning the fake's sheet would swap width and height if the metrics were read, so an
    // unchanged size shows that the old page was kept.
    fake.printer.pageOrientation = poLandscape;
    rw.StartDoc();
    rw.EndDoc();
    EXPECT_EQ(rw.pageSize(), before);
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(),
              QStringList{u"Der Drucker antwortet nicht."_s});
}

TEST_F(ReportWorksTest, OrientationTurnsThePrinterAndThePreviewPage)
{
    rw.setDestination(dFile);
    rw.setOrientation(poLandscape);
    EXPECT_EQ(fake.printer.orientation(), poLandscape);

    rw.setDestination(dPreview);
    rw.StartDoc();
    EXPECT_EQ(rw.pageSize(), QSize(1123, 794));
    // Turning the page inside an open document takes effect at once: the page is resized and the
    // print position returns to the corner of the margins.
    rw.setOrientation(poPortrait);
    EXPECT_EQ(rw.pageSize(), QSize(794, 1123));
    EXPECT_EQ(rw.printPosition(), rw.marginLines().topLeft());
    rw.EndDoc();
}

} // namespace
} // namespace zelto::report
