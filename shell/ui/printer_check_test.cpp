/*
 * Runs druckerpruefen against fake printers and scripted dialogs, once with a printer and once
 * without.
 */
#include "shell/ui/printer_check.h"

#include "platform/testing/test_seams.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

TEST(PrinterCheckTest, WithPrinterNothingIsSaid)
{
    // No printer is set up here, so the test relies on the fakes listing one from the start.
    EXPECT_TRUE(druckerpruefen());
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty());
}

TEST(PrinterCheckTest, WithoutPrinterTheUserIsToldHowToSetOneUp)
{
    testing::fakePrinters().setPrinterNames({});
    testing::fakePrinters().setDefaultPrinter({});
    // The expectation comes before the call that shows the message. It repeats the full text, so a
    // change of wording in druckerpruefen has to be made here as well.
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Information,
        u"Richten Sie bitte einen beliebigen Drucker ein.\r(Unter Linux richten Sie Drucker "
        "mit CUPS ein: in den Druckereinstellungen des Systems, im Browser unter "
        "http://localhost:631 oder mit dem Befehl lpadmin. Ein PDF-Drucker genügt, z. B. "
        "aus dem Paket printer-driver-cups-pdf.)"_s);
    EXPECT_FALSE(druckerpruefen());
}

} // namespace
} // namespace zelto::shell
