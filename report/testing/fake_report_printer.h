// A printer for tests of the report component: settable metrics, and sheets that land in a PDF
// file instead of a print queue, so a test can read back what was "printed".
#pragma once

#include "report/report_error.h"
#include "report/report_printer.h"

#include <QPageLayout>
#include <QPdfWriter>

#include <memory>

namespace zelto::report::testing {

class FakeReportPrinter : public ReportPrinter {
public:
    // An A4 sheet at 600 dots per inch, portrait.
    QPoint dpi{600, 600};
    QSize portraitPage{4960, 7016};
    QPoint offset;
    TPrinterOrientation pageOrientation = poPortrait;
    QString outputFile; // where the sheets of a job go
    QString jobTitle;
    QString name = QStringLiteral("PDF");
    int sheets = 0;
    bool failMetrics = false;

    QString printerName() const override { return name; }
    bool select(const QString &printer) override
    {
        name = printer;
        return true;
    }
    QPoint logicalDpi() const override
    {
        if (failMetrics)
            throw ReportError(QStringLiteral("Der Drucker antwortet nicht."));
        return dpi;
    }
    QSize physicalPageSize() const override
    {
        return pageOrientation == poLandscape ? portraitPage.transposed() : portraitPage;
    }
    QPoint printingOffset() const override { return offset; }
    void setOrientation(TPrinterOrientation orientation) override { pageOrientation = orientation; }
    TPrinterOrientation orientation() const override { return pageOrientation; }
    bool isPrinting() const override { return writer_ && writer_->paintingActive(); }
    void setJobTitle(const QString &title) override { jobTitle = title; }
    QPaintDevice *device() override
    {
        writer_ = std::make_unique<QPdfWriter>(outputFile);
        writer_->setResolution(dpi.x());
        writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                           pageOrientation == poLandscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait,
                                           QMarginsF()));
        sheets = 1;
        return writer_.get();
    }
    void newSheet() override
    {
        if (!writer_->newPage())
            throw ReportError(QStringLiteral("Neue Seite abgelehnt."));
        ++sheets;
    }

private:
    std::unique_ptr<QPdfWriter> writer_;
};

// Registers a fake printer for the lifetime of a test.
class ScopedFakePrinter {
public:
    ScopedFakePrinter() { setReportPrinter(&printer); }
    ~ScopedFakePrinter() { setReportPrinter(nullptr); }
    ScopedFakePrinter(const ScopedFakePrinter &) = delete;
    ScopedFakePrinter &operator=(const ScopedFakePrinter &) = delete;

    FakeReportPrinter printer;
};

} // namespace zelto::report::testing
