#include "platform/ui/qt_printers.h"

#include <QPrinterInfo>

namespace zelto::ui {

QStringList QtPrinters::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinters::defaultPrinter() const
{
    return QPrinterInfo::defaultPrinterName();
}

} // namespace zelto::ui
