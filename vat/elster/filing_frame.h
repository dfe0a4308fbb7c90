// The frame around a filing window (the VAT workbench, the Anlage EÜR, the E-Bilanz): the filing
// library is in memory exactly while the window is open.
//
// The library is loaded from its folder (eric_loader.h); when it is there, it is initialised,
// the window is shown, and the library is shut down and unloaded again. When it cannot be
// loaded, the load has told the user why, naming the archive and its folder: a window that needs
// the library is not shown, one that can work without it opens with its filing actions
// disabled. An entry point the library lacks is never called.
//
// The library is initialised with its own folder (where its plug-ins lie) and a log folder of the
// user's own that only the user may read, since the library's log can hold tax data; when that
// folder cannot be made, the user is told and the library counts as missing.
#pragma once

#include <QString>

#include <functional>

namespace zelto::elster {

enum class Bibliotheksbedarf {
    // The window cannot work without filing: it is not shown without the library.
    Noetig,
    // The window works without filing too; it is told whether it may file.
    Wahlweise,
};

// Shows the window through `zeigen` (modally), passing whether filing is possible. False when
// the window was not shown.
bool filingFrame(Bibliotheksbedarf bedarf, const std::function<void(bool uebermittlung)> &zeigen);
// The same for a window that tells the fault itself as a line: no message is shown, `grund`
// holds why filing is not (fully) possible before `zeigen` runs, empty when nothing is amiss.
// A library folder that could not be loaded is tried once per program start; later openings get
// the first fault again.
bool filingFrame(Bibliotheksbedarf bedarf, const std::function<void(bool uebermittlung)> &zeigen,
                 QString &grund);

// The user's private log folder of the library: "Protokoll/<user>/" in `elsterordner`.
QString ericProtokollordner();

} // namespace zelto::elster
