// The list of installed printers, behind a seam so that tests run with a fake list.
//
// The real list is CUPS' as Qt reports it (printers_qt.cpp); tests install a `FakePrinters`.
#pragma once

#include <QString>
#include <QStringList>

namespace zelto::ui {

class Printers {
public:
    virtual ~Printers() = default;
    virtual QStringList printerNames() const = 0;
    // Empty when there is no default printer.
    virtual QString defaultPrinter() const = 0;
    // Asks the system again for its printers; until then the list may be the one asked before.
    virtual void refresh() {}
};

// Installs the implementation that answers from now on; the caller keeps ownership.
void setPrinters(Printers *printers);
Printers &printers();

} // namespace zelto::ui
