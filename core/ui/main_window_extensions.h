// How the windows of the subsystems hang themselves into the main window, which lives in
// shell/ui above them and which they cannot include.
//
// Menu items: the main window builds every item of its dispatch table (names in
// main_menu_items.h), but shows an item only when a handler is registered under its object name
// (and the client's menu shaping lets it show). An item without a handler is hidden, never a dead
// entry. Items whose frame is the main window's own (the raw-data items, the DATEV export's empty
// check, the year-end closing's import flag) run the registered handler inside that frame.
//
//     coreui::registerMenuHandler(coreui::menu::Journal1, [](QWidget &hauptfenster) { ... });
//
// Windows shown beside the main window without blocking it need the main window as their parent
// (`setParent(&hauptfenster, Qt::Window)`): it is modal and blocks every other window.
//
// Closing hooks run when the main window closes (after the unfinished compound booking is
// removed, before the settings are written back): the asset and loan windows close theirs there.
// Message handlers receive the main window's window messages that it does not handle itself
// (`WM_ANLAGENFREIGEBEN`, for instance).
//
// Registrations are process-wide and made on the interface thread, normally once at start-up by
// each subsystem's registration function called from app/main.cpp; tests use the scoped forms.
#pragma once

#include "platform/ui/window_messages.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace zelto::coreui {

// Runs a menu item; `hauptfenster` is the main window (the parent of dialogs, the caller of the
// account picker).
using MenuHandler = std::function<void(QWidget &hauptfenster)>;

// Registers (or replaces) the handler of the item with this object name.
void registerMenuHandler(QAnyStringView item, MenuHandler handler);
void unregisterMenuHandler(QAnyStringView item);
// The item's handler; empty when none is registered.
MenuHandler menuHandler(QAnyStringView item);
bool hasMenuHandler(QAnyStringView item);
QStringList registeredMenuItems();

// Runs while the main window closes.
using ClosingHook = std::function<void()>;
void registerClosingHook(QAnyStringView name, ClosingHook hook);
void unregisterClosingHook(QAnyStringView name);
void runClosingHooks();

// Receives a window message posted to the main window.
using MessageHandler = std::function<void(QWidget &hauptfenster, const ui::WindowMessage &)>;
void registerMessageHandler(int id, MessageHandler handler);
void unregisterMessageHandler(int id);
// Runs the handler of `message.id`; false when none is registered.
bool dispatchMessage(QWidget &hauptfenster, const ui::WindowMessage &message);

// What the journal window offers the main window's searches ("Datum suchen", "Beleg suchen"):
// show the journal with `text` in both range fields, in that order, "Gehe zu" the default button.
enum class JournalOrder { Belegdatum, Beleg };
using JournalRangeHandler =
    std::function<void(QWidget &hauptfenster, const QString &text, JournalOrder order)>;
void registerJournalRange(JournalRangeHandler handler);
JournalRangeHandler journalRange();

// The internal voucher ("(internen) Beleg drucken") of the selected journal row: its document
// number and date, and the system currency valid at that date with its factor. The handler
// chooses the printer (print kind 0, the dialog first when the user asks for it) and prints.
struct Belegdruck {
    QString beleg;
    int belegdatum = 0;
    QString waehrung;
    double faktor = 1;
};
using VoucherPrintHandler = std::function<void(QWidget &hauptfenster, const Belegdruck &beleg)>;
void registerVoucherPrint(VoucherPrintHandler handler);
VoucherPrintHandler voucherPrint();

// The open-item choice ("Auswahl &OP") of a new journal row: the window lists the open items of
// `Konto` for a payment of `Betrag` on `Datum`, and the user ticks the items it settles.
class OpenItemChoice {
public:
    virtual ~OpenItemChoice() = default;
    int Konto = 0;
    double Betrag = 0;
    int Datum = 0;
    // Fills the list; true when it holds items to show.
    virtual bool ZeigeNoetig() = 0;
    // Shown modally; true for OK.
    virtual bool zeigen() = 0;
    // One line of the list: its reference text (second column) and its amount cell (fourth
    // column, empty for an item not taken).
    struct Zeile {
        QString referenz;
        QString betrag;
    };
    virtual QList<Zeile> zeilen() const = 0;
};
using OpenItemChoiceFactory = std::function<std::unique_ptr<OpenItemChoice>(QWidget &hauptfenster)>;
void registerOpenItemChoice(OpenItemChoiceFactory factory);
OpenItemChoiceFactory openItemChoice();

// The loan window on the terms of one loan account ("Konditionen ..." of the account window): the
// account's terms row appended when it has none, the window shown modally over `parent`. The
// account window offers the button only while an opener is registered. Empty: none.
using LoanTermsOpener = std::function<void(QWidget &parent, int konto)>;
void registerLoanTermsOpener(LoanTermsOpener opener);
LoanTermsOpener loanTermsOpener();

// The fixed-asset register shown modally over `parent` (the account window's button
// "Anlagen-\nverwaltung"). The account window offers the button only while an opener is
// registered. Empty: none.
using AssetRegisterOpener = std::function<void(QWidget &parent)>;
void registerAssetRegisterOpener(AssetRegisterOpener opener);
AssetRegisterOpener assetRegisterOpener();

// A registration that lasts as long as the object (tests, windows that register themselves).
class ScopedMenuHandler {
public:
    ScopedMenuHandler(QAnyStringView item, MenuHandler handler);
    ~ScopedMenuHandler();
    ScopedMenuHandler(const ScopedMenuHandler &) = delete;
    ScopedMenuHandler &operator=(const ScopedMenuHandler &) = delete;

private:
    QString item_;
};

} // namespace zelto::coreui
