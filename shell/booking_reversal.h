// Reversal of posted bookings: a reversed row keeps its place, counter, date and accounts; its
// amounts become 0, its comment is prefixed with "STORNIERT " and bit 4 of `Art` is set. The
// journal module posts the change (the old amounts come off the ledger) and logs it. The same
// command restores a reversed row, and reverses the closing entries of a year-end closing.
//
// A single row or a whole compound booking, and all closing entries with the fiscal-year start,
// change in one transaction: a refusal or a failure on any row leaves every row and the ledger
// as they were. `stornierenbuchung` is set only while a row is changed.
#pragma once

#include <QString>

namespace zelto::datamodule {
class TD_B1;
}

namespace zelto::shell {

// The prefix of a reversed row's comment.
inline constexpr QStringView storniertPraefix = u"STORNIERT ";

// The popup item for the journal's current row: its caption and whether it may be chosen.
struct StornoAngebot {
    QString text;
    bool aktiv = false;
};
StornoAngebot stornoAngebot(datamodule::TD_B1 &b1);

// The command on the journal's current row: a row being edited is cancelled, an unfinished
// compound booking removed; a closing entry reverses the year-end closing from its date
// (`jahresabschlussStornieren`); otherwise the row, or its whole compound booking, is reversed or
// restored. The journal returns to the row afterwards. Refusals of the journal module and errors
// have been shown; nothing is changed then.
void buchungStornieren(datamodule::TD_B1 &b1);

// Asks, then reverses every closing entry dated `datum` or later that is not reversed yet (its
// document number becomes six blanks) and opens the fiscal year that contains `datum` - 364 days.
// True when the closing entries were reversed.
bool jahresabschlussStornieren(datamodule::TD_B1 &b1, int datum);

// The comment a restored row gets back: the comment before the reversal as the change log holds
// it, when the log's record of it is whole; otherwise the comment without the prefix when it
// begins with it.
QString kommentarVorStorno(const QString &kommentar, const QString &protokoll);

} // namespace zelto::shell
