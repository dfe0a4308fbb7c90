// Qt's own texts in German: the standard buttons, the print, file and colour dialogs.
//
// The program speaks German only, whatever the machine's locale, so Qt's German catalogue
// (Debian's qt6-translations-l10n, installed by scripts/setup.sh) is loaded at start. Without the
// catalogue Qt's dialogs stay English; nothing else depends on it.
#pragma once

#include <QTranslator>

namespace zelto::app {

class GermanQtTexts {
public:
    // Installs the catalogue in the running application; it stays installed as long as this
    // object lives.
    GermanQtTexts();
    bool loaded() const { return loaded_; }

private:
    QTranslator translator_;
    bool loaded_ = false;
};

} // namespace zelto::app
