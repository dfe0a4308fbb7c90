// Saving the client and opening it again: "&Speichern und neu starten", the auto-save timer and
// the messages that ask for a restart.

#include "core/datamodule/journal_data_module.h"
#include "core/ui/main_menu_items.h"
#include "platform/db/table.h"
#include "shell/close_codes.h"
#include "shell/ui/autosave_interval_dialog.h"
#include "shell/ui/journal_cell_delegate.h"
#include "shell/ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace zelto::shell {

namespace {

constexpr int minute = 60000;

} // namespace

// A macro being recorded is stored before the window closes.
void TD_A1::speichernUndNeuStarten()
{
    if (mspeichern)
        makroSpeichernClick();
    beenden(codeNeustart);
}

// The stored interval, when it is a minute at least and the opening may save.
void TD_A1::autosaveStarten()
{
    const int intervall = gespeichertesIntervall();
    if (intervall < minute || !aktion(coreui::menu::Intervall1)->isEnabled())
        return;
    Timer1->setInterval(intervall);
    Timer1->start();
}

int TD_A1::autosaveIntervall() const
{
    return Timer1->isActive() ? Timer1->interval() : 0;
}

void TD_A1::setAutosaveIntervall(int millisekunden)
{
    if (millisekunden > 0) {
        Timer1->setInterval(millisekunden);
        Timer1->start();
    } else {
        Timer1->stop();
    }
}

// A compound booking, a macro recording, a dialog over the window or a row the user is typing
// keeps it open.
bool TD_A1::neustartAufgeschoben() const
{
    const QWidget *modal = QApplication::activeModalWidget();
    const auto *zelle = qobject_cast<const QLineEdit *>(delegate_->editor());
    return !Splitwindow->isHidden() || !MakroSpeichern->isHidden() || (modal && modal != this) ||
           zeileInArbeit() || (zelle && zelle->isModified());
}

void TD_A1::Timer1Timer()
{
    if (condition > codeKonsolidierung)
        return;
    if (neustartAufgeschoben()) {
        // The next tick comes a full interval later.
        Timer1->start();
        neustarten = true;
        return;
    }
    Timer1->stop();
    speichernUndNeuStarten();
    neustarten = false;
    // Kept open (the user keeps a row that cannot be stored): the next tick tries again.
    if (!schliesstSich())
        Timer1->start();
}

void TD_A1::WMNeustarten()
{
    if (!neustarten || neustartAufgeschoben() || condition > codeKonsolidierung)
        return;
    const bool lief = Timer1->isActive();
    Timer1->stop();
    speichernUndNeuStarten();
    if (lief && !schliesstSich())
        Timer1->start();
}

} // namespace zelto::shell
