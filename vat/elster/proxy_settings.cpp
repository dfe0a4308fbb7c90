/*
 * Reads, saves and clears the client's proxy data, with getsetproxy told by its first argument to
 * read (1) or save (2), and passes the stored values to the filing library.
 */
#include "vat/elster/proxy_settings.h"

#include "core/datamodule/client_data_module.h"
#include "platform/db/database.h"
#include "vat/elster/eric_entry_points.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::elster {

const QStringList &proxyMethoden()
{
    static const QStringList methoden = {u"Any"_s,      u"Basic"_s, u"Digest"_s,
                                         u"DigestIE"_s, u"NTLM"_s,  u"SPNEGO"_s};
    return methoden;
}

Proxyangaben proxyLesen(datamodule::TD_C1 &c1)
{
    Proxyangaben a;
    c1.getsetproxy(1, a.methode, a.passwort, a.server, a.benutzer, a.port);
    return a;
}

void proxySpeichern(datamodule::TD_C1 &c1, const Proxyangaben &angaben)
{
    // getsetproxy takes its values by reference so that it can fill them when reading, so the
    // const argument is copied first.
    Proxyangaben a = angaben;
    c1.getsetproxy(2, a.methode, a.passwort, a.server, a.benutzer, a.port);
}

void proxyZuruecksetzen(datamodule::TD_C1 &c1)
{
    c1.userBooks().exec(u"DELETE FROM eud WHERE art BETWEEN 81 AND 85"_s);
}

std::optional<int> proxyport(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    // Port 0 is accepted, and ericproxysetzen then passes no port; " 8080 " gives 8080, while
    // empty text and "65536" give no value.
    if (!ok || port < 0 || port > 65535)
        return std::nullopt;
    return port;
}

void ericproxysetzen(datamodule::TD_C1 &c1)
{
    const Proxyangaben a = proxyLesen(c1);
    const auto setzen = [](const char *name, const QString &wert) {
        EricEinstellungSetzen(name, wert.toUtf8().constData());
    };
    setzen("http.proxy_host", a.server);
    if (a.port != 0)
        setzen("http.proxy_port", QString::number(a.port));
    setzen("http.proxy_username", a.benutzer);
    setzen("http.proxy_password", a.passwort);
}

} // namespace zelto::elster
