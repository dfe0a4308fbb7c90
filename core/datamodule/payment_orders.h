// Payment orders: the bank data of the other party in an address-tag record, and the mandate step
// after a direct-debit file for the accounts the file carried. The selection itself is
// `TD_C1::makeDTA` (payment_orders.cpp).
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace zelto::datamodule {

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

// `TD_C1.setEtoF` for the accounts `konten` only: those of the orders a file carried. A mandate
// status "E" becomes "F", everything else of the record unchanged; one transaction.
void setEtoF(TD_C1 &c1, const QList<int> &konten);

// After a payment file was written: the open items of its orders (account and reference of
// `DTA`, as `TD_C1::makeDTA` selected them) are remembered, so that no later selection offers them
// again while they are open, whether the run booked them or not. One transaction.
void geschriebenMerken(TD_C1 &c1, const QList<std::pair<int, int>> &auftraege);

} // namespace zelto::datamodule
