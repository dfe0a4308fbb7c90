/*
 * Keeps one pointer for each of three windows, null until its setter is called and again after
 * nullptr is passed; getters return it unchecked, so callers test for null, and nothing here owns
 * or deletes a window.
 */
#include "core/datamodule/journal_windows.h"

namespace zelto::datamodule {

namespace {

JournalMainWindow *g_mainWindow = nullptr;
AccountSheetWindow *g_accountSheet = nullptr;
AccountWindow *g_accountWindow = nullptr;

} // namespace

void setJournalMainWindow(JournalMainWindow *window)
{
    g_mainWindow = window;
}

JournalMainWindow *journalMainWindow()
{
    return g_mainWindow;
}

void setAccountSheetWindow(AccountSheetWindow *window)
{
    g_accountSheet = window;
}

AccountSheetWindow *accountSheetWindow()
{
    return g_accountSheet;
}

void setAccountWindow(AccountWindow *window)
{
    g_accountWindow = window;
}

AccountWindow *accountWindow()
{
    return g_accountWindow;
}

} // namespace zelto::datamodule
