#include "platform/net/curl_net_client.h"

#include "platform/net/testing/local_tls_servers.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::net {
namespace {

using testing::LokalerServer;

class CurlNetClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ordner = new QTemporaryDir;
        QString fehler;
        zertifikate = testing::zertifikateErzeugen(ordner->path(), &fehler);
        ASSERT_TRUE(zertifikate) << fehler.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete ordner;
        ordner = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(zertifikate); }

    std::unique_ptr<LokalerServer> server(LokalerServer::Art art, bool fremd = false)
    {
        auto s = std::make_unique<LokalerServer>(
            art, fremd ? zertifikate->fremd : zertifikate->server,
            fremd ? zertifikate->fremdSchluessel : zertifikate->serverSchluessel, ordner->path());
        EXPECT_TRUE(s->laeuft()) << s->fehler().toStdString();
        return s;
    }
    CurlNetClient client(Zeitgrenzen grenzen = {5'000, 10'000})
    {
        return CurlNetClient(grenzen, zertifikate->ca);
    }
    // A port on which nobody listens.
    static int freierPort()
    {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t laenge = sizeof a;
        bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
        getsockname(s, reinterpret_cast<sockaddr *>(&a), &laenge);
        close(s);
        return ntohs(a.sin_port);
    }

    static inline QTemporaryDir *ordner = nullptr;
    static inline std::optional<testing::Zertifikate> zertifikate;
};

const Kopfzeilen kopf{{"Accept", "text/html, */*"}, {"Accept-Charset", "UTF-8"}};

TEST_F(CurlNetClientTest, PostsAnEmptyBodyWithPathQueryAndHeadersAsGiven)
{
    const auto https = server(LokalerServer::Art::Https);
    https->antwort(u"/dataport"_s, u"2121 €"_s);
    QString fehler;
    const std::optional<QString> antwort =
        client().httpsPost(u"127.0.0.1"_s, https->port(), u"/dataport"_s,
                           u"user=PC01(buch%40haltung)@nr=7"_s, kopf, &fehler);
    ASSERT_TRUE(antwort) << fehler.toStdString();
    EXPECT_EQ(*antwort, u"2121 €"_s);

    const QList<QJsonObject> log = https->protokoll();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0][u"method"_s].toString(), u"POST"_s);
    EXPECT_EQ(log[0][u"path"_s].toString(), u"/dataport"_s);
    EXPECT_EQ(log[0][u"query"_s].toString(), u"user=PC01(buch%40haltung)@nr=7"_s);
    EXPECT_EQ(log[0][u"body"_s].toString(), QString());
    const QJsonObject headers = log[0][u"headers"_s].toObject();
    EXPECT_EQ(headers[u"Accept"_s].toString(), u"text/html, */*"_s);
    EXPECT_EQ(headers[u"Accept-Charset"_s].toString(), u"UTF-8"_s);
}

TEST_F(CurlNetClientTest, RefusesAServerWhoseCertificateTheTrustedCaDidNotSign)
{
    const auto https = server(LokalerServer::Art::Https, true);
    https->antwort(u"/dataport"_s, u"2121"_s);
    QString fehler;
    EXPECT_FALSE(
        client().httpsPost(u"127.0.0.1"_s, https->port(), u"/dataport"_s, {}, kopf, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(https->protokoll().isEmpty());
}

TEST_F(CurlNetClientTest, TrustsOnlyTheSystemStoreWithoutACaOfItsOwn)
{
    const auto https = server(LokalerServer::Art::Https);
    https->antwort(u"/dataport"_s, u"2121"_s);
    CurlNetClient system({5'000, 10'000});
    EXPECT_FALSE(system.httpsPost(u"127.0.0.1"_s, https->port(), u"/dataport"_s, {}, kopf));
}

TEST_F(CurlNetClientTest, ErrorStatusSilenceAndNoServerGiveNoAnswer)
{
    const auto https = server(LokalerServer::Art::Https);
    https->antwort(u"/fehler"_s, u"kaputt"_s, 500);
    https->schweigen(u"/still"_s, 5);
    CurlNetClient c = client({1'000, 700});
    EXPECT_FALSE(c.httpsPost(u"127.0.0.1"_s, https->port(), u"/fehler"_s, {}, kopf));
    EXPECT_FALSE(c.httpsPost(u"127.0.0.1"_s, https->port(), u"/unbekannt"_s, {}, kopf));
    EXPECT_FALSE(c.httpsPost(u"127.0.0.1"_s, https->port(), u"/still"_s, {}, kopf));
    EXPECT_FALSE(c.httpsPost(u"127.0.0.1"_s, freierPort(), u"/dataport"_s, {}, kopf));
}

TEST_F(CurlNetClientTest, AHostThatIsNoHostNameIsRefusedBeforeAnyRequest)
{
    for (const QString &host : {u"evil.example/x?"_s, u"a@b"_s, u"host name"_s, u""_s}) {
        QString fehler;
        EXPECT_FALSE(client().httpsPost(host, 443, u"/dataport"_s, {}, kopf, &fehler))
            << host.toStdString();
        EXPECT_TRUE(fehler.startsWith(u"Ungültige Serveradresse"_s));
    }
    EXPECT_TRUE(hostGueltig(u"trevo.example.de"_s));
    EXPECT_TRUE(hostGueltig(u"192.168.1.20"_s));
    EXPECT_TRUE(hostGueltig(u"[::1]"_s));
}

TEST_F(CurlNetClientTest, FtpSessionSecuresBeforeLoginAndReadsTheFolderAsWritten)
{
    const auto ftps = server(LokalerServer::Art::Ftps);
    const QString ordnerName = u"TRV00042\\Buchungen"_s;
    const QByteArray inhalt("01.03.2025;1;1200;8400;119,00;19;;\x80 Verkauf;;\r\n\x00\xff", 45);
    ftps->datei(ordnerName, u"AB3.txt"_s, "x");
    ftps->datei(ordnerName, u"AB10.txt"_s, inhalt);
    ftps->datei(ordnerName, u"AB7.txt"_s, "y");

    QString fehler;
    std::unique_ptr<FtpsSitzung> sitzung =
        client().ftpsVerbinden(u"127.0.0.1"_s, ftps->port(), u"Trevoclient"_s, {}, &fehler);
    ASSERT_TRUE(sitzung) << fehler.toStdString();
    sitzung->ordnerWechseln(u"/TRV00042\\Buchungen"_s);
    EXPECT_EQ(sitzung->namen(), (QStringList{u"AB3.txt"_s, u"AB10.txt"_s, u"AB7.txt"_s}));
    qint64 gemeldet = 0;
    EXPECT_EQ(sitzung->laden(u"AB10.txt"_s, [&](qint64 geladen, qint64) { gemeldet = geladen; }),
              inhalt);
    EXPECT_EQ(gemeldet, inhalt.size());
    sitzung.reset();

    const QStringList befehle = ftps->befehle();
    const qsizetype auth = befehle.indexOf(u"AUTH TLS"_s);
    const qsizetype user = befehle.indexOf(u"USER Trevoclient"_s);
    ASSERT_GE(auth, 0) << befehle.join(u" | "_s).toStdString();
    EXPECT_LT(auth, user);
    EXPECT_TRUE(befehle.contains(u"PROT P"_s));
    EXPECT_TRUE(befehle.contains(u"TYPE I"_s));
    EXPECT_TRUE(befehle.contains(u"CWD /TRV00042\\Buchungen"_s))
        << befehle.join(u" | "_s).toStdString();
    EXPECT_TRUE(befehle.contains(u"RETR AB10.txt"_s));
    EXPECT_FALSE(befehle.contains(u"PORT"_s));
}

TEST_F(CurlNetClientTest, AMissingFolderFailsWithTheServersOwnReply)
{
    const auto ftps = server(LokalerServer::Art::Ftps);
    std::unique_ptr<FtpsSitzung> sitzung =
        client().ftpsVerbinden(u"127.0.0.1"_s, ftps->port(), u"Trevoclient"_s, {});
    ASSERT_TRUE(sitzung);
    try {
        sitzung->ordnerWechseln(u"/TRV00099\\Buchungen"_s);
        FAIL() << "no error";
    } catch (const NetError &f) {
        EXPECT_TRUE(f.message().contains(u"/TRV00099\\Buchungen"_s)) << f.message().toStdString();
        EXPECT_TRUE(f.message().contains(u"550"_s)) << f.message().toStdString();
    }
}

TEST_F(CurlNetClientTest, NoFtpSessionWithAForeignCertificateOrWithoutServer)
{
    const auto ftps = server(LokalerServer::Art::Ftps, true);
    QString fehler;
    EXPECT_FALSE(
        client().ftpsVerbinden(u"127.0.0.1"_s, ftps->port(), u"Trevoclient"_s, {}, &fehler));
    EXPECT_TRUE(fehler.contains(u"Zertifikat des Servers wurde nicht anerkannt"_s))
        << fehler.toStdString();
    EXPECT_FALSE(fehler.contains(u"AUTH TLS"_s)) << fehler.toStdString();
    EXPECT_FALSE(ftps->befehle().contains(u"USER Trevoclient"_s));
    EXPECT_FALSE(client().ftpsVerbinden(u"127.0.0.1"_s, freierPort(), u"Trevoclient"_s, {}));
}

} // namespace
} // namespace zelto::net
