/*
 * Asks StartCheck its questions directly and compares the answers, the faults and the exit code.
 * The window cases run the event loop by hand with processEvents(), because closeWhenShown() only
 * queues its work.
 */
#include "app/start_check.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::app {
namespace {

TEST(StartCheckTest, AnyMessageFailsTheCheckAndIsAnsweredWithItsCancellingButton)
{
    using ui::Button;
    struct Case {
        QList<Button> buttons;
        Button answer;
    };
    // The first row gives no buttons and still expects Ok; the last fixes the precedence of Cancel
    // over No.
    const Case cases[] = {
        {{}, Button::Ok},
        {{Button::Ok}, Button::Ok},
        {{Button::Yes, Button::No}, Button::No},
        {{Button::Ok, Button::Cancel}, Button::Cancel},
        {{Button::Yes, Button::No, Button::Cancel}, Button::Cancel},
    };
    for (const Case &c : cases) {
        // A new check for each case, because faults accumulate and the comparison below expects
        // exactly one.
        StartCheck check;
        const ui::Message message{
            ui::MessageKind::Error, {}, u"Zeile 1\rZeile 2"_s, c.buttons, Button::Ok};
        EXPECT_EQ(check.message(message), c.answer);
        EXPECT_EQ(check.faults(), QStringList{u"message box (Fehler): Zeile 1\nZeile 2"_s});
        EXPECT_EQ(check.result(0), 3);
    }
}

TEST(StartCheckTest, QuestionsAreCancelledAndFailTheCheck)
{
    StartCheck check;
    EXPECT_EQ(check.inputText(u"Kennwort"_s, u"Bitte eingeben"_s, {}), std::nullopt);
    EXPECT_EQ(check.choose(u"Auswahl"_s, u"Welcher?"_s, {u"a"_s}, 0), std::nullopt);
    EXPECT_EQ(check.saveFileName({u"Kontoblattdatei"_s, {}, u"1200.ktoblatt"_s, {}, {}}),
              std::nullopt);
    EXPECT_EQ(check.faults().size(), 3);
    EXPECT_EQ(check.result(0), 3);
}

TEST(StartCheckTest, TheShownWindowIsClosedAndTheExitCodePassesThrough)
{
    StartCheck check;
    QWidget window;
    window.setObjectName(u"TD_O1"_s);
    window.show();
    check.closeWhenShown(window);
    QApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(check.result(0), 0);
    // A program that fails by itself keeps its code: a passed check does not turn 1 into 0.
    EXPECT_EQ(check.result(1), 1);
}

TEST(StartCheckTest, AWindowNeverShownFailsTheCheck)
{
    StartCheck check;
    QWidget window;
    check.closeWhenShown(window);
    // The queued call finds the window hidden and returns without a fault, so the 3 comes from the
    // missing shown mark alone.
    QApplication::processEvents();
    EXPECT_EQ(check.result(0), 3);
}

} // namespace
} // namespace zelto::app
