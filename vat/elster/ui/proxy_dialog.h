// `TProxy` (caption "Proxy Einstellungen"): the proxy of the filing library for the current user
// (vat/elster/proxy_settings.h). Opened from a filing window's "Proxy Einst.".
//
// Closing stores what is shown ("Schließen" or the title bar): nothing without a port, and an
// empty field keeps what is stored. A port that is no whole number from 0 to 65535 is refused
// with a message and the dialog stays open. Escape leaves without storing. "Reset" deletes the
// five settings at once; as the port then shows 0, closing stores nothing.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::elsterui {

class TProxy : public QDialog {
    Q_OBJECT

public:
    explicit TProxy(QWidget *parent = nullptr);

    // The client whose user settings are edited; shows the dialog modally and clears it again.
    int bearbeiten(datamodule::TD_C1 &c1);
    // For tests that show the dialog themselves.
    void setMandant(datamodule::TD_C1 *c1) { c1_ = c1; }

    QComboBox *ComboBoxAuthentication = nullptr;
    QLineEdit *EditPassword = nullptr;
    QLineEdit *EditPort = nullptr;
    QLineEdit *EditServer = nullptr;
    QLineEdit *EditUsername = nullptr;
    QPushButton *ButtonReset = nullptr;
    QPushButton *ButtonSchliessen = nullptr;

public Q_SLOTS:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void laden();
    // False (after the message) when the port is refused.
    bool speichern();
    void zuruecksetzen();

    datamodule::TD_C1 *c1_ = nullptr;
    bool gespeichert_ = false;
};

} // namespace zelto::elsterui
