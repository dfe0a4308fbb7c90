// A settable printer list for tests. It starts with one printer, "PDF", which is the default.
#pragma once

#include "platform/ui/printers.h"

namespace zelto::ui {

class FakePrinters : public Printers {
public:
    QStringList printerNames() const override { return names_; }
    QString defaultPrinter() const override { return default_; }

    void setPrinterNames(const QStringList &names) { names_ = names; }
    // Empty: no default printer.
    void setDefaultPrinter(const QString &name) { default_ = name; }

private:
    QStringList names_{QStringLiteral("PDF")};
    QString default_{QStringLiteral("PDF")};
};

} // namespace zelto::ui
