// Properties, measuring units, margins, the print position and lines of TReportWorks.
#include "report/report_works.h"

#include "report/report_error.h"
#include "report/report_printer.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cstdlib>

namespace zelto::report {

qint32 rnd(double value)
{
    // The default floating-point rounding mode is to nearest, halves to even.
    return qint32(std::nearbyint(value));
}

qint32 mulDiv(qint32 a, qint32 b, qint32 c)
{
    if (c == 0)
        return 0;
    const qint64 product = qint64(a) * b;
    const qint64 half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const qint64 magnitude = (std::llabs(product) + half) / std::llabs(c);
    return qint32(negative ? -magnitude : magnitude);
}

TReportWorks::TReportWorks(QObject *parent) : QObject(parent)
{
    PageBitMap = QImage(PageWidth, PageHeight, QImage::Format_RGB32);
    PageBitMap.fill(Qt::white);
    FReportFont.name = QGuiApplication::font().family();
    FReportFont.size = qMax(1, qRound(QGuiApplication::font().pointSizeF()));
    applyUnits();
}

TReportWorks::~TReportWorks() = default;

qint32 TReportWorks::screenPixelsPerInch()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

qint32 TReportWorks::ZoomScale(qint32 value) const
{
    return mulDiv(value, FZoomPercent, 100);
}

void TReportWorks::setDestination(TDestination destination)
{
    FDestination = destination;
    // The unit scale belongs to the destination; keep it consistent before StartDoc measures.
    applyUnits();
}

void TReportWorks::setUnits(TUnits units)
{
    FUnits = units;
    applyUnits();
}

// Algorithm: the destination's dots per inch become IX/IY; the unit scale divides them by the
// unit's length in inches (centimetre: 2.54, point: 72).
void TReportWorks::applyUnits()
{
    switch (FDestination) {
    case dPreview:
        IX = IY = ZoomScale(screenPixelsPerInch());
        break;
    case dPrinter:
        // Without a printer the scale stays as it was; StartDoc reports the missing printer.
        if (const ReportPrinter *printer = reportPrinter()) {
            const QPoint dpi = printer->logicalDpi();
            IX = dpi.x();
            IY = dpi.y();
        }
        break;
    case dFile:
        IX = IY = (FPDFResolution / 3) * 4;
        break;
    }
    const double d = FUnits == uInch ? 1.0 : FUnits == uMM ? 2.54 : 72.0;
    FUnitX = IX / d;
    FUnitY = IY / d;
}

void TReportWorks::setTopMargin(double top)
{
    FTopMargin = top;
    FMarginTP = rnd(top * FUnitY);
}

void TReportWorks::setBottomMargin(double bottom)
{
    FBottomMargin = bottom;
    FMarginBP = PageHeight - rnd(bottom * FUnitY);
}

void TReportWorks::setLeftMargin(double left)
{
    FLeftMargin = left;
    FMarginLP = rnd(left * FUnitX);
}

void TReportWorks::setRightMargin(double right)
{
    FRightMargin = right;
    FMarginRP = PageWidth - rnd(right * FUnitX);
}

void TReportWorks::setMarginsFromUnits()
{
    setTopMargin(FTopMargin);
    setBottomMargin(FBottomMargin);
    setLeftMargin(FLeftMargin);
    setRightMargin(FRightMargin);
}

void TReportWorks::setCurrentPage(qint32 page)
{
    FCurrentPage = page <= 0 ? 1 : page > FPageTotal ? FPageTotal : page;
}

bool TReportWorks::pageDrawn() const
{
    if (FDestination == dPreview)
        return FPageNum == FCurrentPage;
    return FPrintPageFirst <= FPageNum && FPageNum <= FPrintPageLast;
}

void TReportWorks::SyncPenPos()
{
    ReportPage.moveTo(QPoint(XPos - PrintingOffset.x(), YPos - PrintingOffset.y()));
}

// x adds the left margin in units before rounding; y adds the separately rounded top margin.
void TReportWorks::GoToXY(double x, double y)
{
    XPos = rnd((x + FLeftMargin) * FUnitX);
    YPos = rnd(y * FUnitY) + FMarginTP;
    SyncPenPos();
}

void TReportWorks::GotoY(double y)
{
    YPos = rnd(y * FUnitY) + FMarginTP;
    SyncPenPos();
}

double TReportWorks::WhereX() const
{
    return (XPos - FMarginLP) / FUnitX;
}

double TReportWorks::WhereY() const
{
    return (YPos - FMarginTP) / FUnitY;
}

qint32 TReportWorks::PixX() const
{
    return FDestination == dPreview ? XPos : XPos - PrintingOffset.x();
}

qint32 TReportWorks::PixY() const
{
    return FDestination == dPreview ? YPos : YPos - PrintingOffset.y();
}

void TReportWorks::GetXYPos()
{
    const QPoint pen = ReportPage.penPos();
    XPos = pen.x() + PrintingOffset.x();
    YPos = pen.y() + PrintingOffset.y();
}

void TReportWorks::GoToPageTop()
{
    XPos = FMarginLP;
    YPos = FMarginTP;
    SyncPenPos();
}

void TReportWorks::GoToPageBottom()
{
    XPos = FMarginLP;
    YPos = FMarginBP;
    SyncPenPos();
}

void TReportWorks::SetPagePosition()
{
    XPosMem = XPos;
    YPosMem = YPos;
}

void TReportWorks::ResetPagePosition()
{
    XPos = XPosMem;
    YPos = YPosMem;
    SyncPenPos();
}

bool TReportWorks::IsPageEnd() const
{
    return YPos + ReportPage.textHeight() > FMarginBP;
}

void TReportWorks::LineStart()
{
    XPos = FMarginLP;
    SyncPenPos();
}

void TReportWorks::LineEnd()
{
    XPos = FMarginRP;
    SyncPenPos();
}

void TReportWorks::LineCenter()
{
    XPos = FMarginLP + (FMarginRP - FMarginLP) / 2;
    SyncPenPos();
}

// With a fixed line pitch, y follows the line counter from the top margin. A pitch of 0 lines
// per unit has no position: that is reported and y stays.
void TReportWorks::lineAdvanceBy(qint32 counter)
{
    if (FLinesPerInch <= 0) {
        ShowReportError(ReportError(QString(), ReportFault::ZeroDivide));
        return;
    }
    YPos = FMarginTP + rnd(counter * FUnitY / FLinesPerInch);
}

void TReportWorks::NextLine()
{
    XPos = FMarginLP;
    ++FLineNum;
    if (FLineMeasure == lmLinesPerInch)
        lineAdvanceBy(FLineNum);
    else
        YPos += ReportPage.textHeight();
    SyncPenPos();
}

// With lmTextHeight a step back is a tenth of a line longer than a step forward.
void TReportWorks::PreviousLine()
{
    XPos = FMarginLP;
    --FLineNum;
    if (FLineMeasure == lmLinesPerInch) {
        lineAdvanceBy(FLineNum);
    } else {
        const qint32 h = ReportPage.textHeight();
        YPos -= h + mulDiv(h, 10, 100);
    }
    SyncPenPos();
}

void TReportWorks::SetLineNum(qint32 lnum)
{
    XPos = FMarginLP;
    FLineNum = qMax(0, lnum - 1);
    if (FLineMeasure == lmLinesPerInch)
        lineAdvanceBy(FLineNum);
    SyncPenPos();
}

void TReportWorks::SetPenDefault()
{
    ReportPage.setPen(QPen(Qt::black, 1, Qt::SolidLine));
}

void TReportWorks::SetBrushDefault()
{
    ReportPage.setBrush(QBrush(Qt::white, Qt::SolidPattern));
}

} // namespace zelto::report
