// Opening a client from the client-selection window: the start button, the set-up of a new
// client, the opening loop with its copy in, copy back and backup, and `aufruf`, which runs one
// session of the data module and the client's window.
//
// The copy back is the only way a session's work reaches the client folder. When it fails (or the
// data module could not write its memory tables back), the working copies stay where they are and
// the working folder is not emptied: the next start rescues them as a backup and a new slot.

#include "shell/ui/client_selection_window.h"

#include "accounts/ui/account_list_window.h"
#include "accounts/ui/account_picker.h"
#include "accounts/ui/account_sheet_window.h"
#include "accounts/ui/account_window_opening.h"
#include "accounts/ui/ebilanz_position_picker.h"
#include "accounts/ui/journal_window.h"
#include "accounts/ui/standard_chart_window.h"

#include "core/datamodule/form_sizes.h"
#include "core/routines/files.h"
#include "core/ui/progress_splash_window.h"
#include "core/ui/window_geometry.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"
#include "platform/ui/message_box.h"
#include "shell/close_codes.h"
#include "shell/consolidation.h"
#include "shell/ui/conversion_stop_window.h"
#include "shell/ui/main_window.h"
#include "shell/ui/new_client_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// Upper case with the German letters spelt out, as the captions are compared.
QString grossTransliteriert(const QString &text)
{
    return text.toUpper()
        .replace(u"Ä"_s, u"AE"_s)
        .replace(u"Ö"_s, u"OE"_s)
        .replace(u"Ü"_s, u"UE"_s)
        .replace(u"ß"_s, u"SS"_s)
        .replace(u"ẞ"_s, u"SS"_s);
}

} // namespace

// Steps:
//   1. the new-client values reset;
//   2. by the start caption: "EINR" sets a new client up (a cancelled dialog ends here); otherwise
//      the password prompt, then "START" opens normally, "ANSEHEN" for viewing only;
//   3. the opening loop (mandantStarten).
void TD_O1::startenClick()
{
    const int r = ausgewaehlt();
    int a = auswahl_.mandanten[r].status;
    // Step 1.
    auswahl_.neuwerteZuruecksetzen();
    // Step 2.
    const QString caption = grossTransliteriert(starten_->text());
    if (!starten_->isVisibleTo(this) || caption.isEmpty())
        return;
    int code = codeNormal;
    bool ansehen = false;
    bool neu = false;
    if (caption.contains(u"EINR"_s)) {
        if (!neuerMandant(r))
            return;
        neu = true;
        a = SlotStatus::Eingerichtet;
    } else {
        if (!kennwortabfrage(r))
            return;
        if (!caption.contains(u"START"_s) && caption.contains(u"ANSEHEN"_s)) {
            code = codeAnsehen;
            ansehen = true;
        }
    }
    // Step 3.
    mandantStarten(r, a, code, ansehen, neu);
}

// Steps:
//   1. a slot that held a client loses its database; the slot reads "unbenutzt", status 0;
//   2. the dialog "Neuer Mandant";
//   3. OK: the values are kept and the slot set up (status 1) with designation and password;
//   4. cancel: nothing more.
bool TD_O1::neuerMandant(int r)
{
    // Step 1.
    if (auswahl_.mandanten[r].bezeichnung != u"unbenutzt"_s)
        auswahl_.mandantloeschen(r);
    belegeplatz(r, SlotStatus::FreiUnbenutzt, QString(), u"unbenutzt"_s);
    // Step 2.
    TD_O4 dialog(auswahl_.mandantenordner(r), auswahl_.fensterfarbe, QDate::currentDate(), this);
    dialog.move(pos() + QPoint(50, 25));
    if (dialog.exec() != QDialog::Accepted) {
        // Step 4.
        auswahl_.kopfzeile.clear();
        return false;
    }
    // Step 3.
    auswahl_.kopfzeile = dialog.bezeichnung();
    auswahl_.gesellschaftsform = qint16(dialog.gesellschaftsform());
    auswahl_.kontenrahmen = qint16(dialog.kontenrahmen());
    auswahl_.abrechnung = qint16(dialog.abrechnung());
    auswahl_.laenderkennung = qint16(dialog.laenderkennung());
    auswahl_.wjbeginn = db::dayNumber(dialog.wjbeginn());
    auswahl_.passwort = dialog.kennwort();
    belegeplatz(r, SlotStatus::Eingerichtet, auswahl_.passwort, auswahl_.kopfzeile);
    return true;
}

// Steps (slot r, status a before the start):
//   1. the window hidden; unless a = 2 the slot shows status 3; "ZELTO.INI" names the open slot;
//   2. repeated while the close code is 1:
//      2.1 the splash window shown; unless code 1: the template and the client copied in (or an
//          emergency copy taken); converted old tables are copied back at once;
//      2.2 unless view-only, status 2; the splash window hidden; the session runs (`aufruf`);
//      2.3 unless a = 2 or code 2, status 3; the new-client values reset; the splash window
//          shown;
//      2.4 unless code 2: the copy back (working copies removed for code 0); when it fails the
//          working copies stay, the user is told, and the loop ends here;
//      2.5 unless code 1: the working folder emptied;
//      2.6 code 0 or 1, not view-only: the automatic backup; the splash window hidden;
//   3. unless a = 2 the slot returns to a; "ZELTO.INI" names no slot; the window shown again.
void TD_O1::mandantStarten(int r, int a, int code, bool ansehen, bool neu)
{
    const QString aktvz = u"ZLT"_s + routines::nullfuenfstellig(r);
    const QString tempvz = auswahl_.tempvz;
    // Step 1.
    hide();
    if (a != SlotStatus::WirdBearbeitet)
        setzestatus(SlotStatus::Datenverarbeitung);
    auswahl_.setzeoffenenMandanten(r);

    // Step 2.
    do {
        // Step 2.1.
        splash(true);
        if (code != codeNeustart) {
            auswahl_.mandantholen(u"ZLT99999"_s, tempvz);
            QString fehler = auswahl_.holfehler;
            auswahl_.konvertiert = false;
            const QString notordner = tempvz + u'/' + QString::number(r);
            const bool notsicherung = QFileInfo::exists(notordner + u"/zeltov23.abs"_s);
            if (fehler.isEmpty() && notsicherung &&
                ui::confirm(u"Für diesen Mandanten wurde eine Notsicherung wegen Ausfall des "
                            "ZELTO-Servers gefunden. Soll diese Buchhaltung gestartet werden? JA "
                            "startet die gesicherte Buchhaltung, NEIN startet die Buchhaltung auf "
                            "dem Server. Die Notsicherung wird gelöscht."_s)) {
                for (const QString &datei : {u"zeltov23.abs"_s, u"zeltov23u.abs"_s}) {
                    if (QFileInfo::exists(notordner + u'/' + datei))
                        routines::dateikopieren(notordner + u'/' + datei, tempvz + u'/' + datei,
                                                &fehler);
                }
            } else if (fehler.isEmpty()) {
                auswahl_.mandantholen(aktvz, tempvz);
                fehler = auswahl_.holfehler;
                if (auswahl_.konvertiert)
                    auswahl_.mandantzurueck(tempvz, aktvz, false);
            }
            // A copy in that did not arrive whole (a full working folder, old tables that could
            // not be converted) opens nothing: books opened without their file would be new ones
            // and replace the client's at the close. The client folder and an emergency copy
            // keep everything.
            if (!fehler.isEmpty()) {
                splash(false);
                ui::showError(fehler);
                routines::dateienloeschen(tempvz);
                break;
            }
            if (notsicherung)
                routines::dateienloeschen(notordner);
        }

        // Step 2.2.
        if (!ansehen)
            setzestatus(SlotStatus::WirdBearbeitet);
        splash(false);
        Oeffnungswerte werte;
        werte.condition = code;
        werte.laenderkennung = auswahl_.laenderkennung;
        werte.gesellschaftsform = auswahl_.gesellschaftsform;
        werte.kontenrahmen = auswahl_.kontenrahmen;
        werte.abrechnung = auswahl_.abrechnung;
        werte.wjbeginn = auswahl_.wjbeginn;
        werte.kopfzeile = auswahl_.kopfzeile;
        werte.neu = neu;
        werte.mnr = r;
        const ClientSession::Ende ende = aufruf(werte);
        code = ende.code;

        // Step 2.3.
        if (a != SlotStatus::WirdBearbeitet && code != codeAnsehen)
            setzestatus(SlotStatus::Datenverarbeitung);
        auswahl_.neuwerteZuruecksetzen();
        splash(true);

        // Step 2.4.
        if (code != codeAnsehen) {
            QString grund;
            if (!ende.zurueckgeschrieben ||
                !auswahl_.mandantzurueck(tempvz, aktvz, code == codeNormal, &grund)) {
                splash(false);
                ui::showError(u"Die Daten des Mandanten konnten nicht in den Ordner "_s +
                              auswahl_.mandantenordner(r) + u" zurückgeschrieben werden."_s +
                              (grund.isEmpty() ? QString() : u"\r"_s + grund) +
                              u"\rDie bisherigen Daten im Mandantenordner bleiben unverändert. "
                              "Die Arbeitskopie bleibt im Arbeitsverzeichnis "_s +
                              tempvz +
                              u" erhalten und wird beim nächsten Programmstart gesichert. Schaffen "
                              "Sie vorher freien Platz auf dem Datenträger."_s);
                break;
            }
        }
        // Step 2.5.
        if (code != codeNeustart)
            routines::dateienloeschen(tempvz);
        // Step 2.6.
        if ((code == codeNormal || code == codeNeustart) && !ansehen &&
            !auswahl_.sicherunganlegen(r, a)) {
            splash(false);
            ui::showWarning(u"Die Sicherung des Mandanten konnte nicht im Ordner "_s +
                            auswahl_.sicherungsordner(r) +
                            u" geschrieben werden (ist der Datenträger voll?). Die Daten des "
                            "Mandanten selbst wurden gespeichert."_s);
        }
        splash(false);
        neu = false;
    } while (code == codeNeustart && !beendenNachSitzung_);

    // Step 3.
    if (a != SlotStatus::WirdBearbeitet)
        auswahl_.setzestatus(r, a);
    meldeSchreibfehler();
    // The working copies stay registered as open while they were kept after a failed copy back,
    // so the next start knows which slot they belong to.
    if (QFileInfo(tempvz + u"/zeltov23.abs"_s).size() == 0)
        auswahl_.setzeoffenenMandanten(0);
    show();
    zeigeplaetze();
    if (beendenNachSitzung_)
        close();
}

// Steps:
//   1. the data module created on the working copies, opened and, in a consolidation run, the
//      clients merged into it (a failure is shown and the session ends as discarded: nothing
//      is written back);
//   2. the form-geometry store (the journal module and the windows that live with the client
//      join here once they exist); `openfertig` := true;
//   3. the main window with its starting code, caption, geometry and column choice, shown
//      modally;
//   4. the form-geometry store stores every window and is freed; the close code closes the data
//      module.
ClientSession::Ende TD_O1::aufruf(const Oeffnungswerte &werte)
{
    // Step 1.
    ClientSession sitzung(auswahl_);
    try {
        sitzung.oeffnen(werte);
    } catch (const db::DbError &e) {
        ui::showError(u"Der Mandant konnte nicht geöffnet werden.\r"_s + e.message());
        return {codeAnsehen, true, {}};
    }
    QCoreApplication::processEvents();

    // Step 2. The account sheet, the account picker, the standard chart, the account list and the
    // journal window live with the client, hidden until they are asked for.
    auto kontoblatt = std::make_unique<accounts::TD_K1>();
    auto kontenliste = std::make_unique<accounts::TD_J4>();
    auto standardkonten = std::make_unique<accounts::TD_Q1>();
    auto summenliste = std::make_unique<accounts::TD_J1>();
    auto journal = std::make_unique<accounts::TD_L1>();
    // The E-Bilanz position picker, and the account window that a booking may ask for.
    auto positionen = std::make_unique<accounts::TNewBilSelect>();
    const accounts::AccountWindowOpening kontenfenster;
    std::unique_ptr<datamodule::TSizes> sizes = coreui::SizesCreate();
    auswahl_.openfertig = true;

    // Step 3.
    auto fenster = std::make_unique<TD_A1>();
    fenster->condition = werte.condition == codeNeustart ? codeNormal : werte.condition;
    QString titel = u"ZELTO ("_s + auswahl_.mandanten[werte.mnr].bezeichnung + u')';
    if (!werte.sicherungVom.isEmpty())
        titel += u" – wiederhergestellter Stand der Sicherung vom "_s + werte.sicherungVom;
    fenster->setWindowTitle(titel);
    coreui::sset(*fenster);
    fenster->setTagBits(coreui::formTag(*fenster));
    sitzung_ = fenster.get();
    fenster->exec();
    sitzung_ = nullptr;

    // Step 4. The window goes before the journal module whose rows it shows.
    coreui::setFormTag(*fenster, fenster->tagBits());
    coreui::SizesDestroy(sizes);
    const int code = fenster->condition;
    // The windows shown beside the main window are its children by then: they go first.
    journal.reset();
    positionen.reset();
    standardkonten.reset();
    kontenliste.reset();
    summenliste.reset();
    kontoblatt.reset();
    fenster.reset();
    const ClientSession::Ende ende = sitzung.schliessen(code);
    if (!ende.fehler.isEmpty())
        ui::showError(ende.fehler);
    return ende;
}

void TD_O1::splash(bool zeigen)
{
    if (!zeigen) {
        splash_->hide();
        stoppFenster_.reset();
        return;
    }
    splash_->ProgressBar1->hide();
    splash_->show();
    splash_->raise();
    QCoreApplication::processEvents();
}

// Closing this window while a client is open (the session ends, for instance) first closes the
// client with its changes kept, unless it was opened for viewing only; the window closes once
// the opening loop has copied the client back.
void TD_O1::closeEvent(QCloseEvent *event)
{
    if (!sitzung_) {
        QMainWindow::closeEvent(event);
        // The program does not end with its last visible window (one is hidden while a client
        // is open); closing this one ends it.
        if (event->isAccepted() && !QApplication::quitOnLastWindowClosed())
            QCoreApplication::quit();
        return;
    }
    beendenNachSitzung_ = true;
    if (sitzung_->condition != codeAnsehen)
        sitzung_->condition = codeNormal;
    sitzung_->close();
    event->ignore();
}

// A consolidation designation runs the consolidation button when it is offered; any other slot
// the start button when it is offered.
void TD_O1::doppelklick()
{
    const int r = ausgewaehlt();
    if (istKonsolidierung(auswahl_.mandanten[r].bezeichnung)) {
        if (konsolidieren_->isVisibleTo(this))
            konsolidierungClick();
        else
            ui::showError(
                u"Der Mandant kann während einer Datenverarbeitung nicht aufgerufen werden."_s);
        return;
    }
    if (starten_->isVisibleTo(this))
        startenClick();
}

} // namespace zelto::shell
