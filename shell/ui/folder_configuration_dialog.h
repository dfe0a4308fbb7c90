// `TForm2` "DEZUDAdidod Konfiguration": the data, backup, user and disc-image folders and the
// backup mode of the client selection. "Speichern" carries the files of a changed folder over
// when asked to (folder_configuration.h) and writes "DEZUDADIDOD.INI"; "Abbruch" writes nothing.
#pragma once

#include "shell/client_selection.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zelto::shell {

class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(ClientSelection &auswahl, QWidget *parent = nullptr);

    // The folder fields, in the order data, backups, user settings, disc images.
    QLineEdit *eDaten = nullptr;
    QLineEdit *eSicherungen = nullptr;
    QLineEdit *eBenutzer = nullptr;
    QLineEdit *eAbbilder = nullptr;
    QCheckBox *cbUmkopieren = nullptr;
    QCheckBox *cbLoeschen = nullptr;
    QCheckBox *cbAbbild = nullptr;
    QCheckBox *cbDrei = nullptr;
    QCheckBox *cbSechs = nullptr;
    QPushButton *bSpeichern = nullptr;
    QPushButton *bAbbruch = nullptr;

    // The files that could not be carried over by the last "Speichern".
    const QStringList &nichtUebertragen() const { return nichtUebertragen_; }

private:
    struct Feld {
        QLineEdit *edit;
        QString alt;
        QString titel;
    };
    QLineEdit *feld(const QString &name, const QString &titel, const QString &wert);
    void feldVerlassen(Feld &feld);
    void waehlen(Feld &feld);
    void speichern();
    void datenUebertragen(const QString &alt, const QString &neu);

    ClientSelection &auswahl_;
    QList<Feld> felder_;
    QStringList nichtUebertragen_;
};

// "&Konfiguration": `server_status` 8 while the dialog is open, the list shown around it; after
// "Speichern" the files that could not be carried over are listed in the error log.
void ordnerkonfiguration(ClientSelection &auswahl, QWidget *fenster,
                         const std::function<void()> &zeigen);

} // namespace zelto::shell
