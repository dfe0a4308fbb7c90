// The backup copy of a client into a folder of the user's choice ("Lokal Sichern").
//
// The archive is built in the working folder's "backup" sub-folder from a fresh copy of the
// client, then copied to the target; the client folder itself is only read. Old-format files are
// left in the client folder (no data module takes them over here, so moving them would lose
// them).

#include "shell/client_selection.h"

#include "core/routines/files.h"
#include "platform/os/ini_file.h"
#include "platform/zip/archive_writer.h"
#include "shell/backups.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

os::IniFile trevoIni(const QString &programFolder)
{
    return os::IniFile(programFolder + u"/Trevo.INI"_s);
}

} // namespace

QString ClientSelection::sicherungspfad(int r) const
{
    return trevoIni(programFolder_).readString(QString::number(r), u"BackupPath"_s, QString());
}

void ClientSelection::setzeSicherungspfad(int r, const QString &pfad)
{
    os::IniFile ini = trevoIni(programFolder_);
    ini.writeString(QString::number(r), u"BackupPath"_s, pfad);
}

// Steps:
//   1. the "backup" sub-folder of the working folder;
//   2. the client copied in (nothing moved out of the client folder);
//   3. the archive of the working "zeltov23.abs" (".zip") in "backup"; the working files deleted;
//   4. the archive copied into `ziel`, then removed from "backup".
QString ClientSelection::sicherungskopie(int r, const QString &ziel, const QDateTime &jetzt)
{
    // Step 1.
    const QString backup = tempvz + u"/backup"_s;
    if (!QDir().mkpath(backup))
        return backup + u" konnte nicht erzeugt werden!"_s;
    // Step 2.
    mandantholen(u"ZLT"_s + routines::nullfuenfstellig(r), tempvz, false);
    // Step 3.
    const QString name = sicherungsname(r, mandanten[r].bezeichnung, jetzt, u".zip"_s);
    const QString archiv = backup + u'/' + name;
    zip::ArchiveWriter writer(archiv);
    const bool gepackt =
        writer.addFile(u"zeltov23.abs"_s, tempvz + u"/zeltov23.abs"_s) && writer.commit();
    routines::dateienloeschen(tempvz);
    // Step 4.
    const QString zielDatei = routines::ohnebackslash(ziel) + u'/' + name;
    const bool kopiert = gepackt && routines::dateikopieren(archiv, zielDatei);
    QFile::remove(archiv);
    return kopiert ? QString() : zielDatei + u" konnte nicht erzeugt werden!"_s;
}

} // namespace zelto::shell
