// Characters of rich-text letters and their Windows-1252 codes.
//
// The letter's 8-bit text is Windows-1252; in memory a character is the Unicode character of its
// byte. The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for
// the control characters of the same number, as Windows itself converts them, so the marker
// U+008D of a left-out paragraph has the code 141 the rich-text operations test for.
#pragma once

#include <QChar>

namespace zelto::report {

// The character of a Windows-1252 code (0 to 255).
QChar windows1252Char(int code);
// The Windows-1252 code of a character; -1 for a character outside the code page.
int windows1252Code(QChar character);

} // namespace zelto::report
