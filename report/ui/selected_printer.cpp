#include "report/ui/selected_printer.h"

#include "report/report_error.h"

#include "platform/ui/printers.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {

SelectedPrinter::SelectedPrinter()
{
    select(ui::printers().defaultPrinter());
}

bool SelectedPrinter::select(const QString &name)
{
    if (name.isEmpty() || !ui::printers().printerNames().contains(name))
        return false;
    // QPrinter keeps its printer when the system has no queue of that name.
    printer_.setPrinterName(name);
    return printer_.printerName() == name;
}

QPoint SelectedPrinter::logicalDpi() const
{
    return {printer_.logicalDpiX(), printer_.logicalDpiY()};
}

QSize SelectedPrinter::physicalPageSize() const
{
    return printer_.paperRect(QPrinter::DevicePixel).size().toSize();
}

QPoint SelectedPrinter::printingOffset() const
{
    return (printer_.pageRect(QPrinter::DevicePixel).topLeft() -
            printer_.paperRect(QPrinter::DevicePixel).topLeft())
        .toPoint();
}

void SelectedPrinter::setOrientation(TPrinterOrientation orientation)
{
    if (!printer_.setPageOrientation(orientation == poLandscape ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait))
        throw ReportError(u"Die Seitenausrichtung des Druckers kann nicht geändert werden."_s);
}

TPrinterOrientation SelectedPrinter::orientation() const
{
    return printer_.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

bool SelectedPrinter::isPrinting() const
{
    return printer_.printerState() == QPrinter::Active;
}

void SelectedPrinter::setJobTitle(const QString &title)
{
    printer_.setDocName(title);
}

void SelectedPrinter::newSheet()
{
    if (!printer_.newPage())
        throw ReportError(u"Der Drucker kann keine neue Seite beginnen."_s);
}

} // namespace zelto::report
