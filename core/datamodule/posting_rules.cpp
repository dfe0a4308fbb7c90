// The posting rules of a journal row: the gate every row passes before it is stored
// (`JBeforePost`), and what follows a stored row (`JAfterPost`).
//
// The gate refuses rows that break the booking rules, normalises signs and amounts, reverses the
// previous version of a changed row, logs the change in `Data`, runs the VAT automatic and posts
// the row to the ledger. All of it and the store of the row itself form one transaction: it is
// opened here, committed after the store, and rolled back by a refusal, a failed check or a
// failed store, so the ledger never holds a posting without its journal row or loses the
// previous version of a row whose change did not go through.

#include "core/datamodule/change_log.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/ui/message_box.h"

#include <cmath>
#include <optional>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int eroeffnungskonto = 9000;
constexpr int gewinnUndVerlust = 9999;
constexpr int kontokorrent = 3;

// The row's view of one field of `J`.
db::Field &feld(db::DataSet &dataSet, const QString &name)
{
    return dataSet.fieldByName(name);
}

bool personenkonto(TD_C1 &c1, int kto)
{
    const Kontodaten *konto = kto != 0 ? c1.kontodaten(kto) : nullptr;
    return konto && konto->ktoart == kontokorrent;
}

// `Kalkulation` of the account, 0 for a missing one.
qint16 kalkstatus(TD_C1 &c1, int kto)
{
    const Kontodaten *konto = c1.kontodaten(kto);
    return konto ? konto->kalkulation : 0;
}

// Whether the change from `alt` to `neu` touches the ledger or the open items.
bool geaendert(TD_C1 &c1, const TJournalsatz &alt, const TJournalsatz &neu)
{
    if (alt.belegdatum != neu.belegdatum || alt.soll != neu.soll || alt.haben != neu.haben ||
        !routines::betraggleich(alt.netto, neu.netto) ||
        !routines::betraggleich(alt.steuerbetrag, neu.steuerbetrag) || alt.ustart != neu.ustart ||
        alt.ustsoll != neu.ustsoll || alt.usthaben != neu.usthaben ||
        alt.bmimhaben != neu.bmimhaben)
        return true;
    // On a personal account the comment carries the invoice number of the open item.
    return alt.Kommentar != neu.Kommentar &&
           (personenkonto(c1, neu.soll) || personenkonto(c1, neu.haben));
}

// Whether the document date lies in a closed year, before the open fiscal year.
bool belegdatumGeschlossen(TD_C1 &c1, const db::Field &belegdatum)
{
    const int datum = int(belegdatum.asDateTime());
    return datum > 0 && datum < int(c1.getwjstart());
}

// Whether a change reaches what the VAT of a row depends on or consists of: date, accounts,
// amounts and the VAT fields. A change of the cost object, the comment or the document number
// leaves the VAT as stored, and nothing about it is asked again.
bool ustBeruehrt(const TJournalsatz &alt, const TJournalsatz &neu)
{
    return alt.belegdatum != neu.belegdatum || alt.soll != neu.soll || alt.haben != neu.haben ||
           !routines::betraggleich(alt.netto, neu.netto) ||
           !routines::betraggleich(alt.brutto, neu.brutto) || alt.ustsatz != neu.ustsatz ||
           alt.ustart != neu.ustart || alt.ustsoll != neu.ustsoll || alt.usthaben != neu.usthaben ||
           !routines::betraggleich(alt.steuerbetrag, neu.steuerbetrag) ||
           alt.bmimhaben != neu.bmimhaben;
}

// The fields a row must have before it is stored.
const QStringList &pflichtfelder()
{
    static const QStringList felder = {u"Zaehler"_s,      u"Belegdatum"_s,    u"Buchungsdatum"_s,
                                       u"Soll"_s,         u"Haben"_s,         u"Nettobetrag"_s,
                                       u"Bruttobetrag"_s, u"Ustsatz"_s,       u"Ustart"_s,
                                       u"UStSollkonto"_s, u"USthabenkonto"_s, u"Steuerbetrag"_s};
    return felder;
}

} // namespace

void TD_B1::wireBookingRules()
{
    J.beforePost = [this](db::DataSet &ds) { JBeforePost(ds); };
    J.afterPost = [this](db::DataSet &ds) { JAfterPost(ds); };
    J.beforeEdit = [this](db::DataSet &ds) { JBeforeEdit(ds); };
    J.beforeDelete = [this](db::DataSet &ds) { JBeforeDelete(ds); };
    J.afterDelete = [this](db::DataSet &ds) { JAfterDelete(ds); };
    // A failed store takes the row's postings back with it and drops the pending change silently.
    J.onPostError = [this](db::DataSet &, const db::DbError &e, db::DataAction &action) {
        m_buchung.reset();
        if (einlesen)
            einlesefehlerMelden(u"Die Buchung konnte nicht gespeichert werden: "_s + e.message());
        action = db::DataAction::Abort;
    };
    J.onDeleteError = [this](db::DataSet &, const db::DbError &, db::DataAction &) {
        m_buchung.reset();
    };
}

void TD_B1::JBeforePost(db::DataSet &dataSet)
{
    m_buchung = std::make_unique<db::Transaction>(m_c1.books());
    m_abzugleichen.clear();
    try {
        buchungsregeln(dataSet);
    } catch (...) {
        m_buchung.reset();
        throw;
    }
}

// Posting rules, in this order:
//   1. account 9000 never inside a compound booking;
//   2. a row without accounts is dropped; a row dated before the open fiscal year refused;
//   3. imputed accounts never inside a compound booking,
//   4. nor against a normal account (the profit-and-loss account excepted);
//   5. signs and amounts; for a changed row the compound-booking and VAT guards, the reversal of
//      the previous version, the change log and the VAT type of the new accounts;
//   6. the VAT automatic;
//   7. the compound-booking rule for a new row;
//   8. the posting;
//   9. the final values written back into the row;
//  10. `Bmih`, the snapshot cleared.
// The reversal of the previous version reaches the ledger only after the new version passed the
// VAT automatic, its last check; a refused change leaves the ledger untouched.
void TD_B1::buchungsregeln(db::DataSet &dataSet)
{
    const auto integer = [&dataSet](const QString &name) {
        return feld(dataSet, name).asInteger();
    };

    // Step 1:
    int soll = integer(u"Soll"_s);
    int haben = integer(u"Haben"_s);
    if ((soll == 0 && haben == eroeffnungskonto) || (soll == eroeffnungskonto && haben == 0))
        verweigern(dataSet, u"Das Konto 9000 darf in zusammengesetzten Buchungssätzen nicht "
                            u"verwendet werden!"_s);

    // Step 2:
    if (soll == 0 && haben == 0)
        verwerfen(dataSet, u"Die Buchung hat weder Soll- noch Habenkonto."_s);

    // Step 2a: the years before the open fiscal year are closed; their closing entries would no
    // longer balance them. The way back is the reversal of the year-end closing. The closing
    // itself, the cancel command and the ledger's own rows pass.
    if (!jainprocess && !stornierenbuchung && !systembuchung &&
        belegdatumGeschlossen(m_c1, feld(dataSet, u"Belegdatum"_s)))
        verweigern(dataSet,
                   u"Diese Buchung fällt in einen bereits abgeschlossenen Zeitraum. Sie "
                   u"können den Jahresabschluss stornieren und dann zu diesem Termin "
                   u"buchen."_s,
                   !einlesen);

    // Step 3:
    const bool ks = kalkstatus(m_c1, soll) > 1;
    const bool kh = kalkstatus(m_c1, haben) > 1;
    if ((ks && haben == 0) || (kh && soll == 0))
        verweigern(dataSet, u"Kalkulatorische Konten dürfen nicht in zusammengesetzten "
                            u"Buchungssätzen verwendet werden!"_s);

    // Step 4:
    if (!((ks && haben == gewinnUndVerlust) || (kh && soll == gewinnUndVerlust)) && ks != kh)
        verweigern(dataSet, u"Falsches Gegenkonto zu einem Konto mit kalkulatorischer Funktion. "
                            u"Die Buchung darf nur kalkulatorische Konten enthalten!"_s);

    // Step 5.1: a negative amount books the other way round.
    const auto tauschen = [&] {
        feld(dataSet, u"Soll"_s).setAsInteger(haben);
        feld(dataSet, u"Haben"_s).setAsInteger(soll);
        std::swap(soll, haben);
    };
    double netto = feld(dataSet, u"Nettobetrag"_s).asFloat();
    double brutto = feld(dataSet, u"Bruttobetrag"_s).asFloat();
    if (netto < 0) {
        netto = -netto;
        feld(dataSet, u"Nettobetrag"_s).setAsFloat(netto);
        tauschen();
    }
    if (brutto < 0) {
        brutto = -brutto;
        feld(dataSet, u"Bruttobetrag"_s).setAsFloat(brutto);
        tauschen();
    }

    // Step 5.2: the gross amount wins when both are given.
    const double datum = feld(dataSet, u"Belegdatum"_s).asDateTime();
    const double ustsatz = feld(dataSet, u"Ustsatz"_s).asFloat();
    const double satz = ustsatz < 0 ? 0 : ustsatz;
    bool betragOk = stornierenbuchung;
    if (!routines::betraggleich(brutto, 0)) {
        netto = routines::rundebetragdatum(brutto / (1 + satz), datum);
        brutto = routines::rundebetragdatum(brutto, datum);
        betragOk = true;
    } else if (!routines::betraggleich(netto, 0)) {
        brutto = routines::rundebetragdatum(netto * satz + netto, datum);
        netto = routines::rundebetragdatum(netto, datum);
        betragOk = true;
    }
    if (!std::isfinite(netto) || !std::isfinite(brutto))
        betragOk = false;
    if (betragOk) {
        feld(dataSet, u"Nettobetrag"_s).setAsFloat(netto);
        feld(dataSet, u"Bruttobetrag"_s).setAsFloat(brutto);
    }

    // Step 5.3: a changed row without amounts keeps its previous values.
    const bool geaenderteZeile = storebusa.belegdatum > 0;
    if (betragOk)
        SetJournalsatz(aktuellbusa);
    else if (geaenderteZeile)
        aktuellbusa = storebusa;
    else
        verwerfen(dataSet, u"Die Buchung hat keinen Betrag."_s);

    // Step 5.4:
    bool zuProtokollieren = false;
    bool zuruecknehmen = false;
    bool ustWieGespeichert = false;
    TJournalsatz alt;
    TJournalsatz r;
    if (geaenderteZeile) {
        alt = storebusa;
        TJournalsatz &neu = aktuellbusa;
        zuProtokollieren = geaendert(m_c1, alt, neu);
        // Step 5.4.2: the rows of a compound booking keep their sides and amounts.
        std::optional<QString> verweigert;
        if (!stornierenbuchung && (alt.art & (art::sammelfolge | art::sammelanfang)) &&
            ((alt.soll == 0 && neu.soll != 0) || (alt.haben == 0 && neu.haben != 0) ||
             !routines::betraggleich(neu.brutto, alt.brutto))) {
            verweigert = u"Die Änderung dieser zusammengesetzten Buchung ist nicht zulässig und "
                         u"wird rückgängig gemacht"_s;
        } else if (!routines::betraggleich(neu.ustsatz, 0) &&
                   (!m_c1.isustzugelassen(neu.soll) || !m_c1.isustzugelassen(neu.haben))) {
            // Step 5.4.3:
            verweigert = u"Die Änderung dieser Buchung ist unzulässig da eines der Konten nicht "
                         u"für die Umsatzsteuerautomatik zugelassen ist."_s;
        }
        // Step 5.4.4: a refused change is turned back, like one that lost its amounts. The
        // previous version stays posted as it is: reversing and re-posting it would give
        // nothing but a chance to post it differently (or to ask the VAT questions again).
        if (verweigert)
            ui::showError(*verweigert);
        if (verweigert || !betragOk) {
            aktuellbusa = alt;
            zuProtokollieren = false;
        } else {
            // Step 5.4.5: the reversal image, posted below. A change that leaves the VAT alone
            // reverses and posts the VAT as stored.
            r = umkehrbild(alt);
            ustWieGespeichert = !ustBeruehrt(alt, aktuellbusa);
            if (!ustWieGespeichert)
                ustautomatik(r, 1, bmih);
            zuruecknehmen = true;
        }
        // Step 5.4.7: the VAT type of the accounts the row is posted with.
        kombiustart = m_c1.kombiustartAusCache(
            aktuellbusa.belegdatum, aktuellbusa.soll, aktuellbusa.haben,
            m_c1.getUStVerfahren(aktuellbusa.belegdatum), vg, bmih, erfart, erfvg);
    }

    if (!geaenderteZeile || zuruecknehmen) {
        // Step 6:
        if (!ustWieGespeichert)
            ustautomatik(aktuellbusa, systembuchung ? 1 : 0, bmih);
        // Step 7:
        if (!geaenderteZeile)
            sammelbuchung(aktuellbusa);
        // Steps 5.4.5, 5.4.6 and 8:
        if (zuruecknehmen) {
            m_c1.WriteKtn(r, 1);
            umkehrungVormerken(r, true);
            umkehrungVormerken(aktuellbusa, false);
        }
        if (zuProtokollieren) {
            db::Field &data = feld(dataSet, u"Data"_s);
            data.setAsString(data.asString() + protokolleintrag(alt, r, routines::heute()));
        }
        m_c1.WriteKtn(aktuellbusa, 1);
    }

    // Step 9: only fields that differ are set, so no field event runs for nothing.
    const TJournalsatz &js = aktuellbusa;
    const auto ganz = [&](const QString &name, qint64 wert) {
        db::Field &f = feld(dataSet, name);
        if (!f.value().isValid() || f.asLargeInt() != wert)
            f.setAsLargeInt(wert);
    };
    const auto zahl = [&](const QString &name, double wert) {
        db::Field &f = feld(dataSet, name);
        if (!f.value().isValid() || f.asFloat() != wert)
            f.setAsFloat(wert);
    };
    const auto text = [&](const QString &name, const QString &wert) {
        db::Field &f = feld(dataSet, name);
        if (f.asString() != wert)
            f.setAsString(wert);
    };
    ganz(u"Zaehler"_s, js.zaehler);
    zahl(u"Belegdatum"_s, js.belegdatum);
    zahl(u"Buchungsdatum"_s, js.buchungsdatum);
    text(u"Beleg"_s, js.beleg);
    ganz(u"Soll"_s, js.soll);
    ganz(u"Haben"_s, js.haben);
    zahl(u"Nettobetrag"_s, js.netto);
    zahl(u"Bruttobetrag"_s, js.brutto);
    zahl(u"Ustsatz"_s, js.ustsatz);
    ganz(u"Ustart"_s, js.ustart);
    text(u"Erfolgsrechnung"_s, js.erfolgsrechnung);
    text(u"Kommentar"_s, js.Kommentar);
    ganz(u"UStSollkonto"_s, js.ustsoll);
    ganz(u"USthabenkonto"_s, js.usthaben);
    zahl(u"Steuerbetrag"_s, js.steuerbetrag);
    ganz(u"Art"_s, js.art);
    lastbelegdatum = int(js.belegdatum);

    // Step 10:
    ganz(u"Bmih"_s, bmih);
    storebusa = TJournalsatz{};

    // The store itself must not fail on an empty required field after the ledger was posted.
    for (const QString &name : pflichtfelder()) {
        const db::Field &f = feld(dataSet, name);
        if (!f.value().isValid())
            verweigern(dataSet, u"Feld '%1' muss einen Wert haben."_s.arg(f.displayLabel()));
    }
}

void TD_B1::JAfterPost(db::DataSet &)
{
    if (m_buchung) {
        std::unique_ptr<db::Transaction> buchung = std::move(m_buchung);
        abgleichen();
        buchung->commit();
    }
    if (!sphsenden)
        return;
    sphsenden = false;
    if (JournalMainWindow *mainWindow = journalMainWindow())
        ui::postWindowMessage(mainWindow->messageTarget(), WM_NEUSTARTEN, 0, 0);
}

void TD_B1::verweigern(db::DataSet &dataSet, const QString &text, bool zeigen, bool hinweis)
{
    if (zeigen) {
        if (hinweis)
            ui::showInformation(text);
        else
            ui::showError(text);
    }
    if (dataSet.state() == db::DataSetState::Insert)
        storebusa = TJournalsatz{};
    if (einlesen)
        einlesefehlerMelden(text);
    throw db::Abort();
}

void TD_B1::verwerfen(db::DataSet &dataSet, const QString &grund)
{
    if (einlesen)
        einlesefehlerMelden(grund);
    dataSet.cancel();
    throw db::Abort();
}

// "Buchung 17 vom 10.03.2025, 10000 an 8400, 119,00: <reason>"
void TD_B1::einlesefehlerMelden(const QString &grund)
{
    const auto f = [this](const QString &name) -> db::Field & { return J.fieldByName(name); };
    einlesefehler << u"Buchung %1 vom %2, %3 an %4, %5: %6"_s.arg(
        f(u"Zaehler"_s).asString(), routines::datumttmmjjjj(f(u"Belegdatum"_s).asDate()),
        f(u"Soll"_s).asString(), f(u"Haben"_s).asString(),
        routines::betragtext(f(u"Bruttobetrag"_s).asFloat()), grund);
}

} // namespace zelto::datamodule
