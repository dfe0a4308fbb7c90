// `TD_O3` "Sicherungsverzeichnis": the target folder of a backup copy.
//
// `Edit1` (read-only) shows where the archive is built; the target is typed into `Edit2` or chosen
// with "..." `Button3`, a save dialog that starts in the slot's remembered folder ("Trevo.INI",
// "BackupPath") and remembers the folder chosen. "OK" `Button1` is offered only while the target
// is an absolute folder that exists or can be created (a folder made by that test is removed
// again); it creates the folder and closes. Escape cancels.
#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace zelto::shell {

class TD_O3 : public QDialog {
    Q_OBJECT
public:
    // `gemerkt` and `merken` read and write the remembered folder.
    TD_O3(const QString &backupordner, const QString &gemerkt,
          std::function<void(const QString &)> merken, int fensterfarbe, QWidget *parent = nullptr);

    QString ziel() const;

    // Whether the text names a folder that exists or can be created.
    static bool brauchbar(const QString &pfad);

private:
    void durchsuchen();
    void okClick();

    QString gemerkt_;
    std::function<void(const QString &)> merken_;
    QLineEdit *ziel_ = nullptr;
    QPushButton *ok_ = nullptr;
};

} // namespace zelto::shell
