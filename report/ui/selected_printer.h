// The selected printer of the program, as the report component sees it (ReportPrinter).
//
// One QPrinter, selected by name from the printer list of the printer seam (platform/ui/
// printers.h); it starts on the list's default printer. The program registers it with
// `setReportPrinter` at start-up. Its QPrinter is reachable for the print dialog and for tests,
// which point it at a PDF file (QPrinter::PdfFormat) instead of a real queue.
//
// `cupsJobOptions` are the options a job on a queue hands to CUPS (name, value, name, value ...).
#pragma once

#include "report/report_printer.h"

#include <QPrinter>
#include <QStringList>

namespace zelto::report {

class SelectedPrinter : public ReportPrinter {
public:
    SelectedPrinter();

    QString printerName() const override { return printer_.printerName(); }
    // False when the printer list or the system's print queues have no printer of that name.
    bool select(const QString &name) override;
    QPrinter &printer() { return printer_; }

    QPoint logicalDpi() const override;
    QSize physicalPageSize() const override;
    QPoint printingOffset() const override;
    void setOrientation(TPrinterOrientation orientation) override;
    TPrinterOrientation orientation() const override;
    bool isPrinting() const override;
    void setJobTitle(const QString &title) override;
    // For a print queue the job asks CUPS to keep the text of the embedded fonts (see the .cpp).
    QPaintDevice *device() override;
    void newSheet() override;
    QStringList cupsJobOptions() const;

private:
    QPrinter printer_{QPrinter::HighResolution};
};

} // namespace zelto::report
