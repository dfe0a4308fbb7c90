// Windows metafiles embedded in rich-text letters: the placeable header that makes the editor's
// picture data a metafile file, and drawing a metafile into an image with libwmf.
//
// Drawing happens in memory: no file is written, so nothing is left behind on any path.
#pragma once

#include <QByteArray>
#include <QImage>

namespace zelto::report {

// The data of a "{\pict" group behind the placeable header: key 9AC6CDD7, handle 0, the bounding
// box (0, 0) to (x, y) with x the data's 16-bit word at index 26 and y the word at index 25,
// 96 units per inch, reserved 0 and the XOR checksum of the ten header words before it.
QByteArray placeableMetafile(const QByteArray &data);

// The metafile drawn at 96 dots per inch onto a white 24-bit image of its size; a null image
// when libwmf cannot read or draw it.
QImage drawMetafile(const QByteArray &metafile);

// A copy of the picture as a 24-bit image whose colour of the bottom-left pixel is transparent
// (the automatic transparency of a letter's stamp, signature and photo).
QImage transparentCopy(const QImage &picture);

} // namespace zelto::report
