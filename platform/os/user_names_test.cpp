#include "platform/os/user_names.h"

#include <QSysInfo>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both names become folder names ("users/<computer>/<user>") and INI section names.
TEST(UserNamesTest, NamesAreUsableAsFolderNames)
{
    const QString user = zelto::os::userName();
    const QString computer = zelto::os::computerName();

    EXPECT_FALSE(user.isEmpty());
    EXPECT_FALSE(user.contains(u'/'));
    EXPECT_EQ(user, QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
    EXPECT_FALSE(computer.isEmpty());
    EXPECT_FALSE(computer.contains(u'.'));
    EXPECT_TRUE(QSysInfo::machineHostName().startsWith(computer));
}

} // namespace
