// The real printer list: the CUPS queues as Qt PrintSupport reports them. Asking CUPS takes a
// noticeable time and the windows ask often (each print kind, each print button), so the list
// and the default printer are asked once and kept until `refresh`.
#pragma once

#include "platform/ui/printers.h"

#include <optional>

namespace zelto::ui {

class QtPrinters : public Printers {
public:
    QStringList printerNames() const override;
    QString defaultPrinter() const override;
    void refresh() override;

private:
    mutable std::optional<QStringList> names_;
    mutable std::optional<QString> default_;
};

} // namespace zelto::ui
