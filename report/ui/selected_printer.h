// The selected printer of the program, as the report component sees it (ReportPrinter).
//
// One QPrinter, selected by name from the printer list of the printer seam (platform/ui/
// printers.h); it starts on the list's default printer. The program registers it with
// `setReportPrinter` at start-up. Its QPrinter is reachable for the print dialog and for tests,
// which point it at a PDF file (QPrinter::PdfFormat) instead of a real queue.
//
// `cupsJobOptions` are the options a job on a queue hands to CUPS (name, value, name, value ...).
//
// Printing to a file, chosen in the print dialog, never reuses the previous job's file: QPrinter
// keeps its file name from job to job, so the next print would have proposed, and without a
// dialog silently replaced, the file of another report. Once the user printed to a file, each job
// writes a file named after its own title (report, client, period) in the folder last used, and
// an existing file is replaced only when the user says so.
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
    // Each job's title; a job that prints to a file gets its file here (see above). Throws
    // ReportError when the user keeps an existing file, so the job does not start.
    void setJobTitle(const QString &title) override;

    // Around the print dialog: before it, a print to a file proposes `name` (the print's own,
    // e.g. window and client) in the folder last used instead of the previous job's file; after
    // it, whether the user accepted. A file name the user typed is kept as typed (the dialog has
    // asked before replacing it); the proposal itself gives way to the job's own title.
    void beforeDialog(const QString &name);
    void afterDialog(bool accepted);
    // The folder of the last file printed to (the home folder at first).
    QString lastFolder() const { return lastFolder_; }
    // The file name a title gives: characters a file name cannot hold become "_"; ".pdf" added.
    static QString fileNameFor(const QString &title);
    // For a print queue the job asks CUPS to keep the text of the embedded fonts (see the .cpp).
    QPaintDevice *device() override;
    void newSheet() override;
    QStringList cupsJobOptions() const;

private:
    QPrinter printer_{QPrinter::HighResolution};
    // The user chose printing to a file in the dialog (and has not chosen a printer since).
    bool toFile_ = false;
    // The dialog was accepted for the coming job, with this proposal.
    bool dialogJob_ = false;
    QString proposal_;
    QString lastFolder_;
};

} // namespace zelto::report
