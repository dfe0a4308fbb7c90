// The posting records of the fixed-asset register: how the register reaches the books.
//
// For one calendar year and a range of months the records (`DPN`, `Nummer` 0) are made anew from
// three sources merged by date: the plan rows of the assets (`AnlPlan`), the §15a correction sums
// per correction date (`Anlp15a`) and, on request, the imputed depreciation per month (`KALK`).
// Consecutive records of one kind group on one date share a document number. Records whose
// accounts are still open (input tax of an acquisition, proceeds and result of a disposal, an
// asset without ledger account) carry account 0 and are never booked until the user fills them.
//
// The transfer appends every bookable record to the journal through its booking rules in import
// mode, all of them in one transaction: a record the rules refuse rolls the whole transfer back.
// Every transferred record's source is remembered (`AnlGebucht`), so a second transfer of the
// same postings is made only when the user confirms it.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace zelto::datamodule {
class TD_B1;
class TD_C1;
} // namespace zelto::datamodule

namespace zelto::db {
class Database;
}

namespace zelto::assets {

class TC1;

// The radio group "Kalkulatorische Buchungen": "ohne", "mit", "nur".
enum class Kalkulatorisch { Ohne, Mit, Nur };

struct Primanotenwahl {
    int jahr = 0;
    std::array<bool, 12> monate{true, true, true, true, true, true,
                                true, true, true, true, true, true};
    // "Start mit Beleg Nr." as typed; a text that is no whole number starts at 1.
    QString startbeleg = QStringLiteral("1");
    // "Buchungsdatum" (day number); 0 or less: today.
    int buchungsdatum = 0;
    Kalkulatorisch kalkulatorisch = Kalkulatorisch::Ohne;
    bool detailliert = false;
};

// The source of each record by its `DPN` `Index`: "P;asset;date;kind;n" for a plan row (n counts
// rows of equal asset, date and kind), followed by ";41", ";42" or ";43" for the records that
// follow it; "S;date" for a correction sum; "K;year;month;kind;account" for an imputed row.
using Quellen = QHash<qint64, QString>;

// An acquisition whose purchase the journal already holds (booked by hand): a debit of the
// asset's ledger account in the acquisition's calendar year with the acquisition amount, net or
// gross, that no credit of the same amount reverses and that no other acquisition was matched
// with. Its records are left out, so that the purchase is not booked twice.
struct ImJournal {
    int ktonr = 0;
    int termin = 0;
    double betrag = 0;
    QString beleg; // the journal row's document number and date
    int belegdatum = 0;
};

// Deletes every posting record and makes them anew; one transaction. Needs the open client.
// The acquisitions left out because the journal holds them go to `imJournal` when given.
// Acquisitions the register transferred itself stay in the list (shown as transferred).
Quellen primanoteerzeugen(TC1 &c1, const Primanotenwahl &wahl,
                          QList<ImJournal> *imJournal = nullptr);

// The month list keeps one range of months. `auswahl`: the selection right after the user's
// click on month `monat` (0 to 11), which selected or removed it. A selection widens the range
// to that month; removing a month inside the range ends the range with that month, removing its
// last month leaves the rest, removing its first month leaves no month; a list left without any
// month selects all twelve.
using Monate = std::array<bool, 12>;
Monate monatsbereich(Monate auswahl, int monat);

// "Nur realisierbare Buchungen": deletes every record whose debit or credit account is 0 or not
// set and closes the gaps in the document numbers; one transaction.
void nurRealisierbare(TC1 &c1);

// The start document number of the posting window: from the highest document number of the
// journal in the calendar year of `heute` and the user's continuation mode.
QString startbeleg(datamodule::TD_C1 &c1, int heute);

// The journal's cost-object text of a record: from its cost-centre text `kaks` ("12" becomes
// "S12", "S12" stays, anything else gives nothing) with the cost type of its kind in front
// ("A<type>(100)S12") for depreciation, write-ups and disposals.
QString kostentraegertext(TC1 &c1, const QString &kaks, int art, int referenz, int heute);

// Whether a record can be booked: both accounts, an amount above 0 and a date in the open
// fiscal year.
bool buchbar(int soll, int haben, double betrag, int bedatum, int wjstart);

struct Uebertragung {
    bool ok = false;
    int gebucht = 0;
    // The refusal, naming the record's document number and text.
    QString fehler;
};

// "Buchen": the bookable records into the journal of `b1` (which must not hold a row being
// entered), in list order, one transaction. Records whose source was transferred before are
// included only when `erneutBuchen` (asked once, only when there are such records) says so.
// `waehrungsfaktor`: the factor of the posting window's currency, by which amounts are rounded.
Uebertragung primanoteBuchen(TC1 &c1, datamodule::TD_B1 &b1, const Quellen &quellen,
                             double waehrungsfaktor, const std::function<bool()> &erneutBuchen);

// The sources of `quellen` already transferred: the indexes of their records.
QList<qint64> bereitsGebucht(db::Database &books, const Quellen &quellen);

} // namespace zelto::assets
