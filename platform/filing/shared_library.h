// A shared library loaded at run time, with its functions found by name (dlopen/dlsym).
//
// The library is opened by its full path with every symbol resolved at once (a library that
// lacks one of its own dependencies fails here, not at the first call) and kept local, so two
// libraries loaded this way never see each other's names. The libraries it depends on are found
// the usual way: its own run path (ERiC ships with "$ORIGIN"), then the system's.
#pragma once

#include <QString>

namespace zelto::filing {

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;

    // Loads the library file, releasing one loaded before. False when the system refuses it
    // (missing file, not a library, wrong architecture, missing dependency); errorString() says
    // why.
    bool load(const QString &filePath);
    bool isLoaded() const { return handle_ != nullptr; }

    // The address of an exported function, or null when it is not exported or nothing is loaded.
    void *resolve(const char *name) const;

    // Releases the library; addresses resolved from it are invalid afterwards.
    void unload();

    QString errorString() const { return error_; }

private:
    void *handle_ = nullptr;
    QString error_;
};

} // namespace zelto::filing
