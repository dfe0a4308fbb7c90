/*
 * Keeps the one pointer behind printers(); setPrinters must run first, and the installed object
 * must outlive its use.
 */
#include "platform/ui/printers.h"

namespace zelto::ui {

namespace {
Printers *installedPrinters = nullptr;
} // namespace

void setPrinters(Printers *printers)
{
    installedPrinters = printers;
}

Printers &printers()
{
    Q_ASSERT_X(installedPrinters, "zelto::ui::printers", "no Printers installed");
    return *installedPrinters;
}

} // namespace zelto::ui
