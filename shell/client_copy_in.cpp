// The copy in of a client (`mandantholen`) and the conversion of old-format tables by
// tablebridge.
//
// Old-format tables (Paradox "*.db" and their companions) and macro files are moved out of the
// client folder into the working folder, where the conversion and the data module read them.
// Trap: a move that ran before its conversion succeeded would lose the old books when the tool
// is missing or fails (the working folder is emptied after the session); so the client folder
// gives up such files only once nothing needs converting or the conversion has produced its
// database.

#include "shell/client_selection.h"

#include "core/routines/files.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "shell/tablebridge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// The files that stay in a client folder: databases and reference files.
bool bleibtImMandantenordner(const QString &datei)
{
    const QString endung = QFileInfo(datei).suffix().toLower();
    return endung == u"abs"_s || endung == u"txt"_s || endung == u"dtd"_s;
}

// A copy that does not wait for the disc. For the template's reference files only: their copy in
// the working folder is read during the session and made again at the next opening, so a crash
// that loses it loses nothing, while waiting for each of them took a good part of an opening.
bool kopierenOhneWarten(const QString &quelle, const QString &ziel, QString *grund)
{
    QFile::remove(ziel);
    QFile datei(quelle);
    if (datei.copy(ziel))
        return true;
    *grund = u"Die Datei %1 kann nicht nach %2 kopiert werden (%3)."_s.arg(quelle, ziel,
                                                                           datei.errorString());
    return false;
}

// Copies every file of `quelle` into `ziel`, each on the disc before the next (`synchron`) or
// not; the names of the files copied. Why a file could not be copied is added to `fehler`.
QStringList dateienkopieren(const QString &quelle, const QString &ziel, QStringList &fehler,
                            bool synchron = true)
{
    QStringList kopiert;
    const QDir ordner(quelle);
    for (const QString &name : ordner.entryList(QDir::Files | QDir::Hidden)) {
        QString grund;
        const QString von = ordner.filePath(name);
        const QString nach = ziel + u'/' + name;
        if (synchron ? routines::dateikopieren(von, nach, &grund)
                     : kopierenOhneWarten(von, nach, &grund))
            kopiert << name;
        else
            fehler << grund;
    }
    return kopiert;
}

} // namespace

bool enthaelt(const QString &ordner, const QString &name)
{
    return !QDir(ordner).entryList({name}, QDir::Files | QDir::Hidden).isEmpty();
}

namespace {

// The old tables of the folder (file names ending in ".db", any case).
QStringList alteTabellen(const QString &ordner)
{
    QStringList tabellen;
    for (const QString &name : QDir(ordner).entryList(QDir::Files | QDir::Hidden)) {
        if (name.endsWith(u".db"_s, Qt::CaseInsensitive))
            tabellen << name;
    }
    return tabellen;
}

// The tables of the database file (upper case); none when it cannot be read.
QStringList tabellenVon(const QString &datei)
{
    QStringList tabellen;
    try {
        db::Database &ziel = db::Database::define(u"UMWANDLUNG"_s, datei);
        ziel.open();
        for (const QString &name : ziel.tableNames())
            tabellen << name.toUpper();
        ziel.close();
    } catch (const db::DbError &) {
    }
    return tabellen;
}

// What a conversion may take: the base time plus 30 seconds for every MiB of old tables (with
// their memo and index files), so a damaged table that makes the tool loop cannot hold the
// program for ever.
int zeitgrenze(const QString &ordner, int grundzeitMs)
{
    qint64 bytes = 0;
    for (const QFileInfo &datei : QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString endung = datei.suffix().toLower();
        if (endung == u"db"_s || endung == u"mb"_s || endung == u"px"_s)
            bytes += datei.size();
    }
    return int(qMin<qint64>(grundzeitMs + bytes * 30000 / (1024 * 1024), 24 * 3600 * 1000));
}

} // namespace

bool ClientSelection::konvertieren(const QString &ordner, const QString &ziel,
                                   const QString &optionen, const QString &tabelle, QString *fehler)
{
    QStringList argumente{ordner, ziel};
    if (!optionen.isEmpty())
        argumente << optionen;
    const QStringList alt = alteTabellen(ordner);
    const os::ProcessResult ergebnis =
        tablebridgeStarten(tablebridge, programFolder_, argumente,
                           {zeitgrenze(ordner, tablebridgeGrundzeitMs), tablebridgeStopp});
    // The tool creates its target before it imports, so a target that exists says nothing: the
    // exit code and the journal table decide.
    const QStringList da = tabellenVon(ziel);
    if (ergebnis.ok() && ergebnis.exitCode == 0 && da.contains(tabelle.toUpper()))
        return true;
    if (fehler) {
        QStringList fehlend;
        for (const QString &datei : alt) {
            if (!da.contains(QFileInfo(datei).completeBaseName().toUpper()))
                fehlend << datei;
        }
        const QString grund = !ergebnis.ok() ? ergebnis.error
                              : ergebnis.exitCode != 0
                                  ? u"tablebridge endete mit dem Code %1."_s.arg(ergebnis.exitCode)
                                  : u"Das Ergebnis enthält die Tabelle %1 nicht."_s.arg(tabelle);
        *fehler =
            u"Die alten Tabellen in %1 konnten nicht umgewandelt werden. %2"_s.arg(ordner, grund) +
            (fehlend.isEmpty() ? QString()
                               : u"\rNicht übernommen: "_s + fehlend.join(u", "_s) + u'.') +
            u"\rDie alten Tabellen bleiben im Mandantenordner erhalten."_s;
    }
    return false;
}

// Steps:
//   1. the files of the client folder into `ziel` (the template into `ziel`/reserve); a file that
//      cannot be copied (a full working folder) ends the copy in with `holfehler`: books opened
//      without it would be new, empty ones, and copied back they would replace the client's;
//   2. old client tables ("j.db") converted into "zeltov23.abs";
//   3. files other than ".abs", ".txt", ".dtd" removed from the client folder once copied, unless
//      a conversion was needed and failed (see the file comment);
//   4. the user's files into `ziel` (a failure ends it as in step 1);
//   5. the old form-geometry table ("ss.db") converted into "zeltov23u.abs".
void ClientSelection::mandantholen(const QString &name, const QString &ziel, bool verschieben)
{
    holfehler.clear();
    const auto kopierfehler = [this, &ziel](const QStringList &fehler) {
        holfehler = u"Die Dateien des Mandanten konnten nicht in das Arbeitsverzeichnis %1 "
                    "kopiert werden:\r"_s.arg(ziel) +
                    fehler.join(u'\r') + u"\rDie Daten im Mandantenordner bleiben unverändert."_s;
    };
    // Step 1.
    const QString quelle = datenvz + u'/' + name;
    const bool vorlage = name.contains(u"99999"_s);
    const QString kopieziel = vorlage ? ziel + u"/reserve"_s : ziel;
    QDir().mkpath(kopieziel);
    QStringList fehler;
    const QStringList kopiert = dateienkopieren(quelle, kopieziel, fehler, !vorlage);
    if (!fehler.isEmpty()) {
        kopierfehler(fehler);
        return;
    }

    // Step 2.
    bool alteTabellenUebrig = false;
    if (enthaelt(ziel, u"j.db"_s)) {
        if (konvertieren(ziel, ziel + u"/zeltov23.abs"_s, QString(), u"J"_s, &holfehler))
            konvertiert = true;
        else
            alteTabellenUebrig = true;
    }

    // Step 3.
    if (verschieben && !alteTabellenUebrig) {
        for (const QString &datei : kopiert) {
            if (!bleibtImMandantenordner(datei))
                QFile::remove(quelle + u'/' + datei);
        }
    }

    // Step 4.
    dateienkopieren(benutzerordner(), ziel, fehler);
    if (!fehler.isEmpty()) {
        kopierfehler(fehler);
        return;
    }

    // Step 5.
    if (enthaelt(ziel, u"ss.db"_s))
        konvertieren(ziel, ziel + u"/zeltov23u.abs"_s, tablebridgeStillOptionen(), u"SS"_s);
}

} // namespace zelto::shell
