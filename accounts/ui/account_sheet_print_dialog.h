// `TD_K3` (caption "Druck Kontoblätter"): prints the account sheets of one account, a selection
// or all accounts for a period, one sheet per box of a whole, half or third page or continuously
// (accounts/account_sheet_print.h). The layout shows in a preview (its first page); "Drucken"
// lays it out on the printer of print kind 4.
//
// The account sheet window hands over `konto`, `vonstring`, `bisstring`, the three column and
// line options, `waehrungsfaktor` and `waehrung`, and the layout settings `maxkasten`, `klein`
// and the margin unpacked from the dialog's stored `Tag`; it packs them again afterwards.
//
// Components: `ComboBox1` "Konten" (item "alle"), `Edit1` "Zeitraum" and `Edit2` "bis",
// `Button1` "Aktualisieren" (default button), the toggles `SpeedButton1` "Nur wenn bebucht /
// Saldo <> 0" and `SpeedButton2` "auch Verdichtungsktn.", `SpinEdit2` "oberer/unterer Rand
// (mm)", `CheckBox1` "inkl. Stornos", `RadioButton1` "klein" and `RadioButton2` "groß", the
// layout buttons `SpeedButton3` "1/1", `SpeedButton4` "1/2", `SpeedButton5` "1/3" and
// `SpeedButton6` "~", `Button2` "Drucken", `Button3` "Schließen", and the preview of the report
// component `ReportWorks1`. Escape closes.
#pragma once

#include "report/report_works.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zelto::accounts {

class TD_K3 : public QDialog {
    Q_OBJECT
public:
    explicit TD_K3(QWidget *parent = nullptr);

    // Handed over by the account sheet window.
    int konto = 0;
    QString vonstring;
    QString bisstring;
    bool ustextra = false;
    bool erfolgsspalte = false;
    bool ustspalte = false;
    double waehrungsfaktor = 1;
    QString waehrung;
    // Layout settings: boxes per page (1, 2, 3; 0 continuous), the small font, the margin.
    int maxkasten = 3;
    bool klein = false;
    int randMm = 11;

    report::TReportWorks ReportWorks1;

    // Lays out the sheets on the component's destination.
    void drucken();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void bauen();
    void zeigen();
    // The period of the edits as step 1 of the layout reads it; false when there is none.
    bool zeitraum(int &von, int &bis);
    void druckenClick();
    void einstellungenNehmen();

    QComboBox *ComboBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QSpinBox *SpinEdit2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QPushButton *SpeedButton4 = nullptr;
    QPushButton *SpeedButton5 = nullptr;
    QPushButton *SpeedButton6 = nullptr;
    QPushButton *Button2 = nullptr;
};

} // namespace zelto::accounts
