// The desktop seams the test main installs afresh before every test.
//
// Every test starts with an empty `ScriptedDialogs` (any unexpected question, and any answer left
// unused at the end of the test, fails the test) and a `FakePrinters` holding one default printer,
// "PDF". Both are removed again after the test.
//
// Trap: this namespace is `zelto::testing`. Inside `namespace zelto`, an unqualified
// `testing::Test` names this namespace, not GoogleTest's; write `::testing::Test` there.
#pragma once

#include "platform/ui/fake_printers.h"
#include "platform/ui/scripted_dialogs.h"

namespace zelto::testing {

ui::ScriptedDialogs &scriptedDialogs();
ui::FakePrinters &fakePrinters();

} // namespace zelto::testing
