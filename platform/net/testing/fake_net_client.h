// A network link for the tests of its callers: answers and files as the test sets them, every
// request recorded, failures on demand.
#pragma once

#include "platform/net/net_client.h"

#include <QHash>
#include <QMap>

namespace zelto::net {

class FakeNetClient : public NetClient {
public:
    struct Anfrage {
        QString host;
        int port = 0;
        QString pfad;
        QString abfrage;
        Kopfzeilen kopf;
    };
    // What the FTP side saw, one line a step: "VERBINDEN host:port benutzer", "CWD ordner",
    // "LIST", "RETR name", "ENDE".
    QStringList ftpProtokoll;
    QList<Anfrage> anfragen;

    // The answer to a POST on `pfad`; none: the request fails.
    QHash<QString, std::optional<QString>> antworten;
    // Files per folder in listing order.
    QMap<QString, QList<std::pair<QString, QByteArray>>> ordner;
    // Connection attempts that fail before one succeeds; -1: every one fails.
    int scheiterndeVerbindungen = 0;
    // A step ("CWD", "LIST", "RETR") that throws NetError with `fehlertext`.
    QString scheiterndeSchritt;
    QString fehlertext = QStringLiteral("550 Fehler");

    std::optional<QString> httpsPost(const QString &host, int port, const QString &pfad,
                                     const QString &abfrage, const Kopfzeilen &kopf,
                                     QString *fehler = nullptr) override;
    std::unique_ptr<FtpsSitzung> ftpsVerbinden(const QString &host, int port,
                                               const QString &benutzer, const QString &kennwort,
                                               QString *fehler = nullptr) override;
};

} // namespace zelto::net
