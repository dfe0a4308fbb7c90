// The proxy through which the filing library reaches the tax administration's servers: the
// current user's settings (per-user settings 81 to 85, the same for every client; the password
// sealed, never in clear) and their hand-over to the library (`ericproxysetzen`).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::elster {

struct Proxyangaben {
    QString methode;  // 81: one of `proxyMethoden`
    QString passwort; // 82
    int port = 0;     // 83
    QString server;   // 84
    QString benutzer; // 85
};

// The authentication methods of the dialog's list; stored and shown, not passed to the library.
const QStringList &proxyMethoden();

Proxyangaben proxyLesen(datamodule::TD_C1 &c1);
// Stores nothing without a port; an empty text keeps what is stored.
void proxySpeichern(datamodule::TD_C1 &c1, const Proxyangaben &angaben);
// Deletes the five rows of the current user.
void proxyZuruecksetzen(datamodule::TD_C1 &c1);

// The port of a typed text: a whole number from 0 to 65535; none otherwise.
std::optional<int> proxyport(const QString &text);
// The message for a port that is no such number.
inline constexpr char16_t proxyportUngueltig[] =
    u"Der Proxy-Port muss eine ganze Zahl von 0 bis 65535 sein.";

// Hands the stored settings to the library: "http.proxy_host", "http.proxy_port" (only when not
// 0), "http.proxy_username" and "http.proxy_password", as UTF-8 texts. The library's answers are
// not evaluated; an entry point it lacks is simply not called.
void ericproxysetzen(datamodule::TD_C1 &c1);

} // namespace zelto::elster
