/*
 * Lets the user edit the proxy settings in a modal dialog that can be shown again and again.
 * `bearbeiten()` lends it the client for one run, the show event fills the fields from the store,
 * and closing writes them back through `speichern()`. A port that is not valid stops the closing,
 * whether by button or by window frame. Reset works on the store at once and does not wait for the
 * closing.
 */
#include "vat/elster/ui/proxy_dialog.h"

#include "core/ui/window_colour.h"
#include "platform/ui/message_box.h"
#include "vat/elster/proxy_settings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::elsterui {

namespace {

const QString portHinweis =
    u"Gültige Werte: 0 - 65535\r\nProxy-Port muss angegeben werden, falls\r\n"
    u"http.proxy_host gesetzt wurde, andernfalls schlägt der\r\nVersand mit dem Rückgabecode\r\n"
    u"\"ERIC_TRANSFER_ERR_PROXYPORT_INVALID\"\r\nfehl."_s;
const QString serverHinweis =
    u"IP-Adresse oder Hostname des Proxys.\r\nDas SOCKS4- und SOCKS5-Protokoll ohne\r\n"
    u"Authentifizierung wird unterstützt. Der Protokollname ist\r\n"
    u"dem Hostname voranzustellen, z. B.:\r\nsocks4://192.0.2.1"_s;
const QString methodenHinweis =
    u"Gültige Werte:\r\n- Any *\r\n- Basic *\r\n- Digest *\r\n- DigestIE *\r\n- NTLM **\r\n"
    u"- SPNEGO **\r\nWird kein Wert in username und password angegeben, erfolgt\r\n"
    u"die Authentifizierung ohne Angabe von Benutzername und Passwort.\r\n"
    u"* Benutzername / Passwort sind zwingend erforderlich\r\n"
    u"** NTLM und SPNEGO können mit oder ohne Benutzername / Passwort verwendet werden."_s;
const QString fensterHinweis =
    u"Bitte ggf. Fenster nach unten erweitern\r\num Schalter sichtbar zu machen!"_s;

} // namespace

TProxy::TProxy(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TProxy"_s);
    setWindowTitle(u"Proxy Einstellungen"_s);
    setToolTip(fensterHinweis);

    ComboBoxAuthentication = new QComboBox(this);
    ComboBoxAuthentication->setObjectName(u"ComboBoxAuthentication"_s);
    ComboBoxAuthentication->addItems(elster::proxyMethoden());
    ComboBoxAuthentication->setToolTip(methodenHinweis);
    EditPassword = new QLineEdit(this);
    EditPassword->setObjectName(u"EditPassword"_s);
    EditPassword->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk, shown in place of each typed character.
    EditPassword->setStyleSheet(u"lineedit-password-character: 42;"_s);
    EditPassword->setToolTip(u"Passwort für Proxy-Authentifizierung"_s);
    EditPort = new QLineEdit(this);
    EditPort->setObjectName(u"EditPort"_s);
    EditPort->setToolTip(portHinweis);
    EditServer = new QLineEdit(this);
    EditServer->setObjectName(u"EditServer"_s);
    EditServer->setToolTip(serverHinweis);
    EditUsername = new QLineEdit(this);
    EditUsername->setObjectName(u"EditUsername"_s);
    EditUsername->setToolTip(u"Benutzername für Proxy-Authentifizierung"_s);
    ButtonReset = new QPushButton(u"Reset"_s, this);
    ButtonReset->setObjectName(u"ButtonReset"_s);
    // Keeps Enter from deleting the settings; it goes to "Schließen", the default button, which
    // stores and closes.
    ButtonReset->setAutoDefault(false);
    ButtonSchliessen = new QPushButton(u"Schließen"_s, this);
    ButtonSchliessen->setObjectName(u"ButtonSchliessen"_s);
    ButtonSchliessen->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(u"Server"_s, EditServer);
    form->addRow(u"Port"_s, EditPort);
    form->addRow(u"Authentication"_s, ComboBoxAuthentication);
    form->addRow(u"Username"_s, EditUsername);
    form->addRow(u"Password"_s, EditPassword);
    layout->addLayout(form);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(ButtonReset);
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonSchliessen);
    layout->addLayout(knoepfe);
    resize(420, sizeHint().height());

    connect(ButtonReset, &QPushButton::clicked, this, &TProxy::zuruecksetzen);
    connect(ButtonSchliessen, &QPushButton::clicked, this, &QDialog::accept);
}

int TProxy::bearbeiten(datamodule::TD_C1 &c1)
{
    // The pointer is set only while `exec()` runs. Outside it is null, which is why the other
    // methods test it before use.
    c1_ = &c1;
    const int ergebnis = exec();
    c1_ = nullptr;
    return ergebnis;
}

void TProxy::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    // Reloading at each showing drops entries that an earlier run left in the fields after Escape.
    laden();
}

// The stored method, or "Any" when the stored text is none of the list.
void TProxy::laden()
{
    // A new showing may store again.
    gespeichert_ = false;
    const elster::Proxyangaben a = c1_ ? elster::proxyLesen(*c1_) : elster::Proxyangaben{};
    // `indexOf` gives -1 for an unknown or empty method; `max` turns that into 0, the first entry.
    ComboBoxAuthentication->setCurrentIndex(
        std::max(0, int(elster::proxyMethoden().indexOf(a.methode))));
    EditPassword->setText(a.passwort);
    // With nothing stored this shows "0", a valid port, so the untouched dialog closes without a
    // message, and port 0 stores nothing.
    EditPort->setText(QString::number(a.port));
    EditServer->setText(a.server);
    EditUsername->setText(a.benutzer);
}

bool TProxy::speichern()
{
    // Once stored, a further call in the same showing neither checks nor writes again.
    if (gespeichert_)
        return true;
    const std::optional<int> port = elster::proxyport(EditPort->text());
    if (!port) {
        ui::showError(QString::fromUtf16(elster::proxyportUngueltig));
        EditPort->setFocus();
        return false;
    }
    // The values follow the member order of `Proxyangaben`, not that of the form; four of them are
    // texts, so a swap would still compile. An emptied field keeps its stored value, so only Reset
    // removes one.
    if (c1_)
        elster::proxySpeichern(*c1_, {ComboBoxAuthentication->currentText(), EditPassword->text(),
                                      *port, EditServer->text(), EditUsername->text()});
    gespeichert_ = true;
    return true;
}

void TProxy::zuruecksetzen()
{
    // Deleted immediately: Escape afterwards does not bring the rows back.
    if (c1_)
        elster::proxyZuruecksetzen(*c1_);
    ComboBoxAuthentication->setCurrentIndex(0);
    EditPassword->clear();
    // "0" and not empty, because an empty port would block the closing. With port 0 the closing
    // stores nothing, so the deleted rows are not written anew.
    EditPort->setText(u"0"_s);
    EditServer->clear();
    EditUsername->clear();
}

// Escape rejects: nothing is stored. Every other way out stores first.
void TProxy::done(int result)
{
    // "Schließen" arrives here as Accepted. Returning without the base call keeps the dialog open
    // for a corrected port.
    if (result == QDialog::Accepted && !speichern())
        return;
    QDialog::done(result);
}

void TProxy::closeEvent(QCloseEvent *event)
{
    // Closing by the window frame ends in the base class as a rejection, for which `done()` does
    // not store, so it has to happen here. `bearbeiten()` then returns Rejected although the
    // entries were stored.
    if (!speichern()) {
        // Keeps the window open, with the focus already on the port field.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace zelto::elsterui
