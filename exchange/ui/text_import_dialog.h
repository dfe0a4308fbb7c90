// `TD_X4` (caption "Import"): reads a delimited text file into the open client, bookings as
// journal rows or customers and suppliers as personal accounts. The user names the file
// ("Dateiname mit vollständigem Pfad": `ComboBox1`), picks its kind (`ComboBox2`) and connects
// the file's columns ("Spalten der Quelle": `ListBox1`) with the program's fields ("ZELTO
// Spalten": `ListBox2`) into "Verbindungen" (`ListBox3`), or sets the standard connections of
// the sibling products. "&Einlesen" runs the whole file in one transaction; refused lines are
// shown in the error log. The history of imported files is kept in stored path 20000.
#pragma once

#include "core/datamodule/client_data_module.h"
#include "exchange/text/import_columns.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

namespace zelto::exchange {

class TD_X4 : public QDialog {
    Q_OBJECT
public:
    TD_X4(QWidget *parent, datamodule::TD_C1 &c1);

    QComboBox *ComboBox1 = nullptr; // the file path and its history
    QPushButton *Button2 = nullptr; // "Durchsuchen..."
    QComboBox *ComboBox2 = nullptr; // "Dateiart"
    QComboBox *ComboBox4 = nullptr; // "Währung"
    QComboBox *ComboBox3 = nullptr; // "Trennzeichen"
    QCheckBox *CheckBox1 = nullptr; // "1. Zeile enthält Daten"
    QCheckBox *CheckBox2 = nullptr; // text values in quotes (indicator)
    QCheckBox *CheckBox3 = nullptr; // "OEM (DOS) Zeichen"
    QListWidget *ListBox1 = nullptr;
    QListWidget *ListBox2 = nullptr;
    QListWidget *ListBox3 = nullptr;
    QPushButton *BitBtn1 = nullptr; // "Verbinden"
    QPushButton *BitBtn2 = nullptr; // "Verbindung lösen"
    QPushButton *BitBtn5 = nullptr; // "Standard"
    QPushButton *BitBtn4 = nullptr; // "&Einlesen"
    QPushButton *BitBtn3 = nullptr; // "Schließen"

    double waehrungsfaktor = 1;
    QString waehrung;

    // Reads the first line of the file named (`vomPfad`: the path itself changed, which resets
    // the kind and then chooses it from the file name).
    void ersteZeileLesen(bool vomPfad);
    void ComboBox2Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn5Click();
    void BitBtn4Click();
    void Button2Click();
    bool verbindungenpruefen();
    bool laeuft() const { return laeuft_; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    Dateiklasse klasse() const;
    QString trenner() const;
    void einlesenFreigeben();
    void verlaufLaden();
    void artWaehlen(int art);
    void sortiertEinfuegen(QListWidget *liste, const QString &eintrag);

    datamodule::TD_C1 &c1_;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
    QStringList verlauf_;
    int spaltenzahl_ = 0;
    bool laeuft_ = false;
};

} // namespace zelto::exchange
