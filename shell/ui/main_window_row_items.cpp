// The popup items that work on the selected journal row through a registered window: the
// internal voucher of the row, and the open-item choice, which books the payment of the new row
// as one row per settled item.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "core/ui/integrity_check_run.h"
#include "core/ui/main_window_extensions.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_box.h"
#include "shell/ui/main_window.h"

#include <QCoreApplication>
#include <QScopeGuard>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

db::Table &J()
{
    return datamodule::D_B1->J;
}

bool hatOffenePosten(int konto)
{
    return konto != 0 &&
           datamodule::D_C1->books()
                   .selectValue(u"SELECT COUNT(*) FROM OP WHERE Kunde = ?"_s, QVariantList{konto})
                   .toInt() > 0;
}

// The amount cell reduced to its digits and decimal comma.
double betragAusZelle(const QString &zelle)
{
    QString ziffern;
    for (const QChar c : zelle) {
        if (c.isDigit() || c == u',')
            ziffern += c;
    }
    return routines::zahlaustext(ziffern).value_or(0);
}

} // namespace

void TD_A1::belegDrucken()
{
    if (!J().active() || J().isEmpty())
        return;
    coreui::Belegdruck beleg;
    beleg.beleg = J().fieldByName(u"Beleg"_s).asString();
    beleg.belegdatum = J().fieldByName(u"Belegdatum"_s).asDate();
    beleg.waehrung = datamodule::D_C1->getsystemwaehrung(beleg.belegdatum);
    beleg.faktor = datamodule::D_C1->wf(beleg.belegdatum);
    coreui::voucherPrint()(*this, beleg);
}

// Steps:
//   1. the choice for the row's document date;
//   2. the debit account when it has open items (the payment is the negated gross amount, or
//      the net amount with its tax), else the credit account (the amount itself);
//   3. items to show: the choice is shown, and OK books it; nothing to show: the message.
void TD_A1::offenePostenAuswahl()
{
    // Step 1.
    const std::unique_ptr<coreui::OpenItemChoice> wahl = coreui::openItemChoice()(*this);
    wahl->Konto = 0;
    wahl->Datum = J().fieldByName(u"Belegdatum"_s).asDate();
    // Step 2.
    const int soll = J().fieldByName(u"Soll"_s).asInteger();
    const int haben = J().fieldByName(u"Haben"_s).asInteger();
    const double brutto = J().fieldByName(u"Bruttobetrag"_s).asFloat();
    const double netto = J().fieldByName(u"Nettobetrag"_s).asFloat();
    const double satz = J().fieldByName(u"Ustsatz"_s).asFloat();
    const double betrag = brutto != 0 ? brutto : (satz + 1) * netto;
    if (hatOffenePosten(soll)) {
        wahl->Konto = soll;
        wahl->Betrag = -betrag;
    } else if (hatOffenePosten(haben)) {
        wahl->Konto = haben;
        wahl->Betrag = betrag;
    }
    // Step 3.
    if (!wahl->ZeigeNoetig()) {
        ui::showInformation(u"Es wurden keine offenen Posten gefunden"_s);
        return;
    }
    if (wahl->zeigen())
        offenePostenBuchen(*wahl);
}

// One row per taken item, with the new row's date, document, accounts, rate and cost object,
// the item's amount as gross amount and its reference as comment, all in one transaction. The
// import flag is cleared whatever happens; rows the booking rules refuse are listed afterwards.
void TD_A1::offenePostenBuchen(const coreui::OpenItemChoice &wahl)
{
    datamodule::TD_B1 &b1 = *datamodule::D_B1;
    const int datum = J().fieldByName(u"Belegdatum"_s).asDate();
    const QString beleg = J().fieldByName(u"Beleg"_s).asString();
    const int soll = J().fieldByName(u"Soll"_s).asInteger();
    const int haben = J().fieldByName(u"Haben"_s).asInteger();
    const double satz = J().fieldByName(u"Ustsatz"_s).asFloat();
    const QString erfolg = J().fieldByName(u"Erfolgsrechnung"_s).asString();

    b1.einlesefehler.clear();
    b1.einlesen = true;
    {
        const auto zurueck = qScopeGuard([&b1] { b1.einlesen = false; });
        J().cancel();
        db::Transaction tx(datamodule::D_C1->books());
        for (const coreui::OpenItemChoice::Zeile &zeile : wahl.zeilen()) {
            if (zeile.betrag.trimmed().isEmpty())
                continue;
            try {
                J().append();
                J().fieldByName(u"Belegdatum"_s).setAsDate(datum);
                J().fieldByName(u"Buchungsdatum"_s).setAsFloat(routines::jetzt());
                J().fieldByName(u"Beleg"_s).setAsString(beleg);
                J().fieldByName(u"Soll"_s).setAsInteger(soll);
                J().fieldByName(u"Haben"_s).setAsInteger(haben);
                J().fieldByName(u"Ustsatz"_s).setAsFloat(satz);
                J().fieldByName(u"Erfolgsrechnung"_s).setAsString(erfolg);
                J().fieldByName(u"Nettobetrag"_s).setAsFloat(0);
                J().fieldByName(u"Bruttobetrag"_s)
                    .setAsFloat(betragAusZelle(zeile.betrag) / AWaehrungsfaktor);
                J().fieldByName(u"Kommentar"_s).setAsString(zeile.referenz);
                J().post();
            } catch (const db::Abort &) {
                // Refused by the booking rules, which listed it; the row is dropped from entry.
                if (J().state() != db::DataSetState::Browse)
                    J().cancel();
            }
            QCoreApplication::processEvents();
        }
        tx.commit();
    }
    coreui::zeigeFehlerprotokoll(datamodule::pruefprotokollTitel, b1.einlesefehler);
    anhaengen();
    gridAufSpalte(gridModel_->column(JournalGridModel::Belegdatum));
}

} // namespace zelto::shell
