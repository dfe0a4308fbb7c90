#include "platform/testing/test_seams.h"

#include <gtest/gtest.h>

namespace zelto::testing {
using namespace Qt::Literals::StringLiterals;

namespace {

// Each test changes the seams; whichever runs second sees them fresh again.
void expectFreshSeamsThenChangeThem()
{
    EXPECT_EQ(&ui::printers(), &fakePrinters());
    EXPECT_EQ(ui::printers().printerNames(), QStringList{u"PDF"_s});
    EXPECT_EQ(ui::printers().defaultPrinter(), u"PDF"_s);
    EXPECT_EQ(&ui::dialogs(), &scriptedDialogs());
    EXPECT_TRUE(scriptedDialogs().shown().isEmpty());

    fakePrinters().setPrinterNames({u"Laser"_s, u"PDF"_s});
    fakePrinters().setDefaultPrinter(QString());
    ui::showInformation(u"Gedruckt."_s);
    EXPECT_EQ(ui::printers().printerNames(), (QStringList{u"Laser"_s, u"PDF"_s}));
    EXPECT_TRUE(ui::printers().defaultPrinter().isEmpty());
}

TEST(TestSeams, AreFreshInTheFirstTest)
{
    expectFreshSeamsThenChangeThem();
}

TEST(TestSeams, AreFreshInTheSecondTest)
{
    expectFreshSeamsThenChangeThem();
}

} // namespace
} // namespace zelto::testing
