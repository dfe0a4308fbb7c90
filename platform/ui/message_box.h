// The one seam through which the program shows message boxes and asks questions.
//
// Engines and windows call the free functions below; what answers them is the installed
// `Dialogs`: real Qt dialogs in the program, a scripted stand-in in tests (scripted_dialogs.h).
// Texts are shown exactly as given (German); buttons carry German captions.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelto::ui {

enum class MessageKind { Information, Warning, Error, Confirmation };

// The answer buttons. Captions: "OK", "Abbrechen", "Ja", "Nein", "Wiederholen", "Ignorieren".
enum class Button { Ok, Cancel, Yes, No, Retry, Ignore };

struct Message {
    MessageKind kind = MessageKind::Information;
    QString title; // empty: the application title
    QString text;
    QList<Button> buttons; // empty: OK alone
    Button defaultButton = Button::Ok;
};

// A file to be written: the save-file dialog. The folder chosen must exist.
struct SaveFileQuestion {
    QString title;
    QString folder;        // where the dialog starts; empty: the platform's default
    QString fileName;      // the name proposed
    QString defaultSuffix; // added to a name typed without one, without the dot
    QString filter;        // "ZELTO Kontoblattdatei (*.ktoblatt)"
};

// A file to be read: the open-file dialog. The file chosen exists.
struct OpenFileQuestion {
    QString title;
    QString folder; // where the dialog starts; empty: the platform's default
    QString filter; // "Bitmaps (*.bmp)"
};

// A folder to be chosen: the folder browser. The folder chosen exists.
struct FolderQuestion {
    QString title;
    QString folder; // where the browser starts; empty: the platform's default
};

// Implemented by the real dialogs and by the scripted stand-in of the tests.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows the message and returns the button pressed (Cancel or No when the box is closed).
    virtual Button message(const Message &message) = 0;
    // An input box; no value when the user cancels.
    virtual std::optional<QString> inputText(const QString &title, const QString &prompt,
                                             const QString &value) = 0;
    // A choice among options; the index chosen, no value when the user cancels.
    virtual std::optional<int> choose(const QString &title, const QString &prompt,
                                      const QStringList &options, int current) = 0;
    // The path of the file to write; no value when the user cancels.
    virtual std::optional<QString> saveFileName(const SaveFileQuestion &question) = 0;
    // The path of the file to read; no value when the user cancels.
    virtual std::optional<QString> openFileName(const OpenFileQuestion &question) = 0;
    // The path of the folder chosen; no value when the user cancels.
    virtual std::optional<QString> folderName(const FolderQuestion &question) = 0;
    // A colour, preset with `current`; no value when the user cancels.
    virtual std::optional<QColor> chooseColor(const QString &title, const QColor &current) = 0;
};

// The German caption of a button.
QString buttonCaption(Button button);

// The buttons a message offers: its own, or OK alone when it names none.
QList<Button> offeredButtons(const Message &message);

// Installs the implementation that answers from now on; the caller keeps ownership.
void setDialogs(Dialogs *dialogs);
Dialogs &dialogs();

void showInformation(const QString &text);
void showWarning(const QString &text);
void showError(const QString &text);
// A Yes/No question; true for Yes.
bool confirm(const QString &text, Button defaultButton = Button::Yes);
// Any message with a chosen set of buttons.
Button ask(MessageKind kind, const QString &text, const QList<Button> &buttons,
           Button defaultButton);
// The save-file dialog; no value when cancelled.
std::optional<QString> saveFileName(const SaveFileQuestion &question);
// The open-file dialog; no value when cancelled.
std::optional<QString> openFileName(const OpenFileQuestion &question);
// The folder browser; no value when cancelled.
std::optional<QString> folderName(const FolderQuestion &question);
// The colour dialog; no value when cancelled.
std::optional<QColor> chooseColor(const QString &title, const QColor &current);

} // namespace zelto::ui
