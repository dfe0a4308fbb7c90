// For the window tests of accounts/ui and the rooms above it: the event loop pumped after a click.
// Steps on modal windows go through platform/testing/modal_dialogs.h.
#pragma once

#include <QCoreApplication>

namespace zelto::accounts::fenstertest {

inline void pumpen()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace zelto::accounts::fenstertest
