/*
 * Colours a window's background from a stored user setting, leaving it untouched if the setting is
 * absent or not a number.
 */
#include "core/ui/window_colour.h"

#include "core/datamodule/client_data_module.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace zelto::coreui {

void applyFensterfarbe(QWidget &window)
{
    if (!datamodule::D_C1)
        return;
    const std::optional<datamodule::TD_C1::UserSetting> row =
        datamodule::D_C1->readUserSetting(128);
    bool ok = false;
    const int value = row ? row->texta.toInt(&ok) : 0;
    if (!ok)
        return;
    QPalette palette = window.palette();
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    palette.setColor(QPalette::Window,
                     QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

} // namespace zelto::coreui
