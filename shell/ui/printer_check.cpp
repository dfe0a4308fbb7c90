/*
 * Decides by the list of printer names alone whether a printer exists; a missing default printer
 * does not matter. With an empty list it shows the set-up advice and leaves any further
 * consequence to the caller.
 */
#include "shell/ui/printer_check.h"

#include "platform/ui/message_box.h"
#include "platform/ui/printers.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

bool druckerpruefen()
{
    if (!ui::printers().printerNames().isEmpty())
        return true;
    ui::showInformation(
        u"Richten Sie bitte einen beliebigen Drucker ein.\r(Unter Linux richten Sie Drucker "
        "mit CUPS ein: in den Druckereinstellungen des Systems, im Browser unter "
        "http://localhost:631 oder mit dem Befehl lpadmin. Ein PDF-Drucker genügt, z. B. "
        "aus dem Paket printer-driver-cups-pdf.)"_s);
    return false;
}

} // namespace zelto::shell
