// Loading and unloading the filing library ERiC around a filing dialog (the unit `Eric_`).
//
// The library is in memory only between `ericladen` and `ericentladen`; each load binds all 37
// entry points afresh (eric_entry_points.h). Messages go to the user as information boxes.
#pragma once

#include <QString>

#include <cstdint>

namespace zelto::elster {

// Loads `libericapi.so` from the library folder (unpacking the archive `ericzipordner` +
// `ericzipname` + ".zip" into the folder first when the library is missing or cannot be loaded)
// and binds the entry points. Results: 0 all bound; 1 no library (nothing bound, the caller
// does not open its dialog); else the library is loaded and the result is the code of the last
// entry point it lacks. The library folder becomes the current folder of the process.
std::uint8_t ericladen(const QString &ordner);
// The same for a window that shows the fault as a line of its own: nothing is shown, `grund`
// receives the fault, telling what a Linux machine lacks (no archive or download is named).
std::uint8_t ericladen(const QString &ordner, QString *grund);

// Unloads the library's plug-ins (when that entry point is bound), releases the library and
// clears every entry point. Always 0.
int ericentladen();

} // namespace zelto::elster
