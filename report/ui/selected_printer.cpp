#include "report/ui/selected_printer.h"

#include "report/report_error.h"

#include "platform/ui/printers.h"

#include <QPrintEngine>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {

namespace {

// Where Qt's CUPS print engine keeps a job's options; Qt declares the key only privately.
constexpr auto cupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// CUPS turns a PDF job into PostScript for PostScript queues, the PDF queue among them. Its
// default converter rewrites the embedded fonts so that their characters no longer map to text:
// the PDF queue's file then shows the print, but finding or copying text yields symbols. Cairo's
// converter keeps the embedded fonts with their text. A choice already made is left alone.
void keepTextOfEmbeddedFonts(QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat ||
        QStandardPaths::findExecutable(u"pdftocairo"_s).isEmpty())
        return;
    const QString renderer = u"pdftops-renderer"_s;
    QStringList options = printer.printEngine()->property(cupsOptionsKey).toStringList();
    for (qsizetype i = 0; i < options.size(); i += 2) {
        if (options.at(i) == renderer)
            return;
    }
    options << renderer << u"pdftocairo"_s;
    printer.printEngine()->setProperty(cupsOptionsKey, options);
}

} // namespace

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

QPaintDevice *SelectedPrinter::device()
{
    keepTextOfEmbeddedFonts(printer_);
    return &printer_;
}

QStringList SelectedPrinter::cupsJobOptions() const
{
    return printer_.printEngine()->property(cupsOptionsKey).toStringList();
}

void SelectedPrinter::newSheet()
{
    if (!printer_.newPage())
        throw ReportError(u"Der Drucker kann keine neue Seite beginnen."_s);
}

} // namespace zelto::report
