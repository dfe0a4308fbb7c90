#include "core/ui/pending_journal_row.h"

#include "core/datamodule/journal_data_module.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::coreui {

namespace {

// A new row nobody typed into holds only the journal's proposals (the previous row's accounts and
// text): dropping it loses nothing the user entered.
bool leereNeueZeile(db::Table &J)
{
    if (J.state() != db::DataSetState::Insert)
        return false;
    return !J.modified() || (J.fieldByName(u"Soll"_s).asInteger() == 0 &&
                             J.fieldByName(u"Haben"_s).asInteger() == 0 &&
                             J.fieldByName(u"Bruttobetrag"_s).asFloat() == 0 &&
                             J.fieldByName(u"Nettobetrag"_s).asFloat() == 0 &&
                             J.fieldByName(u"Kommentar"_s).asString().isEmpty());
}

} // namespace

BegonneneBuchung begonneneBuchungKlaeren(datamodule::TD_B1 &b1)
{
    db::Table &J = b1.J;
    if (J.state() != db::DataSetState::Insert && J.state() != db::DataSetState::Edit)
        return BegonneneBuchung::keine;
    if (leereNeueZeile(J)) {
        J.cancel();
        return BegonneneBuchung::verworfen;
    }
    const ui::Button antwort =
        ui::ask(ui::MessageKind::Confirmation,
                u"Im Journal ist eine Buchung in Bearbeitung. Soll sie zuerst gespeichert werden?"
                u"\n\nJa: die Buchung wird gespeichert.\nNein: die begonnene Buchung wird "
                u"verworfen.\nAbbrechen: es geschieht nichts."_s,
                {ui::Button::Yes, ui::Button::No, ui::Button::Cancel}, ui::Button::Cancel);
    if (antwort == ui::Button::No) {
        J.cancel();
        return BegonneneBuchung::verworfen;
    }
    if (antwort != ui::Button::Yes)
        return BegonneneBuchung::abgebrochen;
    try {
        J.post();
        return BegonneneBuchung::gespeichert;
    } catch (const db::Abort &) {
        // The rules have shown why; the row stays for the user to correct.
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    return BegonneneBuchung::abgebrochen;
}

} // namespace zelto::coreui
