// Disc images of a client's automatic backups: the backup folder gathered into a numbered
// ISO 9660 image "ZLTArchiv00003_001.iso" in the disc-image folder, and the older backups
// thinned out afterwards. The image itself is written by platform/disc.
//
// Linux files have no archive attribute: every regular file counts and may be thinned out;
// sub-folders whose name begins with "." are left alone.
#pragma once

#include <QString>
#include <QStringList>

namespace zelto::shell {

// The volume name of every backup image.
inline QString sicherungsvolume()
{
    return QStringLiteral("ZELTO Sicherungen");
}

// The room the folder tree takes in blocks of 2048 bytes, in bytes: a file counts
// (size div 2048 + 1) blocks, a sub-folder one block and its content.
qint64 ordnerbloecke(const QString &ordner);
// The same in whole MiB, plus 1.
qint64 ordnergroesse(const QString &ordner);

// The name of slot r's next image in the disc-image folder: one above the highest running number
// of "ZLTArchiv" + five digits + "_" + "???.iso" found there (three characters that are no number
// count 0).
QString naechstesAbbild(const QString &isovz, int r);

// The files `aeltereloeschen` would delete: all files of the folder tree, sorted by their full
// path, but the last `behalten`.
QStringList aeltereDateien(const QString &ordner, int behalten = 3);

// Deletes the files of `aeltereDateien`.
void aeltereloeschen(const QString &ordner);

// "ZLTArchiv" + slot r as five digits + "_": how slot r's image names begin.
QString abbildpraefix(int r);

// Slot r's image files in the disc-image folder, sorted by name.
QStringList abbilder(const QString &isovz, int r);

} // namespace zelto::shell
