// Operations on client slots that need no open client: add and remove slots, delete a client's
// database, copy and move a client to another slot, reset a status. Every change is written to
// "DEZUDADIDOD.INI" as it happens, so a crash midway leaves the file in step with the folders
// (a slot that shows status 3 afterwards is reset by the user).

#include "shell/client_selection.h"

#include "core/routines/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

const QString clientDatabase = u"zeltov23.abs"_s;
const QString konsolidierePrefix = u"Konsolidiere "_s;

bool istQuelle(int status)
{
    return status == SlotStatus::Eingerichtet || status == SlotStatus::Gesperrt ||
           status == SlotStatus::Konsolidierungskonf;
}

bool istZiel(int status)
{
    return status == SlotStatus::FreiUnbenutzt || status == SlotStatus::FreiFreigegeben;
}

} // namespace

bool ClientSelection::kopierbar(int von, int nach) const
{
    return von != nach && von >= 1 && nach >= 1 && von <= datensaetze() && nach <= datensaetze() &&
           istQuelle(mandanten[von].status) && istZiel(mandanten[nach].status);
}

void ClientSelection::einrichtenWie(int nach, const TMandant &quelle)
{
    TMandant &m = mandanten[nach];
    m.status = SlotStatus::Eingerichtet;
    m.bezeichnung = quelle.bezeichnung;
    m.pw = quelle.pw;
    m.pwUnlesbar = quelle.pwUnlesbar;
    writeSlot(nach);
}

void ClientSelection::neuerplatz()
{
    TMandant neu;
    neu.nr = int(mandanten.size());
    mandanten.append(neu);
    speichereplaetze(1, datensaetze());
}

void ClientSelection::letztenplatzentfernen()
{
    const int n = datensaetze();
    if (n <= 1)
        return; // the only slot stays
    mandantloeschen(n);
    mandanten.removeLast();
    shell::platzentfernen(dezudadidodIni_, n);
    speichereplaetze(1, datensaetze());
}

bool ClientSelection::mandantloeschen(int r)
{
    if (r < 1 || r > datensaetze())
        return false;
    setzestatus(r, SlotStatus::Datenverarbeitung);
    const QString datei = mandantenordner(r) + u'/' + clientDatabase;
    const bool geloescht = QFileInfo::exists(datei) && QFile::remove(datei);
    if (geloescht) {
        mandanten[r].leeren();
        writeSlot(r);
    } else {
        setzestatus(r, SlotStatus::FreiFreigegeben);
    }
    return geloescht;
}

// Trap: a target in use (status 2, 3, 7) or set up would lose its database; only free slots
// (0, 4) are targets, and only a set-up or locked client (1, 5) or a configured consolidation
// (6) is a source, so no copy takes a database that an open client will write back. The copy
// carries the designation and the password, sealed or not, and is set up (status 1).
bool ClientSelection::mandantkopieren(int von, int nach)
{
    if (!kopierbar(von, nach))
        return false;
    const TMandant quelle = mandanten[von];
    setzestatus(von, SlotStatus::Datenverarbeitung);
    setzestatus(nach, SlotStatus::Datenverarbeitung);
    const QString ziel = mandantenordner(nach);
    const bool kopiert =
        QDir().mkpath(ziel) && routines::dateikopieren(mandantenordner(von) + u'/' + clientDatabase,
                                                       ziel + u'/' + clientDatabase);
    setzestatus(von, SlotStatus::Eingerichtet);
    if (kopiert)
        einrichtenWie(nach, quelle);
    else
        setzestatus(nach, SlotStatus::FreiUnbenutzt);
    return kopiert;
}

bool ClientSelection::mandantverschieben(int von, int nach)
{
    if (!kopierbar(von, nach))
        return false;
    const TMandant quelle = mandanten[von];
    setzestatus(von, SlotStatus::Datenverarbeitung);
    setzestatus(nach, SlotStatus::Datenverarbeitung);
    const QString ziel = mandantenordner(nach);
    const QByteArray zielDatei = QFile::encodeName(ziel + u'/' + clientDatabase);
    const QByteArray quellDatei = QFile::encodeName(mandantenordner(von) + u'/' + clientDatabase);
    QFile::remove(QFile::decodeName(zielDatei));
    // rename() moves within one file system at once; across file systems copy, then delete
    // the source only once the copy is complete.
    bool verschoben = QDir().mkpath(ziel) && QFileInfo::exists(QFile::decodeName(quellDatei));
    if (verschoben && ::rename(quellDatei.constData(), zielDatei.constData()) != 0) {
        verschoben =
            routines::dateikopieren(QFile::decodeName(quellDatei), QFile::decodeName(zielDatei)) &&
            QFile::remove(QFile::decodeName(quellDatei));
    }
    if (verschoben) {
        mandanten[von].leeren();
        writeSlot(von);
        einrichtenWie(nach, quelle);
    } else {
        setzestatus(nach, SlotStatus::FreiUnbenutzt);
        setzestatus(von, SlotStatus::Eingerichtet);
    }
    return verschoben;
}

bool ClientSelection::statuszuruecksetzen(int r)
{
    if (r < 1 || r > datensaetze())
        return false;
    const int status = mandanten[r].status;
    if (status != SlotStatus::WirdBearbeitet && status != SlotStatus::Datenverarbeitung &&
        status != SlotStatus::KonsolidierungOffen)
        return false;
    return setzestatus(r, mandanten[r].bezeichnung.startsWith(konsolidierePrefix)
                              ? SlotStatus::Konsolidierungskonf
                              : SlotStatus::Eingerichtet);
}

} // namespace zelto::shell
