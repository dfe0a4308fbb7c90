// How the report engine reports a failure of its output device: `ShowReportError`.
//
// Device steps (opening a job, adding a page, writing a character, finishing a file) run through
// `guarded`: any failure becomes one message box and the step is skipped, so a failing printer
// or file never reaches the print routine that drives the component. A failure carries its kind;
// the kind picks the message text, and `Other` shows the failure's own (German) message.
#pragma once

#include <QString>

#include <exception>
#include <new>

namespace zelto::report {

enum class ReportFault {
    IntDivisionByZero,
    RangeCheck,
    IntOverflow,
    InvalidOperation,
    ZeroDivide,
    Overflow,
    Underflow,
    PrivilegedInstruction,
    OutOfMemory,
    Other,
};

class ReportError : public std::exception {
public:
    explicit ReportError(QString message, ReportFault fault = ReportFault::Other)
        : message_(std::move(message)), fault_(fault)
    {}
    const QString &message() const { return message_; }
    ReportFault fault() const { return fault_; }
    const char *what() const noexcept override { return "report device failure"; }

private:
    QString message_;
    ReportFault fault_;
};

// The text shown for a failure.
QString reportErrorText(const ReportError &error);

// Shows the failure in one message box.
void ShowReportError(const ReportError &error);

// How many failures have been shown so far: a caller that must know whether a document reached
// its device (the dunning run records a letter only then) compares it before and after.
int shownReportErrors();

// Runs one device step; a failure is shown and swallowed. Returns whether the step succeeded.
template <typename Step> bool guarded(Step &&step)
{
    try {
        step();
        return true;
    } catch (const ReportError &error) {
        ShowReportError(error);
    } catch (const std::bad_alloc &) {
        ShowReportError(ReportError(QString(), ReportFault::OutOfMemory));
    } catch (const std::exception &error) {
        ShowReportError(ReportError(QString::fromLocal8Bit(error.what())));
    }
    return false;
}

} // namespace zelto::report
