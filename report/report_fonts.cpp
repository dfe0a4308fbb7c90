// The report font of TReportWorks and how it reaches the canvas.
//
// For a PDF document the stored size is the point size scaled by the layout density
// (size × IX div 100: 40 for 10 points at 400 dots per inch), and GetFontSize divides it back, so
// `SetFontSize(GetFontSize())` keeps the size. The canvas always gets true points: the PDF page
// is laid out at IX pixels per inch, so the scaled size divided by IX / 100 is the wanted size.
// Trap: the report font persists across documents, so a print routine sets its font after
// StartDoc, when the destination's density is known.
#include "report/report_works.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {

int TReportWorks::storedFontSize(int fontsize) const
{
    return FDestination == dFile ? fontsize * IX / 100 : fontsize;
}

int TReportWorks::GetFontSize() const
{
    return FDestination == dFile && IX > 0 ? FReportFont.size * 100 / IX : FReportFont.size;
}

void TReportWorks::SetFont(const QString &fontname, int fontsize)
{
    FReportFont.name = fontname;
    FReportFont.size = storedFontSize(fontsize);
    ReportFontChange();
}

void TReportWorks::SetFontEx(const QString &fontname, int fontsize, const QColor &FontColor,
                             TFontStyles fontstyle)
{
    FReportFont.name = fontname;
    FReportFont.size = storedFontSize(fontsize);
    FReportFont.color = FontColor;
    FReportFont.style = fontstyle;
    ReportFontChange();
}

void TReportWorks::SetFontName(const QString &fontname)
{
    FReportFont.name = fontname;
    ReportFontChange();
}

void TReportWorks::SetFontSize(int fontsize)
{
    FReportFont.size = storedFontSize(fontsize);
    ReportFontChange();
}

void TReportWorks::SetFontColor(const QColor &FontColor)
{
    FReportFont.color = FontColor;
    ReportFontChange();
}

void TReportWorks::SetFontStyle(TFontStyles fontstyle)
{
    FReportFont.style = fontstyle;
    ReportFontChange();
}

void TReportWorks::setReportFont(const TReportFont &font)
{
    FReportFont = font;
    ReportFontChange();
}

void TReportWorks::FontBold()
{
    FReportFont.style |= fsBold;
    ReportFontChange();
}

void TReportWorks::FontItalic()
{
    FReportFont.style |= fsItalic;
    ReportFontChange();
}

void TReportWorks::FontUnderline()
{
    FReportFont.style |= fsUnderline;
    ReportFontChange();
}

void TReportWorks::FontStrikeout()
{
    FReportFont.style |= fsStrikeOut;
    ReportFontChange();
}

void TReportWorks::FontRegular()
{
    FReportFont.style = {};
    ReportFontChange();
}

void TReportWorks::ReportFontChange()
{
    ApplyReportFont();
}

// The canvas font takes the report font; in the preview at the zoomed size, and below 8 points
// in "Small Fonts", as the screen shows tiny text.
void TReportWorks::ApplyReportFont()
{
    if (!IsPrinting)
        return;
    QString family = FReportFont.name;
    double points = FReportFont.size;
    switch (FDestination) {
    case dPreview:
        points = ZoomScale(FReportFont.size);
        if (points < 8)
            family = u"Small Fonts"_s;
        break;
    case dPrinter:
        break;
    case dFile:
        points = FReportFont.size * 100.0 / IX;
        break;
    }
    QFont font(family);
    font.setPointSizeF(qMax(points, 1.0));
    font.setBold(FReportFont.style.testFlag(fsBold));
    font.setItalic(FReportFont.style.testFlag(fsItalic));
    font.setUnderline(FReportFont.style.testFlag(fsUnderline));
    font.setStrikeOut(FReportFont.style.testFlag(fsStrikeOut));
    // Paper output keeps the fonts' design widths, so layouts match across resolutions.
    if (FDestination != dPreview)
        font.setHintingPreference(QFont::PreferNoHinting);
    ReportPage.setFont(font);
    ReportPage.setFontColor(FReportFont.color);
}

} // namespace zelto::report
