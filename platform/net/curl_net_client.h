// The network link over libcurl (OpenSSL): certificate and host name always verified.
#pragma once

#include "platform/net/net_client.h"

namespace zelto::net {

class CurlNetClient : public NetClient {
public:
    // `caDatei`: a PEM file of the CA certificates to trust instead of the system's store (the
    // tests' own CA); empty: the system's store.
    explicit CurlNetClient(Zeitgrenzen grenzen = {}, QString caDatei = {});

    std::optional<QString> httpsPost(const QString &host, int port, const QString &pfad,
                                     const QString &abfrage, const Kopfzeilen &kopf,
                                     QString *fehler = nullptr) override;
    std::unique_ptr<FtpsSitzung> ftpsVerbinden(const QString &host, int port,
                                               const QString &benutzer, const QString &kennwort,
                                               QString *fehler = nullptr) override;

private:
    Zeitgrenzen grenzen_;
    QString caDatei_;
};

} // namespace zelto::net
