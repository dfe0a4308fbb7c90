/*
 * Tests the voucher print from the popup handler down to the text of the PDF, with faked printers
 * and a scripted print dialog. Each test starts from one posting of 80 under voucher 4711, printed
 * in a currency with factor 2. One test goes through the registered handler, the other calls
 * `belegDrucken` directly.
 */
#include "accounts/ui/account_dialogs_test_support.h"
#include "accounts/ui/internal_voucher_print.h"
#include "core/ui/main_window_extensions.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

class InternalVoucherPrintTest : public AccountDialogsTest {
protected:
    void SetUp() override
    {
        AccountDialogsTest::SetUp();
        zelto::testing::fakePrinters().setPrinterNames({u"PDF"_s, u"Laser"_s});
        drucker.printer.outputFile = dir.filePath(u"beleg.pdf"_s);
        ohneSteuer(tag(2025, 5, 2), 4000, 1200, 80, u"Porto"_s, u"4711"_s);
    }

    void TearDown() override
    {
        // The registered handler outlives the test, so an empty one replaces it for the tests that
        // follow.
        coreui::registerVoucherPrint({});
        AccountDialogsTest::TearDown();
    }

    const coreui::Belegdruck beleg{u"4711"_s, tag(2025, 5, 2), u"DM"_s, 2};
    report::testing::ScopedFakePrinter drucker;
    QTemporaryDir dir;
};

TEST_F(InternalVoucherPrintTest, ThePopupEntryPrintsOnThePrinterOfKindAllgemein)
{
    module->setpromptvordemdruck(false);
    module->storeprinter(0, u"Laser"_s);
    // Kind 4 gets a different printer, so that a mix-up of print kinds would show in the printer's
    // name.
    module->storeprinter(4, u"PDF"_s);
    registerInternalVoucher();
    ASSERT_TRUE(coreui::voucherPrint());
    QWidget hauptfenster;
    coreui::voucherPrint()(hauptfenster, beleg);
    EXPECT_EQ(druckdialog.shown, 0);
    EXPECT_EQ(drucker.printer.name, u"Laser"_s);
    EXPECT_EQ(report::testing::qpdfCheck(drucker.printer.outputFile), QString());
    const QStringList seiten = report::testing::readPdfLayout(drucker.printer.outputFile);
    ASSERT_EQ(seiten.size(), 1);
    // The amounts in the currency the main window passes.
    EXPECT_TRUE(seiten[0].contains(u"Betrag (DM)"_s)) << seiten[0].toStdString();
    // The stored 80 times the factor 2 gives 160,00.
    EXPECT_TRUE(seiten[0].contains(u"160,00"_s)) << seiten[0].toStdString();
    EXPECT_TRUE(seiten[0].contains(u"Interner Beleg NR. 4711"_s));
}

TEST_F(InternalVoucherPrintTest, AskedBeforePrintingCancelPrintsNothingAndOkStoresThePrinter)
{
    module->setpromptvordemdruck(true);
    QWidget hauptfenster;
    druckdialog.accept = false;
    EXPECT_EQ(belegDrucken(hauptfenster, beleg), 0);
    EXPECT_EQ(drucker.printer.sheets, 0);
    druckdialog.accept = true;
    druckdialog.waehlen = u"Laser"_s;
    EXPECT_EQ(belegDrucken(hauptfenster, beleg), 1);
    // The cancelled dialog counts as shown too, while the sheet count below comes from the
    // accepted run alone.
    EXPECT_EQ(druckdialog.shown, 2);
    EXPECT_EQ(drucker.printer.sheets, 1);
    // The stored printer is its position in the list PDF, Laser: "Laser" is 1.
    EXPECT_EQ(module->getprinter(0), 1);
}

} // namespace
} // namespace zelto::accounts
