/*
 * Keeps one process-wide set of callbacks through which other windows plug into the main window
 * without it knowing them. Menu handlers, closing hooks and message handlers are keyed by name or
 * number, and registering under a used key replaces the earlier entry. The remaining callbacks
 * have a single slot each, where the last registration wins and an empty one clears it. Lookups
 * hand out copies, so a caller must test the result before calling it. Nothing here locks, so all
 * calls belong on one thread.
 */
#include "core/ui/main_window_extensions.h"

#include <QHash>
#include <QMap>

namespace zelto::coreui {

namespace {

struct Registrations {
    QHash<QString, MenuHandler> menu;
    // Ordered by name, so hooks run in a fixed order.
    QMap<QString, ClosingHook> closing;
    QHash<int, MessageHandler> messages;
    JournalRangeHandler journalRange;
    VoucherPrintHandler voucherPrint;
    OpenItemChoiceFactory openItemChoice;
    LoanTermsOpener loanTermsOpener;
    AssetRegisterOpener assetRegisterOpener;
};

Registrations &registrations()
{
    // Built on the first call, so registering works even from another file's static initialiser.
    static Registrations r;
    return r;
}

} // namespace

void registerMenuHandler(QAnyStringView item, MenuHandler handler)
{
    // An empty handler is never stored, so hasMenuHandler being true means that menuHandler
    // returns something callable.
    if (handler)
        registrations().menu.insert(item.toString(), std::move(handler));
    else
        unregisterMenuHandler(item);
}

void unregisterMenuHandler(QAnyStringView item)
{
    registrations().menu.remove(item.toString());
}

MenuHandler menuHandler(QAnyStringView item)
{
    return registrations().menu.value(item.toString());
}

bool hasMenuHandler(QAnyStringView item)
{
    return registrations().menu.contains(item.toString());
}

QStringList registeredMenuItems()
{
    QStringList items = registrations().menu.keys();
    // QHash yields its keys in no fixed order; sorting makes the result repeatable.
    items.sort();
    return items;
}

void registerClosingHook(QAnyStringView name, ClosingHook hook)
{
    if (hook)
        registrations().closing.insert(name.toString(), std::move(hook));
    else
        unregisterClosingHook(name);
}

void unregisterClosingHook(QAnyStringView name)
{
    registrations().closing.remove(name.toString());
}

void runClosingHooks()
{
    // A copy: a hook may unregister itself.
    const QMap<QString, ClosingHook> hooks = registrations().closing;
    // Because the loop walks the copy, a hook that an earlier hook unregisters still runs in this
    // pass, and one added meanwhile waits for the next.
    for (const ClosingHook &hook : hooks)
        hook();
}

void registerMessageHandler(int id, MessageHandler handler)
{
    if (handler)
        registrations().messages.insert(id, std::move(handler));
    else
        unregisterMessageHandler(id);
}

void unregisterMessageHandler(int id)
{
    registrations().messages.remove(id);
}

bool dispatchMessage(QWidget &hauptfenster, const ui::WindowMessage &message)
{
    // Held as a copy, so the handler may unregister or replace itself while it is running.
    const MessageHandler handler = registrations().messages.value(message.id);
    if (!handler)
        return false;
    handler(hauptfenster, message);
    return true;
}

void registerJournalRange(JournalRangeHandler handler)
{
    registrations().journalRange = std::move(handler);
}

JournalRangeHandler journalRange()
{
    return registrations().journalRange;
}

void registerVoucherPrint(VoucherPrintHandler handler)
{
    registrations().voucherPrint = std::move(handler);
}

VoucherPrintHandler voucherPrint()
{
    return registrations().voucherPrint;
}

void registerOpenItemChoice(OpenItemChoiceFactory factory)
{
    registrations().openItemChoice = std::move(factory);
}

OpenItemChoiceFactory openItemChoice()
{
    return registrations().openItemChoice;
}

void registerLoanTermsOpener(LoanTermsOpener opener)
{
    registrations().loanTermsOpener = std::move(opener);
}

LoanTermsOpener loanTermsOpener()
{
    return registrations().loanTermsOpener;
}

void registerAssetRegisterOpener(AssetRegisterOpener opener)
{
    registrations().assetRegisterOpener = std::move(opener);
}

AssetRegisterOpener assetRegisterOpener()
{
    return registrations().assetRegisterOpener;
}

ScopedMenuHandler::ScopedMenuHandler(QAnyStringView item, MenuHandler handler)
    : item_(item.toString())
{
    registerMenuHandler(item_, std::move(handler));
}

ScopedMenuHandler::~ScopedMenuHandler()
{
    // Removes whatever is registered under the name by now, even a handler that replaced this one;
    // an earlier handler is not restored.
    unregisterMenuHandler(item_);
}

} // namespace zelto::coreui
