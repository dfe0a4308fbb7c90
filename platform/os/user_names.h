// The names of the logged-in user and of the computer, as they appear in per-user folders
// ("users/<computer>/<user>"), in "ZELTO.INI" section names and in the identification sent to
// the Trevo server.
#pragma once

#include <QString>

namespace zelto::os {

// The login name of the effective user (from the user database; $USER when it has no entry).
QString userName();

// The short host name: the part before the first ".", as a Windows computer name carries no
// domain. Case is kept as the system reports it.
QString computerName();

} // namespace zelto::os
