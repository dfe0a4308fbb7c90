#include "shell/folder_configuration.h"

#include "core/routines/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

constexpr int versuche = 4;

// One file into the target folder (a checked copy renamed into place), the source removed
// afterwards when moving.
bool uebertragen(const QString &quelle, const QString &ziel, bool verschieben)
{
    return routines::dateikopieren(quelle, ziel) && (!verschieben || QFile::remove(quelle));
}

} // namespace

bool ordnerErzeugbar(const QString &ordner)
{
    return !ordner.isEmpty() && (QFileInfo(ordner).isDir() || QDir().mkpath(ordner));
}

bool ordnerBeschreibbar(const QString &ordner)
{
    if (!ordnerErzeugbar(ordner))
        return false;
    QDir dir(ordner);
    return dir.mkdir(u"testfff"_s) && dir.rmdir(u"testfff"_s);
}

QString ordnervorschlag(const QString &name)
{
    return QDir::homePath() + u"/DEZUDAdidod/"_s + name;
}

QStringList kopierevz(const QString &alt, const QString &neu, bool verschieben, bool unterordner)
{
    QStringList fehler;
    if (!QDir().mkpath(neu)) {
        const QFileInfoList dateien = QDir(alt).entryInfoList(QDir::Files | QDir::Hidden);
        for (const QFileInfo &datei : dateien)
            fehler.append(datei.filePath());
        return fehler;
    }
    const QFileInfoList eintraege = QDir(alt).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &eintrag : eintraege) {
        const QString ziel = neu + u'/' + eintrag.fileName();
        if (eintrag.isDir()) {
            if (unterordner && !eintrag.isSymLink()) {
                fehler += kopierevz(eintrag.filePath(), ziel, verschieben, true);
                if (verschieben)
                    QDir().rmdir(eintrag.filePath()); // only when it was emptied
            }
            continue;
        }
        bool ok = false;
        for (int versuch = 0; versuch < versuche && !ok; ++versuch)
            ok = uebertragen(eintrag.filePath(), ziel, verschieben);
        if (!ok)
            fehler.append(eintrag.filePath());
    }
    return fehler;
}

} // namespace zelto::shell
