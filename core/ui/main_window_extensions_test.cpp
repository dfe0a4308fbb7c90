// Registrations of menu handlers, closing hooks and message handlers for the main window.
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace zelto::coreui {
namespace {

using namespace Qt::Literals::StringLiterals;

// The inner block ends the registration, so the checks after it see the destructor's effect.
TEST(MainWindowExtensionsTest, AScopedHandlerIsFoundByItsItemWhileItLives)
{
    QWidget fenster;
    QWidget *aufgerufen = nullptr;
    EXPECT_FALSE(hasMenuHandler(menu::Journal1));
    {
        const ScopedMenuHandler journal(menu::Journal1, [&](QWidget &w) { aufgerufen = &w; });
        ASSERT_TRUE(hasMenuHandler(u"Journal1"_s));
        // Compares the whole list, so it also fails if another test leaves a menu handler
        // registered in this process.
        EXPECT_EQ(registeredMenuItems(), QStringList{u"Journal1"_s});
        menuHandler(menu::Journal1)(fenster);
        EXPECT_EQ(aufgerufen, &fenster);
    }
    EXPECT_FALSE(hasMenuHandler(menu::Journal1));
    // A lookup without a match gives a default-constructed std::function, which converts to false.
    EXPECT_FALSE(menuHandler(menu::Journal1));
}

TEST(MainWindowExtensionsTest, AnEmptyHandlerRemovesTheRegistration)
{
    registerMenuHandler(menu::Info1, [](QWidget &) {});
    registerMenuHandler(menu::Info1, {});
    EXPECT_FALSE(hasMenuHandler(menu::Info1));
}

// The hooks are registered in reverse order to show that the name decides. The first run gives
// "anlagen", "darlehen"; the second gives only "anlagen", because b-darlehen removed itself.
TEST(MainWindowExtensionsTest, ClosingHooksRunInTheOrderOfTheirNamesAndMayLeave)
{
    QStringList gelaufen;
    registerClosingHook(u"b-darlehen", [&] {
        gelaufen << u"darlehen"_s;
        unregisterClosingHook(u"b-darlehen");
    });
    registerClosingHook(u"a-anlagen", [&] { gelaufen << u"anlagen"_s; });
    runClosingHooks();
    runClosingHooks();
    // The hook refers to the local list, so it must be gone before the test returns.
    unregisterClosingHook(u"a-anlagen");
    EXPECT_EQ(gelaufen, (QStringList{u"anlagen"_s, u"darlehen"_s, u"anlagen"_s}));
}

TEST(MainWindowExtensionsTest, MessagesReachTheirRegisteredHandlerOnly)
{
    QWidget fenster;
    ui::WindowMessage erhalten;
    registerMessageHandler(ui::WM_USER + 303,
                           [&](QWidget &, const ui::WindowMessage &m) { erhalten = m; });
    EXPECT_TRUE(dispatchMessage(fenster, {ui::WM_USER + 303, 1, 2}));
    EXPECT_FALSE(dispatchMessage(fenster, {ui::WM_USER + 304, 0, 0}));
    unregisterMessageHandler(ui::WM_USER + 303);
    // The removed handler must not run again: the values checked below are still 1 and 2 from the
    // first message, not 0 and 0.
    EXPECT_FALSE(dispatchMessage(fenster, {ui::WM_USER + 303, 0, 0}));
    EXPECT_EQ(erhalten.id, ui::WM_USER + 303);
    EXPECT_EQ(erhalten.wParam, 1);
    EXPECT_EQ(erhalten.lParam, 2);
}

} // namespace
} // namespace zelto::coreui
