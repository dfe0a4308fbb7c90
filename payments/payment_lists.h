// The printed lists of a payment file: the SEPA order list, the DTAUS order list and the DTAUS
// cover sheet for the bank. Each is laid out on the caller's report component from StartDoc to
// EndDoc; the caller has chosen the destination.
#pragma once

#include "payments/dtaus_file.h"
#include "payments/order_table.h"

#include <QList>
#include <QString>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::payments {

// The amounts of the lists: stored amount × `faktor`, followed by `waehrung`.
struct Listenwaehrung {
    double faktor = 1;
    QString waehrung;
};

// "Überweisungsliste <name1>": holder, IBAN, BIC, amount and purpose of every order.
void sepaListeDrucken(report::TReportWorks &rw, const QString &name1, bool lastschriften,
                      const QString &inhaber, const QString &bank,
                      const QList<Zahlungsauftrag> &auftraege, const Listenwaehrung &w, int heute);

// "Banküberweisungsliste - <name1> <name2>": the orders whose bank data fit the file.
void dtausListeDrucken(report::TReportWorks &rw, const QString &name1, const QString &name2,
                       const QList<Zahlungsauftrag> &auftraege, const Listenwaehrung &w, int heute);

// The cover sheet, twice side by side: for the bank and for the originator.
struct Begleitzettel {
    QString name1;
    QString bankname;
    QString volume;
    QString erstellungsdatum;
    QString blz;
    QString konto;
    QString inhaber;
    QString ort;
    bool lastschriften = true;
    bool dm = false;
    DtausSummen summen;
    int heute = 0;
};
void dtausBegleitzettelDrucken(report::TReportWorks &rw, const Begleitzettel &b);

} // namespace zelto::payments
