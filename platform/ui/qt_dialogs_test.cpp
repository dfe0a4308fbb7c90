/*
 * Runs QtDialogs against live Qt widgets. Each test registers a handler with whenShown and only
 * then makes the call, because the call blocks in exec() until the handler closes the dialog. The
 * handler copies what the dialog shows into local variables, works its widgets and ends it. The
 * expectations on those copies come after the call, when the dialog itself no longer exists.
 * Handlers capture the locals by reference, so these must be declared before whenShown and outlive
 * the call.
 */
#include "platform/ui/qt_dialogs.h"

#include "platform/testing/modal_dialogs.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace zelto::ui {
using namespace Qt::Literals::StringLiterals;

namespace {

// Once a modal dialog of type T is open, hands it to `act` (which must close it).
template <typename T> void whenShown(std::function<void(T *)> act)
{
    // Turns the reference that erwarteModalen hands over into the pointer the handlers take. T
    // cannot be deduced from a lambda, so callers name it, as in whenShown<QMessageBox>.
    zelto::testing::erwarteModalen<T>([act = std::move(act)](T &dialog) { act(&dialog); });
}

QStringList captions(const QList<QAbstractButton *> &buttons)
{
    // Sorted, because the order of buttons in a dialog depends on the platform's style. Expected
    // lists must be sorted as well: Retry, Ignore, Cancel is written as Abbrechen, Ignorieren,
    // Wiederholen.
    QStringList texts;
    for (const QAbstractButton *button : buttons)
        texts.append(button->text());
    texts.sort();
    return texts;
}

// Compares the whole caption and gives nullptr when none matches. Handlers that click the result
// directly depend on the German caption being there, so they check it along the way.
QAbstractButton *buttonCaptioned(const QList<QAbstractButton *> &buttons, const QString &caption)
{
    for (QAbstractButton *button : buttons) {
        if (button->text() == caption)
            return button;
    }
    return nullptr;
}

TEST(QtDialogs, MessageBoxShowsGermanCaptionsAndReturnsThePressedButton)
{
    // The cases keep answer and default apart where it matters. The three-button warning presses
    // Ignorieren while Wiederholen is the default, and the Escape case expects No although Yes is
    // the default. An empty button list stands for a notice that must still show a single OK.
    struct Case {
        const char *name;
        Message message;
        QString press; // empty: close the box with Escape
        QString expectedText;
        QStringList expectedCaptions;
        QMessageBox::Icon expectedIcon;
        QString expectedTitle;
        QString expectedDefault;
        Button expected;
    } cases[] = {
        {"confirmation answered Nein",
         {MessageKind::Confirmation,
          QString(),
          u"Buchung löschen?"_s,
          {Button::Yes, Button::No},
          Button::No},
         u"Nein"_s,
         u"Buchung löschen?"_s,
         {u"Ja"_s, u"Nein"_s},
         QMessageBox::Question,
         u"ZELTO - Finanzbuchhaltung"_s,
         u"Nein"_s,
         Button::No},
        {"error with OK alone",
         {MessageKind::Error, u"Fehler"_s, u"Datei fehlt."_s, {}, Button::Ok},
         u"OK"_s,
         u"Datei fehlt."_s,
         {u"OK"_s},
         QMessageBox::Critical,
         u"Fehler"_s,
         u"OK"_s,
         Button::Ok},
        {"warning with three buttons",
         {MessageKind::Warning,
          QString(),
          u"Gesperrt."_s,
          {Button::Retry, Button::Ignore, Button::Cancel},
          Button::Retry},
         u"Ignorieren"_s,
         u"Gesperrt."_s,
         {u"Abbrechen"_s, u"Ignorieren"_s, u"Wiederholen"_s},
         QMessageBox::Warning,
         u"ZELTO - Finanzbuchhaltung"_s,
         u"Wiederholen"_s,
         Button::Ignore},
        {"closed with Escape counts as Nein",
         {MessageKind::Confirmation,
          QString(),
          u"Speichern?"_s,
          {Button::Yes, Button::No},
          Button::Yes},
         QString(),
         u"Speichern?"_s,
         {u"Ja"_s, u"Nein"_s},
         QMessageBox::Question,
         u"ZELTO - Finanzbuchhaltung"_s,
         u"Ja"_s,
         Button::No},
        {"line breaks as \\r, angle brackets as plain text",
         {MessageKind::Information,
          QString(),
          u"Konto <1200>\r\nSaldo\rausgeglichen"_s,
          {},
          Button::Ok},
         u"OK"_s,
         u"Konto <1200>\nSaldo\nausgeglichen"_s,
         {u"OK"_s},
         QMessageBox::Information,
         u"ZELTO - Finanzbuchhaltung"_s,
         u"OK"_s,
         Button::Ok},
    };
    // Cases without a title expect this name in the title bar, so it is set before the first box
    // opens. It belongs to the application and stays set after this test.
    QGuiApplication::setApplicationDisplayName(u"ZELTO - Finanzbuchhaltung"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList shownCaptions;
        QString shownTitle, shownText, shownDefault;
        // No case expects NoIcon or AutoText, so a handler that never ran shows up as a mismatch.
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        Qt::TextFormat shownFormat = Qt::AutoText;
        whenShown<QMessageBox>([&](QMessageBox *box) {
            shownCaptions = captions(box->buttons());
            shownTitle = box->windowTitle();
            shownText = box->text();
            shownIcon = box->icon();
            shownFormat = box->textFormat();
            shownDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
            if (c.press.isEmpty()) {
                // Ends the box without pressing a button, so the result has to come from the
                // escape answer.
                box->reject();
            } else if (QAbstractButton *button = buttonCaptioned(box->buttons(), c.press)) {
                button->click();
            } else {
                // The box must be closed even after a failure; otherwise message() would never
                // return and the test would hang.
                ADD_FAILURE() << "no button " << c.press.toStdString();
                box->reject();
            }
        });
        QtDialogs dialogs;
        EXPECT_EQ(dialogs.message(c.message), c.expected);
        EXPECT_EQ(shownCaptions, c.expectedCaptions);
        EXPECT_EQ(shownTitle, c.expectedTitle);
        EXPECT_EQ(shownText, c.expectedText);
        EXPECT_EQ(shownFormat, Qt::PlainText);
        EXPECT_EQ(shownIcon, c.expectedIcon);
        EXPECT_EQ(shownDefault, c.expectedDefault);
    }
}

TEST(QtDialogs, InputBoxReturnsTheTextOrNothingWhenCancelled)
{
    struct Case {
        const char *name;
        bool accept;
        std::optional<QString> expected;
    } cases[] = {{"OK", true, u"4711"_s}, {"Abbrechen", false, std::nullopt}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList shownCaptions;
        QString presetValue, shownPrompt;
        Qt::TextFormat promptFormat = Qt::AutoText;
        whenShown<QInputDialog>([&](QInputDialog *dialog) {
            const auto *label = dialog->findChild<QLabel *>();
            shownPrompt = label->text();
            promptFormat = label->textFormat();
            shownCaptions = captions(dialog->findChild<QDialogButtonBox *>()->buttons());
            auto *edit = dialog->findChild<QLineEdit *>();
            presetValue = edit->text();
            // The text changes in both cases, so the cancelled one proves that an edited value is
            // dropped and not returned.
            edit->setText(u"4711"_s);
            c.accept ? dialog->accept() : dialog->reject();
        });
        QtDialogs dialogs;
        // The prompt covers two rules at once: "\r" must arrive as a line break, and "<neu>" must
        // stay visible text.
        EXPECT_EQ(dialogs.inputText(u"Beleg"_s, u"Belegnummer\r<neu>:"_s, u"1"_s), c.expected);
        EXPECT_EQ(shownPrompt, u"Belegnummer\n<neu>:"_s);
        EXPECT_EQ(promptFormat, Qt::PlainText);
        EXPECT_EQ(shownCaptions, (QStringList{u"Abbrechen"_s, u"OK"_s}));
        EXPECT_EQ(presetValue, u"1"_s);
    }
}

TEST(QtDialogs, ChoiceReturnsTheIndexEvenAmongEqualTexts)
{
    int preselected = -1;
    whenShown<QInputDialog>([&](QInputDialog *dialog) {
        auto *comboBox = dialog->findChild<QComboBox *>();
        preselected = comboBox->currentIndex();
        // Index 2 is the second "PDF". A result looked up by its text would be 0, the first "PDF",
        // so only the combo box's own index passes.
        comboBox->setCurrentIndex(2);
        dialog->accept();
    });
    QtDialogs dialogs;
    EXPECT_EQ(
        dialogs.choose(u"Drucker"_s, u"Drucker wählen:"_s, {u"PDF"_s, u"Laser"_s, u"PDF"_s}, 1), 2);
    EXPECT_EQ(preselected, 1);
}

TEST(QtDialogs, SaveFileDialogStartsInTheFolderAndAddsTheSuffix)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char *name;
        QString typed; // empty: cancel
        // Built with the folder's path, since the dialog returns a full path although only a bare
        // name is typed.
        std::optional<QString> expected;
    } cases[] = {
        {"typed without suffix", u"konten"_s, folder.filePath(u"konten.ktoblatt"_s)},
        {"cancelled", QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString shownFolder, proposed, title;
        whenShown<QFileDialog>([&](QFileDialog *dialog) {
            shownFolder = dialog->directory().absolutePath();
            proposed = dialog->findChild<QLineEdit *>()->text();
            title = dialog->windowTitle();
            // The cancelled case leaves the handler here; nothing may be typed or clicked once the
            // dialog is rejected.
            if (c.typed.isEmpty()) {
                dialog->reject();
                return;
            }
            // Replaces the proposed "1200.ktoblatt" by "konten", so the suffix in the result can
            // only come from the dialog. The file need not exist when saving.
            dialog->findChild<QLineEdit *>()->setText(c.typed);
            buttonCaptioned(dialog->findChild<QDialogButtonBox *>()->buttons(), u"Speichern"_s)
                ->click();
        });
        QtDialogs dialogs;
        EXPECT_EQ(dialogs.saveFileName({u"Kontoblattdatei"_s, folder.path(), u"1200.ktoblatt"_s,
                                        u"ktoblatt"_s, u"ZELTO Kontoblattdatei (*.ktoblatt)"_s}),
                  c.expected);
        // Both sides go through QDir, so the two paths are compared in the same notation.
        EXPECT_EQ(shownFolder, QDir(folder.path()).absolutePath());
        EXPECT_EQ(proposed, u"1200.ktoblatt"_s);
        EXPECT_EQ(title, u"Kontoblattdatei"_s);
    }
}

TEST(QtDialogs, OpenFileDialogOffersTheFilterAndReturnsTheFileChosen)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The dialog accepts existing files only, so the file is created first. Its content does not
    // matter and stays empty.
    QFile bild(folder.filePath(u"kopf.bmp"_s));
    ASSERT_TRUE(bild.open(QIODevice::WriteOnly));
    bild.close();
    QStringList filters;
    QString accept;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        filters = dialog->nameFilters();
        accept = dialog->labelText(QFileDialog::Accept);
        dialog->findChild<QLineEdit *>()->setText(u"kopf.bmp"_s);
        // Clicking instead of calling accept() sends the typed name through the dialog's own
        // check.
        buttonCaptioned(dialog->findChild<QDialogButtonBox *>()->buttons(), u"Öffnen"_s)->click();
    });
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.openFileName({u"Briefkopf"_s, folder.path(), u"Bitmaps (*.bmp)"_s}),
              folder.filePath(u"kopf.bmp"_s));
    EXPECT_EQ(filters, QStringList{u"Bitmaps (*.bmp)"_s});
    EXPECT_EQ(accept, u"Öffnen"_s);
}

TEST(QtDialogs, FolderBrowserStartsInTheFolderAndReturnsTheFolderChosen)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The dialog must find this subfolder when its name is typed; a missing folder would not be
    // accepted.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"pruefcd"_s));
    QString start;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        start = dialog->directory().absolutePath();
        // A relative name, resolved against the folder the dialog started in, which gives the full
        // path expected below.
        dialog->findChild<QLineEdit *>()->setText(u"pruefcd"_s);
        buttonCaptioned(dialog->findChild<QDialogButtonBox *>()->buttons(), u"Auswählen"_s)
            ->click();
    });
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.folderName({u"Ordner wählen"_s, folder.path()}),
              folder.filePath(u"pruefcd"_s));
    EXPECT_EQ(start, QDir(folder.path()).absolutePath());
}

TEST(QtDialogs, ColourDialogStartsWithTheColourAndGivesNothingWhenCancelled)
{
    const struct {
        const char *name;
        bool ok;
        std::optional<QColor> expected;
    } cases[] = {
        {"OK", true, QColor(0xDE, 0xEF, 0xEF)},
        {"cancelled", false, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QColor preset;
        whenShown<QColorDialog>([&](QColorDialog *dialog) {
            preset = dialog->currentColor();
            // The two ways out differ on purpose: cancelling goes through the button captioned
            // "Abbrechen", which checks that the caption was replaced.
            if (c.ok)
                dialog->accept();
            else
                buttonCaptioned(dialog->findChild<QDialogButtonBox *>()->buttons(), u"Abbrechen"_s)
                    ->click();
        });
        QtDialogs dialogs;
        EXPECT_EQ(dialogs.chooseColor(u"Fensterfarbe"_s, QColor(0xDE, 0xEF, 0xEF)), c.expected);
        EXPECT_EQ(preset, QColor(0xDE, 0xEF, 0xEF));
    }
}

} // namespace
} // namespace zelto::ui
