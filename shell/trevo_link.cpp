#include "shell/trevo_link.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/files.h"
#include "platform/os/code_page.h"
#include "platform/os/user_names.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

const net::Kopfzeilen anfragekopf{{"Accept", "text/html, */*"}, {"Accept-Charset", "UTF-8"}};

QString kodiert(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The link settings of the open client; mode 0 without one.
struct Einstellungen {
    int modus = 0;
    QString host;
    int httpPort = 0;
};

Einstellungen einstellungen()
{
    Einstellungen e;
    datamodule::TD_C1 *c1 = datamodule::D_C1;
    if (!c1)
        return e;
    e.modus = c1->getusetrevo();
    if (e.modus < 2)
        return e;
    e.host = c1->getTrevohost().trimmed();
    e.httpPort = c1->getTrevohttpport().trimmed().toInt();
    return e;
}

} // namespace

TrevoLink::TrevoLink(net::NetClient &netz)
    : computer(os::computerName()), benutzer(os::userName()), warten(&routines::wartems),
      netz_(netz)
{}

TrevoLink::~TrevoLink() = default;

QString TrevoLink::benutzerkennung() const
{
    return kodiert(computer) + u'(' + kodiert(benutzer) + u')';
}

int TrevoLink::stapelnummer(const QString &name)
{
    const qsizetype punkt = name.indexOf(u'.');
    if (punkt < 2)
        return -1;
    bool ok = false;
    const int nummer = name.mid(2, punkt - 2).toInt(&ok);
    return ok ? nummer : -1;
}

QStringList TrevoLink::stapelzeilen(const QByteArray &inhalt)
{
    QString text;
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(inhalt);
    if (bom && *bom != QStringConverter::Utf32 && *bom != QStringConverter::Utf32LE &&
        *bom != QStringConverter::Utf32BE) {
        QStringDecoder decoder(*bom); // drops the byte-order mark
        text = decoder(inhalt);
    } else {
        text = os::fromWindows1252(inhalt);
    }
    static const QRegularExpression zeilenende(u"\r\n|\r|\n"_s);
    QStringList zeilen = text.split(zeilenende);
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

int TrevoLink::ftpPort(const QString &host, int httpPort)
{
    const std::optional<QString> antwort = netz_.httpsPost(
        host, httpPort, u"/dataport"_s, u"user="_s + benutzerkennung(), anfragekopf);
    if (!antwort)
        return 0;
    bool ok = false;
    const int port = antwort->trimmed().toInt(&ok);
    // An answer that is no port counts as none.
    return ok && port > 0 && port <= 65535 ? port : 0;
}

int TrevoLink::holetrevobuchungen(int betrieb, int letztePn, QStringList &sl)
{
    const Einstellungen e = einstellungen();
    if (e.modus < 2)
        return 0;
    const int port = ftpPort(e.host, e.httpPort);
    if (port == 0)
        return 0;

    ftp_.reset();
    for (int versuch = 1; versuch <= verbindungsversuche; ++versuch) {
        ftp_ = netz_.ftpsVerbinden(e.host, port, u"Trevoclient"_s, QString());
        if (ftp_)
            break;
        if (versuch < verbindungsversuche && warten)
            warten(versuchspauseMs);
    }
    if (!ftp_)
        return 0;

    ftp_->ordnerWechseln(u"/TRV"_s + routines::nullfuenfstellig(betrieb) + u"\\Buchungen"_s);
    for (const QString &name : ftp_->namen()) {
        const int stapel = stapelnummer(name);
        if (stapel <= letztePn)
            continue;
        net::Fortschritt melden;
        if (fortschritt)
            melden = [this](qint64 geladen, qint64 gesamt) {
                fortschritt(geladen / 1024, gesamt / 1024);
            };
        const QByteArray inhalt = ftp_->laden(name, melden);
        if (!inhalt.isEmpty())
            sl = stapelzeilen(inhalt);
        ftp_.reset();
        return stapel;
    }
    return 0;
}

QString TrevoLink::holetrevokontodaten(int nr)
{
    const Einstellungen e = einstellungen();
    if (e.modus != 2)
        return {};
    const QString abfrage = u"user="_s + benutzerkennung() + u"@nr="_s +
                            kodiert(datamodule::D_C1->getTrevokorrmandant()) + u"@kontonummer="_s +
                            QString::number(nr);
    const std::optional<QString> antwort =
        netz_.httpsPost(e.host, e.httpPort, u"/findekonto"_s, abfrage, anfragekopf);
    if (!antwort || antwort->trimmed() == u"NOT FOUND"_s)
        return {};
    return *antwort;
}

} // namespace zelto::shell
