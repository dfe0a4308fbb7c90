// Reading the text files that come from the template client or the old Windows program
// (reference files, old booking-macro files).
//
// They are Windows-1252 when they come from the old program; files written since may be UTF-8.
// A file that is valid UTF-8 (with or without byte-order mark) is read as UTF-8, anything else
// as Windows-1252. Lines end in "\r\n" or "\n"; the line ends are removed, and a last line
// without end counts.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelto::datamodule {

// The lines of the file; none when it cannot be read.
std::optional<QStringList> readLegacyTextLines(const QString &fileName);

// The file `name` in `folder` matched without regard to case, as on the old file system
// ("USTCASES.txt" finds "ustcases.txt"); the exact path when there is none.
QString findFileIgnoringCase(const QString &folder, const QString &name);

} // namespace zelto::datamodule
