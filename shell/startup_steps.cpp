// Start-up steps of the client selection that touch the file system: the working folder, the
// rescue of a working copy that a crash left behind, the copy back of working databases and the
// template client.

#include "shell/client_selection.h"

#include "core/routines/files.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/file_check.h"
#include "platform/os/program_folder.h"
#include "platform/zip/archive_extract.h"
#include "platform/zip/archive_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

const QString clientDatabase = u"zeltov23.abs"_s;
const QString userDatabase = u"zeltov23u.abs"_s;

// A working folder must be this user's own: two users of one installation never share one.
// A folder made here is closed to others (0700).
bool ownWorkingFolder(const QString &path)
{
    const bool existed = QFileInfo(path).isDir();
    if (!existed && !QDir().mkpath(path))
        return false;
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink() || info.ownerId() != geteuid() || !info.isWritable())
        return false;
    if (!existed)
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

// Copies books onto a temporary name beside the target, checks the copy and renames it, so the
// target is either the old or the new file, never half of one. Books that were not closed whole
// (their log still holds commits, as when the disc filled at the close) or whose copy fails the
// check never replace the target. False with the German reason in `grund`.
bool copyReplacing(const QString &source, const QString &target, QString *grund)
{
    QString fault = db::logFault(source);
    if (!fault.isEmpty()) {
        *grund = fault;
        return false;
    }
    // The copy is checked, not the source: it is what replaces the books.
    const QString temporary = target + u".neu"_s;
    if (!routines::dateikopieren(source, temporary, grund))
        return false;
    fault = db::closedFileFault(temporary);
    if (fault.isEmpty() && ::rename(QFile::encodeName(temporary).constData(),
                                    QFile::encodeName(target).constData()) == 0)
        return true;
    *grund = fault.isEmpty() ? u"Die Datei %1 kann nicht ersetzt werden (%2)."_s.arg(
                                   target, routines::systemfehlertext(errno))
                             : fault;
    QFile::remove(temporary);
    return false;
}

// Whether both files hold the same bytes.
bool gleicheDateien(const QString &a, const QString &b)
{
    QFile erste(a);
    QFile zweite(b);
    if (erste.size() != zweite.size() || !erste.open(QIODevice::ReadOnly) ||
        !zweite.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 stueck = 1024 * 1024;
    while (!erste.atEnd()) {
        if (erste.read(stueck) != zweite.read(stueck))
            return false;
    }
    return true;
}

// A crash leaves the last commits of a working copy in its write-ahead log ("-wal") beside the
// file; opening and closing the database folds them into the file, so the rescue archive and the
// copy back carry them instead of the state of the last checkpoint.
void logEinarbeiten(const QString &datei)
{
    if (!QFileInfo::exists(datei + u"-wal"_s))
        return;
    try {
        db::Database &database = db::Database::define(u"RETTUNG"_s, datei);
        database.open();
        database.close();
    } catch (const db::DbError &) {
        // A file that cannot be opened is rescued as it is.
    }
}

} // namespace

QString rettungsarchivname(int k, const QDateTime &zeit)
{
    return u"ZLT"_s + routines::nullfuenfstellig(k) + u'_' +
           zeit.toString(u"yyyy_MM_dd_HH'h'mm'm'ss's'"_s) + u"_Wiederhergestellt.ZIP"_s;
}

QString ClientSelection::arbeitsverzeichnis() const
{
    const QString arbeit = programFolder_ + u"/Arbeit"_s;
    if (ownWorkingFolder(arbeit))
        return arbeit;
    const os::FolderResult fallback = os::fallbackWorkingFolder();
    if (fallback.ok() && ownWorkingFolder(fallback.path))
        return fallback.path;
    return {};
}

// Steps:
//   1. the working folder; none at all ends the program;
//   2. a non-empty "zeltov23.abs" there means the last opening ended without its copy back:
//      2.1 the slot that was open (ZELTO.INI, computer name + "Aktuell"/"Mandant"); the
//          write-ahead logs of both working copies folded into their files; books that are still
//          not whole (the disc is full) are not rescued now;
//      2.2 a working copy equal to the slot's books is what a copy back left before it could
//          remove it: dropped, nothing to rescue;
//      2.3 the rescue archive's name;
//      2.4 the archive in "vgv", holding "zeltov23.abs";
//      2.5 a copy of it in the slot's backup folder, when that folder exists;
//      2.6 the working databases copied back into the client folder of slot n + 1 and the user's
//          folder, and that slot appended at once, so the rescued books have their slot even when
//          the start ends before the window shows (the window announces them);
//      2.7 "vgv" removed; the open slot in ZELTO.INI reset to 0;
//   3. all files directly in the working folder deleted.
// Trap: when step 2.1 or 2.6 fails the working files are the only copy of the data; they are then
// left in place (step 3 is skipped) and the fault reported, instead of being deleted as usual.
StartupFault ClientSelection::arbeitskopiepruefen(const QDateTime &jetzt)
{
    vorgefunden_.clear();
    // Step 1.
    tempvz = arbeitsverzeichnis();
    if (tempvz.isEmpty())
        return StartupFault::KeinArbeitsverzeichnis;

    // Step 2.
    const QString arbeitskopie = tempvz + u'/' + clientDatabase;
    if (QFileInfo(arbeitskopie).size() > 0) {
        // Step 2.1.
        const QString section = compname_ + u"Aktuell"_s;
        const int k = zeltoIni_.readInteger(section, u"Mandant"_s, 0);
        logEinarbeiten(arbeitskopie);
        logEinarbeiten(tempvz + u'/' + userDatabase);
        if (!db::closedFileFault(arbeitskopie).isEmpty())
            return StartupFault::RettungFehlgeschlagen;
        // Step 2.2.
        if (k > 0 && gleicheDateien(arbeitskopie, mandantenordner(k) + u'/' + clientDatabase)) {
            zeltoIni_.writeInteger(section, u"Mandant"_s, 0);
            routines::dateienloeschen(tempvz);
            return StartupFault::None;
        }
        // Step 2.3.
        const QString name = rettungsarchivname(k, jetzt);
        // Step 2.4.
        const QString vgv = tempvz + u"/vgv"_s;
        QDir().mkpath(vgv);
        const QString archiv = vgv + u'/' + name;
        zip::ArchiveWriter writer(archiv);
        const bool archiviert = writer.addFile(clientDatabase, arbeitskopie) && writer.commit();
        // Step 2.5.
        const QString sicherungen = backupvz + u'/' + routines::nullfuenfstellig(k);
        if (archiviert && QFileInfo(sicherungen).isDir())
            routines::dateikopieren(archiv, sicherungen + u'/' + name);
        // Step 2.6.
        const bool zurueck =
            mandantzurueck(tempvz, u"ZLT"_s + routines::nullfuenfstellig(datensaetze() + 1), true);
        if (zurueck) {
            neuerplatz();
            belegeplatz(datensaetze(), SlotStatus::Eingerichtet, QString(), name.chopped(4));
        }
        // Step 2.7.
        QFile::remove(archiv);
        QDir().rmdir(vgv);
        if (!zurueck)
            return StartupFault::RettungFehlgeschlagen;
        zeltoIni_.writeInteger(section, u"Mandant"_s, 0);
        vorgefunden_ = name;
    }
    // Step 3.
    routines::dateienloeschen(tempvz);
    return StartupFault::None;
}

bool ClientSelection::mandantzurueck(const QString &quelle, const QString &name, bool loeschen,
                                     QString *grund)
{
    const QString benutzer = benutzerordner();
    const QString mandant = datenvz + u'/' + name;
    bool ok = true;
    QString ursache;
    for (const auto &[datei, ziel] :
         {std::pair{userDatabase, benutzer}, std::pair{clientDatabase, mandant}}) {
        const QString source = quelle + u'/' + datei;
        if (!QFileInfo::exists(source))
            continue; // the target keeps its file
        QString fehler;
        if (!QDir().mkpath(ziel))
            fehler = u"Der Ordner %1 kann nicht angelegt werden."_s.arg(ziel);
        else
            copyReplacing(source, ziel + u'/' + datei, &fehler);
        if (!fehler.isEmpty()) {
            ok = false;
            ursache = ursache.isEmpty() ? fehler : ursache + u'\r' + fehler;
        }
    }
    if (grund)
        *grund = ursache;
    if (ok && loeschen) {
        QFile::remove(quelle + u'/' + userDatabase);
        QFile::remove(quelle + u'/' + clientDatabase);
    }
    return ok;
}

std::optional<QString> ClientSelection::gerettetenMandantMelden()
{
    if (vorgefunden_.isEmpty())
        return std::nullopt;
    const QString bezeichnung = vorgefunden_.chopped(4); // ".ZIP"
    vorgefunden_.clear();
    return bezeichnung;
}

// Steps: the template folder "ZLT99999" made, its "taxonomie.txt" deleted (the archive's copy is
// the current one), every entry of "ZELTODATA.ZIP" unpacked into it. The archive unpacks only
// into that folder; an entry that would leave it refuses the whole archive.
bool ClientSelection::vorlageentpacken()
{
    const QString vorlage = datenvz + u"/ZLT99999"_s;
    if (!QDir().mkpath(vorlage))
        return false;
    const QString taxonomie = vorlage + u"/taxonomie.txt"_s;
    if (QFileInfo::exists(taxonomie) && !QFile::remove(taxonomie))
        return false;
    return zip::extractAll(programFolder_ + u"/ZELTODATA.ZIP"_s, vorlage).ok();
}

} // namespace zelto::shell
