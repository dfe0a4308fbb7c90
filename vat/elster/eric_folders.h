// Where the filing library lives, and where its archive comes from.
//
// On Linux the folder that a Windows installation kept at "\Holvik Software\Elster\" on the
// program's drive is the folder "Holvik Software/Elster/" inside the program folder (it must be
// writable: the library is unpacked there). Folder texts end with "/", as their Windows form
// ended with "\". The library folder is that folder + "ERiC" (a Linux machine has no DLLs, so the
// folder is named after the library); it holds the library file `libericapi.so` with its
// companion libraries and plug-ins. The archive "elsterdlls4332.zip" lies beside it.
#pragma once

#include <QString>

namespace zelto::elster {

// Process-wide texts, set once by the main window when it is created and kept while the program
// runs. Empty until then.
extern QString elsterordner;
extern QString ericzipordner;
extern QString ericzipname;

// The base name of the archive.
inline constexpr char16_t ericArchivname[] = u"elsterdlls4332";
// The library folder's name in `elsterordner`.
inline constexpr char16_t ericOrdnername[] = u"ERiC";
// The library file in the library folder.
inline constexpr char16_t ericBibliotheksdatei[] = u"libericapi.so";
// The maker's download server named in the message on a missing archive. Shown only; the program
// never contacts it.
inline constexpr char16_t ericDownloadHost[] = u"www.holvik-software.de";

// "<program folder>/Holvik Software/Elster/": the value the main window gives `elsterordner`.
QString elsterordnerVorgabe();

// `elsterordner` + `ericOrdnername`: the folder the callers pass to `ericladen`.
QString ericBibliotheksordner();

// The secure web address of the archive: "https://" host "/ftp/ericapi/" `ericzipname` ".zip".
QString ericDownloadAdresse();

} // namespace zelto::elster
