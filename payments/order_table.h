// The payment orders of the table `DTA` as the payment files read them: one order per row, in the
// order of the table's key (account, due date, reference).
#pragma once

#include <QList>
#include <QString>

namespace zelto::db {
class Database;
}

namespace zelto::payments {

struct Zahlungsauftrag {
    int nummer = 0;
    int referenz = 0;
    QString inhaber;
    QString konto;
    QString blz;
    double betrag = 0;
    QString verwendung;
    int fibu = 0;
    QString iban;
    QString bic;
    // The mandate status letter ("E", "F", "A") followed by the mandate reference.
    QString mref;
    int faellig = 0;
    int unterschrift = 0; // the mandate date; 0 without one
};

// Every row of `DTA` in `books`.
QList<Zahlungsauftrag> zahlungsauftraege(db::Database &books);

// An order the file does not carry, with the reason in the bookkeeper's words.
struct Ausgelassen {
    Zahlungsauftrag auftrag;
    QString grund;
};

// The line of the error log for an order left out: "<Inhaber>: nicht in der Datei, nicht
// gebucht – <Grund>".
QString ausgelassenZeile(const Ausgelassen &a);

} // namespace zelto::payments
