// The booking of a payment file: one journal row per order the file carries, the direct debits
// from the settlement account to the customer, the transfers from the supplier to the settlement
// account. All rows of a run are one transaction: a row the posting rules refuse undoes the run.
#pragma once

#include "payments/order_table.h"

#include <QList>
#include <QString>

namespace zelto::datamodule {
class TD_B1;
class TD_C1;
} // namespace zelto::datamodule

namespace zelto::payments {

struct Zahlungsbuchung {
    bool lastschriften = true;
    QString abwicklungskonto; // not a whole number: "999"
    QString belegdatum;       // not a date: `bis`
    QString beleg;            // empty: six blanks
    double bis = 0;           // the end of the due-date range
    double faktor = 1;        // the currency factor of the window, for the rounding
};

struct Buchungsergebnis {
    int gebucht = 0;
    QString meldung; // the information or error for the user
    bool fehler = false;
};

// Books `auftraege` in their order. Nothing is booked when `bis` lies before the open fiscal
// year or when a row is refused (the message then names the order).
Buchungsergebnis zahlungenBuchen(datamodule::TD_C1 &c1, datamodule::TD_B1 &b1,
                                 const Zahlungsbuchung &daten,
                                 const QList<Zahlungsauftrag> &auftraege);

} // namespace zelto::payments
