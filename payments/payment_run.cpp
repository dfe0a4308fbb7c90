/*
 * Carries out a payment run in a fixed order: draft file, booking, mandates, record of written
 * orders, file in place, commit. An early return before the file is in place relies on the draft's
 * destructor to discard it. File and booking failures come back in the result, while a database
 * error on commit is rethrown.
 */
#include "payments/payment_run.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/payment_orders.h"
#include "payments/payment_file.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

Laufergebnis zahlungslauf(datamodule::TD_C1 &c1, datamodule::TD_B1 &b1, const Zahlungslauf &lauf)
{
    Laufergebnis ergebnis;
    Zahlungsdateientwurf entwurf;
    if (!entwurf.schreiben(lauf.datei, lauf.inhalt)) {
        ergebnis.dateifehler = true;
        return ergebnis;
    }
    db::Transaction tx(c1.books());
    if (lauf.buchen) {
        const Buchungsergebnis gebucht = zahlungenBuchen(c1, b1, lauf.buchung, lauf.auftraege);
        if (gebucht.fehler) {
            ergebnis.meldung = gebucht.meldung + u" Die Datei wurde nicht geschrieben."_s;
            return ergebnis;
        }
        ergebnis.gebucht = gebucht.gebucht;
        ergebnis.meldung = gebucht.meldung;
    }
    if (lauf.mandateFortschreiben) {
        QList<int> konten;
        // An account with two orders is listed twice.
        for (const Zahlungsauftrag &z : lauf.auftraege)
            konten.append(z.nummer);
        datamodule::setEtoF(c1, konten);
    }
    QList<std::pair<int, int>> auftraege;
    for (const Zahlungsauftrag &z : lauf.auftraege)
        auftraege.append({z.nummer, z.referenz});
    datamodule::geschriebenMerken(c1, auftraege);
    // At this point a failed rename can still be answered with a rollback; after the commit it
    // could not.
    if (!entwurf.einsetzen()) {
        tx.rollback();
        ergebnis.dateifehler = true;
        // The booking may already have filled these, so they are cleared to match the rollback.
        ergebnis.gebucht = 0;
        ergebnis.meldung.clear();
        return ergebnis;
    }
    try {
        tx.commit();
    } catch (const db::DbError &) {
        // The books stay as they were, so the file must not reach the bank.
        QFile::remove(lauf.datei);
        throw;
    }
    // Set only after the commit.
    ergebnis.ok = true;
    return ergebnis;
}

} // namespace zelto::payments
