// Colours as the configuration files and settings store them: an integer with red in the low
// byte, then green, then blue (14610415 = $DEEFEF is a pale grey-green).
#pragma once

#include <QColor>

namespace zelto::shell {

inline QColor farbe(int wert)
{
    return QColor(wert & 0xFF, (wert >> 8) & 0xFF, (wert >> 16) & 0xFF);
}

} // namespace zelto::shell
