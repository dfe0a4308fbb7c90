#include "report/ui/selected_printer.h"

#include "report/report_error.h"

#include "platform/ui/message_box.h"
#include "platform/ui/printers.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintEngine>
#include <QRegularExpression>
#include <QStandardPaths>

#include <utility>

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

SelectedPrinter::SelectedPrinter() : lastFolder_(QDir::homePath())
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

QString SelectedPrinter::fileNameFor(const QString &title)
{
    static const QRegularExpression unfit(u"[/\\\\:*?\"<>|\\x00-\\x1f]"_s);
    QString name = QString(title).replace(unfit, u"_"_s).simplified();
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(u"Ausdruck"_s);
    return name + u".pdf"_s;
}

void SelectedPrinter::beforeDialog(const QString &name)
{
    dialogJob_ = false;
    proposal_.clear();
    // Qt's dialog proposes the document name when the user switches to printing to a file.
    printer_.setDocName(name);
    if (toFile_) {
        proposal_ = QDir(lastFolder_).filePath(fileNameFor(name));
        printer_.setOutputFileName(proposal_);
    }
}

void SelectedPrinter::afterDialog(bool accepted)
{
    if (!accepted)
        return;
    toFile_ = !printer_.outputFileName().isEmpty();
    dialogJob_ = toFile_;
}

// Steps:
//   1. a job on a print queue keeps the queue;
//   2. a file the user typed in the dialog for this print is kept (the dialog asked before it
//      replaces one);
//   3. otherwise the job's own name in the folder last used; an existing file is replaced only
//      when the user says so, else the job does not start.
void SelectedPrinter::setJobTitle(const QString &title)
{
    printer_.setDocName(title);
    // Step 1: choosing a printer of the list leaves printing to a file.
    if (printer_.outputFileName().isEmpty())
        toFile_ = false;
    if (!toFile_)
        return;
    // Step 2:
    if (std::exchange(dialogJob_, false) && printer_.outputFileName() != proposal_) {
        lastFolder_ = QFileInfo(printer_.outputFileName()).absolutePath();
        return;
    }
    // Step 3:
    const QString file = QDir(lastFolder_).filePath(fileNameFor(title));
    if (QFileInfo::exists(file) &&
        !ui::confirm(u"Die Datei \"%1\" gibt es schon.\nSoll sie ersetzt werden?"_s.arg(file),
                     ui::Button::No))
        throw ReportError(u"Der Druck wurde nicht ausgeführt: die Datei \"%1\" bleibt, wie sie "
                          u"ist."_s.arg(file));
    printer_.setOutputFileName(file);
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
