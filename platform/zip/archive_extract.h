// Unpacking a zip archive into a folder, and only into that folder.
//
// Every entry is checked before anything is written: an entry whose name is absolute, has a ".."
// part or a drive, a link entry whose target leaves the folder, or an entry of another file type
// (device, pipe) refuses the whole archive, and so does an archive whose entries together claim
// more than the bound on the unpacked size or one entry of which claims to unpack to more than a
// thousand times its packed size (above 1 MiB). An entry that holds more than it claims stops the
// extraction and takes back everything written so far. While writing, every folder on the way is
// resolved through the file system as well, so a link that already lies in the folder cannot divert
// an entry outside it. Files are written as new files (an existing file or link of that name is
// removed first, never written through), so replacing a library that another process has mapped
// does not change the mapped copy.
#pragma once

#include <QString>

namespace zelto::zip {

enum class ExtractError {
    None,
    CannotOpen,  // missing, not a zip archive, or damaged beyond opening
    UnsafeEntry, // an entry would land outside the folder
    CannotRead,  // an entry's data is damaged (wrong checksum, truncated)
    CannotWrite, // the folder or a file in it cannot be created
    TooLarge,    // unpacked, the entries claim or reach more than the bound
    Inflated,    // an entry unpacks to over a thousand times its packed size, or holds more than
                 // it claims: damaged, or made to fill the disc
};

struct ExtractResult {
    ExtractError error = ExtractError::None;
    QString entry;     // the entry name that failed, empty when the archive itself failed
    qint64 bound = 0;  // with TooLarge: the bound in bytes
    qint64 size = 0;   // with TooLarge and Inflated: the unpacked bytes claimed or reached
    qint64 packed = 0; // with Inflated: the entry's size in the archive
    bool ok() const { return error == ExtractError::None; }
};

// The bound on the unpacked size of an archive for `folder`: 4 GiB, and at most four fifths of the
// space free where the folder is (or would be) created. Client books and the filing library are
// far smaller; an archive beyond it is damaged or made to fill the disc.
qint64 extractionBound(const QString &folder);

// Unpacks every entry of the archive below `folder`, creating the folder and the sub-folders the
// entries name. Existing files of the same names are replaced; other files are left alone. A
// refused archive writes nothing, nor does one that reaches `bound` bytes (default: the bound
// for the folder); another failure while writing may leave the entries unpacked so far.
ExtractResult extractAll(const QString &archivePath, const QString &folder, qint64 bound = -1);

} // namespace zelto::zip
