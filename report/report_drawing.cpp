// Lines, shapes and pictures of TReportWorks: pen and brush, the rule across the text width in a
// width class, the shaded line band, free lines, rectangles, ellipses and pictures.
//
// Every operation obeys the page filter and runs its drawing step guarded. Widths and picture
// sizes follow the page density of the destination (IY; a picture counts its pixels as screen
// pixels), so a rule or a logo has the same physical size on the preview's paper, the printer and
// in the PDF. Rules use flat ends: a thick rule ends exactly on the margins, aligned with text.
#include "report/report_works.h"

#include "report/report_error.h"

namespace zelto::report {

qint32 TReportWorks::lineWidthPixels(TLineWidth width, qint32 r, qint32 current)
{
    switch (width) {
    case lwDefault:
        return current;
    case lwFine:
        return rnd(r / 100.0);
    case lwNormal:
        return rnd(r / 50.0);
    case lwDouble:
        return rnd(r / 25.0);
    case lwThick:
        return rnd(r / 15.0);
    case lwHeavy:
        return rnd(r / 10.0);
    }
    return current;
}

void TReportWorks::SetPen(const QColor &pColor, int pWidth, Qt::PenStyle pStyle)
{
    QPen pen(pColor, pWidth, pStyle);
    ReportPage.setPen(pen);
}

void TReportWorks::SetBrush(const QColor &bColor, Qt::BrushStyle bStyle)
{
    ReportPage.setBrush(QBrush(bColor, bStyle));
}

// Steps:
// 1. The print position goes to the left margin.
// 2. On a page that is not drawn nothing else happens.
// 3. The width class sets the pen width at the page density.
// 4. The rule runs from the left to the right margin at the print position's y.
// 5. The pen's width is restored; the position stays at the left margin.
void TReportWorks::DrawLine()
{
    // Step 1:
    LineStart();
    // Step 2:
    if (!pageDrawn())
        return;
    // Step 3:
    const QPen saved = ReportPage.pen();
    QPen pen = saved;
    pen.setWidth(lineWidthPixels(FLineWidth, IY, saved.width()));
    pen.setCapStyle(Qt::FlatCap);
    ReportPage.setPen(pen);
    // Step 4:
    guarded([&] {
        ReportPage.lineTo(QPoint(FMarginRP - PrintingOffset.x(), YPos - PrintingOffset.y()));
    });
    // Step 5:
    ReportPage.setPen(saved);
    SyncPenPos();
}

// Steps:
// 1. The print position goes to the left margin.
// 2. On a page that is not drawn nothing else happens.
// 3. The band reaches down to where NextLine would go; NextLine and PreviousLine find it, so with
//    lmTextHeight the position ends a tenth of a line above where it started.
// 4. The band is filled with the colour; the brush is untouched.
void TReportWorks::ShadeLine(const QColor &bColor)
{
    // Step 1:
    LineStart();
    // Step 2:
    if (!pageDrawn())
        return;
    // Step 3:
    const QPoint topLeft(XPos - PrintingOffset.x(), YPos - PrintingOffset.y());
    NextLine();
    const qint32 bottom = YPos - PrintingOffset.y();
    PreviousLine();
    // Step 4:
    guarded([&] {
        ReportPage.fill(QRect(topLeft, QPoint(FMarginRP - PrintingOffset.x() - 1, bottom - 1)),
                        bColor);
    });
}

void TReportWorks::LineTo(double x, double y)
{
    if (!pageDrawn())
        return;
    const QPoint start = ReportPage.penPos();
    GoToXY(x, y);
    const QPoint end = ReportPage.penPos();
    guarded([&] {
        ReportPage.moveTo(start);
        ReportPage.lineTo(end);
    });
    ReportPage.moveTo(end);
    GetXYPos();
}

// The box between the corners (x1, y1) and (x2, y2) in canvas coordinates, its right and bottom
// edge excluded whichever corner comes first; the print position ends at (x2, y2).
QRect TReportWorks::canvasBox(double x1, double y1, double x2, double y2)
{
    GoToXY(x1, y1);
    const QPoint first = ReportPage.penPos();
    GoToXY(x2, y2);
    const QPoint second = ReportPage.penPos();
    return QRect(QPoint(qMin(first.x(), second.x()), qMin(first.y(), second.y())),
                 QSize(qAbs(second.x() - first.x()), qAbs(second.y() - first.y())));
}

void TReportWorks::Rectangle(double x1, double y1, double x2, double y2)
{
    if (!pageDrawn())
        return;
    const QRect box = canvasBox(x1, y1, x2, y2);
    guarded([&] { ReportPage.rectangle(box); });
}

void TReportWorks::Ellipse(double x1, double y1, double x2, double y2)
{
    if (!pageDrawn())
        return;
    const QRect box = canvasBox(x1, y1, x2, y2);
    guarded([&] { ReportPage.ellipse(box); });
}

// Preview: zoomed screen pixels; printer and PDF: the screen pixels converted to the page density.
QSize TReportWorks::pictureSize(const QImage &picture) const
{
    if (FDestination == dPreview)
        return QSize(ZoomScale(picture.width()), ZoomScale(picture.height()));
    const double s = screenPixelsPerInch();
    return QSize(rnd(picture.width() * double(IX) / s), rnd(picture.height() * double(IY) / s));
}

void TReportWorks::DrawGraphic(const QImage &APicture)
{
    if (!pageDrawn())
        return;
    const QRect box(QPoint(XPos - PrintingOffset.x(), YPos - PrintingOffset.y()),
                    pictureSize(APicture));
    guarded([&] { ReportPage.stretchDraw(box, APicture); });
    SyncPenPos();
}

void TReportWorks::PositionGraphic(TJustify AJustify, const QImage &APicture)
{
    const qint32 w = pictureSize(APicture).width();
    switch (AJustify) {
    case jLeft:
        XPos = FMarginLP;
        break;
    case jRight:
        XPos = FMarginRP - w;
        break;
    case jCenter:
        XPos = FMarginLP + (FMarginRP - FMarginLP - w) / 2;
        break;
    }
    SyncPenPos();
    DrawGraphic(APicture);
}

// The picture fills the box between the corners on every destination; the position ends at
// (x1, y1).
void TReportWorks::StretchGraphic(double x1, double y1, double x2, double y2,
                                  const QImage &APicture)
{
    if (!pageDrawn())
        return;
    const QRect box = canvasBox(x2, y2, x1, y1);
    guarded([&] { ReportPage.stretchDraw(box, APicture); });
}

} // namespace zelto::report
