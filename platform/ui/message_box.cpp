#include "platform/ui/message_box.h"

namespace zelto::ui {

namespace {
Dialogs *installedDialogs = nullptr;
} // namespace

void setDialogs(Dialogs *dialogs)
{
    installedDialogs = dialogs;
}

Dialogs &dialogs()
{
    // A message before any implementation is installed is a programming error, not a user error.
    Q_ASSERT_X(installedDialogs, "zelto::ui::dialogs", "no Dialogs installed");
    return *installedDialogs;
}

Button ask(MessageKind kind, const QString &text, const QList<Button> &buttons,
           Button defaultButton)
{
    return dialogs().message(Message{kind, QString(), text, buttons, defaultButton});
}

void showInformation(const QString &text)
{
    ask(MessageKind::Information, text, {Button::Ok}, Button::Ok);
}

void showWarning(const QString &text)
{
    ask(MessageKind::Warning, text, {Button::Ok}, Button::Ok);
}

void showError(const QString &text)
{
    ask(MessageKind::Error, text, {Button::Ok}, Button::Ok);
}

bool confirm(const QString &text, Button defaultButton)
{
    return ask(MessageKind::Confirmation, text, {Button::Yes, Button::No}, defaultButton) ==
           Button::Yes;
}

} // namespace zelto::ui
