// The DTAUS file of the German banks' data-carrier exchange: records of 128 bytes, one header
// record A, one payment record C per order (two blocks, with up to two extension parts for the
// name and the purpose beyond 27 characters) and one trailer record E with the count and the
// control sums. Texts are mapped into the records' character set (capital letters, digits, the
// blank and . , & - / + * $ %). No bank has taken DTAUS files since 2014; the file is kept for
// old data and for programs that still read it.
#pragma once

#include "payments/order_table.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace zelto::payments {

struct DtausAuftraggeber {
    QString blz;               // own bank code, 8 digits
    QString konto;             // own account number, digits only
    QString inhaber;           // own account holder
    QString bankname;          // for the messages
    bool lastschriften = true; // "LK"/"05", else "GK"/"51"
    double faktor = 1;         // above 0.99 the DM fields are filled, else the euro fields
    int datum = 0;             // the creation date in the header
};

struct DtausSummen {
    qint64 anzahl = 0;
    qint64 cent = 0; // 64-bit: sums above 21,474,836.47 stay right
    qint64 konten = 0;
    qint64 bankleitzahlen = 0;
};

struct DtausDatei {
    QByteArray inhalt;
    QList<Zahlungsauftrag> geschrieben;
    QList<Ausgelassen> ausgelassen;
    DtausSummen summen;
};

// A German message when a file in marks would carry a date after 2001, or naming the bank when
// the own bank code is not 8 digits or the own account number no number of at most 10 digits;
// empty when the file can be written.
QString dtausAuftraggeberFehler(const DtausAuftraggeber &a);

// The file of the orders that have a bank code of 8 characters with a digit, an account number
// of at most 10 characters with a digit, and an amount above zero; the others are left out with
// their reason.
DtausDatei dtausDatei(const DtausAuftraggeber &a, const QList<Zahlungsauftrag> &auftraege);

// Whether the order's bank data fit a payment record (also the lines of the printed list).
bool dtausBankdatenPassen(const Zahlungsauftrag &z);

// The amount in cents: `betrag` × 100 × `faktor`, halves to the even cent.
qint64 dtausCent(double betrag, double faktor);

} // namespace zelto::payments
