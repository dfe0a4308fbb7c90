/*
 * Reverses journal rows in place and restores them, switching the `storniert` bit of `Art` instead
 * of deleting or adding rows. A reversed row keeps its accounts but has zero amounts; restoring
 * takes the old amounts from the change record in `Data`. The selection decides what is switched:
 * one row, a whole compound booking, or a year-end closing with the later ones. These paths share
 * one helper that switches their rows in a single transaction, so a booking is never left half
 * reversed.
 */
#include "shell/booking_reversal.h"

#include "shell/compound_range.h"

#include "core/datamodule/change_log.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_row.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_box.h"

#include <QScopeGuard>

#include <optional>

namespace zelto::shell {

using namespace Qt::Literals::StringLiterals;
namespace art = datamodule::art;

namespace {

// Sets `stornierenbuchung` for one change of a row; cleared on every way out.
class Stornieren {
public:
    explicit Stornieren(datamodule::TD_B1 &b1) : b1_(b1) { b1_.stornierenbuchung = true; }
    ~Stornieren() { b1_.stornierenbuchung = false; }
    // A copy would clear the flag when it is destroyed, while the first object still needs it.
    Stornieren(const Stornieren &) = delete;
    Stornieren &operator=(const Stornieren &) = delete;

private:
    datamodule::TD_B1 &b1_;
};

db::Field &feld(datamodule::TD_B1 &b1, const QString &name)
{
    return b1.J.fieldByName(name);
}

void betraegeSetzen(datamodule::TD_B1 &b1, double netto, double brutto, double steuer)
{
    feld(b1, u"Nettobetrag"_s).setAsFloat(netto);
    feld(b1, u"Bruttobetrag"_s).setAsFloat(brutto);
    feld(b1, u"Steuerbetrag"_s).setAsFloat(steuer);
}

// Reverses the current row of `J`, or restores it when it is reversed. `belegLeeren`: the
// document number becomes six blanks (closing entries). Throws the refusal or error.
void zeileUmschalten(datamodule::TD_B1 &b1, bool belegLeeren)
{
    // Declared first, so the flag is up from edit until after post and also comes down when post
    // throws.
    const Stornieren flag(b1);
    b1.J.edit();
    const int bits = feld(b1, u"Art"_s).asInteger();
    db::Field &kommentar = feld(b1, u"Kommentar"_s);
    if (bits & art::storniert) {
        double netto = 0, brutto = 0, steuer = 0;
        // Read before any field is changed, since both the amounts and the old comment are
        // recovered from it.
        const QString protokoll = feld(b1, u"Data"_s).asString();
        datamodule::protokollbetraege(protokoll, netto, brutto, steuer);
        feld(b1, u"Art"_s).setAsInteger(bits & ~art::storniert);
        betraegeSetzen(b1, netto, brutto, steuer);
        kommentar.setAsString(kommentarVorStorno(kommentar.asString(), protokoll));
    } else {
        if (belegLeeren)
            feld(b1, u"Beleg"_s).setAsString(u"      "_s);
        feld(b1, u"Art"_s).setAsInteger(bits | art::storniert);
        betraegeSetzen(b1, 0, 0, 0);
        // The prefix can push the end of a long comment out of the field; kommentarVorStorno gets
        // it back from the record.
        kommentar.setAsString(storniertPraefix.toString() + kommentar.asString());
    }
    b1.J.post();
}

// Runs `aendern` on every counter in one transaction. A refusal or failure rolls all of it back,
// the journal is read again and false returned (an error has been shown).
template <typename Aendern>
bool alleOderKeine(datamodule::TD_B1 &b1, const QList<int> &zaehler, Aendern aendern)
{
    db::Table &J = b1.J;
    bool fertig = false;
    {
        db::Transaction tx(b1.c1().books());
        try {
            for (const int z : zaehler) {
                if (!J.findKey({z}))
                    throw db::DbError(u"Die Buchung %1 wurde nicht gefunden."_s.arg(z));
                aendern();
                // A row still open after the change was not accepted although nothing was thrown;
                // that counts as a refusal of the whole range.
                if (J.state() != db::DataSetState::Browse)
                    throw db::Abort();
            }
            tx.commit();
            fertig = true;
        } catch (const db::DbError &e) {
            ui::showError(e.message());
        } catch (const db::Abort &) {
            // Refused by the journal module, which said why.
        }
        // The open row is cancelled before the block ends and the transaction rolls back; the
        // refresh must come after that to read the restored rows.
        if (!fertig && J.state() != db::DataSetState::Browse)
            J.cancel();
    }
    if (!fertig)
        J.refresh();
    return fertig;
}

} // namespace

QString kommentarVorStorno(const QString &kommentar, const QString &protokoll)
{
    const std::optional<QString> alt = datamodule::protokollaltfeld(protokoll, 11);
    // The recorded text is used only if the present comment is its prefixed form, possibly cut
    // short. With "Miete März" recorded, prefix plus "Miete M" gives the full text back; prefix
    // plus "Strom" was edited since, so just the prefix is removed and "Strom" stays.
    if (alt && kommentar.startsWith(storniertPraefix) &&
        QString(storniertPraefix.toString() + *alt).startsWith(kommentar))
        return *alt;
    return kommentar.startsWith(storniertPraefix) ? kommentar.mid(storniertPraefix.size())
                                                  : kommentar;
}

StornoAngebot stornoAngebot(datamodule::TD_B1 &b1)
{
    db::Table &J = b1.J;
    if (!J.active() || J.isEmpty())
        return {u"Markierte Buchung stornieren"_s, false};
    const int bits = J.fieldByName(u"Art"_s).asInteger();
    const int zaehler = J.fieldByName(u"Zaehler"_s).asInteger();
    const bool neu = J.state() == db::DataSetState::Insert;
    StornoAngebot a;
    if (bits & art::storniert)
        a.text = u"Storno rückgängig machen"_s;
    else if (bits & art::abschluss)
        a.text = u"Jahresabschluss stornieren"_s;
    else
        a.text = u"Markierte Buchung stornieren"_s;
    // Ordinary rows can be switched both ways once stored. A closing entry can only be reversed:
    // when already reversed it shows the undo text but stays disabled.
    a.aktiv = (zaehler > 0 && !neu && !(bits & art::abschluss)) ||
              ((bits & art::abschluss) && !(bits & art::storniert));
    // Rows dated before the current business year are locked. Closings are exempt, as reversing
    // one moves the start of the year back.
    if (a.text != u"Jahresabschluss stornieren"_s &&
        J.fieldByName(u"Belegdatum"_s).asDateTime() < b1.c1().getwjstart())
        a.aktiv = false;
    return a;
}

void buchungStornieren(datamodule::TD_B1 &b1)
{
    db::Table &J = b1.J;
    if (!J.active() || J.isEmpty())
        return;
    if (J.state() != db::DataSetState::Browse)
        J.cancel();
    // Clearing up an unfinished compound booking can change the journal, so the checks for an
    // active, non-empty table are repeated.
    b1.sbaufraeumen();
    if (!J.active() || J.isEmpty())
        return;
    const int zaehler = J.fieldByName(u"Zaehler"_s).asInteger();
    if (zaehler <= 0)
        return;
    // Switching a range moves the cursor, so the selected row is sought again on every way out.
    // Errors are swallowed because an exception leaving the guard's destructor would end the
    // program.
    const auto zurueck = qScopeGuard([&J, zaehler] {
        try {
            J.findKey({zaehler});
        } catch (const db::DbError &) {
        }
    });
    const int bits = J.fieldByName(u"Art"_s).asInteger();
    if (bits & art::abschluss) {
        jahresabschlussStornieren(b1, J.fieldByName(u"Belegdatum"_s).asDate());
        return;
    }
    QList<int> bereich;
    // A row with both accounts is complete by itself and is switched alone. A one-sided row
    // balances only together with its compound booking, so the whole range is taken.
    if (J.fieldByName(u"Soll"_s).asInteger() != 0 && J.fieldByName(u"Haben"_s).asInteger() != 0) {
        bereich << zaehler;
    } else if (bits & (art::sammelanfang | art::sammelfolge)) {
        const auto [erster, letzter] = sammelbereich(b1.c1().books(), zaehler);
        bereich = zaehlerZwischen(b1.c1().books(), erster, letzter);
    } else {
        return;
    }
    alleOderKeine(b1, bereich, [&b1] { zeileUmschalten(b1, false); });
}

bool jahresabschlussStornieren(datamodule::TD_B1 &b1, int datum)
{
    if (!ui::confirm(u"Diese Funktion storniert den Jahresabschluss per "_s +
                     routines::datumttmmjjjj(datum) + u" und evtl. folgende. Wollen Sie das?"_s))
        return false;
    QList<int> zaehler;
    {
        // `Art` is compared as a whole, so closing rows with any further bit set, such as reversed
        // ones, are not switched back by accident.
        db::Query q(b1.c1().books(),
                    u"SELECT Zaehler FROM J WHERE Art = :art AND Belegdatum >= :datum AND"
                    u" Kommentar NOT LIKE 'STORNIERT%' ORDER BY Zaehler"_s);
        q.setParam(u"art"_s, int(art::abschluss));
        q.setParam(u"datum"_s, datum);
        q.open();
        for (; !q.eof(); q.next())
            zaehler << q.field(0).asInteger();
    }
    const datamodule::WaitCursor warten;
    // Encloses the helper's own transaction so that the reversed rows and the new start of the
    // year are committed together.
    db::Transaction tx(b1.c1().books());
    if (!alleOderKeine(b1, zaehler, [&b1] { zeileUmschalten(b1, true); }))
        return false;
    // Goes back to the start of the closed year: 31 December 2025 less 364 days is 1 January 2025.
    // In the leap year 2024 it is 2 January, which the start of the month corrects.
    b1.c1().setwjstart(routines::monatsanfang(datum - 364));
    tx.commit();
    return true;
}

} // namespace zelto::shell
