// Payment orders: the selection of the due open items into the table `DTA` for the payment files,
// the bank data of the other party in an address-tag record, the mandate step after a
// direct-debit file, and the document number the payment windows propose.
#pragma once

#include <QList>
#include <QString>

namespace zelto::datamodule {

class TD_B1;
class TD_C1;

// The other party's bank data in an address-tag record: each tag's text up to the next "["
// trimmed, or the untrimmed rest of the record; empty for a missing tag. `mref` is the mandate
// status letter followed by the reference.
struct Bankdaten {
    QString n1, n2, kto, blz, iban, bic, mref, mu;
    // "[N1]", a blank and "[N2]".
    QString inhaber() const;
};
Bankdaten bankdatenlesen(const QString &record);

// Fills `DTA` with the orders of the open items due from `von` to `bis` (both inclusive): `art`
// "05" direct debits (open amounts of at least 0.90), "51" transfers (below 0.90), anything else
// none; at most 90 with `max90`. `modus` 1 takes the due dates and the national bank data
// (DTAUS); 0 (SEPA) needs IBAN and BIC or a German IBAN, computes the execution dates from now by
// the banking days of state `bula`, holds back direct debits before their mandate date and merges
// the orders of one account and date. One transaction; the number of orders selected before the
// merge.
int makeDTA(TD_C1 &c1, const QString &art, double von, double bis, bool max90, int modus,
            const QString &bula);

// `TD_C1.setEtoF` for the accounts `konten` only: those of the orders a file carried. A mandate
// status "E" becomes "F", everything else of the record unchanged; one transaction.
void setEtoF(TD_C1 &c1, const QList<int> &konten);

// The document number of the journal's current row (`TD_B1.JBeleg`); empty without one.
QString JBeleg(TD_B1 &b1);

} // namespace zelto::datamodule
