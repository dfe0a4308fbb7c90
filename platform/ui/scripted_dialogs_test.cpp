/*
 * Runs scripted dialog sequences against ScriptedDialogs and compares the answers given, the
 * failures raised and the record kept. Play shows each dialog and turns its result into a string,
 * so that one QStringList can hold the answers of different dialog types. A case first fills the
 * answer queue, then shows its dialogs, and last has the leftover answers reported. Failures are
 * collected in Play instead of failing the test at once, so faulty scripts can be tested too.
 */
#include "platform/ui/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <functional>

namespace zelto::ui {
using namespace Qt::Literals::StringLiterals;

namespace {

// Shared by confirmation() and the script that expects it, since an expected text has to equal the
// shown one exactly.
const QString question = u"Soll die Buchung gelöscht werden?"_s;

// Plays dialogs against a local ScriptedDialogs whose failures are collected, not reported.
struct Play {
    // Declared before dialogs because the failure hook appends to it: members are destroyed in
    // reverse order, so the list outlives the hook.
    QStringList failures;
    // The hook captures the address of this Play, so a Play must stay where it was built; the hook
    // of a copy would still write to the old object.
    ScriptedDialogs dialogs{[this](const QString &failure) { failures.append(failure); }};

    // An unscripted question falls back to its default button, so a case picks the default that
    // tells a scripted answer from a fallback.
    QString confirmation(Button defaultButton = Button::Yes)
    {
        return buttonCaption(dialogs.message(Message{MessageKind::Confirmation,
                                                     QString(),
                                                     question,
                                                     {Button::Yes, Button::No},
                                                     defaultButton}));
    }
    // Passes an empty button list, which stands for OK alone and so makes the box a notice
    // whatever its kind.
    QString notice(MessageKind kind)
    {
        return buttonCaption(
            dialogs.message(Message{kind, QString(), u"Hinweis"_s, {}, Button::Ok}));
    }
    QString input()
    {
        const auto text = dialogs.inputText(u"Beleg"_s, u"Belegnummer:"_s, u"1"_s);
        // The prefix keeps an entered text distinct from a cancelled box, even if that text were
        // empty.
        return text ? u"text "_s + *text : u"cancelled"_s;
    }
    QString choice()
    {
        // With two options the valid indexes are 0 and 1, so the case that queues 2 is out of
        // range: the choice is cancelled and one failure is raised.
        const auto index =
            dialogs.choose(u"Drucker"_s, u"Drucker wählen:"_s, {u"PDF"_s, u"Laser"_s}, 0);
        return index ? u"index "_s + QString::number(*index) : u"cancelled"_s;
    }
    QString file()
    {
        const auto path = dialogs.saveFileName(
            {u"Kontoblattdatei"_s, u"/tmp"_s, u"1200.ktoblatt"_s, u"ktoblatt"_s, QString()});
        return path ? u"file "_s + *path : u"cancelled"_s;
    }
    QString openFile()
    {
        const auto path = dialogs.openFileName({u"Briefkopf"_s, u"/tmp"_s, u"Bitmaps (*.bmp)"_s});
        return path ? u"open "_s + *path : u"cancelled"_s;
    }
    QString folder()
    {
        const auto path = dialogs.folderName({u"Quelle"_s, u"/tmp"_s});
        return path ? u"folder "_s + *path : u"cancelled"_s;
    }
    QString colour()
    {
        const auto colour = dialogs.chooseColor(u"Fensterfarbe"_s, QColor(0xDE, 0xEF, 0xEF));
        // name() gives lower-case #rrggbb, so Qt::red reads "colour #ff0000".
        return colour ? u"colour "_s + colour->name() : u"cancelled"_s;
    }
};

TEST(ScriptedDialogs, AnswersFromTheScriptAndReportsWhatWasNotScripted)
{
    struct Case {
        const char *name;
        std::function<void(ScriptedDialogs &)> script;
        std::function<QStringList(Play &)> show;
        QStringList expectedAnswers;
        int expectedFailures; // including those of verifyAllAnswersUsed
    } cases[] = {
        {"scripted confirmation",
         [](ScriptedDialogs &d) { d.answer(Button::No); },
         [](Play &p) { return QStringList{p.confirmation()}; },
         {u"Nein"_s},
         0},
        {"expected kind and text",
         [](ScriptedDialogs &d) {
             // The box is shown with No as its default, so the answer "Ja" can only have come from
             // the queue.
             d.expectMessage(MessageKind::Confirmation, question, Button::Yes);
         },
         [](Play &p) { return QStringList{p.confirmation(Button::No)}; },
         {u"Ja"_s},
         0},
        {"notices need no script",
         [](ScriptedDialogs &) {},
         [](Play &p) {
             return QStringList{p.notice(MessageKind::Information), p.notice(MessageKind::Error)};
         },
         {u"OK"_s, u"OK"_s},
         0},
        {"a notice leaves the waiting answer for the question",
         [](ScriptedDialogs &d) { d.answer(Button::No); },
         [](Play &p) {
             // The notice offers OK alone, so the queued No does not fit it and stays at the front
             // for the confirmation.
             return QStringList{p.notice(MessageKind::Warning), p.confirmation()};
         },
         {u"OK"_s, u"Nein"_s},
         0},
        {"unexpected confirmation gets its default button",
         [](ScriptedDialogs &) {},
         [](Play &p) { return QStringList{p.confirmation(Button::No)}; },
         {u"Nein"_s},
         1},
        {"confirmation with another text than expected",
         [](ScriptedDialogs &d) {
             // Costs two failures: the question finds no fitting answer and falls back to No, and
             // the expected message, still queued, is reported as unused at the end.
             d.expectMessage(MessageKind::Confirmation, u"Anderer Text"_s, Button::Yes);
         },
         [](Play &p) { return QStringList{p.confirmation(Button::No)}; },
         {u"Nein"_s},
         2},
        {"input and choice answered in order",
         [](ScriptedDialogs &d) { d.enterText(u"4711"_s).chooseOption(1).cancelInput(); },
         [](Play &p) {
             return QStringList{p.input(), p.choice(), p.input()};
         },
         {u"text 4711"_s, u"index 1"_s, u"cancelled"_s},
         0},
        {"unexpected input box and choice are cancelled",
         [](ScriptedDialogs &) {},
         [](Play &p) {
             return QStringList{p.input(), p.choice()};
         },
         {u"cancelled"_s, u"cancelled"_s},
         2},
        {"choice answer met by an input box",
         [](ScriptedDialogs &d) { d.chooseOption(0); },
         [](Play &p) {
             // The input box fails and is cancelled without consuming the choice answer, which
             // then serves the choice. Nothing is left over, so one failure remains.
             return QStringList{p.input(), p.choice()};
         },
         {u"cancelled"_s, u"index 0"_s},
         1},
        {"save-file dialogs answered in order",
         [](ScriptedDialogs &d) { d.chooseFile(u"/tmp/a/1200.ktoblatt"_s).cancelFile(); },
         [](Play &p) {
             return QStringList{p.file(), p.file()};
         },
         {u"file /tmp/a/1200.ktoblatt"_s, u"cancelled"_s},
         0},
        {"unexpected save-file dialog is cancelled",
         [](ScriptedDialogs &d) { d.enterText(u"x"_s); },
         [](Play &p) {
             // Entered text and file paths share one field of the queued answer, so the dialog
             // type has to keep them apart: the save-file dialog fails and "x" waits for the input
             // box.
             return QStringList{p.file(), p.input()};
         },
         {u"cancelled"_s, u"text x"_s},
         1},
        {"open-file and colour dialogs answered in order",
         [](ScriptedDialogs &d) {
             d.openFile(u"/tmp/kopf.bmp"_s).pickColour(Qt::red).cancelColour().cancelOpenFile();
         },
         [](Play &p) {
             return QStringList{p.openFile(), p.colour(), p.colour(), p.openFile()};
         },
         {u"open /tmp/kopf.bmp"_s, u"colour #ff0000"_s, u"cancelled"_s, u"cancelled"_s},
         0},
        {"folder browsers answered in order, an unexpected one cancelled",
         [](ScriptedDialogs &d) { d.chooseFolder(u"/tmp/pruefcd"_s).cancelFolder(); },
         [](Play &p) {
             // Two answers for three browsers: the third finds the queue empty, is cancelled and
             // raises the one failure.
             return QStringList{p.folder(), p.folder(), p.folder()};
         },
         {u"folder /tmp/pruefcd"_s, u"cancelled"_s, u"cancelled"_s},
         1},
        {"unexpected open-file and colour dialogs are cancelled",
         [](ScriptedDialogs &d) { d.chooseFile(u"/tmp/x"_s); },
         [](Play &p) {
             // The open-file and colour dialogs each fail on the save-file answer at the front and
             // leave it there, which makes two failures before the save-file dialog takes it.
             return QStringList{p.openFile(), p.colour(), p.file()};
         },
         {u"cancelled"_s, u"cancelled"_s, u"file /tmp/x"_s},
         2},
        {"choice out of range",
         [](ScriptedDialogs &d) { d.chooseOption(2); },
         [](Play &p) { return QStringList{p.choice()}; },
         {u"cancelled"_s},
         1},
        {"unused answers",
         [](ScriptedDialogs &d) { d.answer(Button::Yes).cancelChoice(); },
         [](Play &) { return QStringList{}; },
         {},
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new Play for each case, so neither queued answers nor failures carry over.
        Play play;
        c.script(play.dialogs);
        EXPECT_EQ(c.show(play), c.expectedAnswers);
        // Must run before the failures are counted, because it adds one for each leftover answer:
        // the "unused answers" case shows no dialog and gets both of its failures here.
        play.dialogs.verifyAllAnswersUsed();
        EXPECT_EQ(play.failures.size(), c.expectedFailures)
            << play.failures.join(u'\n').toStdString();
        // Holds even for cases with leftovers, since verifyAllAnswersUsed forgets the answers it
        // has reported.
        EXPECT_EQ(play.dialogs.pendingAnswers(), 0);
    }
}

TEST(ScriptedDialogs, RecordsEverythingShown)
{
    Play play;
    // Six answers for the seven dialogs below; the notice among them needs none.
    play.dialogs.answer(Button::Cancel)
        .enterText(u"X"_s)
        .chooseOption(0)
        .cancelFile()
        .cancelOpenFile()
        .cancelColour();
    // Answered with Cancel while the default is Retry, so the record has to keep the box's own
    // default and not the button given.
    play.dialogs.message(Message{MessageKind::Warning,
                                 u"Titel"_s,
                                 u"Text"_s,
                                 {Button::Retry, Button::Cancel},
                                 Button::Retry});
    play.input();
    play.choice();
    // Shown while the save-file answer waits at the front; it must get OK and leave that answer
    // for file().
    play.notice(MessageKind::Information);
    play.file();
    play.openFile();
    play.colour();

    const QList<ScriptedDialogs::Shown> &shown = play.dialogs.shown();
    // An assertion that ends the test, because the lines below index up to shown[6].
    ASSERT_EQ(shown.size(), 7);
    EXPECT_EQ(shown[0].type, ScriptedDialogs::DialogType::Message);
    EXPECT_EQ(shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(shown[0].title, u"Titel"_s);
    EXPECT_EQ(shown[0].buttons, (QList<Button>{Button::Retry, Button::Cancel}));
    EXPECT_EQ(shown[0].defaultButton, Button::Retry);
    EXPECT_EQ(shown[1].type, ScriptedDialogs::DialogType::InputText);
    EXPECT_EQ(shown[1].text, u"Belegnummer:"_s);
    EXPECT_EQ(shown[1].value, u"1"_s);
    EXPECT_EQ(shown[2].type, ScriptedDialogs::DialogType::Choice);
    EXPECT_EQ(shown[2].options, (QStringList{u"PDF"_s, u"Laser"_s}));
    // The notice was shown with an empty button list; the record holds the OK button that stands
    // for it.
    EXPECT_EQ(shown[3].buttons, QList<Button>{Button::Ok});
    EXPECT_EQ(shown[4].type, ScriptedDialogs::DialogType::SaveFile);
    EXPECT_EQ(shown[4].file.folder, u"/tmp"_s);
    EXPECT_EQ(shown[4].file.fileName, u"1200.ktoblatt"_s);
    EXPECT_EQ(shown[5].type, ScriptedDialogs::DialogType::OpenFile);
    EXPECT_EQ(shown[5].openFile.filter, u"Bitmaps (*.bmp)"_s);
    EXPECT_EQ(shown[6].type, ScriptedDialogs::DialogType::Colour);
    EXPECT_EQ(shown[6].colour, QColor(0xDE, 0xEF, 0xEF));
    // Only the two message boxes count; the prompts "Belegnummer:" and "Drucker wählen:" are also
    // recorded as text but left out here.
    EXPECT_EQ(play.dialogs.messageTexts(), (QStringList{u"Text"_s, u"Hinweis"_s}));
    EXPECT_TRUE(play.failures.isEmpty());
}

} // namespace
} // namespace zelto::ui
