/*
 * Hands out the opener in force: the installed one, or the static object that asks the operating
 * system while the pointer is null.
 */
#include "vat/elster/desktop_opener.h"

#include "platform/os/process.h"

namespace zelto::elster {

namespace {

class Desktop : public DesktopOeffner {
public:
    bool oeffnen(const QString &datei, QString &fehler) override
    {
        return os::openWithAssociatedProgram(datei, &fehler);
    }
};

Desktop desktop;
// Not owned: reset it before an installed opener is destroyed.
DesktopOeffner *installiert = nullptr;

} // namespace

void setDesktopOeffner(DesktopOeffner *oeffner)
{
    installiert = oeffner;
}

DesktopOeffner &desktopOeffner()
{
    return installiert ? *installiert : desktop;
}

} // namespace zelto::elster
