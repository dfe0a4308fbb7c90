// Letter addresses, bank identifiers and the mandate step of the personal accounts: the parts of
// the address-tag routines (core/routines/address_tags.h, iban.h) that read or write the open
// client's `K`, `IBK` and `DTA`. Reads and writes are statements on the tables' database, so the
// cursors of the windows stay where they are; datasets see the changes at their next move.

#include "core/datamodule/client_data_module.h"

#include "core/datamodule/payment_orders.h"

#include "core/routines/address_tags.h"
#include "core/routines/amounts.h"
#include "core/routines/iban.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <optional>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// The address-tag record of account `nr`; nothing when `K` has no such account.
std::optional<QString> accountRecord(db::Table &accounts, int nr)
{
    const QVariant data = accounts.database().selectValue(
        u"SELECT COALESCE(Data, '') FROM "_s + db::quoteIdentifier(accounts.tableName()) +
            u" WHERE Ktonr = :nr"_s,
        QVariantMap{{u"nr"_s, nr}});
    if (!data.isValid())
        return std::nullopt;
    return data.toString();
}

void storeAccountRecord(db::Table &accounts, int nr, const QString &record)
{
    accounts.database().exec(u"UPDATE "_s + db::quoteIdentifier(accounts.tableName()) +
                                 u" SET Data = :data WHERE Ktonr = :nr"_s,
                             QVariantMap{{u"data"_s, record}, {u"nr"_s, nr}});
}

} // namespace

// Lines 1 and 2 by salutation code (N1, N2 the name lines):
//   0 (no salutation, company): N1 when N2 is set, else empty | N2 when set, else N1;
//   1 (company): "Firma " + N1 when N2 is set, else "Firma"  | as for 0;
//   3 (Herr): "Herrn", 4 (Frau): "Frau", 2 and 5 (persons without salutation, couples): empty |
//     "N2 N1" when N2 is set, else N1;
//   above 5: both empty.
// Line 3 is the street, line 4 postcode and town.
QString TD_C1::getAdressZeile(int art, int nr)
{
    const std::optional<QString> record = accountRecord(K, nr);
    if (!record)
        return {};
    const routines::AddressParts a = routines::adressteile(*record);
    const bool hasName2 = !a.name2.isEmpty();
    const QString companyLine2 = hasName2 ? a.name2 : a.name1;
    const QString personLine2 = hasName2 ? a.name2 + u' ' + a.name1 : a.name1;
    switch (art) {
    case 1:
        switch (a.salutation) {
        case 0:
            return hasName2 ? a.name1 : QString();
        case 1:
            return hasName2 ? u"Firma "_s + a.name1 : u"Firma"_s;
        case 3:
            return u"Herrn"_s;
        case 4:
            return u"Frau"_s;
        default:
            return {};
        }
    case 2:
        if (a.salutation <= 1)
            return companyLine2;
        return a.salutation <= 5 ? personLine2 : QString();
    case 3:
        return a.street;
    case 4:
        return a.town;
    default:
        return {};
    }
}

QString TD_C1::getBriefAnrede(int nr)
{
    const QString fallback = u"Sehr geehrte Damen und Herren,"_s;
    const std::optional<QString> record = accountRecord(K, nr);
    if (!record)
        return fallback;
    const routines::AddressParts a = routines::adressteile(*record);
    switch (a.salutation) {
    case 2:
    case 5:
        return u"Sehr geehrte Dame, sehr geehrter Herr,"_s;
    case 3:
        return u"Sehr geehrter Herr "_s + a.name1 + u',';
    case 4:
        return u"Sehr geehrte Frau "_s + a.name1 + u',';
    default:
        return fallback;
    }
}

QString TD_C1::getibanfromkonto(const QString &blz, const QString &konto) const
{
    return routines::germanIban(blz, konto);
}

QString TD_C1::getbicfromblz(const QString &blz)
{
    const QString code = routines::nurziffern(blz);
    if (code.size() != 8 || code == u"00000000"_s)
        return {};
    return IBK.database()
        .selectValue(u"SELECT BIC FROM "_s + db::quoteIdentifier(IBK.tableName()) +
                         u" WHERE BLZ = :blz"_s,
                     QVariantMap{{u"blz"_s, code}})
        .toString()
        .trimmed();
}

QString TD_C1::getbicfromiban(const QString &iban)
{
    // Only a valid German IBAN as stored (no blanks) names a German bank code.
    if (iban.size() != 22 || !iban.startsWith(u"DE"_s) || !routines::isValidIban(iban))
        return {};
    return getbicfromblz(iban.mid(4, 8));
}

// The IBAN and BIC completion, once per client after `IBK` was built:
//   1. every account of kind 3 (customers and suppliers), in account order;
//   2. read its record;
//   3. with an account number and an 8-character bank code: an empty IBAN becomes the German
//      IBAN of both, an empty BIC the BIC of the IBAN's bank;
//   4. when that bank is known (there is a BIC) and a value was added, store the record.
// An IBAN or BIC the user entered is never overwritten, and a BIC added to an existing IBAN is
// that IBAN's bank, not the one of the old bank code: the two may name different accounts.
void TD_C1::ibanbicergaenzen()
{
    // Step 1:
    db::Query accounts(K.database(), u"SELECT Ktonr, COALESCE(Data, '') AS Data FROM "_s +
                                         db::quoteIdentifier(K.tableName()) +
                                         u" WHERE Ktoart = 3 ORDER BY Ktonr"_s);
    accounts.open();
    db::Transaction transaction(K.database());
    for (; !accounts.eof(); accounts.next()) {
        // Step 2:
        const routines::AddressRecord before =
            routines::adresselesen(accounts.fieldByName(u"Data"_s).asString());
        // Step 3:
        if (before.accountNumber.isEmpty() || before.bankCode.size() != 8)
            continue;
        routines::AddressRecord after = before;
        if (after.iban.isEmpty())
            after.iban = getibanfromkonto(after.bankCode, after.accountNumber);
        if (after.bic.isEmpty())
            after.bic = getbicfromiban(after.iban);
        // Step 4:
        if (!after.bic.isEmpty() && after != before)
            storeAccountRecord(K, accounts.fieldByName(u"Ktonr"_s).asInteger(),
                               routines::adresseschreiben(after));
    }
    transaction.commit();
}

// The mandate step: for each order in `DTA` whose account is in `K`, a mandate status "E"
// becomes "F". Only the status character changes: rewriting the whole record would drop the
// tags this unit does not know (the loan data "[KK]" and "[ZI]").
void TD_C1::setEtoF()
{
    db::Query orders(DTA.database(), u"SELECT DISTINCT Nummer FROM "_s +
                                         db::quoteIdentifier(DTA.tableName()) +
                                         u" ORDER BY Nummer"_s);
    orders.open();
    QList<int> konten;
    for (; !orders.eof(); orders.next())
        konten.append(orders.fieldByName(u"Nummer"_s).asInteger());
    datamodule::setEtoF(*this, konten);
}

void setEtoF(TD_C1 &c1, const QList<int> &konten)
{
    const QString mandateTag = u"[MREF]"_s;
    db::Table &K = c1.K;
    db::Transaction transaction(K.database());
    for (const int nr : konten) {
        std::optional<QString> record = accountRecord(K, nr);
        if (!record)
            continue;
        const qsizetype tag = record->indexOf(mandateTag);
        const qsizetype status = tag + mandateTag.size();
        if (tag < 0 || status >= record->size() || record->at(status) != u'E')
            continue;
        (*record)[status] = u'F';
        storeAccountRecord(K, nr, *record);
    }
    transaction.commit();
}

} // namespace zelto::datamodule
