/*
 * Answers dialogs in the user's place so that an unattended start cannot hang on a question. Each
 * override goes through fail(), which adds to faults_ and writes to standard error, while
 * closeWhenShown() sets shown_ from the event loop. result() judges by these two, so it has to be
 * asked after the loop has run.
 */
#include "app/start_check.h"

#include <QTimer>
#include <QWidget>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace zelto::app {

namespace {

void report(const QString &line)
{
    std::fprintf(stderr, "zeltov2 start check: %s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

QString kindName(ui::MessageKind kind)
{
    switch (kind) {
    case ui::MessageKind::Information:
        return u"Information"_s;
    case ui::MessageKind::Warning:
        return u"Warnung"_s;
    case ui::MessageKind::Error:
        return u"Fehler"_s;
    case ui::MessageKind::Confirmation:
        return u"Frage"_s;
    }
    // Reached only by a value outside the four kinds. Without a default branch, a compiler that
    // checks enum switches can point out a kind added later.
    return QString();
}

} // namespace

bool StartCheck::requested()
{
    return qEnvironmentVariable("ZELTO_START_CHECK") == u"1"_s;
}

ui::Button StartCheck::message(const ui::Message &message)
{
    // Both texts go into one arg() call, so a "%1" inside the message is not taken for a
    // placeholder. Carriage returns become line feeds, else a terminal would overwrite the line.
    fail(u"message box (%1): %2"_s.arg(kindName(message.kind),
                                       QString(message.text).replace(u'\r', u'\n')));
    const QList<ui::Button> offered = ui::offeredButtons(message);
    // The order matters: Yes, No and Cancel together give Cancel. With neither Cancel nor No, the
    // first offered button is the answer.
    for (const ui::Button cancelling : {ui::Button::Cancel, ui::Button::No})
        if (offered.contains(cancelling))
            return cancelling;
    return offered.front();
}

std::optional<QString> StartCheck::inputText(const QString &title, const QString &prompt,
                                             const QString &)
{
    fail(u"input box \"%1\": %2"_s.arg(title, prompt));
    return std::nullopt;
}

std::optional<int> StartCheck::choose(const QString &title, const QString &prompt,
                                      const QStringList &, int)
{
    fail(u"choice \"%1\": %2"_s.arg(title, prompt));
    return std::nullopt;
}

std::optional<QString> StartCheck::saveFileName(const ui::SaveFileQuestion &question)
{
    fail(u"save-file dialog \"%1\": %2"_s.arg(question.title, question.fileName));
    return std::nullopt;
}

std::optional<QString> StartCheck::openFileName(const ui::OpenFileQuestion &question)
{
    fail(u"open-file dialog \"%1\""_s.arg(question.title));
    return std::nullopt;
}

std::optional<QString> StartCheck::folderName(const ui::FolderQuestion &question)
{
    fail(u"folder browser \"%1\""_s.arg(question.title));
    return std::nullopt;
}

std::optional<QColor> StartCheck::chooseColor(const QString &title, const QColor &)
{
    fail(u"colour dialog \"%1\""_s.arg(title));
    return std::nullopt;
}

void StartCheck::closeWhenShown(QWidget &window)
{
    // The window is the timer's context, so the call is dropped if the window is destroyed first.
    // The check itself is captured as a plain pointer and must outlive the event loop.
    QTimer::singleShot(0, &window, [this, &window] {
        if (!window.isVisible())
            return;
        shown_ = true;
        report(u"%1 shown, closing it"_s.arg(window.objectName()));
        window.close();
    });
}

int StartCheck::result(int exitCode) const
{
    // Checked first and without a report, since fail() has already written each fault.
    if (!faults_.isEmpty())
        return 3;
    if (!shown_) {
        report(u"the client-selection window was not shown (exit code %1)"_s.arg(exitCode));
        return 3;
    }
    return exitCode;
}

void StartCheck::fail(const QString &fault)
{
    faults_.append(fault);
    report(fault);
}

} // namespace zelto::app
