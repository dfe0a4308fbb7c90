/*
 * Plays the user from a queue of prepared answers, so that code which opens dialogs can run
 * without a window. The script methods append answers; a dialog method first records what it was
 * asked in shown_, then takes the front of queue_ if it fits. Later entries are not searched, so
 * answers must be queued in the order in which the dialogs open. A question that meets no fitting
 * answer is reported through the failure hook and gets a fallback, and the queue stays as it was.
 * At the end, verifyAllAnswersUsed reports what is left over.
 */
#include "platform/ui/scripted_dialogs.h"

#include <utility>

namespace zelto::ui {
using namespace Qt::Literals::StringLiterals;

QString kindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return u"information"_s;
    case MessageKind::Warning:
        return u"warning"_s;
    case MessageKind::Error:
        return u"error"_s;
    case MessageKind::Confirmation:
        return u"confirmation"_s;
    }
    return u"unknown kind"_s;
}

ScriptedDialogs::ScriptedDialogs(FailureHook onFailure) : onFailure_(std::move(onFailure)) {}

// Returns the object itself, so a script can be written as one chain of calls in dialog order.
ScriptedDialogs &ScriptedDialogs::enqueue(Answer answer)
{
    queue_.push_back(std::move(answer));
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answer(Button button)
{
    // Kind and text stay unset, which fits() reads as "matches whatever is shown". The type is not
    // named either, so the default of Answer has to be Message.
    return enqueue({.button = button});
}

ScriptedDialogs &ScriptedDialogs::expectMessage(MessageKind kind, const QString &text,
                                                Button button)
{
    return enqueue({.button = button, .kind = kind, .text = text});
}

ScriptedDialogs &ScriptedDialogs::enterText(const QString &text)
{
    // An input that is present means accepted, even when it is empty; cancelInput leaves it unset.
    // The file and folder answers follow the same rule.
    return enqueue({.type = DialogType::InputText, .input = text});
}

ScriptedDialogs &ScriptedDialogs::cancelInput()
{
    return enqueue({.type = DialogType::InputText});
}

ScriptedDialogs &ScriptedDialogs::chooseOption(int index)
{
    // The index cannot be checked yet, because the number of options is known only when choose()
    // runs.
    return enqueue({.type = DialogType::Choice, .index = index});
}

ScriptedDialogs &ScriptedDialogs::cancelChoice()
{
    return enqueue({.type = DialogType::Choice});
}

ScriptedDialogs &ScriptedDialogs::chooseFile(const QString &path)
{
    // Answers save dialogs only. An open-file dialog has its own type and would report this entry
    // as not fitting.
    return enqueue({.type = DialogType::SaveFile, .input = path});
}

ScriptedDialogs &ScriptedDialogs::cancelFile()
{
    return enqueue({.type = DialogType::SaveFile});
}

ScriptedDialogs &ScriptedDialogs::openFile(const QString &path)
{
    return enqueue({.type = DialogType::OpenFile, .input = path});
}

ScriptedDialogs &ScriptedDialogs::cancelOpenFile()
{
    return enqueue({.type = DialogType::OpenFile});
}

ScriptedDialogs &ScriptedDialogs::chooseFolder(const QString &path)
{
    return enqueue({.type = DialogType::Folder, .input = path});
}

ScriptedDialogs &ScriptedDialogs::cancelFolder()
{
    return enqueue({.type = DialogType::Folder});
}

ScriptedDialogs &ScriptedDialogs::pickColour(const QColor &colour)
{
    return enqueue({.type = DialogType::Colour, .colour = colour});
}

ScriptedDialogs &ScriptedDialogs::cancelColour()
{
    return enqueue({.type = DialogType::Colour});
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const Shown &shown : shown_) {
        // Input prompts and choices also store their prompt in text, so the type check keeps them
        // out.
        if (shown.type == DialogType::Message)
            texts.append(shown.text);
    }
    return texts;
}

void ScriptedDialogs::verifyAllAnswersUsed()
{
    // Reports each leftover on its own, then empties the queue, so a second call reports nothing
    // and no answer reaches a later dialog.
    for (const Answer &answer : queue_)
        fail(u"Scripted answer never used: "_s + describe(answer));
    queue_.clear();
}

bool ScriptedDialogs::fits(const Answer &answer, const Message &message,
                           const QList<Button> &buttons) const
{
    // The button must also be on offer: a scripted Yes does not fit a box that has only OK.
    return answer.type == DialogType::Message && (!answer.kind || *answer.kind == message.kind) &&
           (!answer.text || *answer.text == message.text) && buttons.contains(answer.button);
}

QString ScriptedDialogs::describe(const Answer &answer) const
{
    // Words an answer for failure messages. An expected confirmation "Löschen?" answered with Yes
    // reads: answer Ja to a confirmation "Löschen?". For the other types, a missing value reads as
    // a cancel.
    switch (answer.type) {
    case DialogType::Message:
        return u"answer "_s + buttonCaption(answer.button) +
               (answer.kind ? u" to a "_s + kindName(*answer.kind) : QString()) +
               (answer.text ? u" \""_s + *answer.text + u'"' : QString());
    case DialogType::InputText:
        return answer.input ? u"input \""_s + *answer.input + u'"' : u"cancel an input box"_s;
    case DialogType::Choice:
        return answer.index ? u"choose option "_s + QString::number(*answer.index)
                            : u"cancel a choice"_s;
    case DialogType::SaveFile:
        return answer.input ? u"choose file \""_s + *answer.input + u'"'
                            : u"cancel a save-file dialog"_s;
    case DialogType::OpenFile:
        return answer.input ? u"open file \""_s + *answer.input + u'"'
                            : u"cancel an open-file dialog"_s;
    case DialogType::Folder:
        return answer.input ? u"choose folder \""_s + *answer.input + u'"'
                            : u"cancel a folder browser"_s;
    case DialogType::Colour:
        return answer.colour ? u"pick colour "_s + answer.colour->name()
                             : u"cancel a colour dialog"_s;
    }
    return QString();
}

QString ScriptedDialogs::whatIsQueued() const
{
    // Names the front entry only, since that is the one the dialog was compared with.
    return queue_.empty() ? u"nothing queued"_s : u"queued: "_s + describe(queue_.front());
}

void ScriptedDialogs::fail(const QString &failure) const
{
    if (onFailure_)
        onFailure_(failure);
}

Button ScriptedDialogs::message(const Message &message)
{
    const QList<Button> buttons = offeredButtons(message);
    Shown shown;
    shown.kind = message.kind;
    shown.title = message.title;
    shown.text = message.text;
    shown.buttons = buttons;
    shown.defaultButton = message.defaultButton;
    // Recorded before the queue is consulted, so unexpected messages appear in shown_ too.
    shown_.append(shown);

    if (!queue_.empty() && fits(queue_.front(), message, buttons)) {
        // Copied first, because pop_front destroys the entry.
        const Button button = queue_.front().button;
        queue_.pop_front();
        return button;
    }
    // A notice has one possible answer and needs no script: an error with OK alone returns Ok and
    // leaves the queue untouched. A warning with three buttons is a question, and so is a
    // confirmation even with a single button.
    const bool notice = message.kind != MessageKind::Confirmation && buttons.size() == 1;
    if (notice)
        return buttons.front();

    // An unscripted question: the queued answer, if any, stays for the dialog it was meant for.
    fail(u"Unexpected "_s + kindName(message.kind) + u" \""_s + message.text + u"\" ("_s +
         whatIsQueued() + u"); answered with its default button "_s +
         buttonCaption(message.defaultButton));
    // The default may be missing from the offered buttons; the first one is returned then, so the
    // caller never gets a button it did not offer.
    return buttons.contains(message.defaultButton) ? message.defaultButton : buttons.front();
}

std::optional<QString> ScriptedDialogs::takeText(DialogType type, const QString &unexpected)
{
    // An entry of another type stays queued for its own dialog, and this one counts as cancelled.
    // The report reads, for example: Unexpected input box "Beleg" (nothing queued); cancelled.
    if (queue_.empty() || queue_.front().type != type) {
        fail(unexpected + u" ("_s + whatIsQueued() + u"); cancelled"_s);
        return std::nullopt;
    }
    // Copy the text out before popping; a plain optional copy trips GCC's maybe-uninitialized.
    const bool cancelled = !queue_.front().input.has_value();
    const QString text = cancelled ? QString() : *queue_.front().input;
    queue_.pop_front();
    if (cancelled)
        return std::nullopt;
    return text;
}

std::optional<QString> ScriptedDialogs::inputText(const QString &title, const QString &prompt,
                                                  const QString &value)
{
    Shown shown;
    shown.type = DialogType::InputText;
    shown.title = title;
    shown.text = prompt;
    shown.value = value;
    shown_.append(shown);
    return takeText(DialogType::InputText, u"Unexpected input box \""_s + prompt + u'"');
}

std::optional<int> ScriptedDialogs::choose(const QString &title, const QString &prompt,
                                           const QStringList &options, int current)
{
    Shown shown;
    shown.type = DialogType::Choice;
    shown.title = title;
    shown.text = prompt;
    shown.options = options;
    shown.current = current;
    shown_.append(shown);
    if (queue_.empty() || queue_.front().type != DialogType::Choice) {
        fail(u"Unexpected choice \""_s + prompt + u"\" ("_s + whatIsQueued() + u"); cancelled"_s);
        return std::nullopt;
    }
    // Taken out before the range check, so an index that is out of range is used up, unlike an
    // entry of the wrong type.
    const std::optional<int> index = queue_.front().index;
    queue_.pop_front();
    // With three options 0 to 2 are valid and 3 is reported. An unset index skips the check and is
    // returned as the cancel it stands for.
    if (index && (*index < 0 || *index >= options.size())) {
        fail(u"Scripted choice "_s + QString::number(*index) + u" is not among the "_s +
             QString::number(options.size()) + u" options of \""_s + prompt + u"\"; cancelled"_s);
        return std::nullopt;
    }
    return index;
}

std::optional<QString> ScriptedDialogs::saveFileName(const SaveFileQuestion &question)
{
    Shown shown;
    shown.type = DialogType::SaveFile;
    shown.title = question.title;
    // The whole question is kept, so a test can also check the folder, filter and suffix it
    // carried.
    shown.file = question;
    shown_.append(shown);
    return takeText(DialogType::SaveFile,
                    u"Unexpected save-file dialog \""_s + question.title + u'"');
}

std::optional<QString> ScriptedDialogs::openFileName(const OpenFileQuestion &question)
{
    Shown shown;
    shown.type = DialogType::OpenFile;
    shown.title = question.title;
    shown.openFile = question;
    shown_.append(shown);
    return takeText(DialogType::OpenFile,
                    u"Unexpected open-file dialog \""_s + question.title + u'"');
}

std::optional<QString> ScriptedDialogs::folderName(const FolderQuestion &question)
{
    Shown shown;
    shown.type = DialogType::Folder;
    shown.title = question.title;
    shown.folder = question;
    shown_.append(shown);
    return takeText(DialogType::Folder, u"Unexpected folder browser \""_s + question.title + u'"');
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QString &title, const QColor &current)
{
    Shown shown;
    shown.type = DialogType::Colour;
    shown.title = title;
    shown.colour = current;
    shown_.append(shown);
    // Same rule as in takeText, written out here because the answer is a colour and not a text.
    if (queue_.empty() || queue_.front().type != DialogType::Colour) {
        fail(u"Unexpected colour dialog \""_s + title + u"\" ("_s + whatIsQueued() +
             u"); cancelled"_s);
        return std::nullopt;
    }
    const bool cancelled = !queue_.front().colour.has_value();
    // The default QColor only fills the variable when cancelled; the check after the pop keeps it
    // from being returned.
    const QColor colour = cancelled ? QColor() : *queue_.front().colour;
    queue_.pop_front();
    if (cancelled)
        return std::nullopt;
    return colour;
}

} // namespace zelto::ui
