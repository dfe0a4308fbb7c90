/*
 * Draws A4 pages through a QPdfWriter into a memory buffer and copies the finished bytes to disk
 * in one step. The constructor sets resolution and layout before any painter starts; `addPage`
 * then changes the layout and turns the page, and `finish` comes last, because the buffer is
 * complete only once the painter has ended. One helper supplies the layout for both drawing and
 * `pageSize`, so the two agree on the sheet.
 */
#include "report/pdf_document.h"

#include "report/report_error.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {

namespace {

QPageLayout a4Layout(TPrinterOrientation orientation)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}

} // namespace

PdfDocument::PdfDocument(int resolution, TPrinterOrientation orientation, const QString &title)
{
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setCreator(producerName());
    writer_->setTitle(title);
    writer_->setResolution(resolution);
    writer_->setPageLayout(a4Layout(orientation));
}

QString PdfDocument::producerName()
{
    return u"ZELTO - Finanzbuchhaltung"_s;
}

QSize PdfDocument::pageSize(int resolution, TPrinterOrientation orientation)
{
    return a4Layout(orientation).fullRectPixels(resolution).size();
}

void PdfDocument::addPage(TPrinterOrientation orientation)
{
    // A layout set while painting applies from the next page on.
    writer_->setPageLayout(a4Layout(orientation));
    if (!writer_->newPage())
        throw ReportError(u"Eine neue PDF-Seite kann nicht angelegt werden."_s);
}

void PdfDocument::finish(const QString &fileName)
{
    if (fileName.isEmpty())
        throw ReportError(u"Invalid filename."_s);
    QSaveFile file(fileName);
    // Evaluated left to right, stopping at the first failure. A QSaveFile destroyed without a
    // commit discards its temporary file, so a short write leaves the target untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer_.data()) != buffer_.size() ||
        !file.commit())
        throw ReportError(u"Die PDF-Datei \"%1\" kann nicht geschrieben werden."_s.arg(
            QFileInfo(fileName).absoluteFilePath()));
}

} // namespace zelto::report
