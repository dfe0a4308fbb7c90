// The printer test and the print-button convention: which printer names count as physical
// printers, and what the print dialog, the copies and the stored printer do.
#include "core/ui/print_button.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/test_client.h"
#include "report/testing/fake_report_printer.h"

#include "platform/testing/test_seams.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace zelto::coreui {
namespace {

using namespace Qt::Literals::StringLiterals;

// Checks the printer test on plain names first, then the print-button functions against a scripted
// dialog, fake printers and a client module. The fixture installs its dialog; a test sets the
// answer in dialog.choice, calls the function and reads back what the dialog recorded, the
// button's hint and the stored printer index. An empty choice plays the cancelled dialog. The
// table below also fixes the letter case: "fax" counts as a fax, "Fax" and "FAX" as printers.
TEST(PrinterNamesTest, FilesAndFaxesAreNoPhysicalPrinters)
{
    struct Case {
        const char *name;
        QString printer;
        quint8 expected;
    };
    // An empty name contains none of the searched words, so it counts as physical.
    const Case cases[] = {
        {"PDF queue", u"Microsoft Print to PDF"_s, 0},
        {"lower-case pdf", u"cups-pdf"_s, 0},
        {"Distiller", u"Adobe Distiller"_s, 0},
        {"SnagIt", u"SnagIt 2024"_s, 0},
        {"Acrobat", u"Acrobat PDFWriter"_s, 0},
        {"fax anywhere", u"Brother fax 2840"_s, 0},
        {"laser printer", u"HP LaserJet 4"_s, 1},
        {"Fax with a capital is a printer", u"Fax"_s, 1},
        {"FAX in capitals is a printer", u"Büro FAX"_s, 1},
        {"Pdf in mixed case is a printer", u"Pdf-Drucker"_s, 1},
        {"no name", QString(), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(druckereigenschaften(c.printer), c.expected);
    }
}

// The print dialog as a test scripts it: it picks a printer and a number of copies, or is
// cancelled.
class ScriptedPrintSetupDialog : public PrintSetupDialog {
public:
    // Records the preset before looking at the choice, so a cancelled call still counts as shown.
    // It selects the printer itself, because the caller afterwards asks for the selected printer's
    // name.
    bool exec(QWidget *, int &copies) override
    {
        ++shown;
        presetCopies = copies;
        if (!choice)
            return false;
        report::reportPrinter()->select(choice->first);
        copies = choice->second;
        finalCopies = copies;
        return true;
    }
    bool execRange(QWidget *parent, PrintRange &range) override
    {
        // Copied before exec, which writes the chosen copies into range.copies.
        presetRange = range;
        if (!exec(parent, range.copies))
            return false;
        range.fromPage = rangeChoice.fromPage;
        range.toPage = rangeChoice.toPage;
        range.collate = rangeChoice.collate;
        return true;
    }
    // Overwrites the count exec recorded, so finalCopies ends as the last count the printer was
    // told.
    void setCopies(int copies) override { finalCopies = copies; }

    std::optional<std::pair<QString, int>> choice;
    PrintRange presetRange;
    PrintRange rangeChoice;
    int shown = 0;
    int presetCopies = 0;
    int finalCopies = 0;
};

class PrintButtonTest : public datamodule::DataModuleTest {
protected:
    void SetUp() override
    {
        // The stored choice is read back as an index into this list: PDF 0, Laser 1, Brother fax
        // 2.
        zelto::testing::fakePrinters().setPrinterNames({u"PDF"_s, u"Laser"_s, u"Brother fax"_s});
        setPrintSetupDialog(&dialog);
        module = std::make_unique<datamodule::TD_C1>();
        module->oeffnen();
    }
    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture, so it is taken back before the
        // fixture goes.
        setPrintSetupDialog(nullptr);
        module->schliessen();
        module->schliessen2();
        module.reset();
        datamodule::DataModuleTest::TearDown();
    }

    report::testing::ScopedFakePrinter fake;
    ScriptedPrintSetupDialog dialog;
    std::unique_ptr<datamodule::TD_C1> module;
    QPushButton button;
};

TEST_F(PrintButtonTest, TheDialogKeepsCopiesOnlyOnPhysicalPrintersAndStoresTheChoice)
{
    struct Case {
        const char *name;
        QString printer;
        int copies;
        int printedCopies;
    };
    const Case cases[] = {
        {"laser keeps three copies", u"Laser"_s, 3, 3},
        {"PDF prints one", u"PDF"_s, 3, 1},
        {"fax prints one", u"Brother fax"_s, 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialog.choice = std::pair{c.printer, c.copies};
        EXPECT_TRUE(druckvorbereiten(button, 4));
        EXPECT_EQ(dialog.presetCopies, 1);
        // Laser keeps the 3 that exec recorded, because setCopies is not called; for PDF,
        // setCopies(1) replaces the 3.
        EXPECT_EQ(dialog.finalCopies, c.printedCopies);
        EXPECT_EQ(button.toolTip(), c.printer);
        EXPECT_EQ(module->getprinter(4),
                  zelto::testing::fakePrinters().printerNames().indexOf(c.printer));
    }
}

TEST_F(PrintButtonTest, ACancelledDialogPrintsNothingAndStoresNothing)
{
    module->storeprinter(4, u"Laser"_s);
    dialog.choice.reset();
    EXPECT_FALSE(druckvorbereiten(button, 4));
    EXPECT_EQ(dialog.shown, 1);
    // Still Laser, index 1: storeprinter is reached only after the cancel check.
    EXPECT_EQ(module->getprinter(4), 1);
    EXPECT_TRUE(button.toolTip().isEmpty());
}

TEST_F(PrintButtonTest, WithoutTheOptionThePrintStartsAtOnce)
{
    // With the prompt off the function returns before the dialog, so neither the copies nor the
    // stored printer are touched.
    module->setpromptvordemdruck(false);
    EXPECT_TRUE(druckvorbereiten(button, 4));
    EXPECT_EQ(dialog.shown, 0);
}

TEST_F(PrintButtonTest, ShowingTheWindowSelectsTheStoredPrinterOfItsKind)
{
    module->storeprinter(0, u"Laser"_s);
    module->storeprinter(1, u"Brother fax"_s);
    druckerzeigen(button, 0);
    EXPECT_EQ(fake.printer.printerName(), u"Laser"_s);
    EXPECT_EQ(button.toolTip(), u"Laser"_s);
    // The second kind replaces the first as selected printer; the test without a name then looks
    // at Brother fax and answers 0.
    druckerzeigen(button, 1);
    EXPECT_EQ(fake.printer.printerName(), u"Brother fax"_s);
    EXPECT_EQ(druckereigenschaften(), 0);
}

TEST_F(PrintButtonTest, ARangedPrintKeepsItsCopiesAndLeavesThePrinterAtOne)
{
    struct Case {
        const char *name;
        QString printer;
        int copies;
        int jobCopies;
    };
    const Case cases[] = {
        {"laser: the print makes three copies", u"Laser"_s, 3, 3},
        {"PDF: one", u"PDF"_s, 3, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialog.choice = std::pair{c.printer, c.copies};
        // The scripted dialog reads the two page numbers and the collation from here; the copies
        // come from dialog.choice.
        dialog.rangeChoice = {2, 6, 0, 0, 0, false};
        PrintRange range{1, 6, 1, 6, 1, true};
        EXPECT_TRUE(druckbereichvorbereiten(button, 1, range));
        EXPECT_EQ(dialog.presetRange.toPage, 6);
        EXPECT_EQ(dialog.presetRange.copies, 1);
        EXPECT_EQ(range.copies, c.jobCopies);
        EXPECT_EQ(range.fromPage, 2);
        EXPECT_FALSE(range.collate);
        // The print makes its copies itself. Had the printer kept the 3 as well, 3 times 3 would
        // give 9.
        EXPECT_EQ(dialog.finalCopies, 1);
        EXPECT_EQ(module->getprinter(1),
                  zelto::testing::fakePrinters().printerNames().indexOf(c.printer));
    }
    dialog.choice.reset();
    PrintRange range{1, 2, 1, 2, 1, true};
    EXPECT_FALSE(druckbereichvorbereiten(button, 1, range));
}

} // namespace
} // namespace zelto::coreui
