#include "platform/net/curl_net_client.h"

#include "platform/os/code_page.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace zelto::net {

namespace {

void curlStarten()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t sammeln(char *daten, size_t groesse, size_t anzahl, void *ziel)
{
    static_cast<QByteArray *>(ziel)->append(daten, qsizetype(groesse * anzahl));
    return groesse * anzahl;
}

// One easy handle with the settings every request shares: verification on, the limits, no
// signals (the program has one thread), the protocol fixed, no redirects.
class Griff {
public:
    Griff(const Zeitgrenzen &grenzen, const QString &caDatei, const char *protokoll)
        : griff_(curl_easy_init())
    {
        curl_easy_setopt(griff_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(griff_, CURLOPT_ERRORBUFFER, fehlertext_);
        curl_easy_setopt(griff_, CURLOPT_PROTOCOLS_STR, protokoll);
        curl_easy_setopt(griff_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(griff_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(griff_, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caDatei.isEmpty()) {
            ca_ = caDatei.toLocal8Bit();
            curl_easy_setopt(griff_, CURLOPT_CAINFO, ca_.constData());
            curl_easy_setopt(griff_, CURLOPT_CAPATH, nullptr);
        }
        curl_easy_setopt(griff_, CURLOPT_CONNECTTIMEOUT_MS, long(grenzen.verbindenMs));
        curl_easy_setopt(griff_, CURLOPT_TIMEOUT_MS, long(grenzen.gesamtMs));
        // The server's replies, for the messages: the last line it sent.
        curl_easy_setopt(griff_, CURLOPT_DEBUGFUNCTION, &Griff::mitschreiben);
        curl_easy_setopt(griff_, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(griff_, CURLOPT_VERBOSE, 1L);
    }
    ~Griff() { curl_easy_cleanup(griff_); }
    Griff(const Griff &) = delete;
    Griff &operator=(const Griff &) = delete;

    CURL *operator*() const { return griff_; }

    // Runs the transfer; the body goes to `antwort` when given.
    CURLcode ausfuehren(const QByteArray &url, QByteArray *antwort)
    {
        fehlertext_[0] = 0;
        letzteAntwort_.clear();
        curl_easy_setopt(griff_, CURLOPT_URL, url.constData());
        curl_easy_setopt(griff_, CURLOPT_WRITEFUNCTION, &sammeln);
        curl_easy_setopt(griff_, CURLOPT_WRITEDATA, antwort ? antwort : &verworfen_);
        verworfen_.clear();
        return curl_easy_perform(griff_);
    }

    // Why the transfer failed: a refused certificate or secured connection by name (the server's
    // last reply is then "234 AUTH TLS successful.", which says nothing), else the server's last
    // reply when it sent one, else curl's own text.
    QString grund(CURLcode code) const
    {
        switch (code) {
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return u"Das Zertifikat des Servers wurde nicht anerkannt (%1)."_s.arg(curlGrund(code));
        case CURLE_SSL_CONNECT_ERROR:
            return u"Die verschlüsselte Verbindung zum Server kam nicht zustande (%1)."_s.arg(
                curlGrund(code));
        default:
            break;
        }
        if (!letzteAntwort_.isEmpty())
            return letzteAntwort_;
        const QString text = QString::fromUtf8(fehlertext_).trimmed();
        return text.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : text;
    }
    // curl's own text only (HTTP replies are headers, no reason for the user).
    QString curlGrund(CURLcode code) const
    {
        const QString text = QString::fromUtf8(fehlertext_).trimmed();
        return text.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : text;
    }

private:
    static int mitschreiben(CURL *, curl_infotype art, char *daten, size_t groesse, void *selbst)
    {
        if (art == CURLINFO_HEADER_IN) {
            const QString zeile = QString::fromLatin1(daten, qsizetype(groesse)).trimmed();
            if (!zeile.isEmpty())
                static_cast<Griff *>(selbst)->letzteAntwort_ = zeile;
        }
        return 0;
    }

    CURL *griff_;
    char fehlertext_[CURL_ERROR_SIZE] = {};
    QByteArray ca_;
    QByteArray verworfen_;
    QString letzteAntwort_;
};

QString text(const QByteArray &antwort)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString gelesen = utf8(antwort);
    return utf8.hasError() ? os::fromWindows1252(antwort) : gelesen;
}

QByteArray basis(const char *schema, const QString &host, int port)
{
    return QByteArray(schema) + "://" + host.toLatin1() + ':' + QByteArray::number(port);
}

class CurlFtpsSitzung : public FtpsSitzung {
public:
    CurlFtpsSitzung(const Zeitgrenzen &grenzen, const QString &caDatei, const QString &host,
                    int port, const QString &benutzer, const QString &kennwort)
        : griff_(grenzen, caDatei, "ftp"), basis_(basis("ftp", host, port)),
          benutzer_(benutzer.toUtf8()), kennwort_(kennwort.toUtf8())
    {
        CURL *g = *griff_;
        curl_easy_setopt(g, CURLOPT_USERNAME, benutzer_.constData());
        curl_easy_setopt(g, CURLOPT_PASSWORD, kennwort_.constData());
        // Explicit TLS: AUTH TLS right after the greeting, control and data channel secured.
        curl_easy_setopt(g, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(g, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
        curl_easy_setopt(g, CURLOPT_FTPPORT, nullptr); // passive
        curl_easy_setopt(g, CURLOPT_TRANSFERTEXT, 0L); // binary
        // One CWD with the folder as written, not one per path part.
        curl_easy_setopt(g, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
        curl_easy_setopt(g, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((grenzen.gesamtMs + 999) / 1000));
    }

    // Greeting, AUTH TLS and login, no transfer.
    CURLcode anmelden(QString &fehler)
    {
        curl_easy_setopt(*griff_, CURLOPT_NOBODY, 1L);
        const CURLcode code = griff_.ausfuehren(basis_ + '/', nullptr);
        if (code != CURLE_OK)
            fehler = griff_.grund(code);
        return code;
    }

    void ordnerWechseln(const QString &ordner) override
    {
        const QByteArray pfad = ordnerPfad(ordner);
        curl_easy_setopt(*griff_, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(*griff_, CURLOPT_DIRLISTONLY, 0L);
        if (const CURLcode code = griff_.ausfuehren(basis_ + pfad, nullptr); code != CURLE_OK)
            throw NetError(
                u"Der Ordner „%1“ auf dem FTP-Server kann nicht geöffnet werden: %2"_s.arg(
                    ordner, griff_.grund(code)));
        ordner_ = pfad;
    }

    QStringList namen() override
    {
        QByteArray liste;
        curl_easy_setopt(*griff_, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(*griff_, CURLOPT_DIRLISTONLY, 1L);
        if (const CURLcode code = griff_.ausfuehren(basis_ + ordner_, &liste); code != CURLE_OK)
            throw NetError(u"Die Dateien des FTP-Servers können nicht gelistet werden: %1"_s.arg(
                griff_.grund(code)));
        QStringList namen;
        for (const QByteArray &zeile : liste.split('\n')) {
            const QString name = QString::fromUtf8(zeile).trimmed();
            if (!name.isEmpty())
                namen << name;
        }
        return namen;
    }

    QByteArray laden(const QString &name, const Fortschritt &fortschritt) override
    {
        // A listed name is one name: it cannot leave the folder or add a command.
        static const QRegularExpression unzulaessig(u"[/\\x00-\\x1f]"_s);
        if (name.isEmpty() || name.contains(unzulaessig))
            throw NetError(u"Der Dateiname „%1“ des FTP-Servers ist ungültig."_s.arg(name));
        QByteArray inhalt;
        CURL *g = *griff_;
        curl_easy_setopt(g, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(g, CURLOPT_DIRLISTONLY, 0L);
        if (fortschritt) {
            curl_easy_setopt(g, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(g, CURLOPT_XFERINFOFUNCTION, &CurlFtpsSitzung::melden);
            curl_easy_setopt(g, CURLOPT_XFERINFODATA, &fortschritt);
        }
        const CURLcode code =
            griff_.ausfuehren(basis_ + ordner_ + QUrl::toPercentEncoding(name), &inhalt);
        curl_easy_setopt(g, CURLOPT_NOPROGRESS, 1L);
        if (code != CURLE_OK)
            throw NetError(u"Die Datei „%1“ kann nicht vom FTP-Server geladen werden: %2"_s.arg(
                name, griff_.grund(code)));
        return inhalt;
    }

private:
    // The URL path of a folder: "/" + the folder percent-encoded, slashes kept, "/" at the end
    // (a folder "/TRV00042\Buchungen" becomes "//TRV00042%5CBuchungen/", which curl sends as
    // "CWD /TRV00042\Buchungen").
    static QByteArray ordnerPfad(const QString &ordner)
    {
        QByteArray pfad = '/' + QUrl::toPercentEncoding(ordner, "/");
        if (!pfad.endsWith('/'))
            pfad += '/';
        return pfad;
    }

    static int melden(void *ziel, curl_off_t gesamt, curl_off_t geladen, curl_off_t, curl_off_t)
    {
        (*static_cast<const Fortschritt *>(ziel))(qint64(geladen), qint64(gesamt));
        return 0;
    }

    Griff griff_;
    QByteArray basis_;
    QByteArray benutzer_;
    QByteArray kennwort_;
    QByteArray ordner_ = "/";
};

} // namespace

bool hostGueltig(const QString &host)
{
    static const QRegularExpression name(u"^[A-Za-z0-9.-]+$"_s);
    static const QRegularExpression ipv6(u"^\\[[0-9A-Fa-f:.]+\\]$"_s);
    return host.contains(name) || host.contains(ipv6);
}

CurlNetClient::CurlNetClient(Zeitgrenzen grenzen, QString caDatei)
    : grenzen_(grenzen), caDatei_(std::move(caDatei))
{
    curlStarten();
}

std::optional<QString> CurlNetClient::httpsPost(const QString &host, int port, const QString &pfad,
                                                const QString &abfrage, const Kopfzeilen &kopf,
                                                QString *fehler)
{
    const auto scheitern = [fehler](const QString &grund) -> std::optional<QString> {
        if (fehler)
            *fehler = grund;
        return std::nullopt;
    };
    if (!hostGueltig(host) || port < 1 || port > 65535)
        return scheitern(u"Ungültige Serveradresse „%1:%2“."_s.arg(host).arg(port));

    curl_slist *zeilen = nullptr;
    for (const auto &[name, wert] : kopf)
        zeilen = curl_slist_append(zeilen, QByteArray(name + ": " + wert).constData());
    const struct Freigeben {
        curl_slist *zeilen;
        ~Freigeben() { curl_slist_free_all(zeilen); }
    } freigeben{zeilen};
    Griff griff(grenzen_, caDatei_, "https"); // goes before the header lines
    curl_easy_setopt(*griff, CURLOPT_HTTPHEADER, zeilen);
    curl_easy_setopt(*griff, CURLOPT_POST, 1L);
    curl_easy_setopt(*griff, CURLOPT_POSTFIELDS, "");
    curl_easy_setopt(*griff, CURLOPT_POSTFIELDSIZE, 0L);
    curl_easy_setopt(*griff, CURLOPT_FAILONERROR, 1L);

    QByteArray url = basis("https", host, port) + pfad.toUtf8();
    if (!abfrage.isEmpty())
        url += '?' + abfrage.toUtf8();
    QByteArray antwort;
    if (const CURLcode code = griff.ausfuehren(url, &antwort); code != CURLE_OK)
        return scheitern(u"Der Server %1 antwortet nicht: %2"_s.arg(host, griff.curlGrund(code)));
    return text(antwort);
}

std::unique_ptr<FtpsSitzung> CurlNetClient::ftpsVerbinden(const QString &host, int port,
                                                          const QString &benutzer,
                                                          const QString &kennwort, QString *fehler)
{
    if (!hostGueltig(host) || port < 1 || port > 65535) {
        if (fehler)
            *fehler = u"Ungültige Serveradresse „%1:%2“."_s.arg(host).arg(port);
        return nullptr;
    }
    auto sitzung =
        std::make_unique<CurlFtpsSitzung>(grenzen_, caDatei_, host, port, benutzer, kennwort);
    QString grund;
    if (sitzung->anmelden(grund) != CURLE_OK) {
        if (fehler)
            *fehler = u"Keine Verbindung zum FTP-Server %1: %2"_s.arg(host, grund);
        return nullptr;
    }
    return sitzung;
}

} // namespace zelto::net
