#include "platform/os/file_modes.h"

#include <QFile>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelto::os {

void keepNewFilesPrivate()
{
    umask(077);
}

namespace {

int narrowFolder(const char *path, const struct stat *info, int kind, FTW *)
{
    if (kind == FTW_D && info->st_uid == geteuid() && (info->st_mode & 077) != 0)
        chmod(path, info->st_mode & 0700);
    return 0;
}

} // namespace

void narrowFolders(const QString &root)
{
    nftw(QFile::encodeName(root).constData(), narrowFolder, 32, FTW_PHYS | FTW_MOUNT);
}

} // namespace zelto::os
