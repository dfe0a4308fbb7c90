// The disc images of a slot's backups in the client-selection window: writing the next image
// (by menu, or when the automatic backup asks for it with WM_SICHERUNGSABBILD) and burning a
// chosen image through the disc writer `TBurner`.
#include "shell/ui/client_selection_window.h"

#include "core/routines/files.h"
#include "exchange/ui/disc_burner_dialog.h"
#include "platform/ui/message_box.h"
#include "shell/disc_images.h"
#include "shell/ui/colours.h"
#include "shell/ui/server_backup_choice_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

void TD_O1::windowMessage(const ui::WindowMessage &message)
{
    if (message.id == WM_SICHERUNGSABBILD && message.wParam >= 1 &&
        message.wParam <= auswahl_.datensaetze())
        sicherungsabbild(int(message.wParam));
}

// The window takes no input while the image is written, but stays painted: the writer's events
// pump the pending ones.
void TD_O1::sicherungsabbild(int r)
{
    disc::DiscEvents events;
    events.importing = [](const QString &) { QCoreApplication::processEvents(); };
    events.imaging = [](const disc::ImageProgress &) {
        QCoreApplication::processEvents();
        return false;
    };
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auswahl_.sicherungsabbild(r, events, [this] { zeigeplaetze(); });
    QApplication::restoreOverrideCursor();
    setEnabled(true);
}

// Steps: status 3; the password, when the slot has one (a refusal gives the slot its status
// back); the image; the slot's own status again, so a locked slot stays locked.
void TD_O1::abbildErzeugenClick()
{
    const int r = ausgewaehlt();
    const int status = auswahl_.mandanten[r].status;
    if (status != SlotStatus::Eingerichtet && status != SlotStatus::Gesperrt)
        return;
    auswahl_.setzestatus(r, SlotStatus::Datenverarbeitung);
    zeigeplaetze();
    if (kennwortabfrage(r))
        sicherungsabbild(r);
    auswahl_.setzestatus(r, status);
    meldeSchreibfehler();
    zeigeplaetze();
}

// Steps: the password; the choice among the slot's images (none: nothing happens); the chosen
// image copied into "iso" below the working folder, replacing an earlier copy; the disc writer
// shown for that copy when it finds a recorder.
void TD_O1::abbildBrennenClick()
{
    const int r = ausgewaehlt();
    if (!auswahl_.brennervorhanden || !kennwortabfrage(r))
        return;
    if (abbilder(auswahl_.isovz, r).isEmpty())
        return;
    TD_O7 dialog(auswahl_.isovz, auswahl_.fensterfarbe, this, {abbildpraefix(r) + u'*'});
    if (dialog.exec() != QDialog::Accepted || dialog.datei().isEmpty())
        return;

    const QString ordner = auswahl_.tempvz + u"/iso"_s;
    const QString kopie = ordner + u'/' + QFileInfo(dialog.datei()).fileName();
    if (!QDir().mkpath(ordner) || !routines::dateikopieren(dialog.datei(), kopie)) {
        ui::showError(u"Das Abbild %1 lässt sich nicht nach %2 kopieren."_s.arg(
            QDir::toNativeSeparators(dialog.datei()), QDir::toNativeSeparators(ordner)));
        return;
    }

    exchange::TBurner brenner(this);
    brenner.farbe = farbe(auswahl_.fensterfarbe);
    brenner.setupImageMode(kopie);
    if (brenner.recorderPresent())
        brenner.exec();
}

} // namespace zelto::shell
