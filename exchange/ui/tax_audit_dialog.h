// `TD_X6` (caption "Prüf-CD GDPdU"): the data medium a tax auditor may demand. The boxes choose
// the files, the four edits the audit period; "CD schreiben" (`BitBtn4`) writes the files, their
// description and the DTD into "pruefcd" of the working folder, hands the folder to the burn
// window when a recorder was found at start-up, else tells the user where the files lie while
// the message is open, then empties the folder and closes. The window reads the books only.
//
// "Journal", "Kontenverzeichnis", "Umsatzsteuerschlüssel" and "Abschlusspositionen" are always
// written: a click leaves them ticked. The asset boxes are offered only when the client has
// assets. The start year never passes the end year (January start) or the end year less one.
#pragma once

#include "core/datamodule/menu_prefills.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::exchange {

class TD_X6 : public QDialog {
    Q_OBJECT
public:
    // Burns the folder with the volume label, shown modally over the export window; false when
    // no recorder is there after all. Installed by the menu handler.
    using Brennfenster =
        std::function<bool(QWidget &eigner, const QString &ordner, const QString &volumen)>;

    // `zeitraum`: the preset period; `brennervorhanden`: the recorder probe's answer at start-up.
    TD_X6(QWidget *parent, datamodule::TD_C1 &c1, const QString &arbeitsordner,
          const datamodule::Pruefzeitraum &zeitraum, bool brennervorhanden);

    void setBrennfenster(Brennfenster brennfenster) { brennfenster_ = std::move(brennfenster); }
    QString ordner() const;

    QPushButton *BitBtn4 = nullptr;       // "CD schreiben"
    QCheckBox *CheckBox5 = nullptr;       // "Firmenstamm"
    QCheckBox *CheckBox7 = nullptr;       // "Journal"
    QCheckBox *CheckBox8 = nullptr;       // "Kontenverzeichnis"
    QCheckBox *CheckBox9 = nullptr;       // "Buchungsnummer"
    QCheckBox *CheckBox10 = nullptr;      // "Buchungsdatum"
    QCheckBox *CheckBox12 = nullptr;      // "Summen- und Salden"
    QRadioButton *RadioButton3 = nullptr; // "ohne Verdichtungskonten"
    QRadioButton *RadioButton4 = nullptr; // "ohne verdichtete Konten"
    QCheckBox *CheckBox13 = nullptr;      // "Umsatzsteuerschlüssel"
    QCheckBox *CheckBox14 = nullptr;      // "Abschlusspositionen"
    QCheckBox *CheckBox15 = nullptr;      // "Personenkonten mit Adresse"
    QCheckBox *CheckBox6 = nullptr;       // "Steuerbuchungen extra"
    QCheckBox *CheckBox1 = nullptr;       // "Anlagenverzeichnis"
    QCheckBox *CheckBox2 = nullptr;       // "Anlagenspiegel"
    QCheckBox *CheckBox3 = nullptr;       // "Bewegungspläne"
    QCheckBox *CheckBox4 = nullptr;       // "Nutzungsänderungen §15a UStG"
    QLabel *Label1 = nullptr;             // "Prüfzeitraum"
    QLabel *Label2 = nullptr;             // "bis"
    QLineEdit *Edit1 = nullptr;           // start month
    QSpinBox *UpDown1 = nullptr;          // start year (its edit is `Edit2`)
    QLineEdit *Edit3 = nullptr;           // end month
    QSpinBox *UpDown2 = nullptr;          // end year (its edit is `Edit4`)

private:
    void BitBtn4Click();
    void Edit4Change();
    void fett(QCheckBox *box);
    // The burn window, or without a recorder the message naming the folder.
    void brennen(const QString &ordner);

    datamodule::TD_C1 &c1_;
    QString arbeitsordner_;
    bool brennervorhanden_;
    Brennfenster brennfenster_;
};

} // namespace zelto::exchange
