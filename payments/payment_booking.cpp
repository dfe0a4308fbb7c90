/*
 * Turns a list of payment orders into journal rows within one transaction. `zahlungenBuchen` first
 * settles what could stop the run (no orders, a range before the fiscal year, a row still being
 * entered), then replaces unusable input with defaults and posts one row per order. If a row is
 * refused or the database fails, the result carries a message and a count of 0, and `neuLesen`
 * brings the open data sets back in line with the books.
 */
#include "payments/payment_booking.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"

#include <QScopeGuard>

#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

// The whole text must be a number: " 1200 " gives "1200", while "12x" and an empty text give
// "999".
QString kontoOder999(const QString &text)
{
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok ? text.trimmed() : u"999"_s;
}

// After a rollback the data sets read the books again.
void neuLesen(datamodule::TD_C1 &c1, datamodule::TD_B1 &b1)
{
    // The refused row is still being edited at this point and has to be dropped before the tables
    // are refreshed.
    if (b1.J.state() == db::DataSetState::Edit || b1.J.state() == db::DataSetState::Insert)
        b1.J.cancel();
    for (db::Table *t : {&b1.J, &b1.K, &c1.OP, &c1.K}) {
        if (t->active())
            t->refresh();
    }
}

} // namespace

Buchungsergebnis zahlungenBuchen(datamodule::TD_C1 &c1, datamodule::TD_B1 &b1,
                                 const Zahlungsbuchung &daten,
                                 const QList<Zahlungsauftrag> &auftraege)
{
    Buchungsergebnis ergebnis;
    // No orders is not an error: the result has a count of 0 and no message.
    if (auftraege.isEmpty())
        return ergebnis;
    const double wjstart = c1.getwjstart();
    // Whole days are compared, so a range ending on the first day of the fiscal year is accepted.
    if (std::floor(daten.bis) < std::floor(wjstart)) {
        ergebnis.fehler = true;
        ergebnis.meldung = u"Es wurde nichts gebucht: die Fälligkeiten enden vor dem Beginn des "
                           u"offenen Wirtschaftsjahres ("_s +
                           routines::datumtext(int(wjstart)) + u")."_s;
        return ergebnis;
    }
    // Stays at the end of the range when the text is not a date, because the exception below is
    // swallowed on purpose.
    double belegdatum = daten.bis;
    try {
        belegdatum = routines::textdatum(daten.belegdatum.trimmed());
    } catch (const routines::DateError &) {
    }
    const QString beleg = daten.beleg.isEmpty() ? QString(6, u' ') : daten.beleg;
    const int abwicklung = kontoOder999(daten.abwicklungskonto).toInt();

    // A row the user is still entering is stored first; when the rules refuse it, nothing of
    // the run is booked.
    if (b1.J.state() == db::DataSetState::Edit || b1.J.state() == db::DataSetState::Insert) {
        // This happens before the transaction begins, so the user's row stays stored even if the
        // run is undone later.
        try {
            b1.J.post();
        } catch (const db::Abort &) {
            ergebnis.fehler = true;
            ergebnis.meldung = u"Die Buchung in Bearbeitung kann nicht gespeichert werden. Es "
                               u"wurde nichts gebucht."_s;
            return ergebnis;
        }
    }
    // Emptied first, so that the last entry read after a refusal comes from this run.
    b1.einlesefehler.clear();
    const bool einlesen = std::exchange(b1.einlesen, true);
    // Puts the old value back on every way out, including the error paths.
    const auto zurueck = qScopeGuard([&b1, einlesen] { b1.einlesen = einlesen; });
    // Remembers the order being posted, so that the handler can name it.
    const Zahlungsauftrag *aktuell = nullptr;
    try {
        db::Transaction tx(c1.books());
        db::Table &J = b1.J;
        for (const Zahlungsauftrag &z : auftraege) {
            aktuell = &z;
            J.append();
            J.fieldByName(u"Belegdatum"_s).setAsFloat(belegdatum);
            J.fieldByName(u"Buchungsdatum"_s).setAsFloat(routines::jetzt());
            J.fieldByName(u"Beleg"_s).setAsString(beleg);
            // Direct debits debit the settlement account and credit the customer; transfers swap
            // the two sides.
            J.fieldByName(u"Soll"_s).setAsInteger(daten.lastschriften ? abwicklung : z.fibu);
            J.fieldByName(u"Haben"_s).setAsInteger(daten.lastschriften ? z.fibu : abwicklung);
            J.fieldByName(u"Nettobetrag"_s).setAsFloat(0);
            // The direction lies in the two accounts, so the amount is booked without its sign.
            J.fieldByName(u"Bruttobetrag"_s)
                .setAsFloat(routines::rundebetrag(routines::currencyDecimals, std::abs(z.betrag),
                                                  daten.faktor));
            J.fieldByName(u"Ustsatz"_s).setAsFloat(0);
            J.fieldByName(u"Kommentar"_s).setAsString(z.verwendung);
            J.fieldByName(u"Erfolgsrechnung"_s).setAsString({});
            J.post();
            ++ergebnis.gebucht;
        }
        tx.commit();
        ergebnis.meldung = u"Die angegebenen Buchungen wurden durchgeführt."_s;
        return ergebnis;
    } catch (const db::Abort &) {
        ergebnis.meldung =
            u"Die Zahlung an "_s + aktuell->inhaber.trimmed() + u" (Konto "_s +
            QString::number(aktuell->fibu) + u") wurde abgelehnt"_s +
            (b1.einlesefehler.isEmpty() ? QString() : u": "_s + b1.einlesefehler.last()) +
            u". Die Buchung der Datei wurde rückgängig gemacht; es wurde nichts gebucht."_s;
    } catch (const db::DbError &e) {
        ergebnis.meldung = u"Die Zahlungen konnten nicht gebucht werden: "_s + e.message() +
                           u". Es wurde nichts gebucht."_s;
    }
    // Rows counted before the failure were undone as well.
    ergebnis.gebucht = 0;
    ergebnis.fehler = true;
    neuLesen(c1, b1);
    return ergebnis;
}

} // namespace zelto::payments
