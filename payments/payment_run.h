// A payment run: the file, its booking and (for direct debits) the step of the first-collection
// mandates to follow-up collection are one unit. The file is written under a temporary name, the
// booking and the mandate step run in one transaction, and the file is put in place before that
// transaction commits: a file that cannot be written books nothing and moves no mandate, a
// booking that is refused leaves no file. The open items of the orders written are remembered
// with the run, so that no later selection offers them again, booked or not.
#pragma once

#include "payments/order_table.h"
#include "payments/payment_booking.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace zelto::datamodule {
class TD_B1;
class TD_C1;
} // namespace zelto::datamodule

namespace zelto::payments {

struct Zahlungslauf {
    QString datei;
    QByteArray inhalt;
    QList<Zahlungsauftrag> auftraege; // the orders the file carries
    bool buchen = true;
    Zahlungsbuchung buchung;
    bool mandateFortschreiben = false; // direct debits: "E" becomes "F" for the accounts carried
};

struct Laufergebnis {
    bool ok = false;
    bool dateifehler = false; // the file could not be written or put in place
    int gebucht = 0;
    QString meldung; // the booking's information, or why the run did nothing
};

// Runs `lauf` whole or not at all.
Laufergebnis zahlungslauf(datamodule::TD_C1 &c1, datamodule::TD_B1 &b1, const Zahlungslauf &lauf);

} // namespace zelto::payments
