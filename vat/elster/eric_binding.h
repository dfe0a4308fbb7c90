// The process-wide binding of the filing library: the loaded library and the address of each of
// the 37 entry points (null while not bound).
//
// Shared by the load and unload (eric_loader.cpp) and the calls (eric_entry_points.cpp); callers
// elsewhere use those two. Only the main thread loads, calls and unloads, so there are no locks.
#pragma once

#include "platform/filing/shared_library.h"
#include "vat/elster/eric_entry_points.h"

#include <QString>

#include <array>

namespace zelto::elster {

class EricBinding {
public:
    // Loads the library file by its full path; every entry point starts unbound.
    bool loadLibrary(const QString &filePath);
    bool isLoaded() const { return library_.isLoaded(); }

    // Binds the entry point by its name; false when the library does not export it.
    bool bind(EricEntryPoint entryPoint);
    void *address(EricEntryPoint entryPoint) const { return addresses_[index(entryPoint)]; }

    // Releases the library and clears every entry point.
    void release();

private:
    static std::size_t index(EricEntryPoint entryPoint) { return std::size_t(entryPoint); }

    filing::SharedLibrary library_;
    std::array<void *, ericEntryPointCount> addresses_{};
};

EricBinding &ericBinding();

} // namespace zelto::elster
