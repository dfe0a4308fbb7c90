// The SEPA payment files of the German banks: the credit-transfer initiation pain.001.003.03 and
// the direct-debit initiation pain.008.003.02, built in one pass over the orders.
//
// Layout: the XML declaration, then every start tag on a new line (CR LF, no indentation); an
// element with text on one line; the end tag of an element with children right after the end tag
// of its last child. Texts pass through `SepaText`, so no escaping is needed. Amounts carry "."
// and two decimals whatever the locale; `CreDtTm` is the moment in UTC with milliseconds, the
// stamp of the ids the moment in local time.
//
// Only orders a bank would accept go into the file; the others are returned with their reason,
// so that they are neither booked nor (for direct debits) moved to follow-up collection.
#pragma once

#include "payments/order_table.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace zelto::payments {

// The own side of a file and its moment.
struct SepaAuftraggeber {
    QString inhaber;
    QString iban;
    QString bic;          // empty: "NOTPROVIDED"
    QString glaeubigerId; // the creditor identifier (direct debits)
    QString bundesland;   // of the bank's head office: the banking-day calendar
    QDateTime moment;     // when the file is made (local time)
    double faktor = 1;    // the currency factor valid today
};

struct SepaDatei {
    QByteArray inhalt;                  // UTF-8, ending in CR LF; empty when nothing is written
    QList<Zahlungsauftrag> geschrieben; // in file order
    QList<Ausgelassen> ausgelassen;
};

// A German message when the own side would make every file invalid (no valid own IBAN, BIC or,
// for direct debits, creditor identifier); empty when it is fine.
QString sepaAuftraggeberFehler(const SepaAuftraggeber &a, bool lastschriften);

// The credit transfers; orders need an amount above zero, a valid IBAN and a BIC unless the
// IBAN is German. The requested execution date is the next banking day after the moment.
SepaDatei sepaUeberweisungen(const SepaAuftraggeber &a, const QList<Zahlungsauftrag> &auftraege);
// The direct debits: first collections ("E") as "FRST", then follow-up and old authorisations
// ("F", "A") as "RCUR", each in blocks of one due date. Orders need a mandate status, a mandate
// reference of the SEPA identifier characters, an amount above zero and a valid IBAN.
SepaDatei sepaLastschriften(const SepaAuftraggeber &a, const QList<Zahlungsauftrag> &auftraege);

// The stamp of the ids: year to second of the local moment, then "000" (17 characters).
QString sepaStempel(const QDateTime &moment);
// The creation time: the moment in UTC, "2024-03-05T13:07:09.042Z".
QString sepaErstellzeit(const QDateTime &moment);

} // namespace zelto::payments
