/*
 * Re-rounds the amounts of the journal rows and rebuilds the balances in one transaction, so a
 * failure leaves both as they were. `glaetten` takes the rows one by one, has `gerundet` work out
 * the new amounts and stores a row only when `abweichend` finds a difference. The guards declared
 * before the `try` outlive it and end after the tables are refreshed, in reverse order: the
 * progress window goes before the account sheet returns.
 */
#include "exchange/changeover/amount_smoothing.h"

#include "exchange/changeover/account_sheet_pause.h"
#include "exchange/changeover/journal_rerounding.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"

namespace zelto::exchange {

using namespace Qt::Literals::StringLiterals;

namespace {

// The progress window, shown for the length of the run and hidden however it ends.
class Anzeigedauer {
public:
    explicit Anzeigedauer(Glaettungsanzeige *anzeige) : m_anzeige(anzeige)
    {
        if (m_anzeige)
            m_anzeige->zeigen();
    }
    ~Anzeigedauer()
    {
        if (m_anzeige)
            m_anzeige->verbergen();
    }
    Anzeigedauer(const Anzeigedauer &) = delete;
    Anzeigedauer &operator=(const Anzeigedauer &) = delete;

private:
    Glaettungsanzeige *m_anzeige;
};

constexpr double kleinstesNetto = 0.005;

} // namespace

Glaettungsergebnis glaetten(datamodule::TD_C1 &c1, Glaettungsanzeige *anzeige)
{
    Glaettungsergebnis ergebnis;
    const datamodule::WaitCursor wait;
    const KontoblattPause pause;
    const Anzeigedauer dauer(anzeige);
    try {
        db::Transaction tx(c1.books());
        for (const Journalbetraege &b : journalbetraege(c1, {}, {})) {
            // Reported before the threshold test, so skipped rows show up as progress too.
            if (anzeige)
                anzeige->buchung(b.zaehler);
            if (b.netto < kleinstesNetto)
                continue;
            const Journalbetraege r = gerundet(b);
            if (abweichend(b, r)) {
                betraegeSpeichern(c1, r);
                ++ergebnis.geaendert;
            }
        }
        if (anzeige)
            anzeige->neubuchen();
        c1.saldenneubuchen();
        tx.commit();
    } catch (const BuchungNichtGespeichert &e) {
        // The uncommitted transaction has already been unwound here, so the count returns to 0
        // with it.
        ergebnis = {0, buchungsfehlerText(e.zaehler())};
    } catch (const db::DbError &e) {
        ergebnis = {0, laufFehlerText(e.message())};
    }
    // Done after success and failure alike.
    for (db::Table *t : {&c1.K, &c1.KUMSATZ, &c1.J}) {
        if (t->active())
            t->refresh();
    }
    return ergebnis;
}

} // namespace zelto::exchange
