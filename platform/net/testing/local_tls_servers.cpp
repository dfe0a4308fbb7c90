#include "platform/net/testing/local_tls_servers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

namespace zelto::net::testing {

namespace {

constexpr int schrittGrenzeMs = 15'000;

bool openssl(const QStringList &argumente, const QString &ordner, QString *fehler)
{
    QProcess p;
    p.setWorkingDirectory(ordner);
    p.start(u"openssl"_s, argumente);
    if (!p.waitForFinished(schrittGrenzeMs)) {
        p.kill();
        p.waitForFinished(2000);
        if (fehler)
            *fehler = u"openssl endet nicht: "_s + argumente.join(u' ');
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (fehler)
            *fehler = QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}

// A CA `name`.crt/.key and a server certificate `name`-server.crt/.key signed by it.
bool kette(const QString &name, const QString &ordner, QString *fehler)
{
    const QStringList ec{u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s, u"ec_paramgen_curve:prime256v1"_s,
                         u"-nodes"_s};
    const QString server = name + u"-server"_s;
    return openssl(QStringList{u"req"_s, u"-x509"_s} + ec +
                       QStringList{u"-keyout"_s, name + u".key"_s, u"-out"_s, name + u".crt"_s,
                                   u"-days"_s, u"2"_s, u"-subj"_s, u"/CN=Zelto Test CA "_s + name,
                                   u"-addext"_s, u"basicConstraints=critical,CA:TRUE"_s,
                                   u"-addext"_s, u"keyUsage=critical,keyCertSign,cRLSign"_s},
                   ordner, fehler) &&
           openssl(QStringList{u"req"_s} + ec +
                       QStringList{u"-keyout"_s, server + u".key"_s, u"-out"_s, server + u".csr"_s,
                                   u"-subj"_s, u"/CN=127.0.0.1"_s},
                   ordner, fehler) &&
           openssl({u"x509"_s, u"-req"_s, u"-in"_s, server + u".csr"_s, u"-CA"_s, name + u".crt"_s,
                    u"-CAkey"_s, name + u".key"_s, u"-CAcreateserial"_s, u"-out"_s,
                    server + u".crt"_s, u"-days"_s, u"2"_s, u"-extfile"_s, u"server.ext"_s},
                   ordner, fehler);
}

} // namespace

std::optional<Zertifikate> zertifikateErzeugen(const QString &ordner, QString *fehler)
{
    QDir().mkpath(ordner);
    QFile ext(ordner + u"/server.ext"_s);
    if (!ext.open(QIODevice::WriteOnly))
        return std::nullopt;
    ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
              "extendedKeyUsage=serverAuth\n");
    ext.close();
    if (!kette(u"ca"_s, ordner, fehler) || !kette(u"fremd"_s, ordner, fehler))
        return std::nullopt;
    const QString o = ordner + u'/';
    return Zertifikate{o + u"ca.crt"_s, o + u"ca-server.crt"_s, o + u"ca-server.key"_s,
                       o + u"fremd-server.crt"_s, o + u"fremd-server.key"_s};
}

LokalerServer::LokalerServer(Art art, const QString &zertifikat, const QString &schluessel,
                             const QString &ordner)
{
    static int nummer = 0;
    ordner_ = ordner + u"/server"_s + QString::number(++nummer);
    wurzel_ = ordner_ + u"/wurzel"_s;
    log_ = ordner_ + u"/protokoll.jsonl"_s;
    antworten_ = ordner_ + u"/antworten.json"_s;
    QDir().mkpath(wurzel_);
    QStringList argumente{QStringLiteral(ZELTO_NET_TEST_SERVERS),
                          art == Art::Https ? u"https"_s : u"ftps"_s,
                          u"--cert"_s,
                          zertifikat,
                          u"--key"_s,
                          schluessel,
                          u"--log"_s,
                          log_,
                          u"--answers"_s,
                          antworten_,
                          u"--root"_s,
                          wurzel_};
    prozess_ = std::make_unique<QProcess>();
    prozess_->setProcessChannelMode(QProcess::SeparateChannels);
    prozess_->start(u"/usr/bin/python3"_s, argumente);
    if (!prozess_->waitForStarted(schrittGrenzeMs)) {
        fehler_ = u"/usr/bin/python3 startet nicht"_s;
        return;
    }
    const QDeadlineTimer frist(schrittGrenzeMs);
    while (!prozess_->canReadLine() && !frist.hasExpired() &&
           prozess_->state() == QProcess::Running)
        prozess_->waitForReadyRead(int(qMax<qint64>(1, frist.remainingTime())));
    const QString zeile = QString::fromUtf8(prozess_->readLine()).trimmed();
    if (zeile.startsWith(u"PORT "_s))
        port_ = zeile.mid(5).toInt();
    if (port_ <= 0)
        fehler_ = u"Der Testserver meldet keinen Port: "_s + zeile +
                  QString::fromLocal8Bit(prozess_->readAllStandardError());
}

LokalerServer::~LokalerServer()
{
    if (prozess_ && prozess_->state() != QProcess::NotRunning) {
        prozess_->closeWriteChannel();
        if (!prozess_->waitForFinished(2000)) {
            prozess_->kill();
            prozess_->waitForFinished(2000);
        }
    }
}

void LokalerServer::antwort(const QString &pfad, const QString &text, int status)
{
    antwortTabelle_[pfad] = QJsonObject{{u"status"_s, status}, {u"body"_s, text}};
    QFile f(antworten_);
    if (f.open(QIODevice::WriteOnly))
        f.write(QJsonDocument(antwortTabelle_).toJson());
}

void LokalerServer::schweigen(const QString &pfad, int sekunden)
{
    antwortTabelle_[pfad] = QJsonObject{{u"silent"_s, sekunden}};
    QFile f(antworten_);
    if (f.open(QIODevice::WriteOnly))
        f.write(QJsonDocument(antwortTabelle_).toJson());
}

void LokalerServer::datei(const QString &ordner, const QString &name, const QByteArray &inhalt)
{
    const QString pfad = wurzel_ + u'/' + ordner;
    QDir().mkpath(pfad);
    QFile f(pfad + u'/' + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(inhalt);
    QFile reihenfolge(pfad + u"/.listing-order"_s);
    if (reihenfolge.open(QIODevice::Append))
        reihenfolge.write(name.toUtf8() + '\n');
}

QList<QJsonObject> LokalerServer::protokoll() const
{
    QList<QJsonObject> eintraege;
    QFile f(log_);
    if (!f.open(QIODevice::ReadOnly))
        return eintraege;
    for (const QByteArray &zeile : f.readAll().split('\n'))
        if (!zeile.trimmed().isEmpty())
            eintraege << QJsonDocument::fromJson(zeile).object();
    return eintraege;
}

QStringList LokalerServer::befehle() const
{
    QStringList befehle;
    for (const QJsonObject &e : protokoll())
        befehle << QString(e[u"cmd"_s].toString() + u' ' + e[u"arg"_s].toString()).trimmed();
    return befehle;
}

} // namespace zelto::net::testing
