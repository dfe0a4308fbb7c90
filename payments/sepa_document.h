// The SEPA payment files of the German banks: the credit-transfer initiation and the direct-debit
// initiation, built in one pass over the orders. German banks take the ISO 20022 messages of 2019
// (pain.001.001.09 and pain.008.001.08) since November 2025; the messages of 2009 in the banks'
// subset (pain.001.001.03 and pain.008.001.02, from 2016) and the banks' own older ones
// (pain.001.003.03 and pain.008.003.02) can still be written for a bank or program that needs them.
//
// Layout: the XML declaration, then every start tag on a new line (CR LF, no indentation); an
// element with text on one line; the end tag of an element with children right after the end tag
// of its last child. Texts pass through `SepaText` (the banks' basic character set, so no escaping
// is needed), blanks around them and doubled inside dropped, and are cut to the lengths of the
// messages. Amounts carry "." and two decimals whatever the locale; `CreDtTm` is the moment in UTC
// with milliseconds, the stamp of the ids the moment in local time.
//
// Only orders a bank would accept go into the file; the others are returned with their reason,
// so that they are neither booked nor (for direct debits) moved to follow-up collection.
#pragma once

#include "payments/order_table.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zelto::payments {

// The message versions, newest first.
enum class SepaFormat {
    iso2019, // pain.001.001.09 / pain.008.001.08
    iso2009, // pain.001.001.03 / pain.008.001.02
    dk2013,  // pain.001.003.03 / pain.008.003.02
};

// The name of the message, as in its namespace: "pain.001.001.09".
QString sepaNachricht(SepaFormat format, bool lastschriften);
// The formats as the window offers them, in the order of `SepaFormat`.
QStringList sepaFormatTexte();

// Whether a bank account of the country (the first two letters of its IBAN) is reached by SEPA
// payments without naming its bank's BIC: the countries of the SEPA schemes.
bool sepaLand(const QString &land);

// The own side of a file and its moment.
struct SepaAuftraggeber {
    QString inhaber;
    QString iban;
    QString bic;          // empty: "NOTPROVIDED"
    QString glaeubigerId; // the creditor identifier (direct debits)
    QString bundesland;   // of the bank's head office: the banking-day calendar
    QDateTime moment;     // when the file is made (local time)
    double faktor = 1;    // the currency factor valid today
    SepaFormat format = SepaFormat::iso2019;
};

struct SepaDatei {
    QByteArray inhalt;                  // UTF-8, ending in CR LF; empty when nothing is written
    QList<Zahlungsauftrag> geschrieben; // in file order
    QList<Ausgelassen> ausgelassen;
};

// A German message when the own side would make every file invalid (no valid own IBAN, BIC or,
// for direct debits, creditor identifier); empty when it is fine.
QString sepaAuftraggeberFehler(const SepaAuftraggeber &a, bool lastschriften);

// The credit transfers; orders need an amount above zero and up to 999.999.999,99, a valid IBAN,
// and a BIC unless the IBAN is of a SEPA country. The requested execution date is the next
// banking day after the moment.
SepaDatei sepaUeberweisungen(const SepaAuftraggeber &a, const QList<Zahlungsauftrag> &auftraege);
// The direct debits: first collections ("E") as "FRST", then follow-up and old authorisations
// ("F", "A") as "RCUR", each in blocks of one due date. Orders need a mandate status, a mandate
// reference of the SEPA identifier characters, an amount as for transfers, a valid IBAN and a BIC
// unless the IBAN is of a SEPA country.
SepaDatei sepaLastschriften(const SepaAuftraggeber &a, const QList<Zahlungsauftrag> &auftraege);

// The stamp of the ids: year to second of the local moment, then "000" (17 characters).
QString sepaStempel(const QDateTime &moment);
// The creation time: the moment in UTC, "2024-03-05T13:07:09.042Z".
QString sepaErstellzeit(const QDateTime &moment);

} // namespace zelto::payments
