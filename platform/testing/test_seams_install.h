// Installing and removing the per-test seams; only the test main calls these.
#pragma once

namespace zelto::testing {

// A fresh ScriptedDialogs (failures reported to GoogleTest) and FakePrinters, installed.
void installTestSeams();
// Reports scripted answers left unused, then uninstalls and frees both seams.
void removeTestSeams();

} // namespace zelto::testing
