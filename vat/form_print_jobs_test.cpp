/*
 * Checks which pages the print jobs draw, in which order, for which copy and with which arguments,
 * without drawing a real form. A recorder stands in every entry of the page table and appends one
 * text per call to `aufrufe`. The tests compare that list along with the fake printer's sheet
 * count, the title and the period held by the matrix.
 */
#include "vat/form_print_jobs.h"

#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "report/report_works.h"
#include "report/testing/fake_report_printer.h"
#include "vat/shared_vat_matrix.h"
#include "vat/vat_figures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::vat {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;

// The page functions replaced by one that records "<page> <arguments> c<copy>".
class FormPrintJobsTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name1"_s);
        matrix = std::make_unique<GeteilteUstMatrix>(*module);
        figures = std::make_unique<MatrixFigures>(module->ustmatrix);
        daten.figures = figures.get();
        fake.printer.outputFile = folder.filePath(u"druck.pdf"_s);
        // The same recorder goes into every entry and tells the pages apart by `a.seite`, so
        // `namen` must keep the order of the enum `Seite`.
        for (int s = 0; s < seitenarten; ++s) {
            tabelle[std::size_t(s)] = [this](report::TReportWorks &, Seitenaufruf &a) {
                static const char *const namen[] = {"UStVA1", "UStVA2", "UStE1",    "UStE2",
                                                    "UStE3",  "UStE4",  "UR1",      "UR2",
                                                    "ZM1",    "ZM2",    "ZMZeilen", "ZMEinlage"};
                QString eintrag =
                    QString::fromLatin1(namen[int(a.seite)]) + u' ' + QString::number(a.jahr);
                if (a.seite == Seite::UStVA1 || a.seite == Seite::UStVA2 || a.seite == Seite::ZM1)
                    eintrag += u'/' + QString::number(a.zeitraum);
                if (a.seite == Seite::UStVA2)
                    eintrag += u" carry "_s + QString::number(a.uebertrag);
                // A fixed carry from page 1; page 2 records what reaches it, so "carry 42" proves
                // the way through the job.
                if (a.seite == Seite::UStVA1)
                    a.uebertrag = 42;
                // Relies on the EC sales list kinds standing last in the enum. The text is first
                // line, then sheet, as in "29/1".
                if (a.seite >= Seite::ZM1)
                    eintrag +=
                        u" "_s + QString::number(a.ersteZeile) + u'/' + QString::number(a.bogen);
                eintrag += u" c"_s + QString::number(a.kopie);
                aufrufe << eintrag;
                // Compares addresses: the job has to pass on the caller's own `Formulardaten`.
                EXPECT_EQ(a.daten, &daten);
            };
        }
    }

    Formularjob job(bool drucker, Druckauftrag auftrag = {})
    {
        // The destination decides whether the job honours `auftrag`; in the preview, range and
        // copies have no effect.
        rw.setDestination(drucker ? report::dPrinter : report::dPreview);
        return {rw, *module, *matrix, daten, auftrag};
    }

    report::testing::ScopedFakePrinter fake;
    QTemporaryDir folder;
    report::TReportWorks rw;
    std::unique_ptr<GeteilteUstMatrix> matrix;
    std::unique_ptr<MatrixFigures> figures;
    Formulardaten daten;
    Seitentabelle tabelle;
    // Declared after `tabelle`, so it is created after it and destroyed before it. It keeps only
    // the table's address, which is why SetUp can still fill the entries later.
    ScopedSeitentabelle eingesetzt{tabelle};
    QStringList aufrufe;
};

TEST_F(FormPrintJobsTest, CollatedCopiesOfAPageRange)
{
    // Range 2 to 6, two copies, collated: the whole range runs through once for copy 1 and then
    // again for copy 2.
    Formularjob j = job(true, {2, 6, 2, true});
    printUStErklaerung(j, {}, 2024, 0);
    EXPECT_EQ(aufrufe, (QStringList{u"UStE2 2024 c1"_s, u"UStE3 2024 c1"_s, u"UStE4 2024 c1"_s,
                                    u"UR1 2024 c1"_s, u"UR2 2024 c1"_s, u"UStE2 2024 c2"_s,
                                    u"UStE3 2024 c2"_s, u"UStE4 2024 c2"_s, u"UR1 2024 c2"_s,
                                    u"UR2 2024 c2"_s}));
    // A new sheet before each page but the first.
    EXPECT_EQ(fake.printer.sheets, 10);
    EXPECT_EQ(rw.Title(), u"Umsatzsteuererklärung 2024 Muster GmbH"_s);
    // The annual return must have loaded the full calendar year into the matrix.
    EXPECT_EQ(matrix->ustwertevon(), sicheresdatum(2024, 1, 1));
    EXPECT_EQ(matrix->ustwertebis(), sicheresdatum(2024, 12, 31));
}

// A landscape print before (the Anlage EÜR's asset list) leaves the printer turned: the forms
// turn it back to portrait, on the printer and in the preview.
TEST_F(FormPrintJobsTest, TheFormsPrintUprightAfterALandscapePrint)
{
    for (const bool drucker : {true, false}) {
        SCOPED_TRACE(drucker);
        // Turned again in each round, because the job of the round before has left the printer in
        // portrait.
        fake.printer.setOrientation(report::poLandscape);
        Formularjob j = job(drucker);
        printUStErklaerung(j, {}, 2024, 0);
        // The device and the report component hold an orientation each, and both must be upright.
        EXPECT_EQ(fake.printer.orientation(), report::poPortrait);
        EXPECT_EQ(rw.Orientation(), report::poPortrait);
    }
}

TEST_F(FormPrintJobsTest, UncollatedCopiesOfTheAdvanceReturn)
{
    // Without collation both copies of page 1 come before page 2, so both copies of page 2 get the
    // same carry.
    Formularjob j = job(true, {1, 2, 2, false});
    printUStVoranmeldung(j, {}, 2025, 4, 0);
    EXPECT_EQ(aufrufe,
              (QStringList{u"UStVA1 2025/4 c1"_s, u"UStVA1 2025/4 c2"_s,
                           u"UStVA2 2025/4 carry 42 c1"_s, u"UStVA2 2025/4 carry 42 c2"_s}));
    EXPECT_EQ(fake.printer.sheets, 4);
    EXPECT_EQ(rw.Title(), u"Umsatzsteuervoranmeldung APR 2025 Muster GmbH"_s);
}

TEST_F(FormPrintJobsTest, PageTwoAloneGetsNoCarry)
{
    // Page 1 lies outside the range and never runs, so page 2 sees the initial 0. It is also the
    // first page printed and must not start a second sheet, though its number is not 1.
    Formularjob j = job(true, {2, 2, 1, true});
    printUStVoranmeldung(j, {}, 2025, 44, 0);
    EXPECT_EQ(aufrufe, QStringList{u"UStVA2 2025/44 carry 0 c1"_s});
    EXPECT_EQ(fake.printer.sheets, 1);
    EXPECT_EQ(rw.Title(), u"Umsatzsteuervoranmeldung OKT bis DEZ 2025 Muster GmbH"_s);
}

TEST_F(FormPrintJobsTest, ThePreviewDrawsOnlyThePageShown)
{
    // Range 1 to 1 and three copies are set on purpose: the preview must ignore both and still
    // count two pages.
    Formularjob j = job(false, {1, 1, 3, true});
    printUStVoranmeldung(j, {}, 2025, 3, 0);
    EXPECT_EQ(aufrufe, QStringList{u"UStVA1 2025/3 c1"_s});
    EXPECT_EQ(rw.PageTotal(), 2);
    aufrufe.clear();
    // The shown page is chosen before the job runs again. Page 1 is then counted but not drawn, so
    // page 2 records a carry of 0.
    rw.setCurrentPage(2);
    printUStVoranmeldung(j, {}, 2025, 3, 0);
    EXPECT_EQ(aufrufe, QStringList{u"UStVA2 2025/3 carry 0 c1"_s});
}

TEST_F(FormPrintJobsTest, TheMatrixIsLoadedOnlyForAnotherPeriod)
{
    Formularjob j = job(false);
    printUStVoranmeldung(j, {}, 2025, 3, 0);
    printUStVoranmeldung(j, {}, 2025, 3, 0);
    // The second job asks for the same dates, so the matrix keeps what it has.
    EXPECT_EQ(matrix->ladungen(), 1);
    // Quarter code 41 runs from January to March; it ends on the same day as month 3 but starts
    // earlier, which is enough to load again.
    printUStVoranmeldung(j, {}, 2025, 41, 0);
    EXPECT_EQ(matrix->ladungen(), 2);
    EXPECT_EQ(matrix->ustwertevon(), sicheresdatum(2025, 1, 1));
    EXPECT_EQ(matrix->ustwertebis(), sicheresdatum(2025, 3, 31));
}

TEST_F(FormPrintJobsTest, EcSalesListPagesAndContinuationSheets)
{
    // 110 customers with a VAT ID and an intra-EU supply each: one continuation sheet.
    db::Database &books = module->books();
    books.exec(u"DELETE FROM J"_s);
    // The last day of the period in a leap year, so an end date of the 28th would lose every line.
    const int tag = sicheresdatum(2024, 2, 29);
    for (int i = 0; i < 110; ++i) {
        // Each customer gets an ID of its own, 10000000 to 10000109, because customers sharing an
        // ID are summed into one line.
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Landstatus, Ustidnr) VALUES (?, 3, 2, ?)"_s,
                   QVariantList{20000 + i, u"ATU%1"_s.arg(10000000 + i)});
        books.exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Soll, Haben, Nettobetrag,"
                   u" Bruttobetrag, Ustart, Bmih) VALUES (?, ?, ?, ?, 4125, 100, 100, 6, 1)"_s,
                   QVariantList{i + 1, tag, tag, 20000 + i});
    }
    Formularjob j = job(true);
    EXPECT_EQ(printZM(j, {}, 2024, 2, 0), 110);
    // Four basic pages and two for the single continuation sheet. The cover's 0/1 is the number of
    // sheets, while the 0/1 and 29/1 of the last two pages name sheet 1.
    EXPECT_EQ(aufrufe, (QStringList{u"ZM1 2024/2 0/1 c1"_s, u"ZM2 2024 0/0 c1"_s,
                                    u"ZMZeilen 2024 34/0 c1"_s, u"ZMZeilen 2024 72/0 c1"_s,
                                    u"ZMEinlage 2024 0/1 c1"_s, u"ZMZeilen 2024 29/1 c1"_s}));
    EXPECT_EQ(rw.Title(), u"Zusammenfassende Meldung FEB 2024 Muster GmbH"_s);
    // The 29th of February lies in February 2024.
    aufrufe.clear();
    // Only the document date moves to March, the posting date stays in February. The count of 0
    // shows that the document date decides, and that the job builds its lines afresh.
    books.exec(u"UPDATE J SET Belegdatum = ?"_s, QVariantList{sicheresdatum(2024, 3, 1)});
    EXPECT_EQ(printZM(j, {}, 2024, 2, 0), 0);
    // Even without a line the four basic pages are printed.
    EXPECT_EQ(aufrufe.size(), 4);
}

} // namespace
} // namespace zelto::vat
