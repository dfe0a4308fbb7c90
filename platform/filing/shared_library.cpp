#include "platform/filing/shared_library.h"

#include <QFile>

#include <dlfcn.h>

namespace zelto::filing {

SharedLibrary::~SharedLibrary()
{
    unload();
}

bool SharedLibrary::load(const QString &filePath)
{
    unload();
    handle_ = ::dlopen(QFile::encodeName(filePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char *reason = ::dlerror();
        error_ = reason ? QString::fromLocal8Bit(reason) : QString();
        return false;
    }
    error_.clear();
    return true;
}

void *SharedLibrary::resolve(const char *name) const
{
    if (!handle_)
        return nullptr;
    return ::dlsym(handle_, name);
}

void SharedLibrary::unload()
{
    if (!handle_)
        return;
    if (::dlclose(handle_) != 0) {
        const char *reason = ::dlerror();
        error_ = reason ? QString::fromLocal8Bit(reason) : QString();
    }
    handle_ = nullptr;
}

} // namespace zelto::filing
