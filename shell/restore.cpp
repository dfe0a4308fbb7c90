// Unpacking a backup archive for a restore.
//
// The archive is unpacked into a fresh folder below the working folder first ("backup/entpackt")
// and checked there; only a complete archive that holds a client database moves its files into the
// working folder. So a damaged archive, one whose entries would leave the folder, or one without
// books never reaches the working copies, and the client's own folder is not touched until the
// restored session ends with its changes kept.

#include "shell/client_selection.h"

#include "core/routines/files.h"
#include "platform/zip/archive_extract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// A size for a message: bytes, KB or MB as they read best.
QString groesse(qint64 bytes)
{
    if (bytes < 10 * 1024)
        return u"%1 Bytes"_s.arg(bytes);
    if (bytes < 10 * 1024 * 1024)
        return u"%1 KB"_s.arg(bytes / 1024);
    return u"%1 MB"_s.arg(bytes / (1024 * 1024));
}

} // namespace

// Steps:
//   1. a fresh folder "backup/entpackt" in the working folder; the archive unpacked into it;
//   2. it must hold "zeltov23.abs" or an old journal "J.DB";
//   3. its files moved into the working folder;
//   4. an old journal converted into "zeltov23.abs" by tablebridge.
ClientSelection::Einspielung ClientSelection::sicherungeinspielen(const QString &archiv,
                                                                  qint64 grenze)
{
    Einspielung ergebnis;
    // Step 1.
    QDir entpackt(tempvz + u"/backup/entpackt"_s);
    entpackt.removeRecursively();
    const zip::ExtractResult auspacken = zip::extractAll(archiv, entpackt.path(), grenze);
    if (!auspacken.ok()) {
        entpackt.removeRecursively();
        switch (auspacken.error) {
        case zip::ExtractError::UnsafeEntry:
            ergebnis.fehler = u"Die Sicherung \"%1\" enthält Dateien außerhalb ihres Ordners "
                              "und wird nicht zurückgespeichert."_s.arg(archiv);
            break;
        case zip::ExtractError::TooLarge:
            ergebnis.fehler =
                u"Die Sicherung \"%1\" wäre entpackt mindestens %2 groß; hier darf eine "
                u"Sicherung höchstens %3 belegen (4 GB und vier Fünftel des freien Platzes im "
                u"Arbeitsordner). Sie wird nicht zurückgespeichert."_s.arg(
                    archiv, groesse(auspacken.size), groesse(auspacken.bound));
            break;
        case zip::ExtractError::Inflated:
            ergebnis.fehler =
                u"Der Eintrag \"%2\" der Sicherung \"%1\" würde entpackt %3 aus %4 belegen, "
                u"mehr als das Tausendfache oder mehr als angegeben. Die Sicherung ist beschädigt "
                u"oder keine Sicherung dieses Programms und wird nicht zurückgespeichert."_s.arg(
                    archiv, auspacken.entry, groesse(auspacken.size), groesse(auspacken.packed));
            break;
        default:
            ergebnis.fehler = u"Die Sicherung \"%1\" kann nicht gelesen werden."_s.arg(archiv);
        }
        return ergebnis;
    }

    // Step 2.
    const bool altesJournal = enthaelt(entpackt.path(), u"J.DB"_s);
    if (!entpackt.exists(u"zeltov23.abs"_s) && !altesJournal) {
        entpackt.removeRecursively();
        ergebnis.fehler =
            u"Die Datei \"%1\" enthält keine Sicherung eines Mandanten."_s.arg(archiv);
        return ergebnis;
    }

    // Step 3.
    for (const QString &name : entpackt.entryList(QDir::Files | QDir::Hidden)) {
        const QString ziel = tempvz + u'/' + name;
        QFile::remove(ziel);
        if (::rename(QFile::encodeName(entpackt.filePath(name)).constData(),
                     QFile::encodeName(ziel).constData()) != 0 &&
            !routines::dateikopieren(entpackt.filePath(name), ziel)) {
            ergebnis.fehler = u"Die Datei \"%1\" konnte nicht erzeugt werden!"_s.arg(ziel);
            break;
        }
    }
    entpackt.removeRecursively();
    if (!ergebnis.ok()) {
        routines::dateienloeschen(tempvz);
        return ergebnis;
    }

    // Step 4. Books that did not arrive whole are not restored.
    if (altesJournal &&
        !konvertieren(tempvz, tempvz + u"/zeltov23.abs"_s, QString(), u"J"_s, &ergebnis.fehler))
        routines::dateienloeschen(tempvz);
    return ergebnis;
}

} // namespace zelto::shell
