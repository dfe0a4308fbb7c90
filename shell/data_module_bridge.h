// The client selection as the data module sees it.
//
// The data module (core) cannot include the shell; it reads the working folder, the slot being
// opened and the "completely open" flag through datamodule::ClientSelection. This adapter answers
// from the shell's `ClientSelection`; the program registers it at start-up for the whole run.
#pragma once

#include "core/datamodule/client_selection.h"
#include "shell/client_selection.h"

namespace zelto::shell {

class DataModuleBridge : public datamodule::ClientSelection {
public:
    explicit DataModuleBridge(const shell::ClientSelection &auswahl) : auswahl_(auswahl) {}

    QString tempvz() const override { return auswahl_.tempvz; }
    int aktuell() const override { return auswahl_.aktuell; }
    bool openfertig() const override { return auswahl_.openfertig; }

private:
    const shell::ClientSelection &auswahl_;
};

} // namespace zelto::shell
