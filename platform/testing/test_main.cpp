// Entry point of every test executable.
//
// Tests run on Qt's offscreen platform with a fixed time zone. Each test gets a fresh, empty
// ZELTO_HOME (the program folder) that is removed afterwards, so no test sees another's files,
// and fresh desktop seams (test_seams.h): scripted dialogs and a fake printer list.

#include "platform/testing/test_seams_install.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#ifdef ZELTO_TEST_WIDGETS
#include "platform/testing/modal_dialogs.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

namespace {

class FreshTestWorld : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo &) override
    {
        zelto::testing::installTestSeams();
        home_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(home_->isValid());
        setenv("ZELTO_HOME", home_->path().toLocal8Bit().constData(), 1);
    }
    // Runs before GoogleTest prints the result, so unused scripted answers still fail the test.
    void OnTestEnd(const testing::TestInfo &) override
    {
#ifdef ZELTO_TEST_WIDGETS
        zelto::testing::modaleWachenBeenden();
#endif
        zelto::testing::removeTestSeams();
        unsetenv("ZELTO_HOME");
        home_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> home_;
};

} // namespace

int main(int argc, char **argv)
{
    // Fixed time zone and a neutral locale: stored formats must not depend on the environment.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TestApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshTestWorld);
    return RUN_ALL_TESTS();
}
