#include "platform/net/testing/fake_net_client.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::net {

namespace {

class FakeSitzung : public FtpsSitzung {
public:
    explicit FakeSitzung(FakeNetClient &client) : client_(client) {}
    ~FakeSitzung() override { client_.ftpProtokoll << u"ENDE"_s; }

    void ordnerWechseln(const QString &ordner) override
    {
        schritt(u"CWD"_s, ordner);
        if (!client_.ordner.contains(ordner))
            throw NetError(u"550 "_s + ordner + u": Datei oder Verzeichnis nicht gefunden"_s);
        ordner_ = ordner;
    }
    QStringList namen() override
    {
        schritt(u"LIST"_s, {});
        QStringList namen;
        for (const auto &[name, inhalt] : client_.ordner.value(ordner_))
            namen << name;
        return namen;
    }
    QByteArray laden(const QString &name, const Fortschritt &fortschritt) override
    {
        schritt(u"RETR"_s, name);
        for (const auto &[n, inhalt] : client_.ordner.value(ordner_))
            if (n == name) {
                if (fortschritt)
                    fortschritt(inhalt.size(), inhalt.size());
                return inhalt;
            }
        throw NetError(u"550 "_s + name + u": Datei nicht gefunden"_s);
    }

private:
    void schritt(const QString &was, const QString &wert)
    {
        client_.ftpProtokoll << (wert.isEmpty() ? was : was + u' ' + wert);
        if (client_.scheiterndeSchritt == was)
            throw NetError(client_.fehlertext);
    }

    FakeNetClient &client_;
    QString ordner_;
};

} // namespace

std::optional<QString> FakeNetClient::httpsPost(const QString &host, int port, const QString &pfad,
                                                const QString &abfrage, const Kopfzeilen &kopf,
                                                QString *fehler)
{
    anfragen << Anfrage{host, port, pfad, abfrage, kopf};
    const std::optional<QString> antwort = antworten.value(pfad);
    if (!antwort && fehler)
        *fehler = u"keine Antwort"_s;
    return antwort;
}

std::unique_ptr<FtpsSitzung> FakeNetClient::ftpsVerbinden(const QString &host, int port,
                                                          const QString &benutzer, const QString &,
                                                          QString *fehler)
{
    ftpProtokoll << u"VERBINDEN %1:%2 %3"_s.arg(host).arg(port).arg(benutzer);
    if (scheiterndeVerbindungen != 0) {
        if (scheiterndeVerbindungen > 0)
            --scheiterndeVerbindungen;
        if (fehler)
            *fehler = u"keine Verbindung"_s;
        return nullptr;
    }
    return std::make_unique<FakeSitzung>(*this);
}

} // namespace zelto::net
