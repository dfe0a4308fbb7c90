#include "platform/os/user_names.h"

#include <QByteArray>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace zelto::os {

QString userName()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER");
}

QString computerName()
{
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0)
        return {};
    const QString host = QString::fromLocal8Bit(name);
    return host.left(host.indexOf(u'.'));
}

} // namespace zelto::os
