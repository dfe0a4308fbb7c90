// The address-tag record of a personal account (`K.Data`): contact and bank data as tagged
// values, "[N1]Meyer[N2]Hans[STR]...". A value runs from its tag to the next "[" or the end of
// the record, so a value can never hold "[": the writer turns one into "(" rather than letting
// it cut the value and corrupt the tags after it.
//
// Tag order written: [ANREDE] [N1] [N2] [STR] [ORT] [TEL] [FAX] [@] [EOSEARCHDATA] [KTO] [BLZ]
// [BK] [BEM] [M] [IBAN] [BIC] [MREF] [MU]; [KTO], [BLZ], [BK], [BEM], [IBAN] and [BIC] only when
// not empty. The reader searches each tag in the whole record, so the order does not matter to
// it; tags it does not know ("[KK]", "[ZI]" of loan accounts) are dropped by a rewrite.
#pragma once

#include <QChar>
#include <QString>

namespace zelto::routines {

struct AddressRecord {
    // The salutation code as decimal text ("0" when missing): 0 "Ohne (Firma)", 1 "Firma",
    // 2 "Ohne (Person)", 3 "Herr", 4 "Frau", 5 "Eheleute".
    QString salutation = QStringLiteral("0");
    QString name1; // company name, or surname of a person
    QString name2; // second company line, or first name
    QString street;
    QString town; // postcode and town
    QString phone;
    QString fax;
    QString email;
    QString accountNumber; // at the bank
    QString bankCode;
    QString bankName;
    QString iban;
    QString bic;
    // SEPA mandate: "E" first debit, "F" follow-up debit, "A" an old authorisation carried over,
    // a blank when none is set.
    QChar mandateStatus = QLatin1Char(' ');
    QString mandateReference;
    QString mandateDate;  // as text
    bool dunning = false; // dunning letters may be sent
    QString remark;

    bool operator==(const AddressRecord &) const = default;
};

// The salutation code and the lines of the letter address.
struct AddressParts {
    qint16 salutation = 0;
    QString name1;
    QString name2;
    QString street;
    QString town;
};

AddressRecord adresselesen(const QString &record);
// The value of the first occurrence of `tag` ("[KK]") read by the rule above: up to the next "["
// without its outer blanks, or the unchanged rest of the record; empty when the tag is missing.
QString adresswert(const QString &record, QStringView tag);
QString adresseschreiben(const AddressRecord &address);
AddressParts adressteile(const QString &record);

// Appends `tag` and `value` to a record; a "[" in the value becomes "(" so that it cannot end the
// value early.
void appendAddressTag(QString &record, QStringView tag, const QString &value);
// The same, only for a value that is not empty.
void appendFilledAddressTag(QString &record, QStringView tag, const QString &value);

} // namespace zelto::routines
