// libisofs is started once per process, the first time an image is built or read, and stays.
#pragma once

#include <QString>

namespace zelto::disc {

// Starts libisofs on first use (UTF-8 file names, no messages on stderr); throws DiscError
// when it cannot start.
void useLibisofs();

// The library's own (English) words for an error code, quoted inside German messages.
QString libisofsError(int code);

} // namespace zelto::disc
