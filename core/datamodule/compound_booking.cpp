// Compound bookings: a booking whose debit and credit side are spread over several rows, each
// with one side empty. The first row carries bit 512 of `Art`, the further rows bit 256; the
// running difference is shown in the main window's panel until it is zero, which closes the
// booking. An unfinished booking is discarded (its rows deleted, their postings reversed).

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_entry_controls.h"
#include "core/routines/amounts.h"
#include "platform/db/database.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

JournalEntryControls *g_controls = nullptr;

} // namespace

void setJournalEntryControls(JournalEntryControls *controls)
{
    g_controls = controls;
}

JournalEntryControls *journalEntryControls()
{
    return g_controls;
}

// Compound-booking rule for a new row r:
//   1. without a booking open, a one-sided row shows the panel (a booking begins) and a
//      two-sided row hides it;
//   2. the rest only while the panel is shown;
//   3. the first row gets bit 512, every further row bit 256;
//   4. the running difference: debit-only rows add, credit-only rows subtract;
//   5. zero (in the display currency) closes the booking,
//   6. otherwise the panel shows the difference and its side.
void TD_B1::sammelbuchung(TJournalsatz &r)
{
    JournalEntryControls *controls = journalEntryControls();
    if (!controls)
        return;
    const int soll = J.fieldByName(u"Soll"_s).asInteger();
    const int haben = J.fieldByName(u"Haben"_s).asInteger();
    // Step 1:
    if (sb_merker <= 0) {
        if (!controls->splitwindowSichtbar() && (soll == 0) != (haben == 0)) {
            controls->splitwindowZeigen(true);
        } else if (controls->splitwindowSichtbar() && soll != 0 && haben != 0) {
            controls->splitwindowZeigen(false);
            sphsenden = true;
        }
    }
    // Step 2:
    if (!controls->splitwindowSichtbar())
        return;
    // Step 3:
    if (sb_merker <= 0) {
        sb_merker = r.zaehler;
        r.art |= art::sammelanfang;
    } else {
        r.art |= art::sammelfolge;
    }
    // Step 4:
    if (r.soll == 0)
        sb_saldendifferenz -= r.netto + r.steuerbetrag;
    if (r.haben == 0)
        sb_saldendifferenz += r.netto + r.steuerbetrag;
    // Step 5:
    const double d = sb_saldendifferenz * controls->AWaehrungsfaktor();
    if (routines::betraggleich(d, 0)) {
        r.art |= art::sammelfolge;
        sb_merker = -1;
        sb_saldendifferenz = 0;
        controls->splitwindowZeigen(false);
        sphsenden = true;
        return;
    }
    // Step 6:
    controls->splitsaldoZeigen(routines::absbetragtext(d), d > 0 ? u"S"_s : u"H"_s);
}

// Discarding:
//   1. with a booking open, its rows (the last rows of the journal, from counter `sb_merker` on)
//      are deleted, each deletion reversing the row's posting, all in one transaction; the
//      cursor returns to the row it stood on and the display resumes, also after a failure;
//   2. in every case the compound state is reset, the panel hidden and the date and document
//      number columns unlocked.
void TD_B1::sbaufraeumen()
{
    const int merker = sb_merker;
    const auto zuruecksetzen = [this] {
        sb_merker = -1;
        sb_saldendifferenz = 0;
        sphsenden = true;
        if (JournalEntryControls *controls = journalEntryControls()) {
            controls->splitwindowZeigen(false);
            controls->setSpalteEditierbar(2, true);
            controls->setSpalteEditierbar(1, true);
        }
    };
    if (merker <= 0 || !J.active()) {
        zuruecksetzen();
        return;
    }
    // Step 1: a row still being typed belongs to the booking and goes with it.
    if (J.state() == db::DataSetState::Edit || J.state() == db::DataSetState::Insert)
        J.cancel();
    const int zaehler = J.isEmpty() ? 0 : J.fieldByName(u"Zaehler"_s).asInteger();
    J.disableControls();
    try {
        db::Transaction tx(m_c1.books());
        if (J.findKey({merker})) {
            while (!J.isEmpty() && !J.eof() && J.fieldByName(u"Zaehler"_s).asInteger() >= merker)
                J.deleteRecord();
        }
        tx.commit();
    } catch (...) {
        // Step 2, after a failure as well:
        if (zaehler > 0)
            J.findKey({zaehler});
        J.enableControls();
        zuruecksetzen();
        throw;
    }
    if (zaehler > 0)
        J.findKey({zaehler});
    J.enableControls();
    // Step 2:
    zuruecksetzen();
}

void TD_B1::sollhaben()
{
    if (JournalEntryControls *controls = journalEntryControls()) {
        controls->setSpalteEditierbar(3, true);
        controls->setSpalteEditierbar(4, true);
    }
}

// Within a compound booking a row has one side only: a debit account empties and locks the
// credit column; both columns are never locked at once.
void TD_B1::sollhabenvalidate()
{
    JournalEntryControls *controls = journalEntryControls();
    if (J.fieldByName(u"Soll"_s).asInteger() > 0) {
        J.fieldByName(u"Haben"_s).setAsInteger(0);
        if (controls)
            controls->setSpalteEditierbar(4, false);
    }
    if (controls && !controls->spalteEditierbar(3) && !controls->spalteEditierbar(4))
        controls->setSpalteEditierbar(3, true);
}

} // namespace zelto::datamodule
