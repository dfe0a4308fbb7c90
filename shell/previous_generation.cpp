#include "shell/previous_generation.h"

#include "core/datamodule/wait_cursor.h"
#include "core/routines/files.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/ui/message_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <optional>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

const QString konfigurationsname = u"ZLTCFG.DB"_s;
const QString marker = u"konvertiert"_s;
const QStringList festeOrte = {u"C:\\Holvik Software\\ZELTO\\ZLTCFG.DB"_s,
                               u"C:\\Programme\\Quarnel\\ZELTO\\ZLTCFG.DB"_s};

// File systems on local disks. Network shares, memory and kernel file systems are not searched.
const QSet<QString> lokaleTypen = {
    u"ext2"_s,     u"ext3"_s,    u"ext4"_s,  u"xfs"_s,     u"btrfs"_s,  u"vfat"_s,
    u"exfat"_s,    u"ntfs"_s,    u"ntfs3"_s, u"fuseblk"_s, u"f2fs"_s,   u"jfs"_s,
    u"reiserfs"_s, u"hfsplus"_s, u"zfs"_s,   u"nilfs2"_s,  u"overlay"_s};

// A field of the mount table: blanks, tabs, newlines and backslashes are written as octal escapes.
QString mountfeld(const QByteArray &feld)
{
    QByteArray klar;
    for (qsizetype i = 0; i < feld.size(); ++i) {
        if (feld[i] == '\\' && i + 3 < feld.size()) {
            bool ok = false;
            const int zeichen = feld.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                klar += char(zeichen);
                i += 3;
                continue;
            }
        }
        klar += feld[i];
    }
    return QFile::decodeName(klar);
}

std::optional<dev_t> geraet(const QString &pfad)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(pfad).constData(), &info) != 0)
        return std::nullopt;
    return info.st_dev;
}

// Depth first, files before sub-folders, both in sorted order; the first hit ends the search.
QString suchenIn(const QString &ordner, dev_t wurzelgeraet, const std::function<void()> &pumpen,
                 int &besucht)
{
    if (++besucht % 64 == 0 && pumpen)
        pumpen();
    const QDir dir(ordner);
    const QStringList dateien =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : dateien) {
        if (name.compare(konfigurationsname, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    const QStringList ordnerliste =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : ordnerliste) {
        const QString unter = dir.filePath(name);
        if (name.startsWith(u'.') || unter.toUpper().contains(u"WINDOWS"_s) ||
            QFileInfo(unter).isSymLink() || geraet(unter) != wurzelgeraet)
            continue;
        const QString treffer = suchenIn(unter, wurzelgeraet, pumpen, besucht);
        if (!treffer.isEmpty())
            return treffer;
    }
    return {};
}

bool unterhalb(const QString &pfad, const QString &wurzel)
{
    return wurzel == u"/"_s || pfad == wurzel || pfad.startsWith(wurzel + u'/');
}

struct AlterMandant {
    int status = SlotStatus::FreiUnbenutzt;
    QString bezeichnung;
    QString ordner; // as the old table has it
};

// The rows of "zltcfg" with a status letter that is taken over, in table order: by position the
// second field (letter), the third (designation) and the fourth (folder). Throws db::DbError when
// the table cannot be read.
QList<AlterMandant> alteMandanten(const QString &datei)
{
    db::Database &cfg = db::Database::define(u"ZELTOCFG"_s, datei);
    cfg.open();
    struct Schliessen {
        db::Database &cfg;
        ~Schliessen() { cfg.close(); }
    } schliessen{cfg};
    db::Query zeilen(cfg, u"SELECT * FROM zltcfg"_s);
    zeilen.open();
    if (zeilen.fieldCount() < 4)
        throw db::DbError(u"Die Tabelle zltcfg hat weniger als vier Felder."_s);
    QList<AlterMandant> mandanten;
    for (zeilen.first(); !zeilen.eof(); zeilen.next()) {
        const QString buchstabe = zeilen.field(1).asString().trimmed().toUpper();
        AlterMandant m;
        if (buchstabe == u"B"_s)
            m.status = SlotStatus::Eingerichtet;
        else if (buchstabe == u"L"_s)
            m.status = SlotStatus::FreiFreigegeben;
        else if (buchstabe == u"S"_s)
            m.status = SlotStatus::Gesperrt;
        else
            continue;
        m.bezeichnung = zeilen.field(2).asString();
        m.ordner = zeilen.field(3).asString();
        mandanten << m;
    }
    zeilen.close();
    return mandanten;
}

} // namespace

QStringList lokaleDateisysteme(const QString &mounttabelle)
{
    QFile datei(mounttabelle);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    QStringList punkte;
    for (const QByteArray &zeile : datei.readAll().split('\n')) {
        const QList<QByteArray> felder = zeile.simplified().split(' ');
        if (felder.size() < 3 || !lokaleTypen.contains(QString::fromLatin1(felder[2])))
            continue;
        const QString punkt = mountfeld(felder[1]);
        if (punkt.startsWith(u'/') && !punkte.contains(punkt))
            punkte << punkt;
    }
    punkte.sort();
    return punkte;
}

QString windowsPfadAbbilden(const QString &wurzel, const QString &basis, const QString &pfad)
{
    QString rest = pfad.trimmed();
    rest.replace(u'/', u'\\');
    if (rest.startsWith(u"\\\\"_s))
        return {}; // a network share
    QString ort = basis;
    if (rest.size() >= 2 && rest[1] == u':' && rest[0].isLetter()) {
        rest = rest.mid(2);
        ort = wurzel;
    } else if (rest.startsWith(u'\\')) {
        ort = wurzel;
    }
    for (const QString &teil : rest.split(u'\\', Qt::SkipEmptyParts)) {
        if (teil == u"."_s)
            continue;
        if (teil == u".."_s)
            return {};
        const QDir dir(ort);
        if (QFileInfo::exists(dir.filePath(teil))) {
            ort = dir.filePath(teil);
            continue;
        }
        QString gefunden;
        for (const QString &name :
             dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Name)) {
            if (name.compare(teil, Qt::CaseInsensitive) == 0) {
                gefunden = name;
                break;
            }
        }
        if (gefunden.isEmpty())
            return {};
        ort = dir.filePath(gefunden);
    }
    return QDir::cleanPath(ort);
}

QString konfigurationSuchen(const QString &wurzel, const std::function<void()> &pumpen)
{
    const std::optional<dev_t> wurzelgeraet = geraet(wurzel);
    if (!wurzelgeraet || !QFileInfo(wurzel).isDir())
        return {};
    int besucht = 0;
    return suchenIn(wurzel, *wurzelgeraet, pumpen, besucht);
}

Altdatenuebernahme::Altdatenuebernahme(ClientSelection &auswahl, Suchorte orte)
    : auswahl_(auswahl), orte_(std::move(orte))
{
    if (orte_.wineprefix.isEmpty()) {
        const QString umgebung = qEnvironmentVariable("WINEPREFIX");
        orte_.wineprefix = umgebung.isEmpty() ? QDir::homePath() + u"/.wine"_s : umgebung;
    }
}

QStringList Altdatenuebernahme::wurzeln() const
{
    QStringList liste;
    const QString laufwerk = orte_.wineprefix + u"/drive_c"_s;
    if (QFileInfo(laufwerk).isDir())
        liste << QDir::cleanPath(laufwerk);
    liste << lokaleDateisysteme(orte_.mounttabelle);
    return liste;
}

QString Altdatenuebernahme::wurzelVon(const QString &pfad) const
{
    QString beste = u"/"_s;
    for (const QString &wurzel : wurzeln()) {
        if (unterhalb(pfad, wurzel) && wurzel.size() > beste.size())
            beste = wurzel;
    }
    return beste;
}

// Steps, the first hit wins:
//   1. the registry of the old program: there is none here;
//   2./3. the two folders the old program was installed into, below the Wine prefix's "drive_c"
//      and below the root of each local file system;
//   4. the question; No: "KeineUebernahme"; Yes: with the wait cursor, the roots searched in
//      order (konfigurationSuchen); nothing found: "Keine ZELTOv1 Installation".
QString Altdatenuebernahme::suchen()
{
    // Steps 2 and 3.
    const QStringList liste = wurzeln();
    for (const QString &fest : festeOrte) {
        for (const QString &wurzel : liste) {
            const QString datei = windowsPfadAbbilden(wurzel, wurzel, fest);
            if (!datei.isEmpty() && QFileInfo(datei).isFile())
                return datei;
        }
    }
    // Step 4.
    if (!ui::confirm(u"Soll nach Daten des ZELTO v1 gesucht werden?"_s))
        return u"KeineUebernahme"_s;
    const datamodule::WaitCursor warten;
    const auto pumpen = [] { QCoreApplication::processEvents(); };
    for (const QString &wurzel : liste) {
        const QString treffer = konfigurationSuchen(wurzel, pumpen);
        if (!treffer.isEmpty())
            return treffer;
    }
    return u"Keine ZELTOv1 Installation"_s;
}

// Steps (the old folder is the folder of `konfiguration`):
//   1. nothing when the old folder holds "konvertiert";
//   2. tablebridge converts the old folder into "zeltocfg.abs" of a scratch folder (no log, old
//      tables kept, no message, no window), and the program waits;
//   3. the empty marker "konvertiert" in the old folder;
//   4. for each row of "zltcfg" with the letter "B", "L" or "S" whose folder (mapped below the
//      root of the configuration file) holds "J.DB":
//      4.1 a slot appended; the client goes into the slot before it when that one is free
//          (status 0), else into the appended one, so no client is ever overwritten;
//      4.2 that slot gets the row's status, no password and the row's designation, then status 3;
//      4.3 tablebridge converts the client folder into "zeltov23.abs" of the scratch folder;
//      4.4 the database copied into the slot's client folder (the copy back of an opening);
//      4.5 the slot gets the row's status; a client whose conversion gave no database takes no
//          slot (free again, "NN");
//   5. a configuration that could not be converted or read, and the clients that could not be
//      converted, are reported; the scratch folder is removed.
void Altdatenuebernahme::uebernehmen(const QString &konfiguration)
{
    const QString alt = QFileInfo(konfiguration).absolutePath();
    // Step 1.
    if (enthaelt(alt, marker))
        return;
    // Step 2.
    const QString scratch = auswahl_.tempvz + u"/altdaten"_s;
    QDir(scratch).removeRecursively();
    QDir().mkpath(scratch);
    const QString cfg = scratch + u"/zeltocfg.abs"_s;
    std::optional<datamodule::WaitCursor> warten;
    warten.emplace();
    QString fehler;
    const bool liste = auswahl_.konvertieren(
        alt, cfg, u"NoLogfile NoDeleteTable NoMessage NoScreen"_s, u"zltcfg"_s, &fehler);
    // Step 3.
    QFile markerdatei(alt + u'/' + marker);
    markerdatei.open(QIODevice::WriteOnly);
    markerdatei.close();

    // Step 4.
    QList<AlterMandant> mandanten;
    if (liste) {
        try {
            mandanten = alteMandanten(cfg);
        } catch (const db::DbError &e) {
            fehler = e.message();
        }
    }
    const QString wurzel = wurzelVon(alt);
    QStringList nichtUmgewandelt;
    for (const AlterMandant &m : std::as_const(mandanten)) {
        const QString ordner = windowsPfadAbbilden(wurzel, alt, m.ordner);
        if (ordner.isEmpty() || !enthaelt(ordner, u"J.DB"_s))
            continue;
        // Step 4.1.
        auswahl_.neuerplatz();
        int t = auswahl_.datensaetze() - 1;
        if (t < 1 || auswahl_.mandanten[t].status != SlotStatus::FreiUnbenutzt)
            t = auswahl_.datensaetze();
        // Step 4.2.
        auswahl_.belegeplatz(t, m.status, QString(), m.bezeichnung);
        auswahl_.setzestatus(t, SlotStatus::Datenverarbeitung);
        // Step 4.3.
        const QString ziel = scratch + u"/mandant"_s;
        QDir(ziel).removeRecursively();
        QDir().mkpath(ziel);
        // Steps 4.4 and 4.5.
        if (auswahl_.konvertieren(ordner, ziel + u"/zeltov23.abs"_s,
                                  u"NoLogfile NoDeleteTable NoMessage"_s, u"J"_s) &&
            auswahl_.mandantzurueck(ziel, u"ZLT"_s + routines::nullfuenfstellig(t), true)) {
            auswahl_.setzestatus(t, m.status);
        } else {
            auswahl_.belegeplatz(t, SlotStatus::FreiUnbenutzt, QString(), u"NN"_s);
            nichtUmgewandelt << m.bezeichnung + u" ("_s + ordner + u')';
        }
    }
    QDir(scratch).removeRecursively();
    warten.reset();

    // Step 5.
    if (!fehler.isEmpty())
        ui::showWarning(u"Die Mandantenliste der Vorgängerversion in "_s + alt +
                        u" konnte nicht umgewandelt werden. Es wurden keine Mandanten "
                        "übernommen.\r"_s +
                        fehler);
    if (!nichtUmgewandelt.isEmpty())
        ui::showWarning(u"Folgende Mandanten der Vorgängerversion konnten nicht umgewandelt "
                        "werden und wurden nicht übernommen:\r"_s +
                        nichtUmgewandelt.join(u'\r'));
}

} // namespace zelto::shell
