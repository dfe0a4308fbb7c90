// The integrity check as the menu and the raw-data editors run it: the check of the open client,
// then the error log with the rows it listed, shown modally under its caption
// ("Buchungsnummern fehlerhafter Buchungen"); nothing is shown when the list is empty.
#pragma once

#include <QString>
#include <QStringList>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::coreui {

// Returns the lines that were shown.
QStringList integritaetscheck(datamodule::TD_C1 &c1, bool extended);
// Lines for the error log of the next integrity check, shown after the check's own lines (the
// raw journal view lists the rows deleted in it); that check takes them with it.
void pruefprotokollNachtragen(const QStringList &zeilen);
// The error log `TD_X5` with `zeilen` under `titel`, modal, its geometry restored and stored;
// nothing for an empty list.
void zeigeFehlerprotokoll(const QString &titel, const QStringList &zeilen);

} // namespace zelto::coreui
