// The link to the Trevo server (`TD_O1.holetrevobuchungen`, `TD_O1.holetrevokontodaten`): the
// HTTPS request for the FTP port, the FTP-with-TLS download of the next booking batch and the
// account look-up. It reads the link mode, host and HTTP port (per-user settings 6, 7, 8) and the
// business (client setting 80) of the open client.
//
// Every request names the computer and the user as "computer(user)"; both names are
// percent-encoded, so no name can add a part to the query ("@nr=9" in a user name stays part of
// the name). The parts of a query are joined by "@".
#pragma once

#include "core/datamodule/trevo_server.h"
#include "platform/net/net_client.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zelto::shell {

class TrevoLink : public datamodule::TrevoServer {
public:
    explicit TrevoLink(net::NetClient &netz);
    ~TrevoLink() override;

    // The lines of the first booking batch of business `betrieb` above `letztePn` into `sl`, and
    // its number. 0 when the client is not linked to the server (mode below 2), the server names
    // no FTP port, no FTP connection comes about in 11 attempts, or no such batch exists (the
    // connection then stays open until the next call). An FTP step that fails once the
    // connection stands throws net::NetError. An empty batch returns its number with `sl` empty.
    int holetrevobuchungen(int betrieb, int letztePn, QStringList &sl);
    // The server's record of account `nr`; empty when the link mode is not 2, the request fails
    // or the server answers "NOT FOUND".
    QString holetrevokontodaten(int nr) override;

    // "computer(user)", each name percent-encoded.
    QString benutzerkennung() const;
    // A batch file's number: its name from the third character up to the first "."; -1 when that
    // is no number.
    static int stapelnummer(const QString &name);
    // The lines of a batch file: Windows-1252 unless a byte-order mark names UTF-8 or UTF-16.
    static QStringList stapelzeilen(const QByteArray &inhalt);

    // The names in the identification; the system's by default.
    QString computer;
    QString benutzer;
    // The wait between two connection attempts, in milliseconds; it keeps the interface alive.
    std::function<void(int)> warten;
    // Progress of a download in KiB: so far and the whole size.
    std::function<void(qint64, qint64)> fortschritt;

    static constexpr int verbindungsversuche = 11;
    static constexpr int versuchspauseMs = 1000;

private:
    int ftpPort(const QString &host, int httpPort);

    net::NetClient &netz_;
    std::unique_ptr<net::FtpsSitzung> ftp_;
};

} // namespace zelto::shell
