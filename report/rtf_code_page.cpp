// Characters of rich-text letters and their Windows-1252 codes, through the platform's code page.
#include "report/rtf_code_page.h"

#include "platform/os/code_page.h"

namespace zelto::report {

QChar windows1252Char(int code)
{
    const QString text = os::fromWindows1252(QByteArray(1, char(code & 0xFF)));
    if (text.size() != 1 || text[0] == QChar::ReplacementCharacter)
        return QChar(char16_t(code & 0xFF));
    return text[0];
}

int windows1252Code(QChar character)
{
    const ushort u = character.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    if (u <= 0x9F) // an undefined byte kept as its control character
        return windows1252Char(u) == character ? u : -1;
    const QByteArray bytes = os::toWindows1252(QString(character));
    return bytes.size() == 1 && bytes[0] != '?' ? uchar(bytes[0]) : -1;
}

} // namespace zelto::report
