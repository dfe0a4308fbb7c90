// The controls of the main window's journal entry that the booking rules drive: the lock toggle
// "Smartstorno gesperrt", the compound-booking panel (`Splitwindow`, "Splitbuchung -
// Buchungssaldo", with `SDBetrag` and `SDExt`), the column locks of the entry grid and the
// display-currency factor.
//
// The main window lives in the shell, above the ledger core: it implements this interface and
// registers it while it exists, next to its `JournalMainWindow`. Without registered controls the
// rules that need them are skipped (bulk writers without a window).
#pragma once

#include <QString>

namespace zelto::datamodule {

class JournalEntryControls {
public:
    virtual ~JournalEntryControls() = default;
    // Whether the toggle "Smartstorno gesperrt" is down: no posted row may be edited.
    virtual bool smartstornoGesperrt() = 0;
    virtual bool splitwindowSichtbar() = 0;
    virtual void splitwindowZeigen(bool sichtbar) = 0;
    // Shows the running difference of a compound booking: `SDBetrag` := `betrag` (an amount
    // text), `SDExt` := `seite` ("S" or "H"); the panel takes the colour 4227327 ($004080FF) and
    // the width of its caption plus both labels plus 14 pixels.
    virtual void splitsaldoZeigen(const QString &betrag, const QString &seite) = 0;
    // The factor of the currency the journal is displayed in (`AWaehrungsfaktor`).
    virtual double AWaehrungsfaktor() = 0;
    // Entry-grid columns: 1 document date, 2 document number, 3 debit, 4 credit account.
    virtual bool spalteEditierbar(int spalte) = 0;
    virtual void setSpalteEditierbar(int spalte, bool editierbar) = 0;
};

// Registration: the main window passes itself when created and nullptr when freed.
void setJournalEntryControls(JournalEntryControls *controls);
JournalEntryControls *journalEntryControls();

} // namespace zelto::datamodule
