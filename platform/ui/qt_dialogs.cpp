/*
 * Asks the user through modal Qt widgets and turns the outcome into a button, text, index or
 * colour. The methods build their dialog on the stack, put German captions over Qt's, block in
 * exec() and read the result while the dialog still exists. Outside message boxes, a dialog that
 * is not accepted gives std::nullopt, which stays distinct from an accepted empty text. The
 * helpers above the methods share the title, line break and caption rules, and nothing is kept
 * between calls.
 */
#include "platform/ui/qt_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHash>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace zelto::ui {
using namespace Qt::Literals::StringLiterals;

namespace {

// Qt's own file dialog in German, starting in `folder` and showing `filter`.
void germanFileDialog(QFileDialog &dialog, const QString &folder, const QString &filter,
                      const QString &accept)
{
    // An empty folder or filter leaves the dialog's own default in place; folderName relies on
    // this and passes no filter.
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, buttonCaption(Button::Cancel));
    dialog.setLabelText(QFileDialog::FileName, u"Dateiname:"_s);
    dialog.setLabelText(QFileDialog::FileType, u"Dateityp:"_s);
    dialog.setLabelText(QFileDialog::LookIn, u"Suchen in:"_s);
}

QMessageBox::StandardButton standardButton(Button button)
{
    // There is no default label, so a compiler that checks enum switches can point out a Button
    // without a case. Such a value would end up as NoButton.
    switch (button) {
    case Button::Ok:
        return QMessageBox::Ok;
    case Button::Cancel:
        return QMessageBox::Cancel;
    case Button::Yes:
        return QMessageBox::Yes;
    case Button::No:
        return QMessageBox::No;
    case Button::Retry:
        return QMessageBox::Retry;
    case Button::Ignore:
        return QMessageBox::Ignore;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon icon(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Closing the box (Escape, the title bar) counts as Cancel, else No, else the only button.
Button escapeAnswer(const QList<Button> &buttons)
{
    // The order of the candidates decides: {Yes, No} gives No, and {Retry, Ignore, Cancel} gives
    // Cancel although it comes last. A list with none of the three gives its first button, so the
    // list must not be empty.
    for (Button candidate : {Button::Cancel, Button::No, Button::Ok}) {
        if (buttons.contains(candidate))
            return candidate;
    }
    return buttons.front();
}

QString windowTitle(const QString &title)
{
    return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

// The program's texts break lines with "\r" (or "\r\n"), which Qt would not show as breaks.
QString displayText(QString text)
{
    // The pair must be replaced first. The other way round, "A\r\nB" would become "A\n\nB" and
    // show an empty line.
    return text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}

// Questions and prompts are plain text: a "<" in an account name must not turn them into HTML.
void prepare(QInputDialog &dialog, const QString &title, const QString &prompt)
{
    dialog.setWindowTitle(windowTitle(title));
    dialog.setLabelText(displayText(prompt));
    // QInputDialog creates its label at the latest in setLabelText, so the search has to come
    // after that call.
    if (auto *label = dialog.findChild<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    dialog.setOkButtonText(buttonCaption(Button::Ok));
    dialog.setCancelButtonText(buttonCaption(Button::Cancel));
}

} // namespace

Button QtDialogs::message(const Message &message)
{
    // Captions, default and escape answer all work from this list and not from message.buttons, so
    // they agree even when the message names no buttons.
    const QList<Button> buttons = offeredButtons(message);
    QMessageBox box(icon(message.kind), windowTitle(message.title), displayText(message.text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // Maps the created widgets back to our own buttons, so the click needs no reverse switch over
    // Qt's values.
    QHash<QAbstractButton *, Button> answers;
    for (Button button : buttons) {
        QPushButton *pushButton = box.addButton(standardButton(button));
        pushButton->setText(buttonCaption(button));
        answers.insert(pushButton, button);
    }
    // Both setters look the button up among those already added, so they must follow the loop. A
    // default that is not offered is skipped, and Qt chooses.
    if (buttons.contains(message.defaultButton))
        box.setDefaultButton(standardButton(message.defaultButton));
    const Button onEscape = escapeAnswer(buttons);
    box.setEscapeButton(standardButton(onEscape));

    box.exec();
    // If the box ended without a click on a known button, the lookup falls back to the escape
    // answer.
    return answers.value(box.clickedButton(), onEscape);
}

std::optional<QString> QtDialogs::inputText(const QString &title, const QString &prompt,
                                            const QString &value)
{
    QInputDialog dialog(QApplication::activeWindow());
    prepare(dialog, title, prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(value);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<int> QtDialogs::choose(const QString &title, const QString &prompt,
                                     const QStringList &options, int current)
{
    // With no options there is no index that could be returned, so no dialog opens.
    if (options.isEmpty())
        return std::nullopt;
    QInputDialog dialog(QApplication::activeWindow());
    prepare(dialog, title, prompt);
    // Setting the items makes the dialog create its combo box; before this call findChild would
    // have nothing to find.
    dialog.setComboBoxItems(options);
    dialog.setComboBoxEditable(false);
    // The dialog reports the chosen text only; its combo box tells the index, which stays
    // right when two options read the same.
    auto *comboBox = dialog.findChild<QComboBox *>();
    // An index outside the list keeps the first option selected. Passing on -1 would clear the
    // selection, and OK could then return -1.
    if (current >= 0 && current < options.size())
        comboBox->setCurrentIndex(current);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return comboBox->currentIndex();
}

std::optional<QString> QtDialogs::saveFileName(const SaveFileQuestion &question)
{
    QFileDialog dialog(QApplication::activeWindow(), windowTitle(question.title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog keeps the German captions; the caller replaces an existing file.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    germanFileDialog(dialog, question.folder, question.filter, u"Speichern"_s);
    // Completes a name typed without a suffix: "konten" with "ktoblatt" comes back as
    // "konten.ktoblatt".
    dialog.setDefaultSuffix(question.defaultSuffix);
    // The folder is already set here, so a bare file name is proposed inside it.
    dialog.selectFile(question.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::openFileName(const OpenFileQuestion &question)
{
    QFileDialog dialog(QApplication::activeWindow(), windowTitle(question.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    germanFileDialog(dialog, question.folder, question.filter, u"Öffnen"_s);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::folderName(const FolderQuestion &question)
{
    QFileDialog dialog(QApplication::activeWindow(), windowTitle(question.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    germanFileDialog(dialog, question.folder, QString(), u"Auswählen"_s);
    // Must follow germanFileDialog, which has just set this label to "Dateiname:".
    dialog.setLabelText(QFileDialog::FileName, u"Ordner:"_s);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QColor> QtDialogs::chooseColor(const QString &title, const QColor &current)
{
    QColorDialog dialog(current, QApplication::activeWindow());
    dialog.setWindowTitle(windowTitle(title));
    // A native dialog would have no Qt button box to find, so this comes before the search for the
    // Cancel button.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (auto *knoepfe = dialog.findChild<QDialogButtonBox *>()) {
        if (QPushButton *cancel = knoepfe->button(QDialogButtonBox::Cancel))
            cancel->setText(buttonCaption(Button::Cancel));
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // selectedColor is set by accepting the dialog, so it is read only after the check above.
    return dialog.selectedColor();
}

} // namespace zelto::ui
