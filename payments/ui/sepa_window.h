// `TSEPA` (caption "SEPA Zahlungsverkehr "): the payment orders of `DTA` as one SEPA file, a
// credit transfer (pain.001.003.03) or a direct debit (pain.008.003.02). The orders come from
// `TD_C1.makeDTA` in SEPA mode for the chosen kind and due-date range; the user corrects single
// orders in `TSepaa`, writes the file, prints the list and books the payments. After a
// direct-debit file the mandates of the debited accounts move to follow-up collection.
//
// Orders a bank would refuse are left out of the file and listed in the error log; they are not
// booked and stay in the table.
#pragma once

#include "core/datamodule/td_c1.h"
#include "payments/order_table.h"
#include "payments/ui/payment_window_parts.h"
#include "report/report_works.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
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

// The bank availability bits: 1 bank 1 has an IBAN, 256 bank 1 may collect direct debits (with
// a creditor identifier), 2 and 512 the same for bank 2.
int sepaBankverfuegbarkeit(datamodule::TD_C1 &c1);

class TSepaa : public ZahlungsauftragDialog {
    Q_OBJECT
public:
    explicit TSepaa(QWidget *parent = nullptr);
};

class TSEPA : public QDialog {
    Q_OBJECT
public:
    explicit TSEPA(QWidget *parent = nullptr);
    ~TSEPA() override;

    QString eigIBAN;
    QString eigBIC;
    QString eigBula;
    QString art;
    int von = 0;
    int bis = 0;
    int bkv = 0;
    double waehrungsfaktor = 1;
    QString waehrung;
    bool setphase = false;

    coreui::RadioGroup *RadioGroup2 = nullptr;
    coreui::RadioGroup *RadioGroup3 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    report::TReportWorks ReportWorks1;

    // "Datei erzeugen".
    void BitBtn2Click();
    // The orders selected again for the kind and range.
    void fuellen();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool lastschriften() const;
    void bankenAnbieten();
    void bankGewaehlt();
    void artGewaehlt();
    void zeitraumGeaendert();
    void bearbeiten();
    void drucken(const QList<Zahlungsauftrag> &auftraege);

    datamodule::TD_C1 &c1_;
    std::unique_ptr<ui::DataSetTableModel> datenModel_;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
    QStringList banken_;
    QWidget *bankHalter_ = nullptr;
};

} // namespace zelto::payments
