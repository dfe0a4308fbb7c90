// `TD_G2` "Betriebswirtschaftliche Kennzahlen": the range of months, the column length, the
// display currency and the sections of the key figures report; "Aktualisieren" (`BitBtn1`, the
// default button) brings the monthly cache up to date, forms the columns and shows the report in
// the preview (`RW` in the scroll box, page chosen with `UpDown1`); "Drucken" (`Button1`) prints
// it on the printer of print kind 2 by the print-button convention.
//
// Controls: `ListBox1`/`ListBox2` first month and year ("Zeitraum: Von"), `ListBox3`/`ListBox4`
// last month and year ("Bis"), `ListBox5` "Staffelung" ("Monat", "Quartal", "Halbjahr",
// "Jahr"), `ComboBox4` "Währung", `CheckBox3` "Kalkulatorische Werte", `CheckBox8` "Alle Daten
// neu erzeugen" (acts once and unticks itself), the sections `CheckBox1` "Bilanzentwicklung",
// `CheckBox2` "Bilanzstruktur", `CheckBox4` "Bilanzanalyse", `CheckBox5`
// "Erfolgsentwicklung/-struktur", `CheckBox6` "Erfolgsanalyse".
//
// A click in a list normalises the range: a start after the end moves the end to the end of the
// start month, and the end moves forward until the range is a whole number of columns. The year
// lists run from 1990 to the year after this one (and further when an extended end needs it).
// The columns live until the next "Aktualisieren" or until the window is hidden; the sections
// and the currency are read afresh at every rendering.
#pragma once

#include "statements/key_figures.h"

#include "core/datamodule/client_data_module.h"
#include "report/report_works.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace zelto::report {
class ReportPreview;
}

namespace zelto::statements {

class TD_G2 : public QDialog {
    Q_OBJECT

public:
    // `FormCreate`, on the open client module.
    explicit TD_G2(QWidget *parent = nullptr);
    ~TD_G2() override;

    report::TReportWorks RW;

    // First and last day of the chosen range.
    double von = 0;
    double bis = 0;
    QString waehrung;
    double waehrungsfaktor = 1;
    // The period columns and the total column; empty until the first computation.
    std::vector<Kennzahlspalte> Werte;
    // The filled columns including the total; 0 before the first computation.
    int spalten() const { return int(Werte.size()); }

    // A click in one of the five lists.
    void ListBox1Click();
    // "Aktualisieren".
    void BitBtn1Click();
    // "Drucken".
    void Button1Click();
    // The stepper: the page shown.
    void UpDown1Click(int seite);
    // Renders the report to the component's destination; the stepper follows the page total.
    void printkennzahlen(int kopie);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void bauen();
    // The range of the lists; an unreadable start is the fiscal-year start, an unreadable end
    // the end of this month.
    void zeitraumlesen();
    // Moves the end forward to a whole number of columns and selects it.
    void endeverlaengern();
    void endeauswaehlen();
    int staffelung() const;
    void waehrungGewaehlt(int index);

    QListWidget *ListBox1 = nullptr;
    QListWidget *ListBox2 = nullptr;
    QListWidget *ListBox3 = nullptr;
    QListWidget *ListBox4 = nullptr;
    QListWidget *ListBox5 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QCheckBox *CheckBox5 = nullptr;
    QCheckBox *CheckBox6 = nullptr;
    QCheckBox *CheckBox8 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *Button1 = nullptr;
    QSpinBox *UpDown1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    report::ReportPreview *vorschau_ = nullptr;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
    bool normalisiert_ = false;
};

// Opens `TD_G2` modally with its stored geometry (the menu entry "Kenn&zahlen").
void kennzahlenZeigen(QWidget &hauptfenster);

} // namespace zelto::statements
