// Running the integrity check with its error log (see integrity_check_run.h).

#include "core/ui/integrity_check_run.h"

#include "core/datamodule/client_data_module.h"
#include "core/ui/message_list_window.h"
#include "core/ui/window_geometry.h"

#include <QListWidget>

#include <utility>

namespace zelto::coreui {

namespace {

// Collects lines from pruefprotokollNachtragen across calls until the next integritaetscheck takes
// them, whichever client that check runs on.
QStringList nachtrag;

} // namespace

QStringList integritaetscheck(datamodule::TD_C1 &c1, bool extended)
{
    QStringList zeilen = c1.Checkdata(extended);
    // Emptied before the modal log opens, so each queued line is shown once, and lines queued
    // while the log is up wait for the following check.
    zeilen += std::exchange(nachtrag, {});
    zeigeFehlerprotokoll(datamodule::pruefprotokollTitel, zeilen);
    return zeilen;
}

void pruefprotokollNachtragen(const QStringList &zeilen)
{
    nachtrag += zeilen;
}

void zeigeFehlerprotokoll(const QString &titel, const QStringList &zeilen)
{
    if (zeilen.isEmpty())
        return;
    TD_X5 fenster;
    sset(fenster);
    fenster.setWindowTitle(titel);
    fenster.ListBox1->addItems(zeilen);
    fenster.exec();
    sstore(fenster);
}

} // namespace zelto::coreui
