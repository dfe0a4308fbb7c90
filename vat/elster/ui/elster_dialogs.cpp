/*
 * Registers the dialog pair process-wide while it exists and withdraws it before its members are
 * destroyed.
 */
#include "vat/elster/ui/elster_dialogs.h"

#include "vat/elster/proxy_settings.h"

namespace zelto::elsterui {

namespace {
ElsterDialoge *programmweit = nullptr;
}

ElsterDialoge::ElsterDialoge()
{
    elster::setSignaturAbfrage(&signatur);
    programmweit = this;
}

ElsterDialoge::~ElsterDialoge()
{
    elster::setSignaturAbfrage(nullptr);
    programmweit = nullptr;
}

void proxyEinstellungen(datamodule::TD_C1 &c1)
{
    if (programmweit) {
        programmweit->proxy.bearbeiten(c1);
    } else {
        TProxy eigener;
        eigener.bearbeiten(c1);
    }
    // Runs however the dialog was closed, because Reset deletes the stored rows even when Escape
    // follows.
    elster::ericproxysetzen(c1);
}

} // namespace zelto::elsterui
