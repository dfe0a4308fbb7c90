// The backup copy of a client into a folder of the user's choice, and restoring a client from a
// backup: from any archive ("Lokale Sicherung...") or from one of the
// client's automatic backups ("vom Server..."). The restored data are opened like a client with
// code 4 and replace the client's own only when that session ends with its changes kept; the
// books they replace are first written as a backup of their own, so a restore never loses a
// state.

#include "shell/ui/client_selection_window.h"

#include "core/routines/files.h"
#include "platform/ui/message_box.h"
#include "shell/backups.h"
#include "shell/close_codes.h"
#include "shell/ui/backup_folder_dialog.h"
#include "shell/ui/server_backup_choice_dialog.h"

#include <QFileDialog>
#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

// Steps: status 3 and the password; the target chosen in `TD_O3`; with a target the copy, its
// failure shown; status 1 in every case (also for a locked client, as before).
void TD_O1::lokalSichernClick()
{
    const int r = ausgewaehlt();
    if (!sichern_->isEnabled())
        return;
    setzestatus(SlotStatus::Datenverarbeitung);
    if (kennwortabfrage(r)) {
        TD_O3 dialog(
            auswahl_.tempvz + u"/backup"_s, auswahl_.sicherungspfad(r),
            [this, r](const QString &pfad) { auswahl_.setzeSicherungspfad(r, pfad); },
            auswahl_.fensterfarbe, this);
        dialog.move(pos() + QPoint(100, 75));
        if (dialog.exec() == QDialog::Accepted) {
            const QString fehler = auswahl_.sicherungskopie(r, dialog.ziel());
            if (!fehler.isEmpty())
                ui::showError(fehler);
        }
    }
    auswahl_.setzestatus(r, SlotStatus::Eingerichtet);
    meldeSchreibfehler();
    zeigeplaetze();
}

void TD_O1::lokaleSicherungClick()
{
    const int r = ausgewaehlt();
    if (!zurueckspeichern_->isEnabled())
        return;
    setzestatus(SlotStatus::Datenverarbeitung);
    if (!kennwortabfrage(r)) {
        auswahl_.setzestatus(r, SlotStatus::Eingerichtet);
        zeigeplaetze();
        return;
    }
    const QString fuenf = routines::nullfuenfstellig(r);
    const QString archiv = QFileDialog::getOpenFileName(
        this, u"Datei auswählen"_s, u"/"_s,
        u"Sicherungen Mandant %1 (ZLT%2*.ZIP ZLT%2*.zip);;ZELTO Sicherungen (ZLT*.ZIP ZLT*.zip);;"
        "ZIP Dateien (*.ZIP *.zip)"_s.arg(QString::number(r), fuenf));
    if (archiv.isEmpty()) {
        auswahl_.setzestatus(r, SlotStatus::Eingerichtet);
        zeigeplaetze();
        return;
    }
    zurueckspeichern(r, archiv);
}

void TD_O1::vomServerClick()
{
    const int r = ausgewaehlt();
    if (!zurueckspeichern_->isEnabled() || !kennwortabfrage(r))
        return;
    TD_O7 dialog(auswahl_.sicherungsordner(r), auswahl_.fensterfarbe, this);
    if (dialog.exec() != QDialog::Accepted || dialog.datei().isEmpty())
        return;
    setzestatus(SlotStatus::Datenverarbeitung);
    zurueckspeichern(r, dialog.datei());
}

// Steps:
//   1. the splash window shown; the archive unpacked into the working folder (refused archives
//      are reported; the client's data stay untouched); the user asked, with the backup's date,
//      whether to open it (no: the working folder emptied, nothing else changes);
//   2. the template copied in; status 2; the window and the splash window hidden;
//   3. the session, opened with code 4, its caption naming the restored state;
//   4. status 3; unless code 2 the client's current books written as a backup, then the
//      restored data copied back over them (for code 0 the working copies removed); a backup
//      that cannot be written keeps the restored data in the working folder instead; unless
//      code 1 the working folder emptied;
//   5. status 1; with code 1 the client is started again at once from its own folder.
void TD_O1::zurueckspeichern(int r, const QString &archiv)
{
    const QString tempvz = auswahl_.tempvz;
    // Step 1.
    splash(true);
    const ClientSelection::Einspielung einspielung = auswahl_.sicherungeinspielen(archiv);
    if (!einspielung.ok()) {
        splash(false);
        ui::showError(einspielung.fehler);
        auswahl_.setzestatus(r, SlotStatus::Eingerichtet);
        zeigeplaetze();
        return;
    }
    const QString vom =
        QLocale(QLocale::German).toString(sicherungszeit(archiv), u"dd.MM.yyyy, HH:mm 'Uhr'"_s);
    splash(false);
    if (!ui::confirm(u"Die Sicherung vom %1 wird geöffnet.\rWenn Sie beim Beenden speichern, "
                     "ersetzt sie den aktuellen Stand des Mandanten; der aktuelle Stand wird "
                     "vorher als eigene Sicherung abgelegt.\rSicherung öffnen?"_s.arg(vom),
                     ui::Button::No)) {
        routines::dateienloeschen(tempvz);
        auswahl_.setzestatus(r, SlotStatus::Eingerichtet);
        zeigeplaetze();
        return;
    }
    splash(true);

    // Step 2.
    auswahl_.mandantholen(u"ZLT99999"_s, tempvz);
    auswahl_.setzestatus(r, SlotStatus::WirdBearbeitet);
    auswahl_.setzeoffenenMandanten(r);
    hide();
    splash(false);

    // Step 3.
    Oeffnungswerte werte;
    werte.condition = codeWiederhergestellt;
    werte.mnr = r;
    werte.sicherungVom = vom;
    const ClientSession::Ende ende = aufruf(werte);
    const int code = ende.code;

    // Step 4.
    auswahl_.setzestatus(r, SlotStatus::Datenverarbeitung);
    show();
    bool erhalten = true;
    if (code != codeAnsehen && ende.zurueckgeschrieben &&
        !auswahl_.sicherunganlegen(r, SlotStatus::Datenverarbeitung)) {
        erhalten = false;
        ui::showError(u"Der bisherige Stand des Mandanten konnte nicht gesichert werden und wird "
                      "darum nicht ersetzt.\rDie zurückgespeicherten Daten bleiben im "
                      "Arbeitsverzeichnis "_s +
                      tempvz + u" erhalten und werden beim nächsten Programmstart gesichert."_s);
    } else if (code != codeAnsehen) {
        erhalten = ende.zurueckgeschrieben &&
                   auswahl_.mandantzurueck(tempvz, u"ZLT"_s + routines::nullfuenfstellig(r),
                                           code == codeNormal);
        if (!erhalten)
            ui::showError(u"Die zurückgespeicherten Daten konnten nicht in den Ordner "_s +
                          auswahl_.mandantenordner(r) +
                          u" geschrieben werden.\rSie bleiben im Arbeitsverzeichnis "_s + tempvz +
                          u" erhalten und werden beim nächsten Programmstart gesichert."_s);
    }
    if (erhalten && code != codeNeustart)
        routines::dateienloeschen(tempvz);
    if (erhalten)
        auswahl_.setzeoffenenMandanten(0);

    // Step 5.
    auswahl_.setzestatus(r, SlotStatus::Eingerichtet);
    meldeSchreibfehler();
    zeigeplaetze();
    if (erhalten && code == codeNeustart) {
        waehle(r);
        startenClick();
    }
}

} // namespace zelto::shell
