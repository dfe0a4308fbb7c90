// `TD_Y5` (caption "Zahlungsverkehr - Datenträgeraustausch"): the payment orders of `DTA` as a
// DTAUS file, the older twin of the SEPA window. The orders come from `TD_C1.makeDTA` in DTAUS
// mode (due dates, account number and bank code); the file goes to a chosen file or, as the
// medium "Diskette (A:\DTAUS0)", as "DTAUS0" into the folder of a mounted medium with a cover
// sheet for the bank. Orders the file cannot carry are listed in the error log and not booked.
#pragma once

#include "core/datamodule/td_c1.h"
#include "payments/order_table.h"
#include "payments/ui/payment_window_parts.h"
#include "report/report_works.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zelto::coreui {
class RadioGroup;
}
namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::payments {

struct DtausDatei;

class TD_Y5A : public ZahlungsauftragDialog {
    Q_OBJECT
public:
    explicit TD_Y5A(QWidget *parent = nullptr);
};

class TD_Y5 : public QDialog {
    Q_OBJECT
public:
    explicit TD_Y5(QWidget *parent = nullptr);
    ~TD_Y5() override;

    QString eigBLZ;
    QString eigKTONR;
    QString art = QStringLiteral("05");
    int von = 0;
    int bis = 0;
    double waehrungsfaktor = 1;
    QString waehrung;
    bool setphase = false;

    coreui::RadioGroup *RadioGroup1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit8 = nullptr; // the folder of the mounted medium
    QGroupBox *GroupBox2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    coreui::RadioGroup *RadioGroup2 = nullptr;
    coreui::RadioGroup *RadioGroup3 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *Button1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QComboBox *ComboBox3 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    report::TReportWorks ReportWorks1;

    // "Datei erzeugen".
    void BitBtn2Click();
    void fuellen();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool diskette() const;
    void mediumGewaehlt();
    void bankGewaehlt();
    void zeitraumGeaendert();
    void bearbeiten();
    void drucken(const DtausDatei &datei, const QString &bankname);

    datamodule::TD_C1 &c1_;
    std::unique_ptr<ui::DataSetTableModel> datenModel_;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
};

} // namespace zelto::payments
