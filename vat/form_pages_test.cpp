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

#include <gtest/gtest.h>

namespace zelto::vat {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;

class FormPagesTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        routines::setTestuhr(sicheresdatum(2024, 2, 10) + 0.5);
        OpenClientTest::SetUp();
        module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name1"_s);
        module->seteinstellung(28, 0, u"1234567890"_s, u"Steuernummer"_s);
        module->seteinstellung(35, 0, u"1"_s, u"Bundesland"_s);
        module->books().exec(u"DELETE FROM J"_s);
        matrix = std::make_unique<GeteilteUstMatrix>(*module);
        figures = std::make_unique<MatrixFigures>(module->ustmatrix);
        daten.figures = figures.get();
        fake.printer.outputFile = folder.filePath(u"druck.pdf"_s);
        rw.setDestination(report::dPrinter);
    }
    void TearDown() override
    {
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
    module->books().exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Soll, Haben,"
                         u" Nettobetrag, Bruttobetrag, Ustsatz, Ustart, Bmih)"
                         u" VALUES (1, ?, ?, 10000, 8400, 100, 119, 0.19, 19, 1)"_s,
                         QVariantList{tag, tag});
    Formularjob j = job();
    printUStVoranmeldung(j, {}, 2024, 1, 0);
    const QStringList p = seiten();
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p[0].contains(u"Umsatzsteuer-Voranmeldung 2024"_s));
    EXPECT_TRUE(p[0].contains(QRegularExpression(u"Übertrag +zu übertragen in Zeile 45 +19 +--"_s)))
        << p[0].toStdString();
    EXPECT_TRUE(p[1].contains(QRegularExpression(u"Übertrag +19 +--"_s))) << p[1].toStdString();
}

} // namespace
} // namespace zelto::vat
