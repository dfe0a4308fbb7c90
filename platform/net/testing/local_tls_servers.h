// Real local servers for the tests of the network link and its callers: an HTTPS server and an
// FTP server with explicit TLS (tls_test_servers.py, run by Debian's /usr/bin/python3), with
// certificates that openssl makes at test time. Each start and each certificate step has a time
// limit, so a test never hangs on them.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>

#include <memory>
#include <optional>

namespace zelto::net::testing {

// A CA and a server certificate it signed for 127.0.0.1 and localhost; and a foreign CA's server
// certificate, which a client trusting only the first CA refuses.
struct Zertifikate {
    QString ca;
    QString server;
    QString serverSchluessel;
    QString fremd;
    QString fremdSchluessel;
};

// Makes the certificates in `ordner`; none when openssl fails (`fehler` says why).
std::optional<Zertifikate> zertifikateErzeugen(const QString &ordner, QString *fehler = nullptr);

class LokalerServer {
public:
    enum class Art { Https, Ftps };
    // Starts the server in its own part of `ordner`. `laeuft()` tells whether it came up.
    LokalerServer(Art art, const QString &zertifikat, const QString &schluessel,
                  const QString &ordner);
    ~LokalerServer();
    LokalerServer(const LokalerServer &) = delete;
    LokalerServer &operator=(const LokalerServer &) = delete;

    bool laeuft() const { return port_ > 0; }
    int port() const { return port_; }
    QString fehler() const { return fehler_; }

    // HTTPS: the answer to a POST on `pfad`; `schweigen` accepts it and says nothing for the
    // given seconds.
    void antwort(const QString &pfad, const QString &text, int status = 200);
    void schweigen(const QString &pfad, int sekunden);
    // FTPS: the folder the user sees.
    QString wurzel() const { return wurzel_; }
    // Puts a file into a folder below the root (created as needed), listed after those before.
    void datei(const QString &ordner, const QString &name, const QByteArray &inhalt);

    // What the server saw so far, one JSON object an entry.
    QList<QJsonObject> protokoll() const;
    // FTPS: the commands as "CMD arg".
    QStringList befehle() const;

private:
    QString ordner_;
    QString wurzel_;
    QString log_;
    QString antworten_;
    QJsonObject antwortTabelle_;
    std::unique_ptr<QProcess> prozess_;
    int port_ = 0;
    QString fehler_;
};

} // namespace zelto::net::testing
