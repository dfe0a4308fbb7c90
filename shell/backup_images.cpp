#include "shell/client_selection.h"
#include "shell/disc_images.h"

#include "platform/disc/iso_image_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// Whether the image holds each of the files under its path below `ordner`, with its size.
bool enthaeltAlle(const QString &abbild, const QString &ordner, const QStringList &dateien)
{
    QHash<QString, qint64> inhalt;
    for (const disc::IsoEntry &eintrag : disc::IsoImageReader(abbild).entries()) {
        if (!eintrag.folder)
            inhalt.insert(eintrag.path, eintrag.size);
    }
    const QDir basis(ordner);
    for (const QString &datei : dateien) {
        if (inhalt.value(basis.relativeFilePath(datei), -1) != QFileInfo(datei).size())
            return false;
    }
    return true;
}

} // namespace

// Steps:
//   1. the image's name;
//   2. `server_status` 10 and the list shown;
//   3. the image written from the backup folder with its sub-folders (the writer renames it into
//      place only when it is complete); any failure of the writer counts as failure;
//   4. the image read back: only when it holds every file about to be deleted, with its size,
//      are the older backups deleted; an image that does not is removed again;
//   5. `server_status` 0 and the list shown.
bool ClientSelection::sicherungsabbild(int r, const disc::DiscEvents &events,
                                       const std::function<void()> &zeigen)
{
    // Step 1.
    const QString ordner = sicherungsordner(r);
    const QString abbild = isovz + u'/' + naechstesAbbild(isovz, r);

    // Step 2.
    server_status = serverAbbild;
    if (zeigen)
        zeigen();

    // Step 3.
    bool ok = false;
    bool geschrieben = false;
    try {
        geschrieben = QFileInfo(isovz).isDir() && QFileInfo(ordner).isDir() &&
                      disc::discWriter().writeFolderImage(ordner, sicherungsvolume(), abbild,
                                                          events) == disc::Outcome::Done;
        // Step 4.
        if (geschrieben) {
            const QStringList alte = aeltereDateien(ordner);
            ok = enthaeltAlle(abbild, ordner, alte);
            if (ok) {
                for (const QString &datei : alte)
                    QFile::remove(datei);
            }
        }
    } catch (const disc::DiscError &) {
        ok = false;
    }
    if (geschrieben && !ok)
        QFile::remove(abbild);

    // Step 5.
    server_status = 0;
    if (zeigen)
        zeigen();
    return ok;
}

} // namespace zelto::shell
