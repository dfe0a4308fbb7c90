#include "shell/ui/printer_check.h"

#include "platform/ui/message_box.h"
#include "platform/ui/printers.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

bool druckerpruefen()
{
    if (!ui::printers().printerNames().isEmpty())
        return true;
    ui::showInformation(u"Richten Sie bitte einen beliebigen Drucker ein.\r(Start-(Einstellungen)-"
                        "(Systemsteuerung)-\rDrucker und Faxgeräte)."_s);
    return false;
}

} // namespace zelto::shell
