// The real printer list: the CUPS queues as Qt PrintSupport reports them.
#pragma once

#include "platform/ui/printers.h"

namespace zelto::ui {

class QtPrinters : public Printers {
public:
    QStringList printerNames() const override;
    QString defaultPrinter() const override;
};

} // namespace zelto::ui
