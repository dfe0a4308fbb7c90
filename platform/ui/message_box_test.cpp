#include "platform/ui/message_box.h"

#include "platform/testing/test_seams.h"

#include <gtest/gtest.h>

namespace zelto::ui {
using namespace Qt::Literals::StringLiterals;

namespace {

const QString discard = u"Wollen Sie die Änderungen in dieser Sitzung wirklich verwerfen?"_s;

TEST(MessageBox, ConfirmationReturnsTheAnswerAndRecordsTheText)
{
    struct Case {
        const char *name;
        Button answer;
        bool expected;
    } cases[] = {{"Ja", Button::Yes, true}, {"Nein", Button::No, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs &scripted = testing::scriptedDialogs();
        // The second round finds the entry of the first still in the record, so the check counts
        // from here instead of expecting one entry.
        const qsizetype before = scripted.shown().size();
        scripted.expectMessage(MessageKind::Confirmation, discard, c.answer);
        EXPECT_EQ(confirm(discard, Button::No), c.expected);
        ASSERT_EQ(scripted.shown().size(), before + 1);
        const ScriptedDialogs::Shown &shown = scripted.shown().back();
        EXPECT_EQ(shown.text, discard);
        EXPECT_EQ(shown.buttons, (QList<Button>{Button::Yes, Button::No}));
        EXPECT_EQ(shown.defaultButton, Button::No);
    }
}

TEST(MessageBox, NoticesCarryTheirKindAndOkAlone)
{
    showInformation(u"Datensicherung erstellt."_s);
    showWarning(u"Der Drucker ist nicht bereit."_s);
    showError(u"ZELTODATA.ZIP nicht gefunden. ZELTO kann nicht ausgeführt werden."_s);

    const QList<ScriptedDialogs::Shown> &shown = testing::scriptedDialogs().shown();
    // This has to stop the test on failure, because the loop below reads shown[0] to shown[2].
    ASSERT_EQ(shown.size(), 3);
    const MessageKind kinds[] = {MessageKind::Information, MessageKind::Warning,
                                 MessageKind::Error};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i].kind, kinds[i]);
        EXPECT_EQ(shown[i].buttons, QList<Button>{Button::Ok});
        EXPECT_TRUE(shown[i].title.isEmpty());
    }
    EXPECT_EQ(shown[2].text,
              u"ZELTODATA.ZIP nicht gefunden. ZELTO kann nicht ausgeführt werden."_s);
}

TEST(MessageBox, AskReturnsTheScriptedButton)
{
    // Names neither kind nor text, so it fits whichever message offers Retry.
    testing::scriptedDialogs().answer(Button::Retry);
    EXPECT_EQ(ask(MessageKind::Warning, u"Die Datei ist gesperrt."_s,
                  {Button::Retry, Button::Ignore, Button::Cancel}, Button::Retry),
              Button::Retry);
}

} // namespace
} // namespace zelto::ui
