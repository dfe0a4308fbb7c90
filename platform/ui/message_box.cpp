#include "platform/ui/message_box.h"

namespace zelto::ui {
using namespace Qt::Literals::StringLiterals;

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

QString buttonCaption(Button button)
{
    switch (button) {
    case Button::Ok:
        return u"OK"_s;
    case Button::Cancel:
        return u"Abbrechen"_s;
    case Button::Yes:
        return u"Ja"_s;
    case Button::No:
        return u"Nein"_s;
    case Button::Retry:
        return u"Wiederholen"_s;
    case Button::Ignore:
        return u"Ignorieren"_s;
    }
    return QString();
}

QList<Button> offeredButtons(const Message &message)
{
    return message.buttons.isEmpty() ? QList<Button>{Button::Ok} : message.buttons;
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

std::optional<QString> saveFileName(const SaveFileQuestion &question)
{
    return dialogs().saveFileName(question);
}

std::optional<QString> openFileName(const OpenFileQuestion &question)
{
    return dialogs().openFileName(question);
}

std::optional<QString> folderName(const FolderQuestion &question)
{
    return dialogs().folderName(question);
}

std::optional<QColor> chooseColor(const QString &title, const QColor &current)
{
    return dialogs().chooseColor(title, current);
}

} // namespace zelto::ui
