// `TSEPA` (caption "SEPA Zahlungsverkehr "): the payment orders of `DTA` as one SEPA file, a
// credit transfer or a direct debit in the message version chosen under "Format" (the current one
// unless the client chose an older one; remembered per client). The orders come from
// `TD_C1.makeDTA` in SEPA mode for the chosen kind and due-date range; the user corrects single
// orders in `TSepaa`, writes the file, prints the list and books the payments. After a
// direct-debit file the mandates of the debited accounts move to follow-up collection.
//
// Orders a bank would refuse are left out of the file and listed in the error log; they are not
// booked and stay in the table.
#pragma once

#include "core/datamodule/client_data_module.h"
#include "payments/ui/payment_file_window.h"
#include "payments/ui/payment_window_parts.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zelto::payments {

// The bank availability bits: 1 bank 1 has an IBAN, 256 bank 1 may collect direct debits (with
// a creditor identifier), 2 and 512 the same for bank 2.
int sepaBankverfuegbarkeit(datamodule::TD_C1 &c1);

class TSepaa : public ZahlungsauftragDialog {
    Q_OBJECT
public:
    explicit TSepaa(QWidget *parent = nullptr);
};

class TSEPA : public Zahlungsdateifenster {
    Q_OBJECT
public:
    explicit TSEPA(QWidget *parent = nullptr);

    QString eigIBAN;
    QString eigBIC;
    QString eigBula;
    int bkv = 0;

    QPushButton *BitBtn1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QComboBox *ComboBoxFormat = nullptr;

    void BitBtn2Click() override;
    void fuellen() override;

protected:
    void showEvent(QShowEvent *event) override;
    std::unique_ptr<QDialog> auftragsdialog() override;

private:
    bool lastschriften() const;
    void bankenAnbieten();
    void bankGewaehlt();
    void artGewaehlt();
    void drucken(const QList<Zahlungsauftrag> &auftraege);
    void formatGewaehlt(int index);

    QStringList banken_;
    QWidget *bankHalter_ = nullptr;
};

} // namespace zelto::payments
