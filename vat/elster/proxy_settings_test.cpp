#include "vat/elster/proxy_settings.h"

#include "core/datamodule/test_client.h"
#include "vat/elster/filing_test_support.h"

#include <gtest/gtest.h>

namespace zelto::elster {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(ProxyPortTest, OnlyWholeNumbersOfTheRange)
{
    struct Case {
        QString text;
        std::optional<int> port;
    };
    // Blanks around the number are accepted. 65535 and 65536 mark the upper edge, 0 and -1 the
    // lower one.
    const Case cases[] = {
        {u"0"_s, 0},
        {u"8080"_s, 8080},
        {u" 3128 "_s, 3128},
        {u"65535"_s, 65535},
        {u"65536"_s, std::nullopt},
        {u"-1"_s, std::nullopt},
        {u"abc"_s, std::nullopt},
        {u""_s, std::nullopt},
        {u"80,5"_s, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(proxyport(c.text), c.port) << c.text.toStdString();
}

class ProxySettingsTest : public datamodule::OpenClientTest {
protected:
    int zeilen()
    {
        return module->userBooks()
            .selectValue(u"SELECT COUNT(*) FROM eud WHERE art BETWEEN 81 AND 85"_s)
            .toInt();
    }
};

TEST_F(ProxySettingsTest, StoredPerUserAndResetAltogether)
{
    proxySpeichern(*module, {u"NTLM"_s, u"geheim"_s, 3128, u"socks4://10.0.0.1"_s, u"anna"_s});
    const Proxyangaben a = proxyLesen(*module);
    EXPECT_EQ(a.methode, u"NTLM"_s);
    EXPECT_EQ(a.passwort, u"geheim"_s);
    EXPECT_EQ(a.port, 3128);
    EXPECT_EQ(a.server, u"socks4://10.0.0.1"_s);
    EXPECT_EQ(a.benutzer, u"anna"_s);
    EXPECT_EQ(zeilen(), 5);
    // The password came back readable above, so finding no row with its plain text shows that it
    // is stored sealed.
    EXPECT_EQ(module->userBooks()
                  .selectValue(u"SELECT COUNT(*) FROM eud WHERE textb = 'geheim'"_s)
                  .toInt(),
              0);

    // Without a port nothing is stored.
    proxySpeichern(*module, {u"Any"_s, QString(), 0, u"anders"_s, QString()});
    // The old server is still there, so the port 0 made the whole call a no-op, not just the
    // port's part.
    EXPECT_EQ(proxyLesen(*module).server, u"socks4://10.0.0.1"_s);

    proxyZuruecksetzen(*module);
    EXPECT_EQ(zeilen(), 0);
    const Proxyangaben leer = proxyLesen(*module);
    EXPECT_EQ(leer.port, 0);
    EXPECT_EQ(leer.server, QString());
}

TEST_F(ProxySettingsTest, TheLibraryReceivesHostPortUserAndPassword)
{
    GeladenerStandin standin(QString::fromUtf8(ZELTO_ERIC_STANDIN_FULL));
    ASSERT_TRUE(standin.geladen());
    proxySpeichern(*module, {u"Basic"_s, u"pässwort"_s, 8080, u"proxy.example"_s, u"anna"_s});
    ericproxysetzen(*module);
    // The lists are compared in order. The method "Basic" was stored but is not among the settings
    // passed.
    EXPECT_EQ(standin.details(),
              (QStringList{u"http.proxy_host proxy.example"_s, u"http.proxy_port 8080"_s,
                           u"http.proxy_username anna"_s, u"http.proxy_password pässwort"_s}));
}

} // namespace
} // namespace zelto::elster
