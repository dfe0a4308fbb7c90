// `TD_G1` (caption "Bilanz und GuV", for cash-basis clients "Bilanz und
// Einnahmenüberschussrechnung"): the balance sheet, the profit-and-loss statement (or the
// cash-basis statement) and the appendix of receivables and liabilities by remaining term, for a
// period with a comparison column.
//
// "Aktualisieren" (`BitBtn1`, the default button) computes the statement values with the
// statement engine and lays the pages out on the report component `RW`, which the preview in the
// scroll box shows one page at a time (`UpDown1` "Seiten"); "Drucken" (`Button1`) does the same
// and sends the layout to the printer of print kind 2 by the print-button convention. Fonts,
// detail level, the comparison column, thousands and the account comparison re-render at once
// from the values already computed. Lines the engine returns (accounts not found, positions
// missing from the table) are shown in the error log.
//
// Controls: period `Edit1`, `Edit2`; fonts `ComboBox1` "Überschrift", `ComboBox2` "Positionen",
// `ComboBox3` "Beträge"; currency `ComboBox4`; `CheckBox1` "Bilanz", `CheckBox2` "GuV" ("EÜR"),
// `CheckBox3` "Kalkulatorische Werte", `CheckBox4` "Vergleichszahlen"; the comparison group
// `GroupBox1` "Vergleich (GuV) mit" with `RadioButton4` "Vorjahr", `RadioButton5` "gleicher
// Zeitraum im Vorjahr", `RadioButton1` "Vorjahr (gewogener Ø)", `RadioButton2` "vorhergehendem
// Zeitraum", `RadioButton3` "Etatansatz (gewogen)"; `CheckBox5` "Vergleichszahlen in Tausend",
// `CheckBox6` "GuV Vergleich", `CheckBox7` "Kontonrn. anzeigen"; `RadioGroup1` "Detailausweis";
// the Y-value group `ComboBox5` "GuV für"; the top margin `UpDown2` "Oberer Rand (mm)", kept in
// the window's `Tag`.
#pragma once

#include "statements/position_services.h"
#include "statements/ui/balance_sheet_layout.h"

#include "core/datamodule/client_data_module.h"
#include "report/report_works.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;

namespace zelto::coreui {
class RadioGroup;
}
namespace zelto::report {
class ReportPreview;
}

namespace zelto::statements {

class TD_G1 : public QDialog, public Bilanzfelder {
    Q_OBJECT

public:
    // `FormCreate`, on the open client module.
    explicit TD_G1(QWidget *parent = nullptr);
    ~TD_G1() override;

    report::TReportWorks RW;

    // "Aktualisieren": periods, the engine, the preview of the page chosen.
    void BitBtn1Click();
    // "Drucken": "Aktualisieren", then the document once on the printer of print kind 2.
    void Button1Click();
    // Renders the whole document to the component's destination.
    void printbilanz(int kopie);
    // The comparison period of the chosen comparison for the report period.
    static void vergleichszeitraum(int wahl, double von, double bis, double wjstart, double &vvon,
                                   double &vbis);
    // The comparison choices in the order of the radio buttons top to bottom.
    enum Vergleich { Vorjahr, GleicherZeitraum, VorjahrGewogen, VorhergehenderZeitraum, Etat };

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void bauen();
    void FormShow();
    // Reads a period edit; an unreadable text is reported and `ersatz` used.
    double datum(QLineEdit *edit, double ersatz);
    int vergleichswahl() const;
    Bilanzoptionen optionen() const;
    void neuZeichnen();
    void seiteGewaehlt(int seite);
    void waehrungGewaehlt(int index);
    void ywertGewaehlt(int index);

    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QComboBox *ComboBox3 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QComboBox *ComboBox5 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QCheckBox *CheckBox5 = nullptr;
    QCheckBox *CheckBox6 = nullptr;
    QCheckBox *CheckBox7 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QRadioButton *RadioButton4 = nullptr;
    QRadioButton *RadioButton5 = nullptr;
    coreui::RadioGroup *RadioGroup1 = nullptr;
    QLabel *Label5 = nullptr;
    QSpinBox *UpDown1 = nullptr;
    QSpinBox *UpDown2 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *Button1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    report::ReportPreview *vorschau_ = nullptr;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
    QList<YWertEintrag> ywerte_;
};

// Opens `TD_G1` modally with its stored geometry (the menu entry "&Bilanz && Gewinn- und
// Verlustrechnung").
void bilanzZeigen(QWidget &hauptfenster);

} // namespace zelto::statements
