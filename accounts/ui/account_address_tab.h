// The second tab of the account maintenance window for customers, suppliers (kind 3: contact,
// bank and SEPA mandate) and loans (kind 4: contact and the loan's bank). It reads the account's
// address-tag record (accounts/address_record.h) and hands every change back as the new record;
// the window stores it in `Data`.
//
// Input rules: no field takes "[" or "]" (a value ends at the next "["), typed or pasted;
// "Konto" and "BLZ" take digits, "IBAN" and "BIC" digits and capital letters, the mandate date
// digits and ".". A double-click on "IBAN" or "BIC" builds both from "Konto" and "BLZ"; leaving
// "IBAN" checks its digits and fills an empty "BIC". A double-click on the mandate reference sets
// the account number as reference with status "E", or moves the status E -> F -> A -> E.
// The two mandate letters print from here (accounts/mandate_letters.h); "Konditionen ..." asks
// for the loan window, shown only while the loan register has registered its opener.
#pragma once

#include "accounts/address_record.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zelto::accounts {

class AccountAddressTab : public QWidget {
    Q_OBJECT
public:
    explicit AccountAddressTab(QWidget *parent = nullptr);

    // Fills the tab from `record` for account `accountNumber` of the block's kind.
    void decodedata(const QString &record, AddressBlock block, int accountNumber);
    // The fields as they stand.
    AccountAddress address() const;
    // "Mandatserteilung" and "Mandatsbestätigung" on the printer for letters; after the
    // confirmation letter the status is "F". Nothing happens when the print dialog is cancelled.
    void printMandateLetter(bool confirmation);

Q_SIGNALS:
    // The record rebuilt after a change of any field.
    void recordChanged(const QString &record);
    // "Konditionen ..." of a loan account: its terms in the loan window.
    void konditionen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void encodedata();
    void bankShortcut();
    void ibanLeft();
    void nextStatus();
    void showConfirmationButton();

    QString record_;
    AddressBlock block_ = AddressBlock::BankAndMandate;
    int accountNumber_ = 0;
    bool setip_ = false;

    QComboBox *Anrede = nullptr;
    QLineEdit *Name1 = nullptr;
    QLineEdit *Name2 = nullptr;
    QLineEdit *Strasse = nullptr;
    QLineEdit *Ort = nullptr;
    QLineEdit *Telefon = nullptr;
    QLineEdit *Telefax = nullptr;
    QLineEdit *EMail = nullptr;
    QLineEdit *Konto = nullptr;
    QLineEdit *BLZ = nullptr;
    QLineEdit *Bank = nullptr;
    QLineEdit *IBAN = nullptr;
    QLineEdit *BIC = nullptr;
    QGroupBox *Mandat = nullptr;
    QCheckBox *Mahnungen = nullptr;
    QLineEdit *Mandatsref = nullptr;
    QLineEdit *Mandatsstatus = nullptr;
    QLineEdit *Mandatsdatum = nullptr;
    QPushButton *Mandatserteilung = nullptr;
    QPushButton *Mandatsbestaetigung = nullptr;
    QGroupBox *Darlehen = nullptr;
    QLineEdit *Kontokorrent = nullptr;
    QLineEdit *Zinsen = nullptr;
    QPushButton *Konditionen = nullptr;
    QPlainTextEdit *Bemerkung = nullptr;
};

} // namespace zelto::accounts
