/*
 * Enters one booking read from a file as a row of the journal data set, inside a savepoint of the
 * caller's transaction. The accounts are set and checked one after the other, then amounts and
 * texts follow, and posting runs the booking rules. Scope guards and the savepoint undo the row on
 * each early exit, so the success path alone commits.
 */
#include "core/datamodule/booking_line_entry.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"

#include <QScopeGuard>

#include <optional>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace zelto::datamodule {

namespace {

// Why the account the main window's check left in a side cannot take the booking: it does not
// exist (its creation was cancelled) or it is a summary account. None for a usable account and
// for 0, the open side of a compound booking.
std::optional<QString> kontoUnbrauchbar(TD_C1 &c1, int konto)
{
    if (konto == 0)
        return std::nullopt;
    // `COALESCE` turns an unset `Isvkto` into 0, so a null result can only mean that the account
    // has no row.
    const QVariant art = c1.books().selectValue(
        u"SELECT COALESCE(Isvkto, 0) FROM K WHERE Ktonr = :k"_s, QVariantMap{{u"k"_s, konto}});
    if (!art.isValid() || art.isNull())
        return u"Das Konto %1 existiert nicht."_s.arg(konto);
    if (art.toInt() != 0)
        return u"Das Konto %1 ist ein Verdichtungskonto und darf nicht direkt bebucht werden."_s
            .arg(konto);
    return std::nullopt;
}

} // namespace

bool buchungEintragen(TD_B1 &b1, const GeleseneBuchung &b, QString &grund)
{
    grund.clear();
    db::Table &J = b1.J;
    // A row still in editing is dropped with its unposted changes before the new one begins.
    if (J.state() != db::DataSetState::Browse)
        J.cancel();
    const bool vorher = b1.einlesen;
    b1.einlesen = true;
    const auto zurueck = qScopeGuard([&b1, vorher] { b1.einlesen = vorher; });
    // The number of messages so far tells a reason reported for this row from those of earlier
    // rows.
    const qsizetype gemeldet = b1.einlesefehler.size();
    // Declared before the cancelling guard and therefore destroyed after it: the data set leaves
    // its row first, then the savepoint ends.
    db::Transaction zeilenschritt(b1.c1().books());
    // Whatever ends the row early leaves no row half entered.
    auto abbrechen = qScopeGuard([&J] {
        if (J.state() != db::DataSetState::Browse)
            J.cancel();
    });
    JournalMainWindow *hauptfenster = journalMainWindow();
    try {
        J.append();
        J.fieldByName(u"Belegdatum"_s).setAsDate(b.belegdatum);
        J.fieldByName(u"Buchungsdatum"_s).setAsFloat(routines::jetzt());
        J.fieldByName(u"Beleg"_s).setAsString(b.beleg);
        for (const auto &[seite, konto, feld] :
             {std::tuple{1, b.soll, u"Soll"_s}, std::tuple{2, b.haben, u"Haben"_s}}) {
            // The window check receives just the side, so the account must already stand in the
            // row.
            J.fieldByName(feld).setAsInteger(konto);
            if (hauptfenster)
                hauptfenster->buchungskontoPruefen(seite);
            if (const std::optional<QString> nein = kontoUnbrauchbar(b1.c1(), konto)) {
                grund = *nein;
                return false;
            }
        }
        J.fieldByName(u"Nettobetrag"_s).setAsFloat(b.netto);
        J.fieldByName(u"Bruttobetrag"_s).setAsFloat(b.brutto);
        J.fieldByName(u"Ustsatz"_s).setAsFloat(b.satz);
        J.fieldByName(u"Kommentar"_s).setAsString(b.kommentar);
        if (!b.erfolgsrechnung.isEmpty())
            J.fieldByName(u"Erfolgsrechnung"_s).setAsString(b.erfolgsrechnung);
        J.post();
        zeilenschritt.commit();
        abbrechen.dismiss();
        return true;
    } catch (const db::Abort &) {
        // The latest message is used only if the list has grown; otherwise a general reason is
        // given.
        grund = b1.einlesefehler.size() > gemeldet ? b1.einlesefehler.last()
                                                   : u"Die Buchung wurde nicht angenommen."_s;
    } catch (const routines::DateError &f) {
        grund = f.message();
    }
    return false;
}

} // namespace zelto::datamodule
