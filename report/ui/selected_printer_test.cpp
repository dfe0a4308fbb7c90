// The printer destination on a real QPrinter. The printer writes a PDF file (QPrinter's
// PdfFormat) instead of a print queue, and the file is read back.
#include "report/ui/selected_printer.h"

#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include "platform/testing/test_seams.h"

#include <QImage>
#include <QPrintEngine>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {
namespace {

class ReportSelectedPrinterTest : public ::testing::Test {
protected:
    ReportSelectedPrinterTest()
    {
        printer.printer().setOutputFormat(QPrinter::PdfFormat);
        printer.printer().setPageSize(QPageSize(QPageSize::A4));
        printer.printer().setOutputFileName(dir.filePath(u"drucker.pdf"_s));
        setReportPrinter(&printer);
        rw.setDestination(dPrinter);
    }
    ~ReportSelectedPrinterTest() override { setReportPrinter(nullptr); }

    QTemporaryDir dir;
    SelectedPrinter printer;
    TReportWorks rw;
};

TEST_F(ReportSelectedPrinterTest, KeepsItsPrinterWhenTheNameIsUnknown)
{
    const QString before = printer.printerName();
    // "Fax" is not in the printer list; "Laserdrucker" is, but no print queue of the test
    // machine has that name.
    zelto::testing::fakePrinters().setPrinterNames({u"PDF"_s, u"Laserdrucker"_s});
    for (const QString &name : {u"Fax"_s, u"Laserdrucker"_s, QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(printer.select(name));
        EXPECT_EQ(printer.printerName(), before);
    }
}

TEST_F(ReportSelectedPrinterTest, PrintsTheChosenPagesAtTheirPlaceOnTheSheet)
{
    // A printable area that starts 12 mm and 7 mm inside the sheet.
    printer.printer().setPageMargins(QMarginsF(12, 7, 12, 7), QPageLayout::Millimeter);
    ASSERT_NE(printer.printingOffset(), QPoint());
    rw.setTitle(u"Journal"_s);
    rw.setPrintPageFirst(2);
    rw.setPrintPageLast(3);
    rw.setUnits(uMM);
    rw.setLeftMargin(2.0);
    rw.setTopMargin(1.0);
    rw.StartDoc();
    EXPECT_TRUE(printer.isPrinting());
    EXPECT_EQ(rw.printingOffset(), printer.printingOffset());
    for (int page = 1; page <= 4; ++page) {
        if (page > 1)
            rw.NewPage();
        rw.SetFont(u"Arial"_s, 11);
        rw.GoToXY(1.0, 2.0);
        rw.Print(u"Seite%1"_s.arg(page));
    }
    rw.EndDoc();
    EXPECT_FALSE(printer.isPrinting());
    EXPECT_EQ(printer.printer().docName(), u"Journal"_s);
    EXPECT_TRUE(zelto::testing::scriptedDialogs().messageTexts().isEmpty());

    const QList<testing::PdfPage> pages = testing::readPdfWords(dir.filePath(u"drucker.pdf"_s));
    ASSERT_EQ(pages.size(), 2);
    const QString expected[] = {u"Seite2"_s, u"Seite3"_s};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(pages[i].words.size(), 1);
        const testing::PdfWord &word = pages[i].words[0];
        EXPECT_EQ(word.text, expected[i]);
        // 3 cm from the sheet's left edge and 3 cm from its top, whatever the printable area.
        EXPECT_NEAR(word.xMin, 3 / 2.54 * 72, 0.5);
        EXPECT_NEAR(word.yMin, 3 / 2.54 * 72, 0.5);
    }
}

TEST_F(ReportSelectedPrinterTest, LandscapeTurnsThePrinterSheet)
{
    rw.setOrientation(poLandscape);
    EXPECT_EQ(printer.orientation(), poLandscape);
    rw.StartDoc();
    EXPECT_GT(rw.pageSize().width(), rw.pageSize().height());
    rw.SetFont(u"Arial"_s, 10);
    rw.Print(u"quer"_s);
    rw.EndDoc();
    const QList<testing::PdfPage> pages = testing::readPdfWords(dir.filePath(u"drucker.pdf"_s));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_NEAR(pages[0].width, 842, 1);
    EXPECT_NEAR(pages[0].height, 595, 1);
}

TEST_F(ReportSelectedPrinterTest, AJobThatCannotStartIsReportedOnce)
{
    printer.printer().setOutputFileName(dir.filePath(u"fehlt/drucker.pdf"_s));
    rw.StartDoc();
    rw.SetFont(u"Arial"_s, 10);
    rw.Print(u"Text"_s);
    rw.NewPage();
    rw.EndDoc();
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(),
              QStringList{u"Das Ausgabegerät kann nicht beschrieben werden."_s});
    EXPECT_FALSE(rw.printing());
}

// A job on a print queue asks CUPS to convert with cairo, which keeps the text of the embedded
// fonts in the PDF queue's files; options already set stay, and the request is made once.
TEST(ReportSelectedPrinterQueue, AJobOnAQueueKeepsTheTextOfItsFonts)
{
    if (QStandardPaths::findExecutable(u"pdftocairo"_s).isEmpty())
        GTEST_SKIP() << "pdftocairo is not installed";
    SelectedPrinter queue;
    ASSERT_EQ(queue.printer().outputFormat(), QPrinter::NativeFormat);
    queue.printer().printEngine()->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00),
                                               QStringList{u"page-ranges"_s, u"1-2"_s});
    queue.device();
    queue.device();
    EXPECT_EQ(queue.cupsJobOptions(),
              (QStringList{u"page-ranges"_s, u"1-2"_s, u"pdftops-renderer"_s, u"pdftocairo"_s}));
}

// The green and the black pixels of the first page of a PDF file, rendered in colour.
struct PrintedColours {
    int green = 0;
    int black = 0;
};

PrintedColours printedColours(const QString &pdfFile, const QString &imageBase)
{
    QProcess render;
    render.start(u"pdftoppm"_s,
                 {u"-r"_s, u"50"_s, u"-png"_s, u"-singlefile"_s, pdfFile, imageBase});
    render.waitForFinished(30000);
    const QImage page(imageBase + u".png"_s);
    PrintedColours colours;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.green() > c.red() + 60 && c.green() > c.blue() + 60)
                ++colours.green;
            else if (c.red() < 100 && c.green() < 100 && c.blue() < 100)
                ++colours.black;
        }
    }
    return colours;
}

// The printer outlives its jobs: what one print leaves (a green font and pen, a grey brush)
// never colours the next, not even one of another component.
TEST_F(ReportSelectedPrinterTest, APrintAfterAGreenOneIsBlack)
{
    rw.setUnits(uMM);
    rw.StartDoc();
    rw.SetFontEx(u"Arial"_s, 40, QColor(0, 128, 0), {});
    rw.GoToXY(1.0, 2.0);
    rw.Print(u"Nachweis"_s);
    rw.SetPen(QColor(0, 128, 0), 20, Qt::SolidLine);
    rw.SetBrush(Qt::gray, Qt::SolidPattern);
    rw.NextLine();
    rw.DrawLine();
    rw.EndDoc();
    ASSERT_GT(printedColours(dir.filePath(u"drucker.pdf"_s), dir.filePath(u"gruen"_s)).green, 0);

    const auto blackPrint = [&](TReportWorks &works, const QString &file) {
        printer.printer().setOutputFileName(dir.filePath(file));
        works.setDestination(dPrinter);
        works.setUnits(uMM);
        works.StartDoc();
        works.SetFont(u"Arial"_s, 40);
        works.GoToXY(1.0, 2.0);
        works.Print(u"Journal"_s);
        works.NextLine();
        works.DrawLine();
        works.EndDoc();
    };
    TReportWorks other;
    blackPrint(other, u"zweiter.pdf"_s);
    blackPrint(rw, u"dritter.pdf"_s);
    for (const QString &file : {u"zweiter"_s, u"dritter"_s}) {
        SCOPED_TRACE(file.toStdString());
        const PrintedColours colours =
            printedColours(dir.filePath(file + u".pdf"_s), dir.filePath(file));
        EXPECT_EQ(colours.green, 0);
        EXPECT_GT(colours.black, 0);
    }
}

} // namespace
} // namespace zelto::report
