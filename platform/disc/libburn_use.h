// libburn is started once per process, the first time a recorder is looked for, and stays.
// Its write thread still reports and tidies up for a moment after the drive shows idle again,
// so the library must not be finished after a job: that pulled its message queue and drive
// table from under the thread.
#pragma once

#include <QString>

namespace zelto::disc {

// Starts libburn on first use, quietly; whether it runs (without it there are no recorders).
bool useLibburn();

// The text of the latest failure libburn queued since the last call (empty when none); the
// queue is emptied. libburn's messages never go to stderr.
QString takeLibburnFailure();

} // namespace zelto::disc
