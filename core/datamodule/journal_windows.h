// The windows the journal data module and the ledger posting talk to.
//
// The main window and the account sheet live in the shell, above the ledger core, so the core
// cannot include them. Each implements its interface here and registers itself while it exists;
// an unregistered window does not exist, and whatever the core would tell it is skipped. Messages
// are posted (platform/ui/window_messages.h) to the window's object.
#pragma once

#include "platform/ui/window_messages.h"

#include <QObject>
#include <QString>

namespace zelto::datamodule {

// Posted to the main window after a debit (wParam 1) or credit (wParam 2) account of the current
// journal row was entered: it runs its account automatic.
inline constexpr int WM_BUCHUNGSKONTO = ui::WM_USER + 801;
// Posted to the main window after a compound booking was completed or discarded.
inline constexpr int WM_NEUSTARTEN = ui::WM_USER + 703;
// Posted to the main window by the German VAT settings dialog: it closes with close code 5, which
// rebuilds the four VAT tables from the reference data at the reopening.
inline constexpr int WM_USTZURUECKSETZEN = ui::WM_USER + 607;
// Posted to the account sheet when a posting touched the account it shows: it reloads.
inline constexpr int WM_KONTOBLATTNEU = ui::WM_USER + 300;

// Posted to the account maintenance window after an account was saved: it reloads.
inline constexpr int WM_KONTONEULADEN = ui::WM_USER + 302;
// Posted to the main window by the account picker and the standard chart with the account chosen
// (wParam). lParam `kontowahlNurNeueZeile`: only a row being entered takes it.
inline constexpr int WM_KONTOWAHL = ui::WM_USER + 5;
inline constexpr int kontowahlNurNeueZeile = 1;

// The main window (`TD_A1`) with its journal entry grid.
class JournalMainWindow {
public:
    virtual ~JournalMainWindow() = default;
    // The factors of the display and of the entry currency (`AWaehrungsfaktor`,
    // `Ewaehrungsfaktor`): a stored amount times the factor is the amount shown or typed.
    virtual double AWaehrungsfaktor() const { return 1; }
    virtual double Ewaehrungsfaktor() const { return 1; }
    // The object window messages are posted to.
    virtual QObject *messageTarget() = 0;
    // Makes the grid's document-date and document-number columns editable or read-only.
    virtual void setBelegSpaltenEditierbar(bool editierbar) = 0;
    // The counter of the journal row selected in the grid; 0 when none is or it cannot be read.
    virtual int markierterZaehler() = 0;
    // The number of journal rows the grid shows.
    virtual int angezeigteZeilen() = 0;
    // Positions the grid on the booking with counter `zaehler` and brings the window to the
    // front (asked by the account sheet's "Gehe zu"); false when no booking has that counter.
    virtual bool geheZuBuchung(int) { return false; }
    // The digits typed so far in the selected debit or credit cell (`eingabeziffern`), the
    // account picker's first search text; empty elsewhere.
    virtual QString eingabeziffern() { return {}; }
    // The row's debit account when the debit column was entered last, its credit account when
    // the credit column was; -1 when neither was.
    virtual int kontoDerLetztenSeite() { return -1; }
    // Runs at once what the handler of `WM_BUCHUNGSKONTO` runs for side 1 (debit) or 2 (credit)
    // of the current row: the text import sets the next field only after the account entered
    // was checked (created from the chart, VAT type and cost-object default set).
    virtual void buchungskontoPruefen(int) {}
};

// The account sheet (`TD_K1`).
class AccountSheetWindow {
public:
    virtual ~AccountSheetWindow() = default;
    virtual QObject *messageTarget() = 0;
    virtual bool sichtbar() const = 0;
    // The account the sheet shows (`kontonummer`).
    virtual int kontonummer() const = 0;
    // Hidden while a run rewrites the journal, shown again afterwards.
    virtual void ausblenden() = 0;
    virtual void einblenden() = 0;
};

// The account maintenance window (`TD_I1`) while it exists.
class AccountWindow {
public:
    virtual ~AccountWindow() = default;
    virtual QObject *messageTarget() = 0;
    // The window is changing accounts itself (`automatik`): it needs no reload message.
    virtual bool automatik() const = 0;
    // The account picker has put `TD_B1.K` on the account the user took over: the window shows it.
    virtual void kontoGewaehlt() {}
};

// Registration: the window registers itself when it is created and passes nullptr when it is
// freed; the caller keeps ownership.
void setJournalMainWindow(JournalMainWindow *window);
JournalMainWindow *journalMainWindow();
void setAccountSheetWindow(AccountSheetWindow *window);
AccountSheetWindow *accountSheetWindow();
void setAccountWindow(AccountWindow *window);
AccountWindow *accountWindow();

} // namespace zelto::datamodule
