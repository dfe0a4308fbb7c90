// `TD_Y5` (caption "Zahlungsverkehr - Datenträgeraustausch"): the payment orders of `DTA` as a
// DTAUS file, the older twin of the SEPA window. The orders come from `TD_C1.makeDTA` in DTAUS
// mode (due dates, account number and bank code); the file goes to a chosen file or, as the
// medium "Diskette (A:\DTAUS0)", as "DTAUS0" into the folder of a mounted medium with a cover
// sheet for the bank. Orders the file cannot carry are listed in the error log and not booked.
#pragma once

#include "payments/ui/payment_file_window.h"
#include "payments/ui/payment_window_parts.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zelto::coreui {
class RadioGroup;
}

namespace zelto::payments {

struct DtausDatei;

class TD_Y5A : public ZahlungsauftragDialog {
    Q_OBJECT
public:
    explicit TD_Y5A(QWidget *parent = nullptr);
};

class TD_Y5 : public Zahlungsdateifenster {
    Q_OBJECT
public:
    explicit TD_Y5(QWidget *parent = nullptr);

    QString eigBLZ;
    QString eigKTONR;

    coreui::RadioGroup *RadioGroup1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit8 = nullptr; // the folder of the mounted medium
    QGroupBox *GroupBox2 = nullptr;
    QPushButton *Button1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QComboBox *ComboBox3 = nullptr;

    void BitBtn2Click() override;
    void fuellen() override;

protected:
    void showEvent(QShowEvent *event) override;
    std::unique_ptr<QDialog> auftragsdialog() override;

private:
    bool diskette() const;
    void mediumGewaehlt();
    void bankGewaehlt();
    void drucken(const DtausDatei &datei, const QString &bankname);
};

} // namespace zelto::payments
