// Test support of the filings: the stand-in library loaded for a test with what it recorded, the
// signature question answered by a script, and the desktop opener replaced by a recorder.
#pragma once

#include "vat/elster/desktop_opener.h"
#include "vat/elster/eric_folders.h"
#include "vat/elster/eric_loader.h"
#include "vat/elster/signature_medium.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <optional>
#include <utility>

namespace zelto::elster {

// The stand-in (`standinDatei`, one of the libraries the build makes in the test tree) loaded as
// the filing library of the test's program folder for as long as the object lives, with what it
// recorded: the calls, the values passed ("name value" lines), the document. Its answers are
// steered through its environment variables (testing/eric_standin.cpp).
class GeladenerStandin {
public:
    explicit GeladenerStandin(const QString &standinDatei)
        : home_(qEnvironmentVariable("ZELTO_HOME")), previousFolder_(QDir::currentPath())
    {
        elsterordner = elsterordnerVorgabe();
        ericzipordner = elsterordner;
        ericzipname = QString::fromUtf16(ericArchivname);
        const QString bibliothek =
            ericBibliotheksordner() + u'/' + QString::fromUtf16(ericBibliotheksdatei);
        QDir().mkpath(ericBibliotheksordner());
        QFile::copy(standinDatei, bibliothek);
        for (const auto &[variable, datei] : dateien())
            qputenv(variable, QFile::encodeName(home_ + u'/' + datei));
        geladen_ = ericladen(ericBibliotheksordner()) == 0;
    }
    ~GeladenerStandin()
    {
        ericentladen();
        for (const auto &[variable, datei] : dateien())
            qunsetenv(variable);
        for (const char *variable :
             {"ZELTO_ERIC_STANDIN_ANTWORT", "ZELTO_ERIC_STANDIN_FEHLER",
              "ZELTO_ERIC_STANDIN_FEHLER_BEI", "ZELTO_ERIC_STANDIN_PINSTATUS"})
            qunsetenv(variable);
        QDir::setCurrent(previousFolder_);
    }
    GeladenerStandin(const GeladenerStandin &) = delete;
    GeladenerStandin &operator=(const GeladenerStandin &) = delete;

    bool geladen() const { return geladen_; }
    QStringList aufrufe() const { return zeilen(QStringLiteral("eric-calls.log")); }
    QStringList details() const { return zeilen(QStringLiteral("eric-details.log")); }
    QByteArray dokument() const { return inhalt(QStringLiteral("eric-dokument.xml")); }
    // How often the log holds the call.
    int anzahl(const QString &aufruf) const { return int(aufrufe().count(aufruf)); }
    // Forgets what was recorded so far.
    void vergessen() const
    {
        for (const auto &[variable, datei] : dateien())
            QFile::remove(home_ + u'/' + datei);
    }

private:
    static QList<std::pair<const char *, QString>> dateien()
    {
        return {{"ZELTO_ERIC_STANDIN_LOG", QStringLiteral("eric-calls.log")},
                {"ZELTO_ERIC_STANDIN_DETAILS", QStringLiteral("eric-details.log")},
                {"ZELTO_ERIC_STANDIN_DOKUMENT", QStringLiteral("eric-dokument.xml")}};
    }
    QByteArray inhalt(const QString &datei) const
    {
        QFile f(home_ + u'/' + datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList zeilen(const QString &datei) const
    {
        return QString::fromUtf8(inhalt(datei)).split(u'\n', Qt::SkipEmptyParts);
    }

    QString home_;
    QString previousFolder_;
    bool geladen_ = false;
};

// The signature question answered by the test: what it was offered, how often it was asked.
class SignaturSkript : public SignaturAbfrage {
public:
    SignaturSkript() { setSignaturAbfrage(this); }
    ~SignaturSkript() override { setSignaturAbfrage(nullptr); }

    std::optional<Signaturmedium> signaturmedium(const Signaturmedium &v) override
    {
        vorgabe = v;
        ++fragen;
        return antwort;
    }

    std::optional<Signaturmedium> antwort;
    Signaturmedium vorgabe;
    int fragen = 0;
};

// The desktop opener replaced by a recorder of the files it was given.
class OeffnerProtokoll : public DesktopOeffner {
public:
    OeffnerProtokoll() { setDesktopOeffner(this); }
    ~OeffnerProtokoll() override { setDesktopOeffner(nullptr); }

    bool oeffnen(const QString &datei, QString &) override
    {
        geoeffnet << datei;
        return true;
    }

    QStringList geoeffnet;
};

} // namespace zelto::elster
