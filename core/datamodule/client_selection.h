// What the client data module reads of the client-selection window.
//
// The window lives in the shell, above the ledger core, so the core cannot include it. Instead the
// window implements this interface and registers itself at start-up; the data module reads the
// working folder, the slot being opened and the "completely open" flag through it. Tests register
// a small implementation of their own.
#pragma once

#include <QString>

namespace zelto::datamodule {

class ClientSelection {
public:
    virtual ~ClientSelection() = default;
    // The working folder of the open client (never ends in "/"). Before the data module is
    // created it holds the working copies of both database files (either may be missing), the
    // old booking-macro files "*.BM" and the folder "reserve" with the reference files.
    virtual QString tempvz() const = 0;
    // The slot being opened; its section in "ZELTO.INI" holds the key "Datenbankmodus".
    virtual int aktuell() const = 0;
    // True once the client is completely open (data modules and windows created).
    virtual bool openfertig() const = 0;
};

// Registers the implementation that answers from now on (nullptr removes it); the caller keeps
// ownership.
void setClientSelection(ClientSelection *selection);
// The registered implementation. Asking without one is a programming error: it is logged and
// answered with an empty folder, slot 0 and "not open".
ClientSelection &clientSelection();
bool hasClientSelection();

} // namespace zelto::datamodule
