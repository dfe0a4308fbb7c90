// `TD_O7` "Sicherungsdateien auf dem Server": the choice of one of a client's backups.
//
// The list `ListBox1` holds every "*.zip" of the backup folder (any case), sorted by name, the
// last (the newest automatic backup) selected. "Auswählen" `Button1` takes the selection and is
// offered only while there is one; "Abbruch" `Button2` and Escape end without a choice.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace zelto::shell {

class TD_O7 : public QDialog {
    Q_OBJECT
public:
    // Lists the files of `ordner` that match `muster` (the automatic backups by default).
    TD_O7(const QString &ordner, int fensterfarbe, QWidget *parent = nullptr,
          const QStringList &muster = {QStringLiteral("*.zip")});

    // The chosen archive's path; empty without a choice.
    QString datei() const;

private:
    QString ordner_;
    QListWidget *liste_ = nullptr;
};

} // namespace zelto::shell
