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

// Copies every file of `quelle` into `ziel`; the names of the files copied.
QStringList dateienkopieren(const QString &quelle, const QString &ziel)
{
    QStringList kopiert;
    const QDir ordner(quelle);
    for (const QString &name : ordner.entryList(QDir::Files | QDir::Hidden)) {
        if (routines::dateikopieren(ordner.filePath(name), ziel + u'/' + name))
            kopiert << name;
    }
    return kopiert;
}

} // namespace

bool enthaelt(const QString &ordner, const QString &name)
{
    return !QDir(ordner).entryList({name}, QDir::Files | QDir::Hidden).isEmpty();
}

bool ClientSelection::konvertieren(const QString &ordner, const QString &ziel,
                                   const QString &optionen, QString *startfehler)
{
    QStringList argumente{ordner, ziel};
    if (!optionen.isEmpty())
        argumente << optionen;
    const os::ProcessResult ergebnis = tablebridgeStarten(tablebridge, programFolder_, argumente);
    if (!ergebnis.ok()) {
        if (startfehler)
            *startfehler = ergebnis.error;
        return false;
    }
    return QFileInfo(ziel).size() > 0;
}

// Steps:
//   1. the files of the client folder into `ziel` (the template into `ziel`/reserve);
//   2. old client tables ("j.db") converted into "zeltov23.abs";
//   3. files other than ".abs", ".txt", ".dtd" removed from the client folder once copied, unless
//      a conversion was needed and failed (see the file comment);
//   4. the user's files into `ziel`;
//   5. the old form-geometry table ("ss.db") converted into "zeltov23u.abs".
void ClientSelection::mandantholen(const QString &name, const QString &ziel, bool verschieben)
{
    // Step 1.
    const QString quelle = datenvz + u'/' + name;
    const bool vorlage = name.contains(u"99999"_s);
    const QString kopieziel = vorlage ? ziel + u"/reserve"_s : ziel;
    QDir().mkpath(kopieziel);
    const QStringList kopiert = dateienkopieren(quelle, kopieziel);

    // Step 2.
    bool alteTabellenUebrig = false;
    if (enthaelt(ziel, u"j.db"_s)) {
        if (konvertieren(ziel, ziel + u"/zeltov23.abs"_s, QString()))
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
    dateienkopieren(benutzerordner(), ziel);

    // Step 5.
    if (enthaelt(ziel, u"ss.db"_s))
        konvertieren(ziel, ziel + u"/zeltov23u.abs"_s, tablebridgeStillOptionen());
}

} // namespace zelto::shell
