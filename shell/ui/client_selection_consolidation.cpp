// Consolidation from the client-selection window: the set-up of a consolidation slot through the
// choice `TD_O8`, and the run that copies the listed clients into their working folders, opens
// the slot with the close code n × 256 (the data module merges them) and copies the result back.
//
// Before the data module opens, the run makes sure that every listed slot is set up and that its
// copy arrived: otherwise it stops with a message naming the slot and merges nothing. The working
// folders of the listed clients ("Arbeit1" …) are removed however the run ends.

#include "shell/ui/client_selection_window.h"

#include "core/routines/files.h"
#include "core/ui/about_window.h"
#include "platform/ui/message_box.h"
#include "shell/close_codes.h"
#include "shell/consolidation.h"
#include "shell/ui/consolidation_clients_dialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// The progress window of a run, ended on every way out before the data module ended it.
class Fortschritt {
public:
    explicit Fortschritt(int n) : fenster_(new coreui::TD_Z1)
    {
        fenster_->alsWartefenster(u"Konsolidierung von "_s + QString::number(n) +
                                  u" Buchhaltungen"_s);
        QCoreApplication::processEvents();
    }
    ~Fortschritt() { beenden(); }
    Fortschritt(const Fortschritt &) = delete;
    Fortschritt &operator=(const Fortschritt &) = delete;

    void zeigen(const QString &text)
    {
        if (fenster_)
            fenster_->zeigeFortschritt(text);
        QCoreApplication::processEvents();
    }
    void beenden()
    {
        if (fenster_ && fenster_->isVisible())
            fenster_->beenden();
        fenster_.clear();
    }

private:
    QPointer<coreui::TD_Z1> fenster_;
};

} // namespace

void TD_O1::konsolidierungClick()
{
    if (!konsolidieren_->isVisibleTo(this))
        return;
    const int s = ausgewaehlt();
    const int status = auswahl_.mandanten[s].status;
    if (status == SlotStatus::FreiUnbenutzt || status == SlotStatus::FreiFreigegeben)
        konsolidierungEinrichten(s);
    else if (status == SlotStatus::Konsolidierungskonf)
        konsolidierungStarten(s);
}

// Steps:
//   1. status 3; `TD_O8` at this window's position and colour, this window hidden meanwhile;
//   2. OK with two or more clients: the window shown again and the slot set up (a copy of the
//      first client's database; when it does not arrive, the slot is free again and the user
//      is told);
//   3. cancel or fewer than two: status 0, the window shown again.
void TD_O1::konsolidierungEinrichten(int s)
{
    // Step 1.
    setzestatus(SlotStatus::Datenverarbeitung);
    TD_O8 dialog(auswahl_.mandanten, auswahl_.fensterfarbe, this);
    dialog.move(pos());
    hide();
    const bool ok = dialog.exec() == QDialog::Accepted && dialog.sl.size() >= 2;
    show();
    if (!ok) {
        // Step 3.
        setzestatus(SlotStatus::FreiUnbenutzt);
        return;
    }
    // Step 2.
    const bool eingerichtet = shell::konsolidierungEinrichten(auswahl_, s, dialog.sl);
    meldeSchreibfehler();
    zeigeplaetze();
    if (!eingerichtet)
        ui::showError(u"Die Buchhaltung des Mandanten "_s + QString::number(dialog.sl.value(0)) +
                      u" konnte nicht in den Ordner "_s + auswahl_.mandantenordner(s) +
                      u" kopiert werden. Die Konsolidierung wurde nicht eingerichtet."_s);
}

// Steps (slot s, status 6):
//   1. the slot numbers from the designation; they must name set-up slots (else a message);
//   2. the about window as the progress window;
//   3. the password of each listed client; the first refusal ends the run;
//   4. the new-client values reset; d := the slot's status; unless d = 2 status 7;
//   5. each listed client copied into its working folder; a copy without the client's database
//      ends the run with a message;
//   6. this window hidden; "ZELTO.INI" names the slot as open;
//   7. the template's reference data and the slot's own client copied into the working folder;
//   8. the session with close code n × 256: the data module merges and ends the progress window;
//   9. status 3; the new-client values reset;
//  10. the clients' working folders removed;
//  11. unless the session discarded its work: the copy back (working copies removed for code 0);
//      when it fails the working copies stay and the user is told; else the working folder
//      emptied;
//  12. code 0 or 1: the automatic backup;
//  13. unless d = 2 status d; "ZELTO.INI" names no slot; the window shown again.
// Unlike a normal opening, the run is not repeated for code 1.
void TD_O1::konsolidierungStarten(int s)
{
    // Step 1.
    const QList<int> plaetze = konsolidierteMandanten(auswahl_.mandanten[s].bezeichnung);
    const int n = int(plaetze.size());
    if (const QString fehler = konsolidierungPruefen(auswahl_, plaetze); !fehler.isEmpty()) {
        ui::showError(fehler);
        return;
    }
    // Step 2.
    Fortschritt fortschritt(n);
    // Step 3.
    for (const int r : plaetze) {
        if (!kennwortabfrage(r))
            return;
    }
    // Step 4.
    auswahl_.neuwerteZuruecksetzen();
    const int d = auswahl_.mandanten[s].status;
    const QString aktvz = u"ZLT"_s + routines::nullfuenfstellig(s);
    const QString tempvz = auswahl_.tempvz;
    if (d != SlotStatus::WirdBearbeitet)
        auswahl_.setzestatus(s, SlotStatus::KonsolidierungOffen);
    zeigeplaetze();
    // Step 5.
    Konsolidierungsordner ordner(tempvz, n);
    const QString kopierfehler = konsolidierungHolen(auswahl_, plaetze, [&fortschritt](int k) {
        fortschritt.zeigen(u"Kopiere Buchhaltung "_s + QString::number(k) +
                           u" in temporäres Verzeichnis ..."_s);
    });
    if (!kopierfehler.isEmpty()) {
        ordner.entfernen();
        routines::dateienloeschen(tempvz);
        fortschritt.beenden();
        if (d != SlotStatus::WirdBearbeitet)
            auswahl_.setzestatus(s, d);
        meldeSchreibfehler();
        zeigeplaetze();
        ui::showError(kopierfehler);
        return;
    }
    // Step 6.
    hide();
    auswahl_.setzeoffenenMandanten(s);
    // Step 7.
    auswahl_.mandantholen(u"ZLT99999"_s, tempvz);
    auswahl_.mandantholen(aktvz, tempvz);
    // Step 8.
    Oeffnungswerte werte;
    werte.condition = n * 256;
    werte.laenderkennung = auswahl_.laenderkennung;
    werte.wjbeginn = auswahl_.wjbeginn;
    werte.mnr = s;
    const ClientSession::Ende ende = aufruf(werte);
    fortschritt.beenden();
    const int code = ende.code;
    // Step 9.
    auswahl_.setzestatus(s, SlotStatus::Datenverarbeitung);
    auswahl_.neuwerteZuruecksetzen();
    // Step 10.
    ordner.entfernen();
    // Step 11.
    bool zurueck = true;
    if (code != codeAnsehen) {
        zurueck = ende.zurueckgeschrieben && auswahl_.mandantzurueck(tempvz, aktvz, code == 0);
        if (!zurueck)
            ui::showError(u"Die Daten des Mandanten konnten nicht in den Ordner "_s +
                          auswahl_.mandantenordner(s) +
                          u" zurückgeschrieben werden.\rDie Arbeitskopie bleibt im "
                          "Arbeitsverzeichnis "_s +
                          tempvz + u" erhalten und wird beim nächsten Programmstart gesichert."_s);
    }
    if (zurueck)
        routines::dateienloeschen(tempvz);
    // Step 12.
    if (zurueck && (code == codeNormal || code == codeNeustart))
        auswahl_.sicherunganlegen(s, d);
    // Step 13.
    if (d != SlotStatus::WirdBearbeitet)
        auswahl_.setzestatus(s, d);
    meldeSchreibfehler();
    if (zurueck)
        auswahl_.setzeoffenenMandanten(0);
    show();
    zeigeplaetze();
    if (beendenNachSitzung_)
        close();
}

} // namespace zelto::shell
