// Text, fonts and tab stops: where text lands, how fonts are sized per destination, and what an
// unknown tab stop does.
#include "report/report_works.h"

#include "report/testing/fake_report_printer.h"

#include "platform/testing/test_seams.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {
namespace {

// Each test starts with a centimetre report on a fake printer and a left margin of 2 units, and
// reads results back as pixel positions. Tests that need another destination switch it and choose
// units and font again.
class ReportTextTest : public ::testing::Test {
protected:
    ReportTextTest()
    {
        // Destination and units come before the margin: setLeftMargin converts to pixels at once
        // with the current scale, and a later applyUnits does not convert it again.
        rw.setDestination(dPrinter);
        rw.setUnits(uMM);
        rw.setLeftMargin(2.0);
        rw.SetFont(u"Arial"_s, 10);
    }

    // Declared before rw so that the fake printer is in place when rw asks for its density, and is
    // destroyed only after rw.
    testing::ScopedFakePrinter fake;
    TReportWorks rw;
};

TEST_F(ReportTextTest, SetTabCountsFromZeroAndPrintTabFromOne)
{
    rw.ClearTabs();
    EXPECT_EQ(rw.SetTab(1.5, jLeft), 0);
    EXPECT_EQ(rw.SetTab(15.0, jRight), 1);
    // The margin in pixels is added after rounding: rnd(1.5 × 236.22…) + rnd(2 × 236.22…).
    EXPECT_EQ(rw.tabList()[0].position, 354 + 472);

    rw.GoToXY(0, 1);
    rw.PrintTab(1, u"Konto"_s);
    // A left-justified text starts on the stop, and Print takes the position back from the pen
    // after each character, so it ends one text width further on.
    EXPECT_EQ(rw.printPosition().x(), 354 + 472 + rw.canvas().textWidth(u"Konto"_s));
    EXPECT_TRUE(zelto::testing::scriptedDialogs().messageTexts().isEmpty());
}

TEST_F(ReportTextTest, PrintTabOutsideTheStopsShowsAMessageAndPrintsNothing)
{
    rw.SetTab(1.0, jLeft);
    rw.SetTab(5.0, jLeft);
    rw.GoToXY(0.5, 1);
    const QPoint before = rw.printPosition();
    // With two stops the valid numbers are 1 and 2, so 0 and 3 are the nearest misses on either
    // side. PrintTab returns before it touches the position.
    for (int stop : {0, -1, 3}) {
        SCOPED_TRACE(stop);
        rw.PrintTab(stop, u"1.234,56"_s);
        EXPECT_EQ(rw.printPosition(), before);
    }
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(),
              QStringList(3, u"Tabulator existiert nicht!"_s));
}

TEST_F(ReportTextTest, JustifiedStopsPlaceTheTextAgainstTheStop)
{
    rw.SetTab(15.0, jRight);
    rw.SetTab(10.0, jCenter);
    const qint32 rightStop = rw.tabList()[0].position;
    const qint32 centreStop = rw.tabList()[1].position;
    const QString amount = u"12.345,67"_s;
    const qint32 w = rw.canvas().textWidth(amount);

    rw.GoToXY(0, 1);
    rw.PrintTab(1, amount);
    // The text starts at the stop less its width and advances by that same width, so it ends
    // exactly on the stop.
    EXPECT_EQ(rw.printPosition().x(), rightStop);

    rw.GoToXY(0, 1);
    rw.PrintTab(2, amount);
    // The left half of an odd width is the smaller.
    EXPECT_EQ(rw.printPosition().x(), centreStop - w / 2 + w);
}

// RestoreTabs ignores an empty saved list, so the first restore leaves the stop at 3.0 alone. The
// second has one saved stop to go back to, which drops the right-justified one.
TEST_F(ReportTextTest, RestoreTabsAfterSavingNoStopsKeepsTheCurrentStops)
{
    rw.Savetabs();
    rw.SetTab(3.0, jLeft);
    rw.RestoreTabs();
    EXPECT_EQ(rw.tabList().size(), 1);

    rw.Savetabs();
    rw.SetTab(4.0, jRight);
    rw.RestoreTabs();
    ASSERT_EQ(rw.tabList().size(), 1);
    EXPECT_EQ(rw.tabList()[0].justify, jLeft);
}

TEST_F(ReportTextTest, PdfFontSizesAreStoredScaledByThePageDensity)
{
    rw.setDestination(dFile);
    rw.setUnits(uMM);
    rw.SetFont(u"Arial"_s, 10);
    EXPECT_EQ(rw.dotsPerInch(), QPoint(400, 400));
    EXPECT_EQ(rw.ReportFont().size, 40);
    EXPECT_EQ(rw.GetFontSize(), 10);
    // Writing back the size just read must give 40 again, not 160: GetFontSize returns points,
    // while the stored size is the scaled one.
    rw.SetFontSize(rw.GetFontSize());
    EXPECT_EQ(rw.ReportFont().size, 40);

    rw.SetFilename(QString());
    rw.StartDoc();
    // The canvas font has the true point size, although the report font stores 40.
    EXPECT_DOUBLE_EQ(rw.canvas().font().pointSizeF(), 10.0);
    rw.EndDoc();
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(),
              QStringList{u"Invalid filename."_s});
}

TEST_F(ReportTextTest, GetTextLengthMeasuresInTheReportUnit)
{
    // Ten digits of Arial (Liberation Sans) 10 pt: 10 × 1139/2048 em = 55.615 pt = 1.962 cm.
    rw.setDestination(dFile);
    rw.setUnits(uMM);
    rw.SetFilename(QString());
    rw.StartDoc();
    rw.SetFont(u"Arial"_s, 10);
    // One pixel in centimetres, 2.54 / 400 = 0.00635. The tolerance of ten of them allows one
    // pixel of rounding for each digit.
    const double onePixel = 1.0 / rw.unitScale().x();
    EXPECT_NEAR(rw.GetTextLength(u"0123456789"_s), 1.962, 10 * onePixel);
    // Only the divisor changes here: the same pixel width is divided by 400 instead of 157.48.
    rw.setUnits(uInch);
    EXPECT_NEAR(rw.GetTextLength(u"0123456789"_s), 1.962 / 2.54, 10 * onePixel);
    rw.EndDoc();
    zelto::testing::scriptedDialogs().verifyAllAnswersUsed();
}

TEST_F(ReportTextTest, PrintExSpreadsTheSpaceOverTheGapsOfTheLine)
{
    // 600 dots per inch in centimetres: 236.22 pixels per unit; 0.5 units over 10 gaps is
    // 118.11 pixels, of which whole pixels are written: 118.
    const QString line = u"abcdefghijk"_s;
    rw.GoToXY(0, 1);
    const qint32 start = rw.printPosition().x();
    // The first character stays, as the run opens the line. 118110 thousandths over 10 gaps give
    // 11 whole pixels and 811 left over per gap, so two gaps get 11 pixels and eight get 12.
    rw.PrintEx(line, 0.5, line);
    EXPECT_EQ(rw.printPosition().x(), start + rw.canvas().textWidth(line) + 118);

    // A run that continues a line moves its first character too.
    rw.GoToXY(0, 1);
    // The remainder starts at 0 in each call and grows by 811: 811, 1622, 1433, 1244, 1055, 866. A
    // sum of 1000 or more adds a pixel and carries the rest on, hence 11, 12, 12, 12, 12, 11.
    rw.PrintEx(u"fghijk"_s, 0.5, line);
    EXPECT_EQ(rw.printPosition().x(),
              start + rw.canvas().textWidth(u"fghijk"_s) + 11 + 12 + 12 + 12 + 12 + 11);

    struct Case {
        const char *name;
        double space;
        QString zs;
    };
    // Cases where PrintEx falls back to Print. The last one loses its trailing blanks, which
    // leaves one character and no gap to divide by.
    const Case plain[] = {
        {"no space", 0.0, line}, {"negative space", -1.0, line}, {"one character", 0.5, u"a   "_s}};
    for (const Case &c : plain) {
        SCOPED_TRACE(c.name);
        rw.GoToXY(0, 1);
        rw.PrintEx(u"abc"_s, c.space, c.zs);
        EXPECT_EQ(rw.printPosition().x(), start + rw.canvas().textWidth(u"abc"_s));
    }
}

TEST_F(ReportTextTest, PrintCenterAndPrintRightAlignToTheMargins)
{
    rw.setRightMargin(1.0);
    const QRect margins = rw.marginLines();
    const QString text = u"Summenliste"_s;
    const qint32 w = rw.canvas().textWidth(text);
    rw.GoToXY(0, 1);
    rw.PrintCenter(text);
    // The free width is halved as an integer, as in PrintCenter; rearranging the sum could shift
    // the result by a pixel when that width is odd.
    EXPECT_EQ(rw.printPosition().x(),
              margins.left() + (margins.right() - margins.left() - w) / 2 + w);
    rw.PrintRight(text);
    EXPECT_EQ(rw.printPosition().x(), margins.right());
    rw.PrintLeft(text);
    EXPECT_EQ(rw.printPosition().x(), margins.left() + w);
}

TEST_F(ReportTextTest, NothingIsWrittenOnAPageOutsideTheRange)
{
    // The current page lies before the first one to print, so pageDrawn is false and Print returns
    // before it moves the pen.
    rw.setPrintPageFirst(2);
    rw.GoToXY(0, 1);
    const QPoint before = rw.printPosition();
    rw.Print(u"Seite 1"_s);
    EXPECT_EQ(rw.printPosition(), before);
}

TEST_F(ReportTextTest, PreviewDrawsSmallTextInSmallFonts)
{
    rw.setDestination(dPreview);
    rw.setZoomPercent(50);
    rw.StartDoc();
    // At 50 percent zoom, 12 points become 6 and the family is replaced; the 20 points below
    // become 10 and keep Arial.
    rw.SetFont(u"Arial"_s, 12);
    EXPECT_EQ(rw.canvas().font().family(), u"Small Fonts"_s);
    EXPECT_DOUBLE_EQ(rw.canvas().font().pointSizeF(), 6.0);
    rw.SetFont(u"Arial"_s, 20);
    EXPECT_EQ(rw.canvas().font().family(), u"Arial"_s);
    EXPECT_DOUBLE_EQ(rw.canvas().font().pointSizeF(), 10.0);
    rw.EndDoc();
}

TEST_F(ReportTextTest, FontStylesAddUpAndFontRegularClearsThem)
{
    // Starts from no style, so that the exact comparison below sees only the two flags added here.
    rw.SetFontStyle({});
    rw.FontBold();
    rw.FontUnderline();
    EXPECT_EQ(rw.GetFontStyle(), TFontStyles(fsBold | fsUnderline));
    EXPECT_TRUE(rw.GetFontBold());
    rw.SetFont(u"Times New Roman"_s, 12);
    EXPECT_TRUE(rw.GetFontBold()) << "SetFont keeps the style";
    rw.FontRegular();
    EXPECT_EQ(rw.GetFontStyle(), TFontStyles());
    rw.SetFontColor(Qt::red);
    EXPECT_EQ(rw.getFontColor(), QColor(Qt::red));
}

} // namespace
} // namespace zelto::report
