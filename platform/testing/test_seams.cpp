#include "platform/testing/test_seams.h"

#include "platform/testing/test_seams_install.h"

#include <gtest/gtest.h>

#include <memory>

namespace zelto::testing {

namespace {
std::unique_ptr<ui::ScriptedDialogs> installedDialogs;
std::unique_ptr<ui::FakePrinters> installedPrinters;
} // namespace

ui::ScriptedDialogs &scriptedDialogs()
{
    Q_ASSERT_X(installedDialogs, "zelto::testing::scriptedDialogs", "used outside a test");
    return *installedDialogs;
}

ui::FakePrinters &fakePrinters()
{
    Q_ASSERT_X(installedPrinters, "zelto::testing::fakePrinters", "used outside a test");
    return *installedPrinters;
}

void installTestSeams()
{
    installedDialogs = std::make_unique<ui::ScriptedDialogs>(
        [](const QString &failure) { ADD_FAILURE() << failure.toStdString(); });
    installedPrinters = std::make_unique<ui::FakePrinters>();
    ui::setDialogs(installedDialogs.get());
    ui::setPrinters(installedPrinters.get());
}

void removeTestSeams()
{
    installedDialogs->verifyAllAnswersUsed();
    ui::setDialogs(nullptr);
    ui::setPrinters(nullptr);
    installedDialogs.reset();
    installedPrinters.reset();
}

} // namespace zelto::testing
