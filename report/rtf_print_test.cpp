// Rich-text paragraphs printed into a PDF and read back: line ends of justified text, the rest
// of a paragraph on the next page, break chances, tabs, empty and left-out paragraphs, pictures.
#include "report/report_works.h"

#include "report/testing/pdf_words.h"
#include "report/testing/rtf_samples.h"

#include "platform/testing/test_seams.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {
namespace {

// PDF positions come in points, 72 to the inch, so a word whose xMax is 283.46 ends 10 cm from the
// left edge of the sheet.
constexpr double pointsPerCm = 72 / 2.54;
// Given in centimetres, since the tests add it to a text width in centimetres and compare the sum
// with cmFromLeftEdge.
constexpr double leftMargin = 2.0;
constexpr double topMargin = 1.5;

// Holds one report document that the constructor has already opened, so a test can call printrtf
// at once. Each test must close the document itself, through finish() when it wants the words of
// the PDF or through rw.EndDoc() when it does not.
class RtfPrintTest : public ::testing::Test {
protected:
    RtfPrintTest()
    {
        rw.setDestination(dFile);
        rw.SetFilename(dir.filePath(u"brief.pdf"_s));
        rw.setUnits(uMM);
        rw.setLeftMargin(leftMargin);
        rw.setTopMargin(topMargin);
        rw.StartDoc();
        // Filled by hand because these tests call printrtf without strukturierertf, which
        // otherwise takes both tables from the letter. "\f1" then means Symbol, and "\cf1" means
        // the first colour, as colour numbers are counted from 0 after reading.
        rw.fonttable = {u"Arial"_s, u"Symbol"_s};
        rw.colortable = {0, 255};
    }

    static TRTFAktuell format(quint8 alignment = 0)
    {
        // A line spacing of 0.3528 cm is the height of 10 points: 10 * 2.54 / 72. The height
        // checks in the tests below count in multiples of it.
        TRTFAktuell f(1, 0, alignment, 0, 0, 0.3528, 0, 0, 0, 0, 0, 0, 10, 10, 0, 10, 0);
        f.setCharsize(10);
        return f;
    }

    // Ends the document before reading, because the PDF must be complete on disk, so nothing can
    // be printed afterwards. A message box shown at some point during the test makes it fail here.
    QList<testing::PdfPage> finish()
    {
        rw.EndDoc();
        EXPECT_TRUE(zelto::testing::scriptedDialogs().messageTexts().isEmpty());
        return testing::readPdfWords(rw.FileName());
    }

    // The words of a page grouped into lines by their top, top to bottom.
    static QList<QList<testing::PdfWord>> lines(const testing::PdfPage &page)
    {
        QList<QList<testing::PdfWord>> result;
        for (const testing::PdfWord &word : page.words) {
            // Each word is compared with the first word of the current line. Lines of 10 points
            // lie about 10 points apart, so a tolerance of 2 joins words of one line without
            // merging neighbours. The words must arrive line by line, as a jump back would open a
            // new group.
            if (result.isEmpty() || qAbs(result.back().front().yMin - word.yMin) > 2)
                result.append(QList<testing::PdfWord>());
            result.back().append(word);
        }
        return result;
    }

    static double cmFromLeftEdge(double points) { return points / pointsPerCm; }

    // Declared before rw so that it is destroyed after it: the folder of the PDF has to exist as
    // long as the report may write there.
    QTemporaryDir dir;
    TReportWorks rw;
    TPictureList pictures;
};

TEST_F(RtfPrintTest, JustifiedLinesEndAtTheRightEdgeAndTheLastLineShort)
{
    // Alignment 3 is justified, the value that "\qj" gives.
    TRTFAktuell f = format(3);
    double lastY = 0;
    const QString text = u"\\f0\\fs20\\cf1 Die Buchhaltung dieses Jahres ist abgeschlossen und "
                         u"alle Belege wurden geprüft, gezählt und abgelegt. Vielen Dank."_s;
    const QString rest = rw.printrtf(text, f, 0, 8.0, lastY, 25.0, pictures);
    EXPECT_TRUE(rest.isEmpty());
    const QList<testing::PdfPage> pages = finish();
    ASSERT_EQ(pages.size(), 1);
    const auto printed = lines(pages[0]);
    ASSERT_EQ(printed.size(), 3);
    const double rightEdge = leftMargin + 8.0;
    EXPECT_NEAR(cmFromLeftEdge(printed[0].back().xMax), rightEdge, 0.05);
    EXPECT_NEAR(cmFromLeftEdge(printed[1].back().xMax), rightEdge, 0.05);
    EXPECT_LT(cmFromLeftEdge(printed[2].back().xMax), rightEdge - 1.0);
    EXPECT_NEAR(cmFromLeftEdge(printed[0].front().xMin), leftMargin, 0.05);
    // printrtf moves lastY on by the height it used: three lines give 1.0584 cm.
    EXPECT_NEAR(lastY, 3 * 0.3528, 0.001);
}

TEST_F(RtfPrintTest, RestOfANumberedItemContinuesWithoutASecondNumber)
{
    TRTFAktuell f = format();
    f.setParanumbering(2);
    f.setParanumberingnumber(1);
    // The hanging indent of a list item: text starts 0.635 cm from the margin, and the negative
    // first-line indent puts the number back at the margin itself.
    f.setParaleftindent(0.635);
    f.setParafirstindent(-0.635);
    const QString text = u"\\f0\\fs20\\cf1 Eins zwei drei vier fünf sechs sieben acht neun zehn "
                         u"elf zwölf dreizehn vierzehn fünfzehn sechzehn siebzehn achtzehn"_s;
    double lastY = 0;
    // The limit of 0.7 cm leaves two lines on the page: the second starts at 0.3528 and ends at
    // 0.7056. What did not fit comes back as rich text for the next call.
    const QString rest = rw.printrtf(text, f, 0, 5.0, lastY, 0.7, pictures);
    ASSERT_FALSE(rest.isEmpty());
    // The format remembers how many lines are already printed. The second call must get the same
    // object, since a fresh format would start the paragraph again with its number.
    EXPECT_EQ(f.parazeile(), 2);
    rw.NewPage();
    lastY = 0;
    EXPECT_TRUE(rw.printrtf(rest, f, 0, 5.0, lastY, 25.0, pictures).isEmpty());
    const QList<testing::PdfPage> pages = finish();
    ASSERT_EQ(pages.size(), 2);
    const auto first = lines(pages[0]);
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].front().text, u"1."_s);
    EXPECT_NEAR(cmFromLeftEdge(first[0][1].xMin), leftMargin + 0.635, 0.05);
    for (const testing::PdfWord &word : pages[1].words)
        EXPECT_NE(word.text, u"1."_s);
    EXPECT_NEAR(cmFromLeftEdge(pages[1].words.front().xMin), leftMargin + 0.635, 0.05);
}

TEST_F(RtfPrintTest, AnAmountIsNeverBrokenInANarrowColumn)
{
    TRTFAktuell f = format();
    double lastY = 0;
    // GetTextLength measures in the font that is set, so the font has to match the "\f0\fs20" of
    // the printed text.
    rw.SetFont(u"Arial"_s, 10);
    // Just wide enough for the amount up to the thousands, so a break before the comma would fit.
    // The whole amount has to move to the next line instead.
    const double width = rw.GetTextLength(u"Summe 1.000"_s);
    rw.printrtf(u"\\f0\\fs20\\cf1 Summe 1.000,00 Euro"_s, f, 0, width, lastY, 25.0, pictures);
    const QList<testing::PdfPage> pages = finish();
    ASSERT_EQ(pages.size(), 1);
    QStringList words;
    for (const testing::PdfWord &word : pages[0].words)
        words.append(word.text);
    EXPECT_TRUE(words.contains(u"1.000,00"_s)) << words.join(u'|').toStdString();
}

TEST_F(RtfPrintTest, ATabAfterThreeCentimetresGoesToTheStopAt531)
{
    TRTFAktuell f = format();
    rw.SetFont(u"Arial"_s, 10);
    QString lead = u"Konto"_s;
    // Stops when one more letter would reach 3 cm, so the word ends just below 3 cm, whatever the
    // metrics of the installed font are.
    while (rw.GetTextLength(lead + u'x') < 3.0)
        lead += u'x';
    ASSERT_GE(rw.GetTextLength(lead), 2.54);
    double lastY = 0;
    rw.printrtf(u"\\f0\\fs20\\cf1 "_s + lead + u"\\tab Saldo"_s, f, 0, 15.0, lastY, 25.0, pictures);
    const QList<testing::PdfPage> pages = finish();
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages[0].words.size(), 2);
    EXPECT_EQ(pages[0].words[1].text, u"Saldo"_s);
    EXPECT_NEAR(cmFromLeftEdge(pages[0].words[1].xMin), leftMargin + 5.31, 0.05);
}

TEST_F(RtfPrintTest, LeftOutAndEmptyParagraphs)
{
    TRTFAktuell f = format();
    f.setParaspacebefore(0.2);
    f.setParaspaceafter(0.3);
    double lastY = 1.0;
    // A paragraph holding just the marker 0x8D takes no room, not even its space before and after,
    // and counts no line.
    EXPECT_TRUE(
        rw.printrtf(QString(QChar(char16_t(0x8D))), f, 0, 10, lastY, 25, pictures).isEmpty());
    EXPECT_EQ(lastY, 1.0);
    EXPECT_EQ(f.parazeile(), 0);
    EXPECT_TRUE(rw.printrtf(QString(), f, 0, 10, lastY, 25, pictures).isEmpty());
    // An empty paragraph still takes one line with both spaces: 1.0 + 0.2 + 0.3528 + 0.3 = 1.8528.
    EXPECT_NEAR(lastY, 1.0 + 0.2 + 0.3528 + 0.3, 1e-9);
    TRTFAktuell small = format();
    small.setParaspaceafter(0.04);
    lastY = 0;
    rw.printrtf(QString(), small, 0, 10, lastY, 25, pictures);
    EXPECT_NEAR(lastY, 0.3528, 1e-9) << "a space after below 0.05 cm counts as 0";
    EXPECT_TRUE(finish().value(0).words.isEmpty());
}

TEST_F(RtfPrintTest, FontsColoursAndSymbolsOfTheRuns)
{
    TRTFAktuell f = format();
    double lastY = 0;
    rw.printrtf(u"\\f0\\fs20\\cf1 Preis \\f1 a\\f0  und \\b fett\\b0  \\fs32 groß"_s, f, 0, 15.0,
                lastY, 25.0, pictures);
    const QList<testing::PdfPage> pages = finish();
    ASSERT_EQ(pages.size(), 1);
    QStringList words;
    for (const testing::PdfWord &word : pages[0].words)
        words.append(word.text);
    // The letter "a" set in Symbol must be read back as a Greek alpha, so the character itself is
    // converted.
    EXPECT_EQ(words, (QStringList{u"Preis"_s, u"α"_s, u"und"_s, u"fett"_s, u"groß"_s}));
    QProcess fonts;
    fonts.start(u"pdffonts"_s, {rw.FileName()});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_TRUE(list.contains(u"DejaVuSans"_s)) << list.toStdString();
    EXPECT_TRUE(list.contains(u"Bold"_s)) << list.toStdString();
}

TEST_F(RtfPrintTest, ControlWordsWithoutNumberReachTheCaller)
{
    for (const QString &text : {u"a\\f b"_s, u"a\\fs b"_s, u"a\\cf b"_s, u"a\\pic b"_s}) {
        // Fresh for each text, as a call that throws may leave the format half changed.
        TRTFAktuell f = format();
        double lastY = 0;
        EXPECT_THROW(rw.printrtf(text, f, 0, 10, lastY, 25, pictures), RtfConversionError)
            << text.toStdString();
    }
    rw.EndDoc();
}

TEST_F(RtfPrintTest, HeightOfATextCountsItsLines)
{
    rw.SetFont(u"Arial"_s, 10);
    EXPECT_EQ(rw.getrtfheight(u"kurz"_s, 10, 0.5), rw.getwrappedheight(u"kurz"_s, 10, 0.5));
    // Two line breaks make three lines of 0.5 each.
    EXPECT_EQ(rw.getrtfheight(u"{\\rtf1 eins\r\nzwei\r\ndrei"_s, 10, 0.5), 1.5);
    rw.EndDoc();
}

} // namespace
} // namespace zelto::report
