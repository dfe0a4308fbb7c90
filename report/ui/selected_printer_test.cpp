// The printer destination on a real QPrinter. The printer writes a PDF file (QPrinter's
// PdfFormat) instead of a print queue, and the file is read back.
#include "report/ui/selected_printer.h"

#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include "platform/testing/test_seams.h"

#include <QFileInfo>
#include <QImage>
#include <QPrintEngine>
#include <QPrinterInfo>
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
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "no print queue (scripts/setup.sh --run adds one)";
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

// Prints one page with `text` as the job `title`.
void printJob(TReportWorks &rw, const QString &title, const QString &text)
{
    rw.setTitle(title);
    rw.StartDoc();
    rw.SetFont(u"Arial"_s, 10);
    rw.Print(text);
    rw.EndDoc();
}

QString wordsOf(const QString &file)
{
    QStringList words;
    for (const testing::PdfPage &page : testing::readPdfWords(file))
        for (const testing::PdfWord &word : page.words)
            words << word.text;
    return words.join(u' ');
}

// Printing to a file chosen in the print dialog: the next print proposes its own name in the
// folder last used, never the previous job's file, and an existing file is replaced only when the
// user says so.
TEST_F(ReportSelectedPrinterTest, EachPrintToAFileGetsItsOwnNameAndAsksBeforeReplacing)
{
    // The first print: the user switches to printing to a file and types the file name.
    printer.printer().setOutputFileName(QString());
    printer.beforeDialog(u"Journal Muster GmbH"_s);
    EXPECT_EQ(printer.printer().docName(), u"Journal Muster GmbH"_s);
    const QString journal = dir.filePath(u"Journal Muster GmbH.pdf"_s);
    printer.printer().setOutputFileName(journal);
    printer.afterDialog(true);
    printJob(rw, u"Journal Muster GmbH"_s, u"Buchungen"_s);
    EXPECT_EQ(wordsOf(journal), u"Buchungen"_s);
    EXPECT_EQ(printer.lastFolder(), QFileInfo(journal).absolutePath());

    // The second print proposes its own name in that folder; kept, the job's title names the file
    // (report, client, period).
    printer.beforeDialog(u"Bilanz/GuV Muster GmbH"_s);
    EXPECT_EQ(printer.printer().outputFileName(), dir.filePath(u"Bilanz_GuV Muster GmbH.pdf"_s));
    printer.afterDialog(true);
    printJob(rw, u"Bilanz Muster GmbH 01.01.2026 - 31.12.2026"_s, u"Aktiva"_s);
    const QString bilanz = dir.filePath(u"Bilanz Muster GmbH 01.01.2026 - 31.12.2026.pdf"_s);
    EXPECT_EQ(wordsOf(bilanz), u"Aktiva"_s);
    EXPECT_EQ(wordsOf(journal), u"Buchungen"_s);
    EXPECT_TRUE(zelto::testing::scriptedDialogs().messageTexts().isEmpty());

    // The same print again without a dialog finds its file: kept when the user says no (the job
    // does not start), replaced when the user says yes.
    const QString question =
        u"Die Datei \"%1\" gibt es schon.\nSoll sie ersetzt werden?"_s.arg(bilanz);
    zelto::testing::scriptedDialogs()
        .expectMessage(ui::MessageKind::Confirmation, question, ui::Button::No)
        .expectMessage(
            ui::MessageKind::Error,
            u"Der Druck wurde nicht ausgeführt: die Datei \"%1\" bleibt, wie sie ist."_s.arg(
                bilanz));
    printJob(rw, u"Bilanz Muster GmbH 01.01.2026 - 31.12.2026"_s, u"Passiva"_s);
    EXPECT_EQ(wordsOf(bilanz), u"Aktiva"_s);
    zelto::testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation, question,
                                                    ui::Button::Yes);
    printJob(rw, u"Bilanz Muster GmbH 01.01.2026 - 31.12.2026"_s, u"Passiva"_s);
    EXPECT_EQ(wordsOf(bilanz), u"Passiva"_s);
    EXPECT_EQ(wordsOf(journal), u"Buchungen"_s);

    // A file name the user types in the dialog is kept as typed.
    printer.beforeDialog(u"Journal Muster GmbH"_s);
    const QString eigen = dir.filePath(u"eigener Name.pdf"_s);
    printer.printer().setOutputFileName(eigen);
    printer.afterDialog(true);
    printJob(rw, u"Journal Muster GmbH"_s, u"Eigen"_s);
    EXPECT_EQ(wordsOf(eigen), u"Eigen"_s);
    EXPECT_EQ(wordsOf(journal), u"Buchungen"_s);
}

TEST_F(ReportSelectedPrinterTest, AFileNameHoldsNoFolderOrReservedCharacters)
{
    EXPECT_EQ(SelectedPrinter::fileNameFor(u"Bilanz/GuV: 2026?"_s), u"Bilanz_GuV_ 2026_.pdf"_s);
    EXPECT_EQ(SelectedPrinter::fileNameFor(u"../x"_s), u"Ausdruck.._x.pdf"_s);
    EXPECT_EQ(SelectedPrinter::fileNameFor(QString()), u"Ausdruck.pdf"_s);
}

} // namespace
} // namespace zelto::report
