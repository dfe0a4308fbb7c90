// Samples of rich-text letters for tests: an embedded metafile picture as the editor writes it.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

namespace zelto::report::testing {

// A Windows metafile without placeable header, as a "{\pict" group carries it: a `width` by
// `height` window (its extent at the data words 25 and 26) filled with a rectangle of `fill`.
QByteArray sampleMetafileData(int width, int height, const QColor &fill);

// The "{\pict\wmetafile8 ...}" group of that metafile with its size goals in twips.
QString sampleMetafileGroup(int width, int height, const QColor &fill, int widthGoal,
                            int heightGoal);

// A letter as the editor stores it, for looking at and for tests: "BRIEFKOPF", the date on the
// right, a bold subject, a justified text with an amount, a colour, an underline and an address,
// a numbered and a bulleted list with symbols, sub- and superscript, tabs, a centred coloured
// line with a Wingdings smiley, a metafile picture and the closing.
QString sampleLetter();

} // namespace zelto::report::testing
