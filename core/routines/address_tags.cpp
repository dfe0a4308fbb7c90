#include "core/routines/address_tags.h"

namespace zelto::routines {

using namespace Qt::Literals::StringLiterals;

namespace {

// The value after the first occurrence of the tag up to the next "[", or to the end of the
// record; empty when the tag is absent. `cut` tells whether a "[" ended it.
QString rawTagValue(const QString &record, QStringView tag, bool *cut = nullptr)
{
    const qsizetype at = record.indexOf(tag);
    if (at < 0)
        return {};
    const qsizetype start = at + tag.size();
    const qsizetype end = record.indexOf(u'[', start);
    if (cut)
        *cut = end >= 0;
    return end < 0 ? record.mid(start) : record.mid(start, end - start);
}

// A value cut by the next tag loses its blanks at both ends; a value at the very end of the
// record keeps them.
QString tagValue(const QString &record, QStringView tag)
{
    bool cut = false;
    const QString raw = rawTagValue(record, tag, &cut);
    return cut ? raw.trimmed() : raw;
}

qint16 salutationCode(const QString &record)
{
    bool ok = false;
    const int code = tagValue(record, u"[ANREDE]").trimmed().toInt(&ok);
    return ok && code >= 0 && code <= 32767 ? qint16(code) : 0;
}

} // namespace

// The mandate tag holds the status character directly followed by the reference. The status is
// taken before the value is trimmed: a blank status followed by a reference stays a blank
// status, instead of the reference's first letter becoming the status.
AddressRecord adresselesen(const QString &record)
{
    AddressRecord a;
    a.salutation = QString::number(salutationCode(record));
    a.name1 = tagValue(record, u"[N1]");
    a.name2 = tagValue(record, u"[N2]");
    a.street = tagValue(record, u"[STR]");
    a.town = tagValue(record, u"[ORT]");
    a.phone = tagValue(record, u"[TEL]");
    a.fax = tagValue(record, u"[FAX]");
    a.email = tagValue(record, u"[@]");
    a.accountNumber = tagValue(record, u"[KTO]");
    a.bankCode = tagValue(record, u"[BLZ]");
    a.bankName = tagValue(record, u"[BK]");
    a.remark = tagValue(record, u"[BEM]");
    a.dunning = tagValue(record, u"[M]").compare(u"TRUE"_s, Qt::CaseInsensitive) == 0;
    a.iban = tagValue(record, u"[IBAN]");
    a.bic = tagValue(record, u"[BIC]");
    const QString mandate = rawTagValue(record, u"[MREF]");
    if (!mandate.isEmpty()) {
        a.mandateStatus = mandate.front();
        a.mandateReference = mandate.mid(1).trimmed();
    }
    a.mandateDate = tagValue(record, u"[MU]");
    return a;
}

QString adresseschreiben(const AddressRecord &a)
{
    QString record;
    appendAddressTag(record, u"[ANREDE]", a.salutation);
    appendAddressTag(record, u"[N1]", a.name1);
    appendAddressTag(record, u"[N2]", a.name2);
    appendAddressTag(record, u"[STR]", a.street);
    appendAddressTag(record, u"[ORT]", a.town);
    appendAddressTag(record, u"[TEL]", a.phone);
    appendAddressTag(record, u"[FAX]", a.fax);
    appendAddressTag(record, u"[@]", a.email);
    record += u"[EOSEARCHDATA]"_s;
    appendFilledAddressTag(record, u"[KTO]", a.accountNumber);
    appendFilledAddressTag(record, u"[BLZ]", a.bankCode);
    appendFilledAddressTag(record, u"[BK]", a.bankName);
    appendFilledAddressTag(record, u"[BEM]", a.remark);
    appendAddressTag(record, u"[M]", a.dunning ? u"TRUE"_s : QString());
    appendFilledAddressTag(record, u"[IBAN]", a.iban);
    appendFilledAddressTag(record, u"[BIC]", a.bic);
    const QChar status =
        a.mandateStatus.isNull() || a.mandateStatus == u'[' ? QChar(u' ') : a.mandateStatus;
    appendAddressTag(record, u"[MREF]", status + a.mandateReference);
    appendAddressTag(record, u"[MU]", a.mandateDate);
    return record;
}

QString adresswert(const QString &record, QStringView tag)
{
    return tagValue(record, tag);
}

void appendAddressTag(QString &record, QStringView tag, const QString &value)
{
    record += tag;
    QString v = value;
    record += v.replace(u'[', u'(');
}

void appendFilledAddressTag(QString &record, QStringView tag, const QString &value)
{
    if (!value.isEmpty())
        appendAddressTag(record, tag, value);
}

AddressParts adressteile(const QString &record)
{
    return {salutationCode(record), tagValue(record, u"[N1]"), tagValue(record, u"[N2]"),
            tagValue(record, u"[STR]"), tagValue(record, u"[ORT]")};
}

} // namespace zelto::routines
