// The two filing dialogs that live from program start to its end: the signature medium dialog
// `TXMLsignieren`, installed as the transmissions' signature question, and the proxy dialog
// `TProxy`. The program creates one `ElsterDialoge` in main() before any window opens.
#pragma once

#include "vat/elster/ui/proxy_dialog.h"
#include "vat/elster/ui/signature_medium_dialog.h"

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::elsterui {

class ElsterDialoge {
public:
    ElsterDialoge();
    ~ElsterDialoge();
    ElsterDialoge(const ElsterDialoge &) = delete;
    ElsterDialoge &operator=(const ElsterDialoge &) = delete;

    TXMLsignieren signatur;
    TProxy proxy;
};

// "Proxy Einst.": the proxy dialog shown modally for the client's user (the program's one, or a
// dialog of its own when none was created), then the settings handed to the filing library.
void proxyEinstellungen(datamodule::TD_C1 &c1);

} // namespace zelto::elsterui
