// ISO 9660 images of a folder tree through libisofs, with Rock Ridge (the full POSIX names) and
// Joliet (names up to 103 characters for Windows), so long, mixed-case names with blanks and
// parentheses survive. The volume name is kept as given in the primary descriptor (up to 32
// characters) and in the Joliet one (up to 16).
#pragma once

#include "platform/disc/disc_writer.h"

#include <QString>

#include <memory>

namespace zelto::disc {

// The image of a folder, produced block by block while it is read.
class FolderImage {
public:
    // Takes in the folder; `events.importing` hears of each file. Throws DiscError.
    FolderImage(const QString &folder, const QString &volume, const DiscEvents &events);
    ~FolderImage();
    FolderImage(const FolderImage &) = delete;
    FolderImage &operator=(const FolderImage &) = delete;

    // The image's size in bytes, known before the first block.
    qint64 size() const;
    // The next sector of the image into `sector` (2048 bytes); 0 at its end.
    // Throws DiscError.
    int readSector(char *sector);
    // Stops the production early.
    void cancel();
    // Hands the stream to libburn: a `struct burn_source *`, which then belongs to the caller.
    void *releaseBurnSource();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Writes the image of the folder into `imageFile` under a temporary name, renamed when complete;
// a cancelled or failed image leaves no file. Throws DiscError.
Outcome writeFolderImageFile(const QString &folder, const QString &volume, const QString &imageFile,
                             const DiscEvents &events);

} // namespace zelto::disc
