/*
 * Prints the summary for hand-built records and checks what reaches the page. The helper pdf
 * prints to a file that zeilen reads back as text lines and endetBei as words with positions,
 * because a text line does not show where a right-aligned column ends. The page break test also
 * prints to a fake printer and counts dark pixels, since borders are no text. A record sits at its
 * state number minus one: state 20 is daten[19].
 */
#include "vat/moss_summary.h"

#include "report/report_works.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::vat {
namespace {

using namespace Qt::Literals::StringLiterals;
using datamodule::TMossData;
using datamodule::TMossRecord;
using report::testing::PdfPage;
using report::testing::PdfWord;

// PDF positions are in points, 72 to the inch of 2.54 cm, so 1 cm is about 28.35 points.
constexpr double punkteJeCm = 72 / 2.54;

class MossSummaryTest : public ::testing::Test {
protected:
    // The summary as a PDF: its pages as laid-out lines, blanks squeezed, empty lines left out.
    QList<QStringList> zeilen(const TMossData &daten)
    {
        // One inner list per page, so the outer size is the page count.
        QList<QStringList> seiten;
        for (const QString &seite : report::testing::readPdfLayout(pdf(daten)))
            seiten << report::testing::pageLines(seite);
        return seiten;
    }

    QString pdf(const TMossData &daten)
    {
        const QString datei = ordner.filePath(u"moss.pdf"_s);
        report::TReportWorks rw;
        rw.setDestination(report::dFile);
        rw.SetFilename(datei);
        printmoss(rw, daten, kopf);
        // An empty result means that qpdf had nothing to report. EXPECT is used because ASSERT
        // cannot stand in a function that returns a value.
        EXPECT_EQ(report::testing::qpdfCheck(datei), QString());
        return datei;
    }

    // The word ending at x cm right of the left margin (2 cm), on the line of `text`.
    static QString endetBei(const PdfPage &seite, double x, const QString &nachbar)
    {
        double y = -1;
        for (const PdfWord &w : seite.words) {
            // The line is found by its neighbour word; if that word occurs more than once, the
            // last one counts.
            if (w.text == nachbar)
                y = w.yMin;
        }
        for (const PdfWord &w : seite.words) {
            // For x = 4.25 the right edge is expected at 6.25 cm, about 177.2 points. One point of
            // tolerance across and two down absorb rounding and differing glyph heights.
            if (std::abs(w.xMax - (2 + x) * punkteJeCm) < 1 && std::abs(w.yMin - y) < 2)
                return w.text;
        }
        return {};
    }

    QTemporaryDir ordner;
    // Quarter 14 is the second one. The fixture is built anew for each test, so a test may change
    // the period without affecting the others.
    Mosskopf kopf{2025, 14, u"12/345/67890"_s, u"DE123456789"_s};
};

TEST_F(MossSummaryTest, MemberStateNames)
{
    EXPECT_EQ(mosslandname(1), u"BE Belgien"_s);
    EXPECT_EQ(mosslandname(3), u"CZ Tschechische Republik"_s);
    EXPECT_EQ(mosslandname(20), u"AT Österreich"_s);
    EXPECT_EQ(mosslandname(28), u"UK Vereinigtes Königreich"_s);
    // Outside 1 to 28 the given text comes back, checked just past both ends.
    EXPECT_EQ(mosslandname(29, u"bleibt"_s), u"bleibt"_s);
    EXPECT_EQ(mosslandname(0, u"bleibt"_s), u"bleibt"_s);
}

TEST_F(MossSummaryTest, AStateWithTwoRates)
{
    TMossData daten;
    // The base 1000.80 is cut to 1000, not rounded to 1001, and taxed at 20 %: 200,00. With 10 %
    // of 50 the state owes 205,00.
    daten[19] = TMossRecord{20, 20, 1000.80, 10, 50.00, 0, 0, 0, 0};
    const QList<QStringList> p = zeilen(daten);
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].value(0), u"In anderen EU-Ländern zu entrichtende Umsatzsteuer für elektro-"_s);
    EXPECT_EQ(p[0].value(1), u"nische Dienstleistungen an Verbraucher im 2. Quartal 2025"_s);
    EXPECT_EQ(p[0].value(2), u"AT Österreich"_s);
    EXPECT_EQ(p[0].value(3), u"Umsatz Steuer 20 % Umsatz Steuer 10 %"_s);
    EXPECT_EQ(p[0].value(4), u"1000 200,00 50 5,00"_s);
    EXPECT_EQ(p[0].value(5), u"205,00"_s);
    EXPECT_EQ(p[0].value(6), u"Steuer gesamt für Steuernummer: 12/345/67890, USt-Id-Nummer: "
                             u"DE123456789 205,00"_s);
    // The right-aligned columns.
    const PdfPage seite = report::testing::readPdfWords(pdf(daten)).value(0);
    EXPECT_EQ(endetBei(seite, 2, u"1000"_s), u"1000"_s);
    EXPECT_EQ(endetBei(seite, 4.25, u"1000"_s), u"200,00"_s);
    EXPECT_EQ(endetBei(seite, 6.25, u"1000"_s), u"50"_s);
    EXPECT_EQ(endetBei(seite, 8.5, u"1000"_s), u"5,00"_s);
}

TEST_F(MossSummaryTest, AStateWithOtherRatesOnlyFillsTheLastColumns)
{
    TMossData daten;
    // 300.999 is first rounded to 301.00 and then cut to 301; cutting at once would give 300. The
    // tax is taken from the record, which has no single rate for these sales.
    daten[7] = TMossRecord{8, 0, 0, 0, 0, 0, 0, 300.999, 57.19};
    const QList<QStringList> p = zeilen(daten);
    EXPECT_EQ(p[0].value(2), u"ES Spanien"_s);
    EXPECT_EQ(p[0].value(3), u"Sonstige Steuersätze"_s);
    EXPECT_EQ(p[0].value(4), u"301 57,19"_s);
    const PdfPage seite = report::testing::readPdfWords(pdf(daten)).value(0);
    // The columns for other rates keep their place at the right even when no rate columns stand
    // before them.
    EXPECT_EQ(endetBei(seite, 14.75, u"301"_s), u"301"_s);
    EXPECT_EQ(endetBei(seite, 17, u"301"_s), u"57,19"_s);
}

TEST_F(MossSummaryTest, WithoutDataThereIsNothingToDeclare)
{
    kopf.quartal = 13;
    const QList<QStringList> p = zeilen(TMossData{});
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0],
              (QStringList{u"In anderen EU-Ländern zu entrichtende Umsatzsteuer für elektro-"_s,
                           u"nische Dienstleistungen an Verbraucher im 1. Quartal 2025"_s,
                           u"Steuernummer: 12/345/67890 USt-Id-Nummer: DE123456789"_s,
                           u"Es ist nichts anzumelden"_s}));
    // A state without tax: the list, but no total.
    TMossData daten;
    // Rates with zero bases still make an entry, so the state is listed and the notice that
    // nothing is due stays away.
    daten[0] = TMossRecord{1, 21, 0, 6, 0, 0, 0, 0, 0};
    const QList<QStringList> q = zeilen(daten);
    EXPECT_EQ(q[0].value(2), u"BE Belgien"_s);
    EXPECT_FALSE(q[0].join(u' ').contains(u"Steuer gesamt"_s));
    EXPECT_FALSE(q[0].join(u' ').contains(u"nichts anzumelden"_s));
}

TEST_F(MossSummaryTest, TheYearIsNamedAsSuch)
{
    kopf.quartal = 0;
    EXPECT_EQ(zeilen(TMossData{})[0].value(1),
              u"nische Dienstleistungen an Verbraucher im Jahr 2025"_s);
}

// 28 states take three pages, each with its side borders.
TEST_F(MossSummaryTest, ALongListBreaksWithBordersOnEveryPage)
{
    TMossData daten;
    // Each state owes 20 % of 100, so the total at the end must be 28 times 20,00, which is
    // 560,00.
    for (int i = 0; i < 28; ++i)
        daten[std::size_t(i)] = TMossRecord{i + 1, 20, 100, 0, 0, 0, 0, 0, 0};
    const QList<QStringList> p = zeilen(daten);
    ASSERT_EQ(p.size(), 3);
    // The first 22 characters identify the total line; its amount is checked at the end of the
    // same line.
    EXPECT_EQ(p[2].last().left(22), u"Steuer gesamt für Steu"_s);
    EXPECT_TRUE(p[2].last().endsWith(u" 560,00"_s));

    report::testing::ScopedFakePrinter drucker;
    report::TReportWorks rw;
    for (int seite = 1; seite <= 3; ++seite) {
        SCOPED_TRACE(seite);
        // The page is chosen before printing, and the whole document is printed again for each
        // page whose bitmap is read.
        rw.setCurrentPage(seite);
        printmoss(rw, daten, kopf);
        const QImage bild = rw.pageBitmap();
        // 15 cm in printer dots: at 300 dots per inch this would be 1771.
        const int lang = int(15 / 2.54 * rw.dotsPerInch().y());
        int spalten = 0;
        for (int x = 0; x < bild.width(); ++x) {
            int dunkel = 0;
            for (int y = 0; y < bild.height(); ++y)
                dunkel += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
            // A pixel column with more than 15 cm of dark dots is taken as part of a vertical
            // border; letters leave too many gaps to reach that.
            spalten += dunkel > lang ? 1 : 0;
        }
        EXPECT_GE(spalten, 2);
    }
}

} // namespace
} // namespace zelto::vat
