#include "shell/backups.h"

#include "platform/ui/window_messages.h"
#include "shell/disc_images.h"

#include "core/routines/files.h"
#include "platform/zip/archive_writer.h"
#include "shell/client_selection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

const QString rettungskennung = u"Wiederhergestellt"_s;

} // namespace

QString sicherungsname(int r, const QString &bezeichnung, const QDateTime &zeit,
                       const QString &endung)
{
    QString teil = QString(bezeichnung).replace(u'&', u"&&"_s);
    if (teil.size() >= 34)
        teil = teil.left(30) + u"..."_s;
    return routines::dateinamebereinigen(u"ZLT"_s + routines::nullfuenfstellig(r) + u'_' +
                                         zeit.toString(u"yyyy_MM_dd_HH'h'mm'm'ss's'"_s) + u'(' +
                                         teil + u')') +
           endung;
}

QDateTime sicherungszeit(const QString &archiv)
{
    const QFileInfo datei(archiv);
    const QDateTime zeit =
        QDateTime::fromString(datei.fileName().mid(9, 20), u"yyyy_MM_dd_HH'h'mm'm'ss's'"_s);
    return zeit.isValid() ? zeit : datei.lastModified();
}

void sicherungenbegrenzen(const QString &ordner, int anzahl)
{
    QStringList schluessel;
    const QDir dir(ordner);
    for (const QString &name : dir.entryList({u"ZLT*.zip"_s}, QDir::Files)) {
        if (!name.contains(rettungskennung, Qt::CaseInsensitive))
            schluessel << (name.mid(9, 20) + u'*' + name).toUpper() + u'\n' + name;
    }
    std::sort(schluessel.begin(), schluessel.end());
    for (qsizetype i = 0; i + anzahl < schluessel.size(); ++i)
        QFile::remove(dir.filePath(schluessel[i].section(u'\n', 1)));
}

QString ClientSelection::sicherungsordner(int r) const
{
    return backupvz + u'/' + routines::nullfuenfstellig(r);
}

namespace {

// The temporary file an archive is written to before it is renamed into place is the archive's
// name and six more characters. A program killed while writing leaves it behind; it is removed at
// the next backup of the slot once it is older than any backup still being written could be.
void verwaisteTeilarchiveEntfernen(const QDir &ordner)
{
    static const QRegularExpression teil(u"^ZLT.*\\.zip\\.[A-Za-z0-9]{6}$"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    const QDateTime grenze = QDateTime::currentDateTime().addSecs(-600);
    for (const QFileInfo &datei : ordner.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (teil.match(datei.fileName()).hasMatch() && datei.lastModified() < grenze)
            QFile::remove(datei.filePath());
    }
}

} // namespace

// Steps:
//   1. slot r shows status 3;
//   2. the archive's name; the backup folder of r made, parts of archives a killed program left
//      in it removed;
//   3. the archive of the client folder: "zeltov23.abs" and every "*.bm", without paths;
//   4. backup mode bit 2 keeps 3 backups, bit 4 keeps 6;
//   5. backup mode bit 1: a backup folder that takes more than 600 MiB asks the selection
//      window for a disc image of it;
//   6. slot r gets `statusdanach`.
// Trap: two closings within one second would give the same name, and the second archive would
// silently replace the first; the time part then moves on by a second until the name is free, so
// every closing keeps its backup and the order stays right.
bool ClientSelection::sicherunganlegen(int r, int statusdanach, const QDateTime &jetzt)
{
    // Step 1.
    setzestatus(r, SlotStatus::Datenverarbeitung);

    // Step 2.
    const QString ordner = sicherungsordner(r);
    QDir().mkpath(ordner);
    verwaisteTeilarchiveEntfernen(QDir(ordner));
    const QString bezeichnung = r <= datensaetze() ? mandanten[r].bezeichnung : QString();
    QDateTime zeit = jetzt;
    QString archiv = ordner + u'/' + sicherungsname(r, bezeichnung, zeit, u".ZIP"_s);
    while (QFileInfo::exists(archiv)) {
        zeit = zeit.addSecs(1);
        archiv = ordner + u'/' + sicherungsname(r, bezeichnung, zeit, u".ZIP"_s);
    }

    // Step 3.
    const QDir mandant(mandantenordner(r));
    // The closing waits for this archive.
    zip::ArchiveWriter writer(archiv, zip::ArchiveWriter::Compression::Fast);
    bool ok = writer.isOpen();
    QStringList dateien = mandant.entryList({u"*.bm"_s}, QDir::Files);
    dateien.prepend(u"zeltov23.abs"_s);
    for (const QString &datei : std::as_const(dateien)) {
        if (mandant.exists(datei))
            ok = writer.addFile(datei, mandant.filePath(datei)) && ok;
    }
    ok = writer.commit() && ok;

    // Step 4.
    if (backupmodus & 2)
        sicherungenbegrenzen(ordner, 3);
    if (backupmodus & 4)
        sicherungenbegrenzen(ordner, 6);

    // Step 5.
    if ((backupmodus & 1) && auswahlfenster && ordnergroesse(ordner) > 600)
        ui::postWindowMessage(auswahlfenster, WM_SICHERUNGSABBILD, r);

    // Step 6.
    setzestatus(r, statusdanach);
    return ok;
}

} // namespace zelto::shell
