// PDF output read back with poppler: text, positions and pages of real files, compared with the
// references in testdata/report/ (see testing/pdf_words.h for refreshing them).
#include "report/report_works.h"

#include "report/testing/pdf_words.h"

#include "platform/testing/test_seams.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {
namespace {

using testing::PdfPage;
using testing::PdfWord;

// Poppler's positions are in points, 72 to the inch: 2 cm are about 56.7 points.
constexpr double pointsPerCm = 72 / 2.54;

// Returns the first word that matches exactly, or null. The pointer refers into `page`, so the
// page list must outlive it. A text with a blank is split into several words and has to be looked
// up by its parts.
const PdfWord *findWord(const PdfPage &page, const QString &text)
{
    for (const PdfWord &word : page.words) {
        if (word.text == text)
            return &word;
    }
    return nullptr;
}

// Every test gets a fresh component and directory. The expected positions take the margins as
// centimetres, so text on a portrait sheet, 21 cm wide, lies between 2 cm and 20 cm from the left
// edge.
class ReportPdfOutputTest : public ::testing::Test {
protected:
    ReportPdfOutputTest()
    {
        rw.setDestination(dFile);
        // `dir` is already constructed here: members are initialised before the constructor body
        // runs, whatever their order.
        rw.SetFilename(dir.filePath(u"liste.pdf"_s));
        rw.setUnits(uMM);
        rw.setLeftMargin(2.0);
        rw.setTopMargin(1.5);
        rw.setRightMargin(1.0);
        rw.setBottomMargin(1.0);
    }

    TReportWorks rw;
    QTemporaryDir dir;
};

// A list as the account windows print it: a centred bold heading, then rows over four stops
// (account left, name left, side centred, amount right), two pages.
void printAccountList(TReportWorks &rw)
{
    const QStringList rows[] = {
        {u"1000"_s, u"Kasse"_s, u"S"_s, u"1.234,56"_s},
        {u"1200"_s, u"Bank"_s, u"S"_s, u"98.765,43"_s},
        {u"1600"_s, u"Verbindlichkeiten"_s, u"H"_s, u"7,00"_s},
        {u"8400"_s, u"Erlöse 19 %"_s, u"H"_s, u"120.000,00"_s},
    };
    rw.setTitle(u"Summen- und Saldenliste"_s);
    rw.StartDoc();
    for (int page = 1; page <= 2; ++page) {
        // StartDoc already provides the first page.
        if (page > 1)
            rw.NewPage();
        rw.SetFont(u"Arial"_s, 14);
        rw.FontBold();
        rw.GoToXY(0, 0);
        rw.PrintCenter(u"Summen- und Saldenliste"_s);
        rw.FontRegular();
        rw.SetFont(u"Arial"_s, 10);
        // Stops are measured from the left margin: the one at 17 lies 19 cm from the page edge.
        rw.ClearTabs();
        rw.SetTab(0, jLeft);
        rw.SetTab(2, jLeft);
        rw.SetTab(12, jCenter);
        rw.SetTab(17, jRight);
        for (int row = 0; row < 2; ++row) {
            // Two rows per page: page 2 takes the entries 2 and 3.
            const QStringList &r = rows[(page - 1) * 2 + row];
            rw.GotoY(1.5 + 0.5 * row);
            for (int column = 0; column < 4; ++column)
                rw.PrintTab(column + 1, r[column]);
        }
        rw.GoToXY(0, 26);
        rw.Print(u"Seite %1"_s.arg(page));
    }
    rw.EndDoc();
}

TEST_F(ReportPdfOutputTest, TwoPageListWithTabStops)
{
    printAccountList(rw);
    // Output errors appear as a dialog, not as an exception, so an empty message list is the proof
    // that printing went through.
    EXPECT_TRUE(zelto::testing::scriptedDialogs().messageTexts().isEmpty());
    EXPECT_EQ(rw.PageTotal(), 2);

    const QList<PdfPage> pages = testing::readPdfWords(rw.FileName());
    ASSERT_EQ(pages.size(), 2);
    for (const PdfPage &page : pages) {
        // A4 portrait.
        EXPECT_NEAR(page.width, 595.3, 0.5);
        EXPECT_NEAR(page.height, 841.9, 0.5);
    }
    struct Case {
        const char *name;
        int page;
        QString text;
        TJustify justify;
        double stopCm; // from the page edge
    };
    // Each stop is the tab position plus the 2 cm margin: the side column is 12 + 2 = 14 cm, the
    // amount 17 + 2 = 19 cm, or about 538.6 points.
    const Case cases[] = {
        {"account", 0, u"1000"_s, jLeft, 2.0},
        {"name", 0, u"Kasse"_s, jLeft, 4.0},
        {"amount", 0, u"1.234,56"_s, jRight, 19.0},
        {"wide amount", 1, u"120.000,00"_s, jRight, 19.0},
        {"side", 1, u"H"_s, jCenter, 14.0},
        {"umlaut", 1, u"Erlöse"_s, jLeft, 4.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PdfWord *word = findWord(pages[c.page], c.text);
        ASSERT_TRUE(word);
        const double stop = c.stopCm * pointsPerCm;
        // The edge that has to sit on the stop depends on the justification: the left one, the
        // right one or the middle of the word.
        const double edge = c.justify == jLeft    ? word->xMin
                            : c.justify == jRight ? word->xMax
                                                  : (word->xMin + word->xMax) / 2;
        EXPECT_NEAR(edge, stop, 0.5);
    }
    // The heading is centred between the margins (2 cm and 20 cm).
    const PdfWord *heading = findWord(pages[0], u"Saldenliste"_s);
    // The heading is read back as separate words, so its extent runs from the start of the first
    // to the end of the last.
    const PdfWord *headingStart = findWord(pages[0], u"Summen-"_s);
    ASSERT_TRUE(heading && headingStart);
    // The middle between 2 cm and 20 cm is 11 cm, about 311.8 points.
    EXPECT_NEAR((headingStart->xMin + heading->xMax) / 2, 11.0 * pointsPerCm, 1.0);

    const QString difference = testing::compareWithReference(pages, u"two_page_list"_s);
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
}

TEST_F(ReportPdfOutputTest, MemoLinesRunTogetherIntoSentences)
{
    rw.StartDoc();
    rw.SetFont(u"Arial"_s, 10);
    rw.PrintMemo({u"Die Zahlung erfolgt"_s, u"per Lastschrift."_s, QString(), u"Danke!"_s});
    // Three printed lines and the empty one for the final line end.
    EXPECT_EQ(rw.LineNum(), 5);
    rw.EndDoc();

    const QList<PdfPage> pages = testing::readPdfWords(rw.FileName());
    ASSERT_EQ(pages.size(), 1);
    QList<double> lineTops;
    QStringList words;
    for (const PdfWord &word : pages[0].words) {
        words.append(word.text);
        // Words on one line in one font share the same top, so the distinct values count the lines
        // that carry text.
        if (!lineTops.contains(word.yMin))
            lineTops.append(word.yMin);
    }
    // The first two memo lines join without a blank; the empty line stays a line of its own.
    EXPECT_EQ(words, (QStringList{u"Die"_s, u"Zahlung"_s, u"erfolgtper"_s, u"Lastschrift."_s,
                                  u"Danke!"_s}));
    // The empty line contains no words and therefore shows up only as a larger gap.
    ASSERT_EQ(lineTops.size(), 2);
    // A line of 10 point text is taken as about 11 points high, so a gap above 16.5 points cannot
    // be a plain step to the next line.
    EXPECT_GT(lineTops[1] - lineTops[0], 1.5 * 11) << "an empty line between the sentences";
}

TEST_F(ReportPdfOutputTest, ParagraphsWrapBetweenTheMargins)
{
    QString text;
    // Each word ends with a blank, which also separates the last one from the long word.
    for (int i = 0; i < 60; ++i)
        text += u"Buchungstext "_s;
    text += QString(300, u'X'); // one word far longer than a line
    rw.StartDoc();
    rw.SetFont(u"Arial"_s, 10);
    rw.PrintParagraph(text);
    rw.EndDoc();

    const QList<PdfPage> pages = testing::readPdfWords(rw.FileName());
    ASSERT_EQ(pages.size(), 1);
    int words = 0;
    qsizetype longWord = 0;
    for (const PdfWord &word : pages[0].words) {
        EXPECT_GE(word.xMin, 2.0 * pointsPerCm - 0.5);
        EXPECT_LE(word.xMax, 20.0 * pointsPerCm + 0.5) << word.text.toStdString();
        // The long word is broken over several lines and comes back in pieces, so their lengths
        // are added up instead of looking for one word.
        if (word.text == u"Buchungstext"_s)
            ++words;
        else
            longWord += word.text.size();
    }
    EXPECT_EQ(words, 60);
    EXPECT_EQ(longWord, 300) << "nothing of the long word is lost";
}

// Underlined PDF text gets its underline as a drawn line under the characters.
TEST_F(ReportPdfOutputTest, UnderlinedTextIsUnderlined)
{
    rw.StartDoc();
    rw.SetFont(u"Arial"_s, 20);
    rw.FontUnderline();
    rw.GoToXY(0, 0);
    rw.Print(u"Summe"_s);
    rw.EndDoc();
    // WhereX still holds the position after the last Print and counts from the left margin; adding
    // the margin gives the distance from the page edge.
    const double textEnd = rw.WhereX() + rw.LeftMargin();

    QProcess render;
    // Renders at 100 dots per inch in grey. With -singlefile the tool adds only ".png" to the
    // given name, so the result is "seite.png".
    render.start(u"pdftoppm"_s, {u"-r"_s, u"100"_s, u"-gray"_s, u"-png"_s, u"-singlefile"_s,
                                 rw.FileName(), dir.filePath(u"seite"_s)});
    // Says only that the process ended within 30 seconds; whether it produced a picture is checked
    // by loading it.
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage page(dir.filePath(u"seite.png"_s));
    ASSERT_FALSE(page.isNull());
    // Look for a row below the text top (1.5 cm) that is dark across the whole word.
    const double pixelsPerCm = 100 / 2.54;
    // One pixel inside the text at each end, so that a blurred edge does not count: 2 cm are 78.7
    // pixels, rounded to 79, and the scan starts at 80.
    const int left = qRound(2.0 * pixelsPerCm) + 1;
    const int right = qRound(textEnd * pixelsPerCm) - 1;
    int underlineRows = 0;
    for (int y = qRound(1.5 * pixelsPerCm); y < qRound(2.5 * pixelsPerCm); ++y) {
        int dark = 0;
        for (int x = left; x <= right; ++x)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        // Rows through the letters are broken by the gaps between strokes; only a drawn line is
        // dark over more than nine tenths of the width.
        if (dark > (right - left) * 9 / 10)
            ++underlineRows;
    }
    EXPECT_GE(underlineRows, 1);
}

TEST_F(ReportPdfOutputTest, PageRangeWritesOnlyTheChosenPages)
{
    // The last page of the range is included: 2 to 3 selects two pages.
    rw.setPrintPageFirst(2);
    rw.setPrintPageLast(3);
    rw.StartDoc();
    for (int page = 1; page <= 5; ++page) {
        if (page > 1)
            rw.NewPage();
        rw.SetFont(u"Arial"_s, 12);
        rw.GoToXY(0, 0);
        // Written without a blank so that poppler returns it as a single word.
        rw.Print(u"Seite%1"_s.arg(page));
    }
    rw.EndDoc();
    // All five pages are counted, including those that are not written.
    EXPECT_EQ(rw.PageTotal(), 5);

    const QList<PdfPage> pages = testing::readPdfWords(rw.FileName());
    QStringList texts;
    for (const PdfPage &page : pages) {
        QStringList words;
        for (const PdfWord &word : page.words)
            words.append(word.text);
        texts.append(words.join(u' '));
    }
    // Comparing the whole list also checks the number and order of the pages in the file.
    EXPECT_EQ(texts, (QStringList{u"Seite2"_s, u"Seite3"_s}));
}

TEST_F(ReportPdfOutputTest, LandscapePagesAreTurnedA4Sheets)
{
    // Set before StartDoc, since the PDF document receives the orientation of its first page when
    // it is created.
    rw.setOrientation(poLandscape);
    rw.StartDoc();
    rw.SetFont(u"Arial"_s, 10);
    rw.GoToXY(0, 0);
    rw.PrintRight(u"rechts"_s);
    // The second page shows that the orientation carries over to pages added later.
    rw.NewPage();
    rw.GoToXY(0, 0);
    rw.Print(u"links"_s);
    rw.EndDoc();

    const QList<PdfPage> pages = testing::readPdfWords(rw.FileName());
    ASSERT_EQ(pages.size(), 2);
    for (const PdfPage &page : pages) {
        EXPECT_NEAR(page.width, 841.9, 0.5);
        EXPECT_NEAR(page.height, 595.3, 0.5);
    }
    // The right margin line lies 1 cm inside the long edge.
    ASSERT_EQ(pages[0].words.size(), 1);
    EXPECT_NEAR(pages[0].words[0].xMax, 841.9 - pointsPerCm, 0.5);
    const QString difference = testing::compareWithReference(pages, u"landscape"_s);
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
}

TEST_F(ReportPdfOutputTest, AFileThatCannotBeWrittenIsReportedNotThrown)
{
    // The directory "fehlt" is never created, so the file cannot be opened for writing.
    const QString target = dir.filePath(u"fehlt/liste.pdf"_s);
    rw.SetFilename(target);
    rw.StartDoc();
    rw.SetFont(u"Arial"_s, 10);
    rw.Print(u"Text"_s);
    // The failure shows up only here, because the pages stay in memory until the document is
    // finished.
    rw.EndDoc();
    // A failed job must still leave the printing state, or the second job below could not start
    // normally.
    EXPECT_FALSE(rw.printing());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(),
              QStringList{u"Die PDF-Datei \"%1\" kann nicht geschrieben werden."_s.arg(target)});

    // The component is usable again at once.
    rw.SetFilename(dir.filePath(u"liste.pdf"_s));
    rw.StartDoc();
    // A document without any output still produces a file.
    rw.EndDoc();
    EXPECT_TRUE(QFileInfo::exists(rw.FileName()));
}

TEST_F(ReportPdfOutputTest, TheDocumentInformationCarriesTheProducerButNoTitle)
{
    rw.setTitle(u"Kontoblatt"_s);
    rw.StartDoc();
    rw.EndDoc();
    QFile file(rw.FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // Leaves the minor version of the format open.
    EXPECT_TRUE(pdf.startsWith("%PDF-1."));
    EXPECT_TRUE(pdf.contains("/CreationDate"));
    EXPECT_FALSE(pdf.contains("Kontoblatt"));
}

} // namespace
} // namespace zelto::report
