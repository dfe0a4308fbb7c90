#include "platform/disc/libburn_use.h"

#include <libburn/libburn.h>

#include <mutex>

namespace zelto::disc {

namespace {

// libburn.h puts its C API into the namespace `burn` when compiled as C++.
using namespace burn;

std::mutex usersLock;
int users = 0;
bool started = false;

} // namespace

LibburnUse::LibburnUse()
{
    std::lock_guard lock(usersLock);
    if (users == 0) {
        started = burn_initialize() != 0;
        if (started) {
            char queue[] = "SORRY";
            char print[] = "NEVER";
            char prefix[] = "zeltov2 : ";
            burn_msgs_set_severities(queue, print, prefix);
        }
    }
    ++users;
    running_ = started;
}

LibburnUse::~LibburnUse()
{
    std::lock_guard lock(usersLock);
    if (--users == 0 && started) {
        burn_finish();
        started = false;
    }
}

QString LibburnUse::takeFailure()
{
    QString text;
    char minimum[] = "SORRY";
    int code = 0;
    int osErrno = 0;
    char message[BURN_MSGS_MESSAGE_LEN];
    char severity[80];
    while (burn_msgs_obtain(minimum, &code, message, &osErrno, severity) > 0)
        text = QString::fromLocal8Bit(message).trimmed();
    return text;
}

} // namespace zelto::disc
