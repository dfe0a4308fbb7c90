/*
 * Measures a tree of backup files, picks those to thin out, and numbers the disc images made from
 * it. Two recursive walks use the same filter, one adding up blocks and the other collecting
 * paths. Nothing is remembered between calls, so each result follows from the folder contents at
 * that moment.
 */
#include "shell/disc_images.h"

#include "core/routines/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

constexpr qint64 block = 2048;

// Symbolic links are filtered out, so a link to a parent folder cannot make the recursion endless.
// The folder passed in adds no block of its own.
qint64 belegt(const QString &ordner)
{
    qint64 summe = 0;
    const QFileInfoList eintraege = QDir(ordner).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &eintrag : eintraege) {
        if (eintrag.isDir()) {
            if (!eintrag.fileName().startsWith(u'.'))
                summe += block + belegt(eintrag.filePath());
        } else {
            summe += (eintrag.size() / block + 1) * block;
        }
    }
    return summe;
}

void sammeln(const QString &ordner, QStringList &dateien)
{
    const QFileInfoList eintraege = QDir(ordner).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &eintrag : eintraege) {
        if (eintrag.isDir()) {
            if (!eintrag.fileName().startsWith(u'.'))
                sammeln(eintrag.filePath(), dateien);
        } else {
            dateien.append(eintrag.filePath());
        }
    }
}

} // namespace

QString abbildpraefix(int r)
{
    return u"ZLTArchiv"_s + routines::nullfuenfstellig(r) + u'_';
}

qint64 ordnerbloecke(const QString &ordner)
{
    return belegt(ordner);
}

qint64 ordnergroesse(const QString &ordner)
{
    return ordnerbloecke(ordner) / (1024 * 1024) + 1;
}

QStringList abbilder(const QString &isovz, int r)
{
    return QDir(isovz).entryList({abbildpraefix(r) + u'*'}, QDir::Files, QDir::Name);
}

QString naechstesAbbild(const QString &isovz, int r)
{
    int hoechste = 0;
    for (const QString &name :
         QDir(isovz).entryList({abbildpraefix(r) + u"???.iso"_s}, QDir::Files)) {
        bool zahl = false;
        // The number follows the 15 characters of the prefix: 9 letters, 5 digits and the
        // underscore.
        const int nummer = name.mid(15, 3).toInt(&zahl);
        if (zahl)
            hoechste = std::max(hoechste, nummer);
    }
    return abbildpraefix(r) + QString::number(hoechste + 1).rightJustified(3, u'0') + u".iso"_s;
}

QStringList aeltereDateien(const QString &ordner, int behalten)
{
    QStringList dateien;
    sammeln(ordner, dateien);
    std::sort(dateien.begin(), dateien.end());
    // With 11 files and 3 kept, the first 8 are returned. The bound of 0 matters when fewer files
    // exist than are kept: a negative length would make mid return the whole list.
    return dateien.mid(0, std::max<qsizetype>(0, dateien.size() - behalten));
}

void aeltereloeschen(const QString &ordner)
{
    for (const QString &datei : aeltereDateien(ordner))
        QFile::remove(datei);
}

} // namespace zelto::shell
