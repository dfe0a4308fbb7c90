#include "platform/disc/libisofs_use.h"

#include "platform/disc/disc_writer.h"

#define LIBISOFS_WITHOUT_LIBBURN
#include <libisofs/libisofs.h>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace zelto::disc {

void useLibisofs()
{
    static std::once_flag once;
    static int started = 0;
    std::call_once(once, [] {
        // The locale of a test or a service may be "C"; Qt's file names are UTF-8 always.
        started = iso_init_with_flag(1);
        if (started < 0)
            return;
        char utf8[] = "UTF-8";
        iso_set_local_charset(utf8, 0);
        char never[] = "NEVER";
        char prefix[] = "zeltov2 : ";
        iso_set_msgs_severities(never, never, prefix);
    });
    if (started < 0)
        throw DiscError(u"Die Bibliothek libisofs lässt sich nicht starten (%1)."_s.arg(
            libisofsError(started)));
}

QString libisofsError(int code)
{
    const char *text = iso_error_to_msg(code);
    return text ? QString::fromUtf8(text) : u"Fehler %1"_s.arg(code);
}

} // namespace zelto::disc
