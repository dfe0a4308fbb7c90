// The program's table of page functions: the print jobs draw the pages of vat/forms.
#include "vat/form_pages.h"

#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "report/report_works.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"
#include "vat/form_print_jobs.h"
#include "vat/shared_vat_matrix.h"
#include "vat/vat_figures.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <tuple>

#include <gtest/gtest.h>

namespace zelto::vat {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;

// Prints through the program's real page functions into a PDF by way of a fake printer, then reads
// the text of the pages back. The figures come from a real matrix over an open test client.
class FormPagesTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        // The clock is set before the base class opens the client, so that its setup already runs
        // on the fixed day, half a day past the day number.
        routines::setTestuhr(sicheresdatum(2024, 2, 10) + 0.5);
        OpenClientTest::SetUp();
        module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name1"_s);
        module->seteinstellung(28, 0, u"1234567890"_s, u"Steuernummer"_s);
        module->seteinstellung(35, 0, u"1"_s, u"Bundesland"_s);
        // With the journal emptied, the sums on the forms come from the rows of each test alone.
        module->books().exec(u"DELETE FROM J"_s);
        matrix = std::make_unique<GeteilteUstMatrix>(*module);
        figures = std::make_unique<MatrixFigures>(module->ustmatrix);
        // Only the figures are supplied. The annual return pages would stay blank with this
        // fixture, since their guard also asks for the other inputs.
        daten.figures = figures.get();
        fake.printer.outputFile = folder.filePath(u"druck.pdf"_s);
        rw.setDestination(report::dPrinter);
    }
    void TearDown() override
    {
        // The clock is released last, so closing the client still runs on the fixed day.
        OpenClientTest::TearDown();
        routines::setTestuhr(std::nullopt);
    }

    Formularjob job() { return {rw, *module, *matrix, daten, {}}; }
    QStringList seiten() const { return report::testing::readPdfLayout(fake.printer.outputFile); }

    report::testing::ScopedFakePrinter fake;
    QTemporaryDir folder;
    report::TReportWorks rw;
    std::unique_ptr<GeteilteUstMatrix> matrix;
    std::unique_ptr<MatrixFigures> figures;
    Formulardaten daten;
};

TEST_F(FormPagesTest, TheAdvanceReturnJobPrintsBothPages)
{
    const int tag = sicheresdatum(2024, 1, 15);
    // Net 100 and gross 119 at rate 0.19 leave a tax of 19, the carry expected on both pages
    // below.
    module->books().exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Soll, Haben,"
                         u" Nettobetrag, Bruttobetrag, Ustsatz, Ustart, Bmih)"
                         u" VALUES (1, ?, ?, 10000, 8400, 100, 119, 0.19, 19, 1)"_s,
                         QVariantList{tag, tag});
    Formularjob j = job();
    printUStVoranmeldung(j, {}, 2024, 1, 0);
    const QStringList p = seiten();
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p[0].contains(u"Umsatzsteuer-Voranmeldung 2024"_s));
    // The layout text pads columns with a varying number of spaces, so the patterns accept one or
    // more.
    EXPECT_TRUE(p[0].contains(QRegularExpression(u"Übertrag +zu übertragen in Zeile 45 +19 +--"_s)))
        << p[0].toStdString();
    EXPECT_TRUE(p[1].contains(QRegularExpression(u"Übertrag +19 +--"_s))) << p[1].toStdString();
}

TEST_F(FormPagesTest, TheEcSalesListJobCountsOnlyLinesWithASum)
{
    // Two customer accounts share one VAT ID: a supply and its credit note sum to 0 and take no
    // line; the third customer takes line 1.
    db::Database &books = module->books();
    const int tag = sicheresdatum(2024, 2, 12);
    // FR12345678901 gets 100 - 100 = 0 and drops out. The 195.583 of the third customer is
    // expected on the page as 100.
    const QList<std::tuple<int, QString, double>> kunden = {{20001, u"FR12345678901"_s, 100},
                                                            {20002, u"FR12345678901"_s, -100},
                                                            {20003, u"ATU12345678"_s, 195.583}};
    int zaehler = 0;
    for (const auto &[konto, id, betrag] : kunden) {
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Landstatus, Ustidnr) VALUES (?, 3, 2, ?)"_s,
                   QVariantList{konto, id});
        // `++zaehler` gives every journal row its own number, 1 to 3; the customer's account
        // stands on the debit side.
        books.exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Soll, Haben, Nettobetrag,"
                   u" Bruttobetrag, Ustart, Bmih) VALUES (?, ?, ?, ?, 8125, ?, ?, 6, 1)"_s,
                   QVariantList{++zaehler, tag, tag, konto, betrag, betrag});
    }
    Formularjob j = job();
    // The return value counts lines, not pages: one line needs no continuation sheet, which leaves
    // the four basic pages checked below.
    EXPECT_EQ(printZM(j, {}, 2024, 2, 0), 1);
    const QStringList p = seiten();
    ASSERT_EQ(p.size(), 4);
    EXPECT_TRUE(p[0].contains(u"Februar 2024"_s)) << p[0].toStdString();
    // The VAT ID is printed character by character, so the extracted text has spaces between them.
    // The leading 1 is the line number.
    EXPECT_TRUE(p[1].contains(QRegularExpression(u"1 +A +T +U +1 +2 +3 +4 +5 +6 +7 +8 +100\\b"_s)))
        << p[1].toStdString();
    EXPECT_FALSE(p[1].contains(u"F R"_s));
    EXPECT_FALSE(p[1].contains(u"2 +F"_s));
}

} // namespace
} // namespace zelto::vat
