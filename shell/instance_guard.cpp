#include "shell/instance_guard.h"

#include "platform/os/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

QString InstanceGuard::lockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return runtime;
    return os::userTempFolder().path;
}

InstanceGuard::InstanceGuard(const QString &folder)
{
    const QString where = folder.isEmpty() ? lockFolder() : folder;
    if (where.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(where + u"/ZIRADU23Vadev.lock"_s);
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return;
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        acquired_ = true;
    } else {
        anotherInstance_ = errno == EWOULDBLOCK;
        ::close(fd_);
        fd_ = -1;
    }
}

InstanceGuard::~InstanceGuard()
{
    if (fd_ >= 0)
        ::close(fd_); // closing drops the lock
}

} // namespace zelto::shell
