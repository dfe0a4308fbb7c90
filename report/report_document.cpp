// The document cycle of TReportWorks and its three destinations: page measuring (Init), opening,
// paging and closing the preview page, the printer job and the PDF document, and the orientation.
#include "report/report_works.h"

#include "report/report_error.h"
#include "report/report_printer.h"

#include <QDesktopServices>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {

ReportPrinter &TReportWorks::selectedPrinter() const
{
    ReportPrinter *printer = reportPrinter();
    if (!printer)
        throw ReportError(u"Richten Sie bitte einen beliebigen Drucker ein."_s);
    return *printer;
}

// Steps:
// 1. A printer that already runs a job is left alone: nothing happens.
// 2. OnPrint is fired.
// 3. The component is printing; tab stops and saved tab stops are emptied.
// 4. The destination is opened (printer job under Title, or a new PDF document).
// 5. Init measures the page.
// 6. The margins are set again from their unit values, now that the page is known.
// 7. The preview page is blanked.
// 8. Page top, default pen and brush, line and page counters, the report font on the canvas in
//    black: a colour left by an earlier document of this component never carries over.
void TReportWorks::StartDoc()
{
    // Step 1:
    if (FDestination == dPrinter) {
        const ReportPrinter *printer = reportPrinter();
        if (printer && printer->isPrinting())
            return;
    }
    // Step 2:
    if (OnPrint)
        OnPrint(*this);
    // Step 3:
    IsPrinting = true;
    TabList.clear();
    OldTabList.clear();
    // Step 4:
    openDestination();
    // Step 5:
    Init();
    // Step 6:
    setMarginsFromUnits();
    // Step 7:
    if (FDestination == dPreview)
        clearPreviewPage();
    // Step 8:
    GoToPageTop();
    SetPagePosition();
    SetPenDefault();
    SetBrushDefault();
    FLineNum = 0;
    FPageNum = 1;
    FReportFont.color = Qt::black;
    ApplyReportFont();
}

void TReportWorks::openDestination()
{
    // A document left open by a routine that never called EndDoc is closed first, so its device
    // is not destroyed under an active painter.
    guarded([&] { ReportPage.end(); });
    HPDF.reset();
    switch (FDestination) {
    case dPreview:
        break; // Init puts the canvas on the page bitmap.
    case dPrinter:
        guarded([&] {
            ReportPrinter &printer = selectedPrinter();
            printer.setJobTitle(FTitle);
            ReportPage.begin(printer.device());
        });
        break;
    case dFile:
        guarded([&] {
            HPDF = std::make_unique<PdfDocument>(pdfDotsPerInch(), FOrientation, FTitle);
            ReportPage.begin(HPDF->device());
        });
        break;
    }
}

qint32 TReportWorks::pdfDotsPerInch() const
{
    return (FPDFResolution / 3) * 4;
}

// Measures the page of the destination, then sets the units again for its density.
// PDF: an A4 sheet in the current orientation at the PDF layout density, no printing offset.
// Preview: the selected printer's sheet at screen resolution and zoom. Printer: its sheet.
void TReportWorks::Init()
{
    if (FDestination == dFile) {
        const qint32 dpi = pdfDotsPerInch();
        const QSize page = PdfDocument::pageSize(dpi, FOrientation);
        PhysPageSize = QPoint(page.width(), page.height());
        PrintingOffset = QPoint();
        PageWidth = page.width();
        PageHeight = page.height();
        internX = internY = dpi;
    } else {
        guarded([&] { initPrinterPage(selectedPrinter()); });
    }
    applyUnits();
}

void TReportWorks::initPrinterPage(ReportPrinter &printer)
{
    // All metrics are read before any is stored, so a failure leaves the geometry as it was.
    const QPoint dpi = printer.logicalDpi();
    const QSize physical = printer.physicalPageSize();
    const QPoint offset = printer.printingOffset();
    if (dpi.x() <= 0 || dpi.y() <= 0)
        throw ReportError(QString(), ReportFault::ZeroDivide);
    PhysPageSize = QPoint(physical.width(), physical.height());
    if (FDestination == dPreview) {
        const qint32 screen = screenPixelsPerInch();
        qint32 width = rnd(double(physical.width()) / dpi.x() * screen);
        qint32 height = rnd(double(physical.height()) / dpi.y() * screen);
        if (FZoomPercent != 100) {
            width = ZoomScale(width);
            height = ZoomScale(height);
        }
        ReportPage.end();
        QImage bitmap(qMax(1, width), qMax(1, height), QImage::Format_RGB32);
        if (bitmap.isNull())
            throw ReportError(QString(), ReportFault::OutOfMemory);
        // The canvas font is already zoomed; the bitmap itself has the screen's density.
        bitmap.setDotsPerMeterX(qRound(screen / 0.0254));
        bitmap.setDotsPerMeterY(qRound(screen / 0.0254));
        bitmap.fill(Qt::white);
        PageBitMap = std::move(bitmap);
        PageWidth = PageBitMap.width();
        PageHeight = PageBitMap.height();
        PrintingOffset = QPoint();
        Q_EMIT pageResized(PageBitMap.size());
        if (IsPrinting)
            ReportPage.begin(&PageBitMap);
    } else {
        PageWidth = physical.width();
        PageHeight = physical.height();
        PrintingOffset = offset;
    }
    internX = dpi.x();
    internY = dpi.y();
}

void TReportWorks::clearpage()
{
    // The bitmap holds the shown page only; blanking it while another page is laid out would
    // wipe what that page drew.
    if (FDestination == dPreview && pageDrawn())
        clearPreviewPage();
}

// Unless the page outline is wanted its pen is white; the pen ends black.
void TReportWorks::clearPreviewPage()
{
    guarded([&] {
        QPen pen = ReportPage.pen();
        pen.setColor(FPageBorder ? Qt::black : Qt::white);
        ReportPage.setPen(pen);
        ReportPage.rectangle(QRect(0, 0, PageWidth, PageHeight));
        pen.setColor(Qt::black);
        ReportPage.setPen(pen);
    });
}

// Steps:
// 1. The print position goes to the page top (PDF: in step 3).
// 2. The line counter restarts and the page number rises.
// 3. PDF: a page inside the range gets a new PDF page; page top and font on the canvas.
// 4. Printer: a page inside the range starts a new sheet. The job began with a sheet, which the
//    first page of the range uses, so pages outside the range produce no sheet.
void TReportWorks::NewPage()
{
    // Step 1:
    if (FDestination != dFile)
        GoToPageTop();
    // Step 2:
    FLineNum = 0;
    ++FPageNum;
    const bool addsSheet = FPrintPageFirst < FPageNum && FPageNum <= FPrintPageLast;
    // Step 3:
    if (FDestination == dFile) {
        if (addsSheet && HPDF && ReportPage.isActive())
            guarded([&] { HPDF->addPage(FOrientation); });
        GoToPageTop();
        ApplyReportFont();
    }
    // Step 4:
    if (FDestination == dPrinter && addsSheet && ReportPage.isActive())
        guarded([&] { selectedPrinter().newSheet(); });
}

// Steps:
// 1. A printer without a running job: the document is over, nothing else happens.
// 2. PageTotal takes the page count and the destination is closed: the preview repaints, the
//    printer job ends, the PDF file is written (only when its document really began).
void TReportWorks::EndDoc()
{
    // Step 1:
    if (FDestination == dPrinter) {
        const ReportPrinter *printer = reportPrinter();
        if (!printer || !printer->isPrinting()) {
            IsPrinting = false;
            return;
        }
    }
    if (!IsPrinting)
        return;
    // Step 2:
    FPageTotal = FPageNum;
    IsPrinting = false;
    const bool began = ReportPage.isActive();
    guarded([&] { ReportPage.end(); });
    switch (FDestination) {
    case dPreview:
        Q_EMIT pageFinished();
        break;
    case dPrinter:
        break;
    case dFile:
        if (HPDF && began && guarded([&] { HPDF->finish(FFileName); }) && FPDFautolaunch)
            QDesktopServices::openUrl(QUrl::fromLocalFile(FFileName));
        HPDF.reset();
        break;
    }
}

// The printer turns for every destination: the preview takes the printer's page shape.
void TReportWorks::setOrientation(TPrinterOrientation orientation)
{
    FOrientation = orientation;
    guarded([&] {
        if (ReportPrinter *printer = reportPrinter())
            printer->setOrientation(orientation);
    });
    if (IsPrinting) {
        Init();
        setMarginsFromUnits();
        GoToPageTop();
        SetPagePosition();
    }
}

} // namespace zelto::report
