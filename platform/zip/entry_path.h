// Which archive entry names and link targets may be unpacked into a folder.
//
// An archive is only ever unpacked into its own folder. These checks are purely textual and run
// over every entry before anything is written, so a refused archive leaves the folder untouched.
// "\" counts as a separator as well, because archives packed on Windows often use it.
#pragma once

#include <QString>

#include <optional>

namespace zelto::zip {

// The entry name as a clean relative path ("a/b/c", with "/" separators, "." parts and doubled
// separators dropped, a trailing "/" kept for folder entries), or no value when the name is
// empty, absolute, starts with a drive ("C:"), or has a ".." part.
std::optional<QString> safeEntryPath(const QString &entryName);

// True when a symbolic link with this target stays below the folder of the link itself: a
// relative target without ".." parts and without a drive. Links to a parent or elsewhere are
// refused rather than resolved, so no chain of links can lead out of the folder.
bool isSafeLinkTarget(const QString &target);

} // namespace zelto::zip
