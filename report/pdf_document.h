// The PDF document of a `dFile` report (`HPDF`): A4 pages drawn through QPdfWriter.
//
// The pages are drawn into memory and the file is written once, when the document is finished,
// under a temporary name that is renamed at the end: a failed or abandoned document leaves no
// file, and an existing file is only replaced by a complete one. Each page is an A4 sheet in the
// orientation it was created with, at the layout density the component uses for PDF (its `IX`),
// without margins, so device pixel (0, 0) is the sheet's corner. Qt compresses page content with
// Flate. The document information carries the creation time, the producer name as Creator and
// the report's title.
#pragma once

#include "report/report_types.h"

#include <QBuffer>
#include <QPdfWriter>

#include <memory>

namespace zelto::report {

class PdfDocument {
public:
    // Creates the document with its first page.
    PdfDocument(int resolution, TPrinterOrientation orientation, const QString &title = {});

    QPaintDevice *device() { return writer_.get(); }

    // Appends a page; the painter on `device()` must be active. Throws ReportError.
    void addPage(TPrinterOrientation orientation);
    // Writes the file; the painter must have ended. Throws ReportError ("Invalid filename." for
    // an empty name).
    void finish(const QString &fileName);

    // The size of an A4 sheet in device pixels at `resolution`.
    static QSize pageSize(int resolution, TPrinterOrientation orientation);

    static QString producerName();

private:
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
};

} // namespace zelto::report
