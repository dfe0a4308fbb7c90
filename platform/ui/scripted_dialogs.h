// A scripted stand-in for the message boxes and questions, for tests.
//
// A test queues the answers it expects to give, in order; everything shown is recorded. Plain
// notices (a box whose only button is OK) need no queued answer: they are answered with OK. A
// question (more than one button, or an input box, or a choice) that finds no fitting answer at
// the front of the queue is a test failure, reported through the failure hook; it is then answered
// with its default button (or cancelled) so the code under test goes on. Answers left over when
// the test ends are reported by `verifyAllAnswersUsed`.
//
// The queue is strictly ordered: a queued answer only ever answers the dialog at its position, so
// a test states the dialog sequence it expects. A notice shown while a message answer waits at the
// front does not consume it unless that answer fits the notice (its button is offered and its
// expected kind/text, if given, match).
#pragma once

#include "platform/ui/message_box.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace zelto::ui {

class ScriptedDialogs : public Dialogs {
public:
    // Receives a developer-facing description of each scripting fault.
    using FailureHook = std::function<void(const QString &failure)>;

    enum class DialogType { Message, InputText, Choice, SaveFile, OpenFile, Folder, Colour };

    // One dialog as it was shown. Fields that do not apply to its type stay empty.
    struct Shown {
        DialogType type = DialogType::Message;
        MessageKind kind = MessageKind::Information; // messages only
        QString title;
        QString text;          // the message text, or the prompt of an input box or choice
        QList<Button> buttons; // messages: the buttons offered (never empty; OK alone by default)
        Button defaultButton = Button::Ok;
        QString value;             // input boxes: the preset value
        QStringList options;       // choices: the options offered
        int current = -1;          // choices: the preselected index
        SaveFileQuestion file;     // save-file dialogs: what was asked
        OpenFileQuestion openFile; // open-file dialogs: what was asked
        FolderQuestion folder;     // folder browsers: what was asked
        QColor colour;             // colour dialogs: the preset colour
    };

    explicit ScriptedDialogs(FailureHook onFailure);

    // The next message is answered with `button`.
    ScriptedDialogs &answer(Button button);
    // The next message must be of `kind` with exactly `text`; it is answered with `button`.
    ScriptedDialogs &expectMessage(MessageKind kind, const QString &text,
                                   Button button = Button::Ok);
    // The next input box returns `text`.
    ScriptedDialogs &enterText(const QString &text);
    // The next input box is cancelled.
    ScriptedDialogs &cancelInput();
    // The next choice returns `index`.
    ScriptedDialogs &chooseOption(int index);
    // The next choice is cancelled.
    ScriptedDialogs &cancelChoice();
    // The next save-file dialog returns `path`.
    ScriptedDialogs &chooseFile(const QString &path);
    // The next save-file dialog is cancelled.
    ScriptedDialogs &cancelFile();
    // The next open-file dialog returns `path`.
    ScriptedDialogs &openFile(const QString &path);
    // The next open-file dialog is cancelled.
    ScriptedDialogs &cancelOpenFile();
    // The next folder browser returns `path`.
    ScriptedDialogs &chooseFolder(const QString &path);
    // The next folder browser is cancelled.
    ScriptedDialogs &cancelFolder();
    // The next colour dialog returns `colour`.
    ScriptedDialogs &pickColour(const QColor &colour);
    // The next colour dialog is cancelled.
    ScriptedDialogs &cancelColour();

    const QList<Shown> &shown() const { return shown_; }
    // The texts of all messages shown so far, in order (prompts of input boxes and choices
    // excluded).
    QStringList messageTexts() const;
    int pendingAnswers() const { return int(queue_.size()); }

    // Reports every answer that no dialog used, then forgets them.
    void verifyAllAnswersUsed();

    Button message(const Message &message) override;
    std::optional<QString> inputText(const QString &title, const QString &prompt,
                                     const QString &value) override;
    std::optional<int> choose(const QString &title, const QString &prompt,
                              const QStringList &options, int current) override;
    std::optional<QString> saveFileName(const SaveFileQuestion &question) override;
    std::optional<QString> openFileName(const OpenFileQuestion &question) override;
    std::optional<QString> folderName(const FolderQuestion &question) override;
    std::optional<QColor> chooseColor(const QString &title, const QColor &current) override;

private:
    struct Answer {
        DialogType type = DialogType::Message;
        Button button = Button::Ok;
        std::optional<MessageKind> kind{};
        std::optional<QString> text{};
        std::optional<QString> input{}; // input boxes and save-file dialogs; no value: cancel
        std::optional<int> index{};     // no value: cancel
        std::optional<QColor> colour{}; // no value: cancel
    };

    ScriptedDialogs &enqueue(Answer answer);
    bool fits(const Answer &answer, const Message &message, const QList<Button> &buttons) const;
    QString describe(const Answer &answer) const;
    QString whatIsQueued() const;
    void fail(const QString &failure) const;
    // The text queued for a dialog of `type` (no value: cancelled); anything else queued fails
    // the test with `unexpected` and cancels the dialog.
    std::optional<QString> takeText(DialogType type, const QString &unexpected);

    FailureHook onFailure_;
    std::deque<Answer> queue_;
    QList<Shown> shown_;
};

// The kind's name in failure texts.
QString kindName(MessageKind kind);

} // namespace zelto::ui
