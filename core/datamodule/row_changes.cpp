// Changing and deleting journal rows: the snapshot taken before a posted row is edited (the
// posting rules reverse it when the change is posted) and the reversal posted when a row is
// deleted.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_entry_controls.h"
#include "platform/db/database.h"
#include "platform/ui/message_box.h"

#include <utility>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

TJournalsatz TD_B1::umkehrbild(const TJournalsatz &js)
{
    TJournalsatz r = js;
    std::swap(r.soll, r.haben);
    std::swap(r.ustsoll, r.usthaben);
    std::swap(r.sollvkto, r.habenvkto);
    r.art |= art::umkehrung;
    return r;
}

// Edit rule:
//   1. a bulk writer's edit is neither checked nor snapshotted;
//   2. the lock toggle refuses silently;
//   3. unless the cancel command is at work: no row of a closed period, no cancelled row, and an
//      unfinished compound booking is discarded first;
//   4. the snapshot the posting rules compare with and reverse.
void TD_B1::JBeforeEdit(db::DataSet &dataSet)
{
    // Step 1:
    if (einlesen)
        return;
    // Step 2:
    JournalEntryControls *controls = journalEntryControls();
    if (controls && controls->smartstornoGesperrt())
        throw db::Abort();
    // Step 3:
    if (!stornierenbuchung) {
        if (dataSet.fieldByName(u"Belegdatum"_s).asDateTime() < m_c1.getwjstart()) {
            ui::showError(u"Diese Buchung fällt in einen bereits abgeschlossenen Zeitraum. Sie "
                          u"können den Jahresabschluss stornieren und dann zu diesem Termin "
                          u"buchen."_s);
            throw db::Abort();
        }
        if (dataSet.fieldByName(u"Art"_s).asInteger() & art::storniert) {
            ui::showError(u"Dies ist eine stornierte Buchung die nicht geändert werden darf!"_s);
            throw db::Abort();
        }
        if (sb_merker > 0) {
            // Editing another row deletes the rows typed so far: only when the user agrees.
            if (!ui::confirm(u"Die zusammengesetzte Buchung ist noch nicht ausgeglichen. Wenn Sie "
                             u"jetzt eine Buchung ändern, werden ihre bisherigen Zeilen gelöscht. "
                             u"Wollen Sie die zusammengesetzte Buchung verwerfen?"_s,
                             ui::Button::No))
                throw db::Abort();
            const int zaehler = dataSet.fieldByName(u"Zaehler"_s).asInteger();
            sbaufraeumen();
            // The row was one of the discarded ones: there is nothing left to edit.
            if (!J.findKey({zaehler}))
                throw db::Abort();
        }
    }
    // Step 4:
    SetJournalsatz(storebusa);
}

// Delete rule: the row's reversal (sides exchanged, bit 8 added, its other bits kept) is posted
// in the transaction that deletes the row.
void TD_B1::JBeforeDelete(db::DataSet &)
{
    m_buchung = std::make_unique<db::Transaction>(m_c1.books());
    m_abzugleichen.clear();
    systembuchung = true;
    try {
        SetJournalsatz(aktuellbusa);
        aktuellbusa = umkehrbild(aktuellbusa);
        ustautomatik(aktuellbusa, 1, bmih);
        m_c1.WriteKtn(aktuellbusa, 1);
        umkehrungVormerken(aktuellbusa, true);
    } catch (...) {
        systembuchung = false;
        m_buchung.reset();
        throw;
    }
    systembuchung = false;
}

void TD_B1::JAfterDelete(db::DataSet &)
{
    if (m_buchung) {
        std::unique_ptr<db::Transaction> buchung = std::move(m_buchung);
        abgleichen();
        buchung->commit();
    }
}

void TD_B1::umkehrungVormerken(const TJournalsatz &js, bool umkehrung)
{
    for (const int kto : {js.soll, js.haben, js.ustsoll, js.usthaben, js.sollvkto, js.habenvkto}) {
        if (kto == 0)
            continue;
        int &datum = m_abzugleichen[kto];
        if (umkehrung)
            datum = int(js.belegdatum);
    }
}

void TD_B1::abgleichen()
{
    const QHash<int, int> konten = std::exchange(m_abzugleichen, {});
    m_c1.nachUmkehrungAbgleichen(konten);
}

} // namespace zelto::datamodule
