// The start check behind `scripts/run.sh --check`: the program starts as a user starts it, but
// unattended. ZELTO_START_CHECK=1 in the environment asks for it.
//
// It stands in for the message boxes: every message or question fails the check, its text goes
// to standard error and it is answered with its cancelling button. Once the client-selection
// window has been shown, the check closes it, which ends the program. The program then ends with
// code 0 only when the window was shown and nothing came up on the way.
#pragma once

#include "platform/ui/message_box.h"

#include <QStringList>

class QWidget;

namespace zelto::app {

class StartCheck : public ui::Dialogs {
public:
    // Whether the environment asks for the check.
    static bool requested();

    ui::Button message(const ui::Message &message) override;
    std::optional<QString> inputText(const QString &title, const QString &prompt,
                                     const QString &value) override;
    std::optional<int> choose(const QString &title, const QString &prompt,
                              const QStringList &options, int current) override;
    std::optional<QString> saveFileName(const ui::SaveFileQuestion &question) override;
    std::optional<QString> openFileName(const ui::OpenFileQuestion &question) override;
    std::optional<QString> folderName(const ui::FolderQuestion &question) override;
    std::optional<QColor> chooseColor(const QString &title, const QColor &current) override;

    // Closes `window` from the event loop once it is visible there.
    void closeWhenShown(QWidget &window);

    // The exit code of the program: `exitCode` when the window was shown and no dialog came up,
    // else 3 with the reason on standard error.
    int result(int exitCode) const;

    QStringList faults() const { return faults_; }

private:
    void fail(const QString &fault);

    QStringList faults_;
    bool shown_ = false;
};

} // namespace zelto::app
