/*
 * Turns a device failure into its message text, shows it and counts it. ShowReportError is where
 * the `guarded` handlers end up, and it takes its wording from reportErrorText. The counter only
 * rises, so callers work with differences.
 */
#include "report/report_error.h"

#include "platform/ui/message_box.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {

QString reportErrorText(const ReportError &error)
{
    switch (error.fault()) {
    case ReportFault::IntDivisionByZero:
        return u"Division durch Null"_s;
    case ReportFault::RangeCheck:
        return u"Range error"_s;
    case ReportFault::IntOverflow:
        return u"Integer overflow error"_s;
    case ReportFault::InvalidOperation:
        return u"Invalide operation error"_s;
    case ReportFault::ZeroDivide:
        return u"Divide by zero error"_s;
    case ReportFault::Overflow:
        return u"Overflow error"_s;
    case ReportFault::Underflow:
        return u"Underflow error"_s;
    case ReportFault::PrivilegedInstruction:
        return u"General Protection Error occurred"_s;
    case ReportFault::OutOfMemory:
        return u"Out of memory error"_s;
    case ReportFault::Other:
        break;
    }
    // Reached for `Other` alone; the remaining kinds return a fixed text and ignore the message
    // they carry.
    return error.message();
}

namespace {
int gezeigteFehler = 0;
} // namespace

void ShowReportError(const ReportError &error)
{
    // Counted before the box opens, so the count is already raised while it is showing.
    ++gezeigteFehler;
    ui::showError(reportErrorText(error));
}

int shownReportErrors()
{
    return gezeigteFehler;
}

} // namespace zelto::report
