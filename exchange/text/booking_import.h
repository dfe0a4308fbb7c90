// One line of a booking file becomes one journal row. The line is entered through the journal
// data set `TD_B1.J` as a booking typed into the main window's grid is: the main window's
// account check runs for the debit and then the credit account, and the booking rules (VAT
// split, posting to accounts, turnovers and open items) post it, or refuse it with their reason.
#pragma once

#include "exchange/text/import_columns.h"

#include <QString>
#include <QStringList>

namespace zelto::datamodule {
class TD_B1;
}

namespace zelto::exchange {

// What the dialog tells the readers of a line.
struct ImportEinstellungen {
    QStringList verbindungen;
    QString trenner = QStringLiteral("\t");
    double faktor = 1; // of the currency chosen for the file's amounts
};

// The value of target `ziel` in a line; empty when the target is not connected.
QString zielwert(const ImportEinstellungen &e, const QString &zeile, int ziel);

// The rate a tax key of the sibling products gives on the document date (`datum`, a day
// number): 2 and 8 the reduced rate, 3 and 9 the standard rate, 4 and 6 the reduced rate before
// the one in force, 5 and 7 the standard rate before it; 0 for any other key.
double satzAusSchluessel(datamodule::TD_B1 &b1, int schluessel, int datum);

// True when the row was posted. A refused line leaves the journal and the ledger as they were
// and says why in `grund`. Call it inside a transaction: the row's postings are undone with it.
bool buchungeinlesen(datamodule::TD_B1 &b1, const ImportEinstellungen &e, const QString &zeile,
                     QString &grund);

} // namespace zelto::exchange
