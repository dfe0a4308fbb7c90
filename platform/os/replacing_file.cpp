#include "platform/os/replacing_file.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::os {

namespace {

// A new file's mode: what the process's file-creation mask leaves of read and write for all.
mode_t neueDateiRechte()
{
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

QString vorlage(const QString &ziel)
{
    const QFileInfo info(ziel);
    return info.absolutePath() + u"/."_s + info.fileName() + u".XXXXXX"_s;
}

} // namespace

ErsetzendeDatei::ErsetzendeDatei(const QString &ziel, Rechte rechte)
    : ziel_(ziel), rechte_(rechte), datei_(vorlage(ziel))
{
    // The temporary file is made readable by its owner only; the mode is widened at the end.
    ok_ = datei_.open();
}

bool ErsetzendeDatei::schreiben(const QByteArray &bytes)
{
    ok_ = ok_ && datei_.write(bytes) == bytes.size();
    return ok_;
}

bool ErsetzendeDatei::abschliessen()
{
    bool geschrieben = ok_ && datei_.flush();
    if (geschrieben && rechte_ == Rechte::WieNeueDatei)
        geschrieben = ::fchmod(datei_.handle(), neueDateiRechte()) == 0;
    datei_.close();
    geschrieben = geschrieben && datei_.error() == QFileDevice::NoError;
    // rename() replaces an existing target in one step, where QFile::rename would refuse it.
    if (geschrieben && std::rename(QFile::encodeName(datei_.fileName()).constData(),
                                   QFile::encodeName(ziel_).constData()) == 0) {
        datei_.setAutoRemove(false);
        return true;
    }
    ok_ = false;
    return false;
}

} // namespace zelto::os
