// The real message boxes and questions: QMessageBox, QInputDialog, QFileDialog and QColorDialog
// with German captions.
//
// Boxes are modal to the active window; without a title they carry the application's display
// name ("ZELTO - Finanzbuchhaltung").
#pragma once

#include "platform/ui/message_box.h"

namespace zelto::ui {

class QtDialogs : public Dialogs {
public:
    Button message(const Message &message) override;
    std::optional<QString> inputText(const QString &title, const QString &prompt,
                                     const QString &value) override;
    std::optional<int> choose(const QString &title, const QString &prompt,
                              const QStringList &options, int current) override;
    std::optional<QString> saveFileName(const SaveFileQuestion &question) override;
    std::optional<QString> openFileName(const OpenFileQuestion &question) override;
    std::optional<QString> folderName(const FolderQuestion &question) override;
    std::optional<QColor> chooseColor(const QString &title, const QColor &current) override;
};

} // namespace zelto::ui
