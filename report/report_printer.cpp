/*
 * Keeps the registered printer in one file-local pointer that the setter replaces and the getter
 * returns.
 */
#include "report/report_printer.h"

namespace zelto::report {

namespace {
ReportPrinter *registeredPrinter = nullptr;
} // namespace

void setReportPrinter(ReportPrinter *printer)
{
    registeredPrinter = printer;
}

ReportPrinter *reportPrinter()
{
    return registeredPrinter;
}

} // namespace zelto::report
