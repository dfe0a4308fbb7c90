// The window of an open client, shown modally by `TD_O1::aufruf` until it closes with a close
// code. This is the place the main window `TD_A1` (journal entry grid, menus) takes when it is
// built; until then the window offers the close choices of the main window's client menu, so a
// client can be opened, kept, restarted, discarded and have its VAT settings reset.
//
// `condition` is set by the caller before showing and read after closing: 0 and 4 close as 0,
// 1 and 3 as 1; 2, 5 and consolidation codes stay. Buttons: "&Beenden und speichern" `Button1`
// (0), "&Speichern und neu starten" `Button2` (1), "&Abbrechen ohne zu speichern" `Button3` (2
// after the user confirms, else 0), "Deutsche USt-Einstellungen zurücksetzen" `Button4` (5).
#pragma once

#include <QDialog>

namespace zelto::shell {

class SessionWindow : public QDialog {
    Q_OBJECT
public:
    explicit SessionWindow(QWidget *parent = nullptr);

    int condition = 0;

    // Closes with the code.
    void beenden(int code);

protected:
    void done(int result) override;
};

} // namespace zelto::shell
