/*
 * Converts an account's address record, a string of bracketed tags each followed by its value,
 * into AccountAddress and back. Writing rebuilds the tags of the chosen block from the struct and
 * copies the rest from the previous record, so saving loan data keeps the mandate and the other
 * way round. Two helpers step the mandate status and tell when its confirmation is still open.
 */
#include "accounts/address_record.h"

#include "core/routines/address_tags.h"

#include <QStringList>

namespace zelto::accounts {

using namespace Qt::Literals::StringLiterals;

namespace {

// These tags are written afresh for either block. One that is written but not listed here or below
// would be copied from the old record as well and appear twice.
const QStringList contactTags = {u"[ANREDE]"_s,       u"[N1]"_s,  u"[N2]"_s,  u"[STR]"_s,
                                 u"[ORT]"_s,          u"[TEL]"_s, u"[FAX]"_s, u"[@]"_s,
                                 u"[EOSEARCHDATA]"_s, u"[BEM]"_s};
const QStringList bankTags = {u"[KTO]"_s, u"[BLZ]"_s, u"[BK]"_s, u"[IBAN]"_s, u"[BIC]"_s};
const QStringList mandateTags = {u"[M]"_s, u"[MREF]"_s, u"[MU]"_s};
const QStringList loanTags = {u"[KK]"_s, u"[ZI]"_s};

bool editedBy(AddressBlock block, const QString &tag)
{
    // Contact and bank tags count as edited in both blocks; only the last group changes, and the
    // other block's group is then kept.
    return contactTags.contains(tag) || bankTags.contains(tag) ||
           (block == AddressBlock::BankAndMandate ? mandateTags : loanTags).contains(tag);
}

// The parts of `previous` from one "[" to the next whose tag the block does not edit, unchanged.
// Text in front of the first tag belongs to no value and is not kept.
QString keptTags(const QString &previous, AddressBlock block)
{
    QString kept;
    // With BankAndMandate, "x[M]TRUE[KK]1500[N1]A" yields "[KK]1500": the x stands before the
    // first tag, and the block writes [M] and [N1] itself.
    qsizetype at = previous.indexOf(u'[');
    while (at >= 0) {
        const qsizetype next = previous.indexOf(u'[', at + 1);
        const QString part = next < 0 ? previous.mid(at) : previous.mid(at, next - at);
        const qsizetype close = part.indexOf(u']');
        // A part without a closing bracket cannot be matched to a tag and is kept as it is.
        if (close < 0 || !editedBy(block, part.left(close + 1)))
            kept += part;
        at = next;
    }
    return kept;
}

} // namespace

AccountAddress readAccountAddress(const QString &record)
{
    const routines::AddressRecord r = routines::adresselesen(record);
    AccountAddress a;
    const int salutation = r.salutation.toInt();
    // Text that is not a number converts to 0, the same value that anything outside 0 to 5 falls
    // back to.
    a.salutation = salutation >= 0 && salutation <= 5 ? salutation : 0;
    a.name1 = r.name1;
    a.name2 = r.name2;
    a.street = r.street;
    a.town = r.town;
    a.phone = r.phone;
    a.fax = r.fax;
    a.email = r.email;
    a.dunning = routines::adresswert(record, u"[M]") == u"TRUE"_s;
    a.accountNumber = r.accountNumber;
    a.bankCode = r.bankCode;
    a.bankName = r.bankName;
    a.iban = r.iban;
    a.bic = r.bic;
    // A blank or null status leaves the field empty, which writing later treats as "E".
    if (!r.mandateStatus.isSpace() && !r.mandateStatus.isNull())
        a.mandateStatus = QString(r.mandateStatus);
    a.mandateReference = r.mandateReference;
    a.mandateDate = r.mandateDate;
    a.currentAccount = routines::adresswert(record, u"[KK]");
    a.interestAccount = routines::adresswert(record, u"[ZI]");
    a.remark = r.remark;
    return a;
}

QString writeAccountAddress(const AccountAddress &a, AddressBlock block, const QString &previous)
{
    QString record;
    routines::appendAddressTag(record, u"[ANREDE]", QString::number(a.salutation));
    routines::appendAddressTag(record, u"[N1]", a.name1);
    routines::appendAddressTag(record, u"[N2]", a.name2);
    routines::appendAddressTag(record, u"[STR]", a.street);
    routines::appendAddressTag(record, u"[ORT]", a.town);
    routines::appendAddressTag(record, u"[TEL]", a.phone);
    routines::appendAddressTag(record, u"[FAX]", a.fax);
    routines::appendAddressTag(record, u"[@]", a.email);
    record += u"[EOSEARCHDATA]"_s;
    // The tag is written only when the flag is set; its absence reads back as false.
    if (block == AddressBlock::BankAndMandate && a.dunning)
        record += u"[M]TRUE"_s;
    routines::appendFilledAddressTag(record, u"[KTO]", a.accountNumber);
    routines::appendFilledAddressTag(record, u"[BLZ]", a.bankCode);
    routines::appendFilledAddressTag(record, u"[BK]", a.bankName);
    routines::appendFilledAddressTag(record, u"[IBAN]", a.iban);
    routines::appendFilledAddressTag(record, u"[BIC]", a.bic);
    if (block == AddressBlock::BankAndMandate) {
        // Status and reference share one value, the status as its first character: "E" and "123"
        // become "E123". Without a reference the status is not stored either.
        if (!a.mandateReference.isEmpty()) {
            const QString status = a.mandateStatus.isEmpty() ? u"E"_s : a.mandateStatus.left(1);
            routines::appendAddressTag(record, u"[MREF]", status + a.mandateReference);
        }
        routines::appendFilledAddressTag(record, u"[MU]", a.mandateDate);
    } else {
        routines::appendFilledAddressTag(record, u"[KK]", a.currentAccount);
        routines::appendFilledAddressTag(record, u"[ZI]", a.interestAccount);
    }
    // Must come after the block's own tags and before the remark, so that [BEM] stays the last tag
    // written.
    record += keptTags(previous, block);
    routines::appendFilledAddressTag(record, u"[BEM]", a.remark);
    return record;
}

// Cycles E, F, A and back to E; any other value, including an empty one, comes back unchanged.
QString nextMandateStatus(const QString &status)
{
    if (status == u"E"_s)
        return u"F"_s;
    if (status == u"F"_s)
        return u"A"_s;
    if (status == u"A"_s)
        return u"E"_s;
    return status;
}

bool mandateConfirmationDue(const AccountAddress &address)
{
    return address.mandateStatus == u"A"_s && address.mandateDate.isEmpty();
}

} // namespace zelto::accounts
