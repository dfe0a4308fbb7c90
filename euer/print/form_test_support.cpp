/*
 * Prints the Anlage EÜR form to a PDF in a temporary folder and finds its words again by their
 * place in form centimetres. seite calls drucken, which prints and reads the file afresh each
 * time; a test hands the page it gets to the free readers. endetBei and beginntBei work on the
 * sorted line from zeile and rely on its left-to-right order.
 */
#include "euer/print/form_test_support.h"

#include "euer/print/form_print.h"
#include "report/report_works.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer::testing {

namespace {
// The form's top margin: a y of the form stands this much higher on the sheet.
constexpr double oben = -0.5;
} // namespace

QList<PdfWord> zeile(const PdfPage &seite, double y)
{
    QList<PdfWord> treffer;
    for (const PdfWord &w : seite.words) {
        // A form y of 10 is looked for at 9.5 cm on the sheet, so word tops from 9.35 to 9.65 cm
        // count.
        if (std::abs(w.yMin / punkteJeCm - (y + oben)) <= 0.15)
            treffer << w;
    }
    std::sort(treffer.begin(), treffer.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
    return treffer;
}

QString endetBei(const PdfPage &seite, double x, double y)
{
    for (const PdfWord &w : zeile(seite, y)) {
        if (std::abs(w.xMax / punkteJeCm - x) <= 0.1)
            return w.text;
    }
    return {};
}

QString beginntBei(const PdfPage &seite, double x, double y)
{
    QStringList texte;
    double ende = -1;
    for (const PdfWord &w : zeile(seite, y)) {
        const double links = w.xMin / punkteJeCm;
        // The first word must start within 0.1 cm of x. After that the gap is measured from the
        // end of the word before: one ending at 5.0 cm goes on with a word starting at 5.25 cm at
        // most.
        if (texte.isEmpty()) {
            if (std::abs(links - x) <= 0.1) {
                texte << w.text;
                ende = w.xMax / punkteJeCm;
            }
        } else if (links - ende <= 0.25) {
            texte << w.text;
            ende = w.xMax / punkteJeCm;
        } else {
            break;
        }
    }
    return texte.join(u' ');
}

bool enthaelt(const PdfPage &seite, const QString &text)
{
    QStringList woerter;
    for (const PdfWord &w : seite.words)
        woerter << w.text;
    return woerter.join(u' ').contains(text);
}

bool istBetrag(const QString &text)
{
    static const QRegularExpression betrag(u"^-?[0-9.]+,[0-9][0-9]$"_s);
    return betrag.match(text).hasMatch();
}

double yVon(const PdfPage &seite, const QString &text)
{
    for (const PdfWord &w : seite.words) {
        if (w.text == text)
            return w.yMin / punkteJeCm - oben;
    }
    return -1;
}

void FormPages::SetUp()
{
    OpenClientTest::SetUp();
    jahr(2020);
}

void FormPages::jahr(int j, int start)
{
    w.zeitraum = Euerzeitraum{};
    // Only the months, years and factor are set; the day numbers of both periods stay 0.
    w.zeitraum.vjahr = wirtschaftsjahr(start, j);
    w.zeitraum.waehrungsfaktor = 1;
}

QString FormPages::datei() const
{
    return ordner.filePath(u"euer.pdf"_s);
}

QList<PdfPage> FormPages::drucken()
{
    // Without this a print that wrote nothing would be read back as the one before.
    QFile::remove(datei());
    report::TReportWorks rw;
    rw.SetFilename(datei());
    formulardruck(rw, *module, w, report::dFile);
    return report::testing::readPdfWords(datei());
}

PdfPage FormPages::seite(int n)
{
    const QList<PdfPage> seiten = drucken();
    EXPECT_GE(seiten.size(), n);
    // EXPECT_GE does not end the function, so the size is tested again before the access; n counts
    // from 1.
    return seiten.size() >= n ? seiten.at(n - 1) : PdfPage{};
}

} // namespace zelto::euer::testing
