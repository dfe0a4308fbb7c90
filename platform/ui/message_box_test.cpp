#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

namespace zelto::ui {
using namespace Qt::Literals::StringLiterals;

namespace {

// Answers every message with one fixed button and keeps what was shown.
class AnswerWith : public Dialogs {
public:
    explicit AnswerWith(Button answer) : answer_(answer) {}
    Button message(const Message &message) override
    {
        shown.append(message);
        return answer_;
    }
    std::optional<QString> inputText(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    std::optional<int> choose(const QString &, const QString &, const QStringList &, int) override
    {
        return std::nullopt;
    }
    QList<Message> shown;

private:
    Button answer_;
};

TEST(MessageBox, ConfirmationReturnsTheAnswerAndRecordsTheText)
{
    struct Case {
        Button answer;
        bool expected;
    } cases[] = {{Button::Yes, true}, {Button::No, false}, {Button::Cancel, false}};
    for (const auto &c : cases) {
        AnswerWith answer(c.answer);
        setDialogs(&answer);
        EXPECT_EQ(confirm(u"Wollen Sie die Änderungen in dieser Sitzung wirklich verwerfen?"_s),
                  c.expected);
        ASSERT_EQ(answer.shown.size(), 1);
        EXPECT_EQ(answer.shown[0].kind, MessageKind::Confirmation);
        EXPECT_EQ(answer.shown[0].text,
                  u"Wollen Sie die Änderungen in dieser Sitzung wirklich verwerfen?"_s);
        EXPECT_EQ(answer.shown[0].buttons, (QList<Button>{Button::Yes, Button::No}));
        setDialogs(nullptr);
    }
}

} // namespace
} // namespace zelto::ui
