#include "platform/disc/libburn_use.h"

#include <libburn/libburn.h>

#include <mutex>

namespace zelto::disc {

// libburn.h puts its C API into the namespace `burn` when compiled as C++.
using namespace burn;

bool useLibburn()
{
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        started = burn_initialize() != 0;
        if (!started)
            return;
        char queue[] = "SORRY";
        char print[] = "NEVER";
        char prefix[] = "zeltov2 : ";
        burn_msgs_set_severities(queue, print, prefix);
    });
    return started;
}

QString takeLibburnFailure()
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
