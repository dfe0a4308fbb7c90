// What the report component uses of the selected printer, as an interface.
//
// The real printer is a QPrinter (report_ui, because Qt PrintSupport links Widgets); the program
// registers it at start-up with `setReportPrinter`. The component only uses the current printer:
// its metrics shape the preview page and the printer page, and a printer job draws on its device.
// Metrics are device pixels in the current orientation; a failing step throws ReportError.
#pragma once

#include "report/report_types.h"

#include <QPoint>
#include <QSize>
#include <QString>

class QPaintDevice;

namespace zelto::report {

class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;

    // The selected printer's name, and selecting another from the printer list (false: no such
    // printer, the selection stays). Windows select the printer stored for their print kind.
    virtual QString printerName() const = 0;
    virtual bool select(const QString &name) = 0;

    // Logical pixels per inch in x and y.
    virtual QPoint logicalDpi() const = 0;
    // The whole sheet.
    virtual QSize physicalPageSize() const = 0;
    // Where the device's drawing origin lies on the sheet.
    virtual QPoint printingOffset() const = 0;

    virtual void setOrientation(TPrinterOrientation orientation) = 0;
    virtual TPrinterOrientation orientation() const = 0;

    // A job is running on this printer (ours or another component's).
    virtual bool isPrinting() const = 0;
    virtual void setJobTitle(const QString &title) = 0;
    // The device a job paints on; beginning a painter on it starts the job, ending it ends it.
    virtual QPaintDevice *device() = 0;
    // Starts the next sheet of the running job.
    virtual void newSheet() = 0;
};

// The selected printer from now on; the caller keeps ownership. Null: none registered.
void setReportPrinter(ReportPrinter *printer);
ReportPrinter *reportPrinter();

} // namespace zelto::report
