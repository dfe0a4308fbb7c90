// How device failures reach the user: one message with the text of the failure's kind, and
// never an exception for the caller.
#include "report/report_error.h"

#include "platform/testing/test_seams.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {
namespace {

TEST(ReportErrorTest, EachKindOfFailureHasItsText)
{
    struct Case {
        ReportFault fault;
        QString expected;
    };
    // Each case is built with the same printer message, so the fixed texts prove that the kind
    // wins over the message. Only `Other` lets it through.
    const Case cases[] = {
        {ReportFault::IntDivisionByZero, u"Division durch Null"_s},
        {ReportFault::RangeCheck, u"Range error"_s},
        {ReportFault::IntOverflow, u"Integer overflow error"_s},
        {ReportFault::InvalidOperation, u"Invalide operation error"_s},
        {ReportFault::ZeroDivide, u"Divide by zero error"_s},
        {ReportFault::Overflow, u"Overflow error"_s},
        {ReportFault::Underflow, u"Underflow error"_s},
        {ReportFault::PrivilegedInstruction, u"General Protection Error occurred"_s},
        {ReportFault::OutOfMemory, u"Out of memory error"_s},
        {ReportFault::Other, u"Der Drucker ist nicht bereit."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(reportErrorText(ReportError(u"Der Drucker ist nicht bereit."_s, c.fault)),
                  c.expected);
    }
}

TEST(ReportErrorTest, GuardedStepsShowTheFailureAndGoOn)
{
    int steps = 0;
    EXPECT_FALSE(guarded([&] {
        ++steps;
        throw ReportError(u"Papierstau"_s);
    }));
    // bad_alloc is no ReportError and has its own handler, placed before the one for
    // std::exception, from which it derives. Otherwise the text would come from what().
    EXPECT_FALSE(guarded([] { throw std::bad_alloc(); }));
    EXPECT_TRUE(guarded([&] { ++steps; }));
    // The failing first step had already counted itself before it threw, and the last one adds the
    // second: a failure undoes nothing the step did earlier.
    EXPECT_EQ(steps, 2);

    const auto &shown = zelto::testing::scriptedDialogs().shown();
    // Three steps, two failures, two messages. The assertion stops the test here if one is
    // missing, before the list is indexed.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].kind, ui::MessageKind::Error);
    EXPECT_EQ(shown[0].text, u"Papierstau"_s);
    EXPECT_EQ(shown[1].text, u"Out of memory error"_s);
}

} // namespace
} // namespace zelto::report
