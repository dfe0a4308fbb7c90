#include "shell/trevo_link.h"

#include "core/datamodule/test_client.h"
#include "platform/net/curl_net_client.h"
#include "platform/net/testing/local_tls_servers.h"

#include <QJsonObject>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

using net::testing::LokalerServer;

const QString ordner = u"TRV00042\\Buchungen"_s;

class TrevoLinkTest : public datamodule::OpenClientTest {
protected:
    static void SetUpTestSuite()
    {
        verzeichnis = new QTemporaryDir;
        QString fehler;
        zertifikate = net::testing::zertifikateErzeugen(verzeichnis->path(), &fehler);
        ASSERT_TRUE(zertifikate) << fehler.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete verzeichnis;
        verzeichnis = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(zertifikate);
        OpenClientTest::SetUp();
        netz =
            std::make_unique<net::CurlNetClient>(net::Zeitgrenzen{3'000, 5'000}, zertifikate->ca);
        link = std::make_unique<TrevoLink>(*netz);
        link->computer = u"PC01"_s;
        link->benutzer = u"buchhaltung"_s;
        link->warten = [this](int ms) { gewartet << ms; };
        module->setusetrevo(2);
        module->setTrevohost(u"127.0.0.1"_s);
        module->setTrevokorrmandant(u"42"_s);
        https = starten(LokalerServer::Art::Https);
        module->setTrevohttpport(QString::number(https->port()));
    }
    void TearDown() override
    {
        link.reset();
        OpenClientTest::TearDown();
    }
    std::unique_ptr<LokalerServer> starten(LokalerServer::Art art, bool fremd = false)
    {
        auto s = std::make_unique<LokalerServer>(
            art, fremd ? zertifikate->fremd : zertifikate->server,
            fremd ? zertifikate->fremdSchluessel : zertifikate->serverSchluessel,
            verzeichnis->path());
        EXPECT_TRUE(s->laeuft()) << s->fehler().toStdString();
        return s;
    }
    // An FTP server whose port the HTTPS server names.
    LokalerServer &ftpServer()
    {
        ftps = starten(LokalerServer::Art::Ftps);
        https->antwort(u"/dataport"_s, QString::number(ftps->port()));
        return *ftps;
    }

    static inline QTemporaryDir *verzeichnis = nullptr;
    static inline std::optional<net::testing::Zertifikate> zertifikate;
    std::unique_ptr<net::CurlNetClient> netz;
    std::unique_ptr<TrevoLink> link;
    std::unique_ptr<LokalerServer> https;
    std::unique_ptr<LokalerServer> ftps;
    QList<int> gewartet;
    QStringList sl;
};

TEST_F(TrevoLinkTest, AsksForThePortWithAnEmptyPostNamingComputerAndUser)
{
    https->antwort(u"/dataport"_s, u"kein Port"_s);
    EXPECT_EQ(link->holetrevobuchungen(42, 0, sl), 0);

    const QList<QJsonObject> log = https->protokoll();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0][u"method"_s].toString(), u"POST"_s);
    EXPECT_EQ(log[0][u"path"_s].toString(), u"/dataport"_s);
    EXPECT_EQ(log[0][u"query"_s].toString(), u"user=PC01(buchhaltung)"_s);
    EXPECT_EQ(log[0][u"body"_s].toString(), QString());
    const QJsonObject kopf = log[0][u"headers"_s].toObject();
    EXPECT_EQ(kopf[u"Accept"_s].toString(), u"text/html, */*"_s);
    EXPECT_EQ(kopf[u"Accept-Charset"_s].toString(), u"UTF-8"_s);
}

TEST_F(TrevoLinkTest, AnswersThatAreNoPortEndTheFetch)
{
    for (const QString &antwort : {u""_s, u"abc"_s, u"70000"_s, u"-21"_s}) {
        https->antwort(u"/dataport"_s, antwort);
        EXPECT_EQ(link->holetrevobuchungen(42, 0, sl), 0) << antwort.toStdString();
    }
    EXPECT_TRUE(gewartet.isEmpty());
}

TEST_F(TrevoLinkTest, AServerWithAForeignCertificateGetsNoRequest)
{
    const auto fremd = starten(LokalerServer::Art::Https, true);
    fremd->antwort(u"/dataport"_s, u"2121"_s);
    fremd->antwort(u"/findekonto"_s, u"1;MEYER"_s);
    module->setTrevohttpport(QString::number(fremd->port()));
    EXPECT_EQ(link->holetrevobuchungen(42, 0, sl), 0);
    EXPECT_EQ(link->holetrevokontodaten(10000), QString());
    EXPECT_TRUE(fremd->protokoll().isEmpty());
}

TEST_F(TrevoLinkTest, WithoutTheServerLinkNothingIsSent)
{
    https->antwort(u"/findekonto"_s, u"1;MEYER"_s);
    for (int modus : {0, 1}) {
        module->setusetrevo(modus);
        EXPECT_EQ(link->holetrevobuchungen(42, 0, sl), 0);
        EXPECT_EQ(link->holetrevokontodaten(10000), QString());
    }
    EXPECT_TRUE(https->protokoll().isEmpty());
}

TEST_F(TrevoLinkTest, FetchesTheFirstListedBatchAboveTheLastOne)
{
    LokalerServer &ftp = ftpServer();
    ftp.datei(ordner, u"AB3.txt"_s, "03.01.2025;1;1200;8400;1,00;19;;alt;;\r\n");
    ftp.datei(ordner, u"AB10.txt"_s,
              "01.03.2025;4711;1200;8400;119,00;19;;Verkauf \x80;;\r\n"
              "02.03.2025;4712;1200;8400;238,00;19;;Verkauf;;\r\n");
    ftp.datei(ordner, u"AB7.txt"_s, "07.01.2025;7;1200;8400;7,00;19;;sieben;;\r\n");

    EXPECT_EQ(link->holetrevobuchungen(42, 5, sl), 10);
    EXPECT_EQ(sl, (QStringList{u"01.03.2025;4711;1200;8400;119,00;19;;Verkauf €;;"_s,
                               u"02.03.2025;4712;1200;8400;238,00;19;;Verkauf;;"_s}));
    sl.clear();
    EXPECT_EQ(link->holetrevobuchungen(42, 10, sl), 0);
    EXPECT_TRUE(sl.isEmpty());

    const QStringList befehle = ftp.befehle();
    EXPECT_LT(befehle.indexOf(u"AUTH TLS"_s), befehle.indexOf(u"USER Trevoclient"_s))
        << befehle.join(u" | "_s).toStdString();
    EXPECT_GE(befehle.indexOf(u"AUTH TLS"_s), 0);
    EXPECT_TRUE(befehle.contains(u"CWD /TRV00042\\Buchungen"_s));
    EXPECT_EQ(befehle.filter(u"RETR"_s), QStringList{u"RETR AB10.txt"_s});

    ftp.datei(ordner, u"AB11.txt"_s, {});
    EXPECT_EQ(link->holetrevobuchungen(42, 10, sl), 11);
    EXPECT_TRUE(sl.isEmpty());
    EXPECT_TRUE(gewartet.isEmpty());
}

TEST_F(TrevoLinkTest, ElevenFailedConnectionsGiveNoBatchAfterTenWaits)
{
    // A port nobody listens on: the HTTPS server's own port is busy with HTTPS, a stopped
    // server's port is free.
    int frei = 0;
    {
        const auto weg = starten(LokalerServer::Art::Ftps);
        frei = weg->port();
    }
    https->antwort(u"/dataport"_s, QString::number(frei));
    EXPECT_EQ(link->holetrevobuchungen(42, 0, sl), 0);
    EXPECT_EQ(gewartet, QList<int>(10, 1000));
}

TEST_F(TrevoLinkTest, AMissingBookingFolderIsPassedOnWithTheServersText)
{
    ftpServer();
    try {
        link->holetrevobuchungen(43, 0, sl);
        FAIL() << "no error";
    } catch (const net::NetError &f) {
        EXPECT_TRUE(f.message().contains(u"/TRV00043\\Buchungen"_s)) << f.message().toStdString();
        EXPECT_TRUE(f.message().contains(u"550"_s)) << f.message().toStdString();
    }
}

TEST_F(TrevoLinkTest, AccountLookUpNamesTheBusinessOfTheClientWhateverTheUserIsCalled)
{
    https->antwort(u"/findekonto"_s, u";MEYER;3;Meyer;Hans"_s);
    EXPECT_EQ(link->holetrevokontodaten(10000), u";MEYER;3;Meyer;Hans"_s);
    link->benutzer = u"x@nr=9"_s;
    link->holetrevokontodaten(10000);

    const QList<QJsonObject> log = https->protokoll();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0][u"path"_s].toString(), u"/findekonto"_s);
    EXPECT_EQ(log[0][u"query"_s].toString(), u"user=PC01(buchhaltung)@nr=42@kontonummer=10000"_s);
    EXPECT_EQ(log[1][u"query"_s].toString(), u"user=PC01(x%40nr%3D9)@nr=42@kontonummer=10000"_s);
}

TEST_F(TrevoLinkTest, NotFoundAndSilenceGiveAnEmptyRecord)
{
    https->antwort(u"/findekonto"_s, u"NOT FOUND"_s);
    EXPECT_EQ(link->holetrevokontodaten(10000), QString());
    https->schweigen(u"/findekonto"_s, 10);
    link = std::make_unique<TrevoLink>(*(netz = std::make_unique<net::CurlNetClient>(
                                             net::Zeitgrenzen{1'000, 500}, zertifikate->ca)));
    EXPECT_EQ(link->holetrevokontodaten(10000), QString());
}

TEST_F(TrevoLinkTest, RefreshOfACustomerThroughTheServerKeepsMandateAndLoanTags)
{
    module->books().exec(
        u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung, Matchcode, Data) VALUES (10001, 3, 'Alt',"
        u" 'ALT', '[ANREDE]0[N1]Alt[EOSEARCHDATA][M]TRUE[MREF]EMANDAT-7[MU]01.02.2024"
        u"[KK]5000[ZI]3,5')"_s);
    module->K.refresh();
    QStringList felder(21);
    felder[1] = u"NEUMANN"_s;
    felder[2] = u"4"_s;
    felder[3] = u"Neumann"_s;
    felder[4] = u"Eva"_s;
    felder[18] = u"KUNDE"_s;
    https->antwort(u"/findekonto"_s, felder.join(u';'));
    datamodule::trevoServer = link.get();
    const bool gefunden = module->Ktoexists(10001);
    datamodule::trevoServer = nullptr;
    EXPECT_TRUE(gefunden);
    const QString data =
        module->books().selectValue(u"SELECT Data FROM K WHERE Ktonr = 10001"_s).toString();
    for (const QString &teil :
         {u"[N1]Neumann[N2]Eva"_s, u"[MREF]EMANDAT-7"_s, u"[KK]5000"_s, u"[ZI]3,5"_s})
        EXPECT_TRUE(data.contains(teil)) << teil.toStdString() << " in " << data.toStdString();
}

TEST(TrevoBatchFile, NumbersAndCodePages)
{
    EXPECT_EQ(TrevoLink::stapelnummer(u"AB17.txt"_s), 17);
    EXPECT_EQ(TrevoLink::stapelnummer(u"AB.txt"_s), -1);
    EXPECT_EQ(TrevoLink::stapelnummer(u"ABx.txt"_s), -1);
    EXPECT_EQ(TrevoLink::stapelnummer(u"AB17"_s), -1);

    const QString zeile = u"01.03.2025;1;1200;8400;1,00;19;;Büro €;;"_s;
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray mitBom[] = {"\xef\xbb\xbf" + zeile.toUtf8(), utf16(zeile + u"\r\n"_s)};
    for (const QByteArray &inhalt : mitBom)
        EXPECT_EQ(TrevoLink::stapelzeilen(inhalt), QStringList{zeile});
    EXPECT_EQ(TrevoLink::stapelzeilen("a\r\nb\nc\rd\r\n"),
              (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(TrevoLink::stapelzeilen("B\xfcro \x80"), QStringList{u"Büro €"_s});
}

} // namespace
} // namespace zelto::shell
