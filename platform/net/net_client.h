// The program's network link: an HTTPS POST that returns the answer text, and FTP sessions
// secured with explicit TLS (AUTH TLS after connecting, passive mode, binary transfers).
//
// Every connection verifies the server's certificate and host name: against the system's CA
// store, or against the CA certificate the client object was made with (tests). No setting turns
// the check off. Every request has a time limit for the connection (TCP and TLS handshake) and
// one for the whole request, so a dead server cannot hang the window (`Zeitgrenzen`).
//
// The real client is `CurlNetClient` (curl_net_client.h); tests of the callers use
// `FakeNetClient` (testing/fake_net_client.h).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zelto::net {

// A failed FTP step once the session stands; `message` is German and carries the server's own
// reply when it sent one.
class NetError {
public:
    explicit NetError(QString message) : message_(std::move(message)) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// The limits of one request, in milliseconds.
struct Zeitgrenzen {
    int verbindenMs = 10'000; // TCP connection and TLS handshake
    int gesamtMs = 60'000;    // the whole request, or each step of an FTP session
};

// Header lines of a request: name and value.
using Kopfzeilen = QList<std::pair<QByteArray, QByteArray>>;

// Progress of a download: bytes so far and the whole size (0 while the server has not said it).
using Fortschritt = std::function<void(qint64 geladen, qint64 gesamt)>;

// An FTP session secured with TLS. It ends (QUIT) when the object goes.
class FtpsSitzung {
public:
    virtual ~FtpsSitzung() = default;
    // Changes into `ordner`, sent to the server exactly as given (a backslash stays a backslash).
    // Throws NetError.
    virtual void ordnerWechseln(const QString &ordner) = 0;
    // The names in the current folder, in the order the server lists them. Throws NetError.
    virtual QStringList namen() = 0;
    // The file `name` of the current folder into memory. Throws NetError.
    virtual QByteArray laden(const QString &name, const Fortschritt &fortschritt = {}) = 0;
};

class NetClient {
public:
    virtual ~NetClient() = default;
    // POST with an empty body to "https://" + host + ":" + port + `pfad` + "?" + `abfrage`
    // (`abfrage` goes as given: the caller encodes its parts). The answer's text (UTF-8, or
    // Windows-1252 when it is no UTF-8); none when the request failed in any way, the server
    // answered with an error status included; `fehler` then says why.
    virtual std::optional<QString> httpsPost(const QString &host, int port, const QString &pfad,
                                             const QString &abfrage, const Kopfzeilen &kopf,
                                             QString *fehler = nullptr) = 0;
    // Connects and logs in with explicit TLS; none when that fails (`fehler` says why).
    virtual std::unique_ptr<FtpsSitzung> ftpsVerbinden(const QString &host, int port,
                                                       const QString &benutzer,
                                                       const QString &kennwort,
                                                       QString *fehler = nullptr) = 0;
};

// Whether `host` can only name a host: a name or IPv4 address of letters, digits, "." and "-",
// or an IPv6 address in brackets. Anything else (a "/", "@", "?", blanks) could steer the
// request elsewhere and is refused before a request is made.
bool hostGueltig(const QString &host);

} // namespace zelto::net
