// The address-tag record of a customer, supplier or loan account as the account window edits it
// (`K.Data` of kinds 3 and 4): contact data, then either the bank and mandate block (kind 3) or
// the loan's bank block (kind 4), then the remark.
//
// Written order: [ANREDE] [N1] [N2] [STR] [ORT] [TEL] [FAX] [@] (always, even empty)
// [EOSEARCHDATA]; bank and mandate block: [M]TRUE (only when checked) [KTO] [BLZ] [BK] [IBAN]
// [BIC] [MREF] [MU]; loan block: [KTO] [BLZ] [BK] [IBAN] [BIC] [KK] [ZI]; then [BEM]. Every tag
// after [EOSEARCHDATA] only when its value is not empty. [MREF] holds the status letter ("E"
// first collection, "F" follow-up, "A" an old authorisation) directly followed by the reference.
//
// Tags the block does not edit (the other block's, or tags of other writers) are kept unchanged
// in their order just before [BEM], so the remark stays the last value and keeps its trailing
// blanks and line breaks. A value ends at the next "[", so the writer never lets one into a
// value.
#pragma once

#include <QString>

namespace zelto::accounts {

enum class AddressBlock {
    BankAndMandate, // kind 3 "Kontokorrent"
    Loan,           // kind 4 "Darlehen"
};

struct AccountAddress {
    // 0 "Ohne (Firma)", 1 "Firma", 2 "Ohne (Person)", 3 "Herr", 4 "Frau", 5 "Eheleute".
    int salutation = 0;
    QString name1;
    QString name2;
    QString street;
    QString town; // postcode and town
    QString phone;
    QString fax;
    QString email;
    bool dunning = false; // "Mahnungen"
    QString accountNumber;
    QString bankCode;
    QString bankName;
    QString iban;
    QString bic;
    QString mandateStatus; // "E", "F", "A" or empty
    QString mandateReference;
    QString mandateDate;     // as typed
    QString currentAccount;  // loan: the current account belonging to it ("[KK]")
    QString interestAccount; // loan: its interest account ("[ZI]")
    QString remark;

    bool operator==(const AccountAddress &) const = default;
};

// Every tag of the record, whichever block it belongs to; missing tags read empty.
AccountAddress readAccountAddress(const QString &record);
// The record of `address` for `block`, keeping the tags of `previous` the block does not edit.
// A reference without status letter is written with "E", the first collection.
QString writeAccountAddress(const AccountAddress &address, AddressBlock block,
                            const QString &previous = {});

// The status after a double-click on the reference: "E" -> "F" -> "A" -> "E"; empty stays empty.
QString nextMandateStatus(const QString &status);
// The old authorisation still needs its confirmation letter: status "A" without a mandate date.
bool mandateConfirmationDue(const AccountAddress &address);

} // namespace zelto::accounts
