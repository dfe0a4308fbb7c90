#include "shell/instance_guard.h"

#include "shell/shell_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace zelto::shell {
namespace {

TEST(InstanceGuardTest, SecondInstanceIsRefusedUntilTheFirstEnds)
{
    const QString folder = testsupport::programFolder();
    auto first = std::make_unique<InstanceGuard>(folder);
    ASSERT_TRUE(first->acquired());

    InstanceGuard second(folder);
    EXPECT_FALSE(second.acquired());
    EXPECT_TRUE(second.anotherInstanceRuns());

    first.reset();
    InstanceGuard third(folder);
    EXPECT_TRUE(third.acquired());
}

TEST(InstanceGuardTest, DefaultFolderExists)
{
    EXPECT_FALSE(InstanceGuard::lockFolder().isEmpty());
}

} // namespace
} // namespace zelto::shell
