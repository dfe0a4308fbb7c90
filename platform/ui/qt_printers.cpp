/*
 * Asks QPrinterInfo on first use and keeps both answers, even empty ones, until refresh() discards
 * them.
 */
#include "platform/ui/qt_printers.h"

#include <QPrinterInfo>

namespace zelto::ui {

QStringList QtPrinters::printerNames() const
{
    if (!names_)
        names_ = QPrinterInfo::availablePrinterNames();
    return *names_;
}

QString QtPrinters::defaultPrinter() const
{
    if (!default_)
        default_ = QPrinterInfo::defaultPrinterName();
    return *default_;
}

void QtPrinters::refresh()
{
    names_.reset();
    default_.reset();
}

} // namespace zelto::ui
