// `TD_K5` (caption "Kontoblätter exportieren"): writes the account sheets of one account, a
// selection or all accounts for a period as ".ktoblatt" files, one per account
// (accounts/account_sheet_export.h). The first file's name is asked for; the others go into its
// folder, which is recorded under path setting 22001 and offered again next time.
//
// A file that cannot be written is reported with its name; the run ends there, the files written
// before stay, and the dialog stays open. Cancelling the file question writes nothing further.
//
// Components: `ComboBox1` "Konten" (item "alle"), `Edit1` "Zeitraum" and `Edit2` "bis", the
// toggles `SpeedButton1` "Nur wenn bebucht / Saldo <> 0" and `SpeedButton2` "auch
// Verdichtungsktn.", `ComboBox2` "Trennzeichen" ("TAB", ";"), `CheckBox1` "inkl. Stornos",
// `CheckBox2` "Überschriften", `Button1` "Dateien Schreiben", `Button2` "Schließen". No system
// menu; Escape closes.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zelto::accounts {

class TD_K5 : public QDialog {
    Q_OBJECT
public:
    explicit TD_K5(QWidget *parent = nullptr);

    // Handed over by the account sheet window.
    int konto = 0;
    QString vonstring;
    QString bisstring;
    bool ustextra = false;
    double waehrungsfaktor = 1;
    QString waehrung;

    // "Dateien Schreiben".
    void dateienSchreiben();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The edit's date, else (after the message) the handed-over text's; none when neither is one.
    static std::optional<int> datum(const QLineEdit &edit, const QString &uebergeben);

    QComboBox *ComboBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
};

} // namespace zelto::accounts
