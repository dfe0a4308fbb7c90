// Wrapped text: where lines break, the heights the two families end at, and texts that run over
// a page end, read back from real PDF files.
#include "report/report_works.h"

#include "report/testing/pdf_words.h"

#include "platform/testing/test_seams.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {
namespace {

// Gives each test a report whose document is already open, so text can be measured and printed at
// once. Destination, file name, units and margins are set before StartDoc, the font after it.
// Positions read back from the file include the margins: column 0 of a print call lies 2 cm from
// the page edge.
class ReportWrappedTest : public ::testing::Test {
protected:
    ReportWrappedTest()
    {
        rw.setDestination(dFile);
        rw.SetFilename(dir.filePath(u"umbruch.pdf"_s));
        rw.setUnits(uMM);
        rw.setLeftMargin(2.0);
        rw.setTopMargin(1.5);
        rw.StartDoc();
        rw.SetFont(u"Arial"_s, 10);
    }

    // Ends the document first, because the words are read back from the written file. A message
    // box raised during the test is a failure here, but a non-fatal one, so the pages still come
    // back.
    QList<testing::PdfPage> finish()
    {
        rw.EndDoc();
        EXPECT_TRUE(zelto::testing::scriptedDialogs().messageTexts().isEmpty());
        return testing::readPdfWords(rw.FileName());
    }

    // Declared before the report and so destroyed after it: the folder still exists while the
    // report shuts down.
    QTemporaryDir dir;
    TReportWorks rw;
};

TEST_F(ReportWrappedTest, SplitBreaksOnlyWhereAFullStopOrBlankAllowsIt)
{
    struct Case {
        const char *name;
        QString text;
        QString widthOf; // the column is as wide as this text (empty: very wide)
        QString line;
        QString rest;
    };
    // The first case traced: the width is reached inside 1.000,00, whose full stop stands between
    // digits and is no break, so the line falls back to the blank after Betrag. That blank ends up
    // in neither the line nor the rest.
    const Case cases[] = {
        {"no break inside a thousands separator", u"Betrag 1.000,00 fällig"_s, u"Betrag 1.00"_s,
         u"Betrag"_s, u"1.000,00 fällig"_s},
        {"sentence end breaks without a blank", u"Ende.Weiter geht es"_s, u"Ende.Wei"_s, u"Ende."_s,
         u"Weiter geht es"_s},
        {"exclamation mark breaks", u"Achtung!Frist läuft"_s, u"Achtung!Fr"_s, u"Achtung!"_s,
         u"Frist läuft"_s},
        {"no chance: cut after the character reaching the width", u"Kontonummernfolge"_s,
         u"Konto"_s, u"Konto"_s, u"nummernfolge"_s},
        {"blanks after the break are dropped", u"Soll    Haben Saldo"_s, u"Soll    Hab"_s,
         u"Soll"_s, u"Haben Saldo"_s},
        {"line end splits regardless of width", u"Soll\r\nHaben"_s, {}, u"Soll"_s, u"Haben"_s},
        {"a bare line feed splits too", u"Soll\nHaben"_s, {}, u"Soll"_s, u"Haben"_s},
        {"only a line end gives one blank", u"\r\n"_s, {}, u" "_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Measured with the report's own font, so no case carries a fixed glyph width. At 100.0
        // the width forces no break and only a line end splits the text.
        const double width = c.widthOf.isEmpty() ? 100.0 : rw.GetTextLength(c.widthOf);
        QString rest;
        EXPECT_EQ(rw.SplitWrappedLine(c.text, width, rest), c.line);
        EXPECT_EQ(rest, c.rest);
    }
}

TEST_F(ReportWrappedTest, TheLastCharacterAlwaysClosesTheLine)
{
    // The column is short by about half the width of the k. A break at the blank would give Kasse
    // and Bank, but the character that crosses the width is also the last one, so the text stays
    // whole and runs over by that half.
    const double width = (rw.GetTextLength(u"Kasse Ban"_s) + rw.GetTextLength(u"Kasse Bank"_s)) / 2;
    QString rest;
    EXPECT_EQ(rw.SplitWrappedLine(u"Kasse Bank"_s, width, rest), u"Kasse Bank"_s);
    EXPECT_TRUE(rest.isEmpty());
}

TEST_F(ReportWrappedTest, PointBreakIsNoBreakBetweenDigits)
{
    struct Case {
        const char *name;
        QString text;
        // Counts from 1: in 3.5 position 2 is the full stop itself.
        qsizetype i;
        bool expected;
    };
    const Case cases[] = {
        {"between digits", u"1.000"_s, 2, false},  {"decimal point", u"3.5"_s, 2, false},
        {"first position", u".5"_s, 1, true},      {"last position", u"Ende 5."_s, 7, true},
        {"after a letter", u"Nr.5"_s, 3, true},    {"before a letter", u"5.Mai"_s, 2, true},
        {"not a full stop", u"1,000"_s, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TReportWorks::IsPointBreak(c.text, c.i), c.expected);
    }
}

TEST_F(ReportWrappedTest, TheTwoFamiliesEndAtTheirHeights)
{
    const QString threeLines = u"eins\r\nzwei\r\ndrei"_s;
    struct Case {
        const char *name;
        bool newFamily;
        QString text;
        double start;
        // A limit equal to the start still lets one line out, so repeating the call with the rest
        // makes progress.
        double lz;
        // From 2.0 in steps of 0.5, three fitting lines end at 3.5 with printwrapped, below the
        // last line, but at 3.0 with newprintwrapped, where the last line starts. When the limit
        // cuts the text off, both end one step below the last printed line.
        double lastY;
        QString rest;
    };
    const Case cases[] = {
        {"three lines fit", false, threeLines, 2.0, 20.0, 2.0 + 3 * 0.5, {}},
        {"three lines fit, new family", true, threeLines, 2.0, 20.0, 2.0 + 2 * 0.5, {}},
        {"limit at the start prints one line", false, threeLines, 5.0, 5.0, 5.5, u"zwei\r\ndrei"_s},
        {"limit at the start, new family", true, threeLines, 5.0, 5.0, 5.5, u"zwei\r\ndrei"_s},
        {"blanks print nothing", false, u"   "_s, 4.0, 20.0, 4.0, {}},
        {"blanks print nothing, new family", true, u"   "_s, 4.0, 20.0, 4.0, {}},
        {"empty text", false, QString(), 4.0, 20.0, 4.0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A height no case expects, so a call that leaves lastY unset shows up, even for blank or
        // empty text.
        double lastY = -1;
        const QString rest = c.newFamily
                                 ? rw.newprintwrapped(c.text, 0, 10, c.start, 0.5, lastY, c.lz)
                                 : rw.printwrapped(c.text, 0, 10, c.start, 0.5, lastY, c.lz);
        EXPECT_DOUBLE_EQ(lastY, c.lastY);
        EXPECT_EQ(rest, c.rest);
    }
}

TEST_F(ReportWrappedTest, SimulationAndHeightMeasureWithoutPrinting)
{
    const QString text = u"Miete für das Lager in der Hafenstraße, fällig am 3. jedes Monats"_s;
    const double width = rw.GetTextLength(u"Miete für das Lager"_s);
    const double height = rw.getwrappedheight(text, width, 0.5);
    EXPECT_GE(height, 3 * 0.5);
    EXPECT_DOUBLE_EQ(rw.newgetwrappedheight(text, width, 0.5), height);
    EXPECT_DOUBLE_EQ(rw.getwrappedheight(QString(), width, 0.5), 0.0);
    // A limit one line below the start leaves everything after the first line.
    const QString rest = rw.simulateprintwrapped(text, 0, width, 1.0, 0.5, 1.5);
    // One line from 1.0 already reaches the limit of 1.5, so the simulated rest must equal what a
    // single split leaves.
    QString expectedRest;
    rw.SplitWrappedLine(text, width, expectedRest);
    EXPECT_EQ(rest, expectedRest);
    EXPECT_EQ(rw.newsimulateprintwrapped(text, 0, width, 1.0, 0.5, 1.5), expectedRest);

    const QList<testing::PdfPage> pages = finish();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].words.isEmpty());
}

TEST_F(ReportWrappedTest, AFittingTextPrintsOnOneLine)
{
    double lastY = 0;
    EXPECT_TRUE(rw.printwrapped(u"Miete Januar 1.000,00"_s, 0, 10, 1.0, 0.5, lastY, 20).isEmpty());
    EXPECT_DOUBLE_EQ(lastY, 1.5);

    const QList<testing::PdfPage> pages = finish();
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages[0].words.size(), 3);
    for (const testing::PdfWord &word : pages[0].words)
        EXPECT_NEAR(word.yMin, pages[0].words[0].yMin, 0.5) << word.text.toStdString();
    EXPECT_EQ(pages[0].words[2].text, u"1.000,00"_s);
}

TEST_F(ReportWrappedTest, ALongTextContinuesOnTheNextPage)
{
    QStringList words;
    for (int i = 1; i <= 40; ++i)
        words << u"Posten%1"_s.arg(i, 2, 10, QLatin1Char('0'));
    const double width = 5.0;
    double lastY = 0;
    // Room for four lines above the limit at 26.
    QString rest = rw.printwrapped(words.join(u' '), 0, width, 24.0, 0.5, lastY, 26.0);
    EXPECT_DOUBLE_EQ(lastY, 26.0);
    ASSERT_FALSE(rest.isEmpty());
    rw.NewPage();
    // From 1.0 to 26.0 there are 50 steps of 0.5, enough for the rest even with one word on each
    // line.
    rest = rw.printwrapped(rest, 0, width, 1.0, 0.5, lastY, 26.0);
    EXPECT_TRUE(rest.isEmpty());

    const QList<testing::PdfPage> pages = finish();
    ASSERT_EQ(pages.size(), 2);
    QStringList printed;
    for (const testing::PdfPage &page : pages) {
        for (const testing::PdfWord &word : page.words)
            printed << word.text;
    }
    // Both pages joined must give the input exactly, which catches a word lost, doubled or split
    // at the page end.
    EXPECT_EQ(printed, words);
    EXPECT_EQ(pages[0].words.first().text, u"Posten01"_s);
    EXPECT_EQ(pages[1].words.last().text, u"Posten40"_s);
    // Every line of the first page stays inside the column (2 cm margin + 5 cm).
    constexpr double pointsPerCm = 72 / 2.54;
    // 7 cm are about 198.4 points; the extra point absorbs rounding.
    for (const testing::PdfWord &word : pages[0].words)
        EXPECT_LE(word.xMax, 7.0 * pointsPerCm + 1) << word.text.toStdString();
}

TEST_F(ReportWrappedTest, AMarkFollowsTheLastLineSmallAndHigher)
{
    double lastY = 0;
    EXPECT_TRUE(
        rw.printwrappedbp(u"Rechnung Nr. 17|Beleg|"_s, 0, 10, 2.0, 0.5, lastY, 20).isEmpty());
    // A text that does not fit keeps its mark for the next page.
    EXPECT_EQ(rw.printwrappedbp(u"eins\r\nzwei|Mk|Rest"_s, 0, 10, 5.0, 0.5, lastY, 5.0),
              u"zwei|Mk|Rest"_s);
    // The mark is set in a smaller size, so without a return to 10 later text would shrink.
    EXPECT_EQ(rw.GetFontSize(), 10);

    const QList<testing::PdfPage> pages = finish();
    ASSERT_EQ(pages.size(), 1);
    const testing::PdfWord *number = nullptr;
    const testing::PdfWord *mark = nullptr;
    for (const testing::PdfWord &word : pages[0].words) {
        if (word.text == u"17"_s)
            number = &word;
        if (word.text == u"Beleg"_s)
            mark = &word;
    }
    ASSERT_TRUE(number && mark);
    EXPECT_GE(mark->xMin, number->xMax - 0.5);
    // Heights grow downwards, so a smaller yMin means higher on the page.
    EXPECT_LT(mark->yMin, number->yMin);
    EXPECT_LT(mark->yMax - mark->yMin, number->yMax - number->yMin);
}

} // namespace
} // namespace zelto::report
