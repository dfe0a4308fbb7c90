/*
 * Connects menu items and tool buttons of the main window with the account windows. The handlers
 * look up their window through its global pointer or accessor at each call, not at registration,
 * so they can stay registered while windows come and go; without a window the item does nothing.
 * Windows that are used alongside the modal main window pass through `nebenHauptfenster` before
 * they are shown, while the account list runs modally.
 */
#include "accounts/ui/account_menus.h"

#include "accounts/ui/account_list_window.h"
#include "accounts/ui/account_picker.h"
#include "accounts/ui/account_sheet_window.h"
#include "accounts/ui/account_window_opening.h"
#include "accounts/ui/internal_voucher_print.h"
#include "accounts/ui/journal_window.h"
#include "accounts/ui/list_window_parts.h"
#include "accounts/ui/raw_table_windows.h"
#include "accounts/ui/standard_chart_window.h"
#include "core/datamodule/journal_windows.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// The picker for the main window in `ordnung`; "Kontenliste" searches for the digits typed in a
// debit or credit cell.
void kontenliste(QWidget &hauptfenster, Kontenordnung ordnung, bool ziffern)
{
    if (!D_J4)
        return;
    datamodule::JournalMainWindow *journal = datamodule::journalMainWindow();
    nebenHauptfenster(*D_J4, hauptfenster);
    // The digits are passed only for "Kontenliste" and only if there is a journal main window;
    // otherwise the picker opens with an empty search text.
    D_J4->oeffnen(&hauptfenster, ordnung,
                  ziffern && journal ? journal->eingabeziffern() : QString());
}

// The sheet of the account of the side entered last (the account it shows otherwise), beside
// the modal main window, which would otherwise block it.
void kontoblatt(QWidget &hauptfenster)
{
    datamodule::AccountSheetWindow *blatt = datamodule::accountSheetWindow();
    // The accessor gives only an interface; the cast reaches the concrete window, and a null or
    // different target ends the call.
    auto *fenster = blatt ? qobject_cast<TD_K1 *>(blatt->messageTarget()) : nullptr;
    if (!fenster)
        return;
    nebenHauptfenster(*fenster, hauptfenster);
    datamodule::JournalMainWindow *journal = datamodule::journalMainWindow();
    // Without a journal main window the number is -1, and any negative number falls back to the
    // account the sheet already holds. Account 0 counts as a real account.
    const int konto = journal ? journal->kontoDerLetztenSeite() : -1;
    fenster->kontoZeigen(konto >= 0 ? konto : fenster->kontonummer_);
}

// The journal beside the main window, in front.
void journalZeigen(QWidget &hauptfenster)
{
    if (!D_L1)
        return;
    nebenHauptfenster(*D_L1, hauptfenster);
    // `show` alone does not bring a window that is already visible to the front, hence the two
    // further calls.
    D_L1->show();
    D_L1->raise();
    D_L1->activateWindow();
}

} // namespace

void registerAccountMenus()
{
    using namespace coreui::menu;
    coreui::registerMenuHandler(Kontenliste1,
                                [](QWidget &h) { kontenliste(h, Kontenordnung::Numerisch, true); });
    coreui::registerMenuHandler(
        nachKontonummer1, [](QWidget &h) { kontenliste(h, Kontenordnung::Numerisch, false); });
    coreui::registerMenuHandler(
        nachMatchcode1, [](QWidget &h) { kontenliste(h, Kontenordnung::Matchcode, false); });
    coreui::registerMenuHandler(nachBilanzposition1, [](QWidget &h) {
        kontenliste(h, Kontenordnung::Bilanzposition, false);
    });
    coreui::registerMenuHandler(Kontoblatt1, [](QWidget &h) { kontoblatt(h); });
    // The menu keeps the list's caller; the tool button makes the main window its caller.
    coreui::registerMenuHandler(Standardkonten1, [](QWidget &h) {
        if (!D_Q1)
            return;
        nebenHauptfenster(*D_Q1, h);
        D_Q1->oeffnen(D_Q1->aufrufer.data());
    });
    coreui::registerMenuHandler(BitBtnStandardkonten, [](QWidget &h) {
        if (!D_Q1)
            return;
        nebenHauptfenster(*D_Q1, h);
        D_Q1->oeffnen(&h);
    });
    // `exec` blocks until the list is closed, so the list needs no place beside the main window
    // and the handler ignores its argument.
    coreui::registerMenuHandler(SummenundSaldenliste1, [](QWidget &) {
        if (D_J1)
            D_J1->exec();
    });
    coreui::registerMenuHandler(Journal1, [](QWidget &h) { journalZeigen(h); });
    coreui::registerJournalRange([](QWidget &h, const QString &text, coreui::JournalOrder ordnung) {
        if (!D_L1)
            return;
        nebenHauptfenster(*D_L1, h);
        // Every order other than the document date is treated as a search for a document number.
        if (ordnung == coreui::JournalOrder::Belegdatum)
            D_L1->belegdatumSuchen(text);
        else
            D_L1->belegSuchen(text);
    });
    coreui::registerMenuHandler(JournalRohdaten1, journalRohdaten);
    coreui::registerMenuHandler(KontenRohdaten1, kontenRohdaten);
    coreui::registerMenuHandler(Konten1, [](QWidget &h) { kontenPflegen(&h); });
    // The name is the key by which the hook can be removed again. The hook only closes the two
    // windows and does not free them, and it too checks the pointers when it runs.
    coreui::registerClosingHook(u"Kontenliste und Standardkonten"_s, [] {
        if (D_J4)
            D_J4->close();
        if (D_Q1)
            D_Q1->close();
    });
    registerInternalVoucher();
}

} // namespace zelto::accounts
