// The registration of the client-selection window (see client_selection.h).

#include "core/datamodule/client_selection.h"

#include <QtGlobal>

namespace zelto::datamodule {

namespace {

ClientSelection *registered = nullptr;

// Answers when nothing is registered (a programming error): no folder, slot 0, not open.
class NoClientSelection : public ClientSelection {
public:
    QString tempvz() const override { return {}; }
    int aktuell() const override { return 0; }
    bool openfertig() const override { return false; }
};

} // namespace

void setClientSelection(ClientSelection *selection)
{
    registered = selection;
}

ClientSelection &clientSelection()
{
    if (registered)
        return *registered;
    qCritical("clientSelection: no client-selection window registered");
    static NoClientSelection none;
    return none;
}

bool hasClientSelection()
{
    return registered != nullptr;
}

} // namespace zelto::datamodule
