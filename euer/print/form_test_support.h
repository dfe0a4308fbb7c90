// What the tests of the Anlage EÜR form pages share: year values without books, the form printed
// to a PDF file and read back, and readers of its words by their place in form centimetres.
#pragma once

#include "core/datamodule/test_client.h"
#include "euer/year_values.h"
#include "report/testing/pdf_words.h"

#include <QTemporaryDir>

namespace zelto::euer::testing {

using report::testing::PdfPage;
using report::testing::PdfWord;

inline constexpr double punkteJeCm = 72 / 2.54;

// The words of one line of a page: those whose top lies within 0.15 cm of the form's y (the
// form's top margin of −0.5 cm taken into account), left to right.
QList<PdfWord> zeile(const PdfPage &seite, double y);
// The word of the line at y that ends at x (an amount at its right-justified stop); empty for
// none.
QString endetBei(const PdfPage &seite, double x, double y);
// The text of the line at y from x on, up to a gap wider than a blank.
QString beginntBei(const PdfPage &seite, double x, double y);
// Whether the page holds the words in this order somewhere.
bool enthaelt(const PdfPage &seite, const QString &text);
// Whether the text is an amount ("1.234,56", "-0,50").
bool istBetrag(const QString &text);
// The y (form centimetres) of the first word with this text, -1 for none.
double yVon(const PdfPage &seite, const QString &text);

// A client without books; the year values are set by the test.
class FormPages : public datamodule::OpenClientTest {
protected:
    void SetUp() override;

    // A calendar fiscal year, or one starting in month `start`; factor 1.
    void jahr(int j, int start = 1);
    // The form printed to a PDF file; its pages read back.
    QList<PdfPage> drucken();
    PdfPage seite(int n);
    // The path of the PDF of the last `drucken`.
    QString datei() const;

    QTemporaryDir ordner;
    Jahreswerte w;
};

} // namespace zelto::euer::testing
