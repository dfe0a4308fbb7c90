// Reads a PDF file back with poppler (`pdftotext -bbox`): its pages with their size and the words
// on them with their boxes, in PDF points from the page's top left corner. Also the pages as
// laid-out text (`pdftotext -layout`) and the structural check of `qpdf --check`.
//
// `referenceText` turns that into the text form kept in testdata/report/ (one line per page and
// per word, positions to 0.1 point); `compareWithReference` compares with such a file. A missing
// reference fails. Setting ZELTO_UPDATE_REFERENCES=1 writes the references instead, e.g.
//   ZELTO_UPDATE_REFERENCES=1 ctest --test-dir build/<dir> -R report_
// and then `git diff testdata/report` shows what changed.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::report::testing {

struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct PdfPage {
    double width = 0, height = 0;
    QList<PdfWord> words;
};

// Empty when the file cannot be read.
QList<PdfPage> readPdfWords(const QString &pdfFile);

QString referenceText(const QList<PdfPage> &pages);

// An empty result means equal; otherwise it says what differs (or that the reference is missing).
QString compareWithReference(const QList<PdfPage> &pages, const QString &referenceName);

// The text of each page as `pdftotext -layout` lays it out; empty when the file cannot be read.
QStringList readPdfLayout(const QString &pdfFile);

// The lines of a page of `readPdfLayout` that hold text, their blanks run together.
QStringList pageLines(const QString &page);

// Lays a document out with `print` on a report component writing to `pdfFile` and returns the
// text of its pages (joined by form feeds), every run of white space one blank.
QString printToPdfText(const QString &pdfFile, const std::function<void(TReportWorks &)> &print);

// What `qpdf --check` finds wrong with the file; empty for a sound file.
QString qpdfCheck(const QString &pdfFile);
// A field of `pdfinfo` ("Title", "Page size", "Pages", ...), trimmed; empty when missing.
QString pdfInfo(const QString &pdfFile, const QString &field);

} // namespace zelto::report::testing
