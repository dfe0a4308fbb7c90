#include "vat/elster/eric_binding.h"

namespace zelto::elster {

bool EricBinding::loadLibrary(const QString &filePath)
{
    release();
    return library_.load(filePath);
}

bool EricBinding::bind(EricEntryPoint entryPoint)
{
    const std::size_t at = index(entryPoint);
    addresses_[at] = library_.resolve(ericEntryPoints()[at].name);
    return addresses_[at] != nullptr;
}

void EricBinding::release()
{
    // Clear first: no address may outlive the library it points into.
    addresses_.fill(nullptr);
    library_.unload();
}

EricBinding &ericBinding()
{
    static EricBinding binding;
    return binding;
}

} // namespace zelto::elster
