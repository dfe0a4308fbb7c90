// A booking that a bulk writer read from a line of a file (the text import, the batches of the
// Trevo server) is entered through the journal data set `TD_B1.J` as a booking typed into the
// main window's grid is: the main window's account check runs for the debit and then for the
// credit account, and the booking rules (VAT split, posting to accounts, turnovers and open
// items) post it, or refuse it with their reason.
#pragma once

#include <QString>

namespace zelto::datamodule {

class TD_B1;

struct GeleseneBuchung {
    int belegdatum = 0; // day number
    QString beleg;      // as it is to be stored
    int soll = 0;
    int haben = 0;
    double netto = 0;
    double brutto = 0;
    double satz = 0;         // a fraction: 0.19
    QString erfolgsrechnung; // set only when not empty
    QString kommentar;
};

// True when the row was posted. A row the booking rules refuse leaves the journal and the ledger
// as they were and says why in `grund`. A failure of the database (db::DbError) is thrown once
// the row's part is undone. Call it inside a transaction: the row is a savepoint of it.
bool buchungEintragen(TD_B1 &b1, const GeleseneBuchung &b, QString &grund);

} // namespace zelto::datamodule
