// `TD_X2` (caption "Export"): writes the journal or the accounts of the open client into a
// delimited text file. The source ("Quelle": `ComboBox1`) shows its panel with the fixed source
// columns, the user's target columns and the range; the format options and the target file are
// shared. "Standard" (`Button4`) and "ZARirur" (`Button5`) preset the format of the journal.
// The only state kept is the history of target files per source (stored paths 18 and 19).
#pragma once

#include "core/datamodule/client_data_module.h"
#include "exchange/text/text_export.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

namespace zelto::exchange {

// A target column list: accepts columns dragged from its own source list only; its own columns
// can be dragged onto its "Löschen".
class ZielListe : public QListWidget {
    Q_OBJECT
public:
    ZielListe(QListWidget *quelle, QWidget *parent);
    // Appends the selected source columns (the focused one when none is selected) that the list
    // does not hold yet, in source order.
    void uebernehmen();
    // Removes the selected target columns (the focused one when none is selected).
    void loeschen();
    QStringList spalten() const;
    void setSpalten(const QStringList &spalten);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QListWidget *quelle_;
};

// "Löschen" beside a target list: a drag of target columns dropped onto it removes them, as a
// click does; drags from anywhere else are refused.
class LoeschKnopf : public QPushButton {
    Q_OBJECT
public:
    LoeschKnopf(ZielListe *ziel, QWidget *parent);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    ZielListe *ziel_;
};

class TD_X2 : public QDialog {
    Q_OBJECT
public:
    TD_X2(QWidget *parent, datamodule::TD_C1 &c1);

    QComboBox *ComboBox1 = nullptr; // "Quelle"
    QComboBox *ComboBox2 = nullptr; // "Trennzeichen"
    QComboBox *ComboBox3 = nullptr; // "Textbegrenzer"
    QComboBox *ComboBox4 = nullptr; // "Währung"
    QComboBox *ComboBox5 = nullptr; // "Zeichensatz"
    QComboBox *ComboBox6 = nullptr; // "Dezimaltrennzeichen"
    QComboBox *ComboBox7 = nullptr; // "Datum"
    QComboBox *ComboBox8 = nullptr; // "Ziel"
    QCheckBox *CheckBox1 = nullptr; // "Kopfzeile"
    QStackedWidget *Panels = nullptr;
    // Journal panel.
    QListWidget *ListBox4 = nullptr;
    ZielListe *ListBox6 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QCheckBox *CheckBox2 = nullptr; // "Abschlußbuchungen"
    QCheckBox *CheckBox3 = nullptr; // "Stornierte Buchungen"
    QCheckBox *CheckBox4 = nullptr; // "Zusammengesetzte Buchungen"
    QCheckBox *CheckBox5 = nullptr; // "Eröffnungsbuchungen (9000)"
    QLineEdit *Edit3 = nullptr;     // replaces account 0
    QLabel *Ergebnis = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    LoeschKnopf *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    // Accounts panel.
    QListWidget *ListBox1 = nullptr;
    ZielListe *ListBox2 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QRadioButton *RadioButton1 = nullptr; // "alle bis auf verdichtete Konten"
    QRadioButton *RadioButton2 = nullptr; // "alle bis auf Verdichtungskonten"
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtn4 = nullptr;
    LoeschKnopf *Button6 = nullptr;
    QPushButton *Button7 = nullptr;
    // Shared.
    QPushButton *Button1 = nullptr; // "Durchsuchen..."
    QPushButton *Button4 = nullptr; // "Standard"
    QPushButton *Button5 = nullptr; // "ZARirur"

    double waehrungsfaktor = 1;
    QString waehrung;

    void Button4Click();
    void Button5Click();
    // "<n> Zeilen geschrieben in ..." under the target after a run, so the user finds the file.
    void ergebnisZeigen(const ExportErgebnis &e, const QString &ziel);
    void BitBtn2Click();
    void BitBtn4Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *journalPanel();
    QWidget *kontenPanel();
    void ComboBox1Click();
    TextFormat format() const;
    int verlaufsnummer() const;
    void verlaufLaden();
    void verlaufMerken(const QString &pfad);
    void fehlerZeigen(const ExportErgebnis &e, QLineEdit *von, QLineEdit *bis);

    datamodule::TD_C1 &c1_;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
    QStringList verlauf_; // as loaded for the current source
};

} // namespace zelto::exchange
