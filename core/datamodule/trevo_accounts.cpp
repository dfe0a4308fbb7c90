// Customer and supplier accounts from the Trevo link: the refresh of an existing account from the
// server (`Ktoexists`), and the data of a new account from the server or from the
// first-generation Trevo tables.
//
// A refresh writes into an address record the user also edits (mandate, loan tags, a foreign
// IBAN), so it only replaces what the server's answer carries and keeps every other tag.

#include "core/datamodule/client_data_module.h"

#include "core/datamodule/client_selection.h"
#include "core/datamodule/tablebridge_call.h"
#include "core/datamodule/trevo_server.h"
#include "core/routines/address_tags.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QFile>
#include <QFileInfo>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int matchcodeLength = 20;

// Field `i` of a server answer; "[" and "]" are taken out, so no value can open or close a tag.
QString answerField(const QStringList &fields, int i)
{
    if (i >= fields.size())
        return {};
    QString value = fields[i];
    value.remove(u'[');
    value.remove(u']');
    return value;
}

// Name 1 and name 2 of a person are written "surname, first name".
QString description(int salutation, const QString &name1, const QString &name2)
{
    const bool person = salutation == 2 || salutation == 3 || salutation == 4;
    return name1 + (person ? u", "_s : u" "_s) + name2;
}

// The tags of the account maintenance that the record helpers do not know (loan accounts): each
// with its value, as found in `record`.
QString loanTags(const QString &record)
{
    QString tags;
    for (const QString &tag : {u"[KK]"_s, u"[ZI]"_s}) {
        const qsizetype at = record.indexOf(tag);
        if (at < 0)
            continue;
        const qsizetype end = record.indexOf(u'[', at + tag.size());
        tags += end < 0 ? record.mid(at) : record.mid(at, end - at);
    }
    return tags;
}

// What a server answer says of an account, laid over the stored record `address`: every tag the
// answer carries is replaced, every other one (mandate, a bank connection or IBAN the answer
// does not name, the remark when the answer has none) is kept.
struct ServerAccount {
    int salutation = 0;
    QString bezeichnung;
    QString matchcode;
};

ServerAccount applyAnswer(TD_C1 &module, const QStringList &f, routines::AddressRecord &address)
{
    ServerAccount account;
    const QString salutation = answerField(f, 2);
    if (!salutation.isEmpty() && salutation.front().isDigit())
        account.salutation = salutation.front().digitValue();
    account.bezeichnung = description(account.salutation, answerField(f, 3), answerField(f, 4));
    account.matchcode = answerField(f, 1).left(matchcodeLength);

    address.salutation = QString::number(account.salutation);
    address.name1 = answerField(f, 3);
    address.name2 = answerField(f, 4);
    address.street = answerField(f, 5);
    address.town = answerField(f, 6) + u"  "_s + answerField(f, 7);
    address.phone = answerField(f, 8);
    address.fax = answerField(f, 9);
    address.email = answerField(f, 19);
    const QString blz = answerField(f, 11);
    if (!blz.isEmpty()) {
        address.accountNumber = answerField(f, 10);
        address.bankCode = blz;
        address.bankName = answerField(f, 12);
    }
    if (blz.size() == 8) {
        address.iban = module.getibanfromkonto(blz, answerField(f, 10));
        address.bic = module.getbicfromblz(blz);
    }
    address.dunning = answerField(f, 16) != u"K"_s;
    if (const QString remark = answerField(f, 15); !remark.isEmpty())
        address.remark = remark;
    return account;
}

QString serverAnswer(int nr)
{
    return trevoServer ? trevoServer->holetrevokontodaten(nr) : QString();
}

// Closes the Trevo database however the reading ends.
struct CloseAfterwards {
    db::Database &database;
    ~CloseAfterwards() { database.close(); }
};

} // namespace

bool TD_C1::Ktoexists(int nr)
{
    if (!K.findKey({nr}))
        return false;
    const int kind = K.fieldByName(u"Ktoart"_s).asInteger();
    if ((kind != 3 && kind != 4) || getusetrevo() != 2)
        return true;
    const QString answer = serverAnswer(nr);
    if (answer.isEmpty())
        return true;
    // The look-up may have moved the table component.
    if (!K.findKey({nr}))
        return false;

    const QString stored = K.fieldByName(u"Data"_s).asString();
    routines::AddressRecord address = routines::adresselesen(stored);
    const ServerAccount account = applyAnswer(*this, answer.split(u';'), address);
    const QString record = routines::adresseschreiben(address) + loanTags(stored);
    if (account.bezeichnung == K.fieldByName(u"Bezeichnung"_s).asString() && record == stored &&
        account.matchcode == K.fieldByName(u"Matchcode"_s).asString())
        return true;
    K.edit();
    K.fieldByName(u"Bezeichnung"_s).setAsString(account.bezeichnung);
    K.fieldByName(u"Data"_s).setAsString(record);
    K.fieldByName(u"Matchcode"_s).setAsString(account.matchcode);
    K.post();
    return true;
}

std::optional<TD_C1::TrevoKonto> TD_C1::trevokontoVomServer(int kto)
{
    const QString answer = serverAnswer(kto);
    if (answer.isEmpty())
        return std::nullopt;
    const QStringList f = answer.split(u';');
    routines::AddressRecord address;
    const ServerAccount account = applyAnswer(*this, f, address);
    TrevoKonto konto;
    konto.kunde = answerField(f, 18) == u"KUNDE"_s;
    konto.bezeichnung = account.bezeichnung;
    konto.data = routines::adresseschreiben(address);
    konto.matchcode = account.matchcode;
    konto.ustidnr = answerField(f, 13);
    bool ok = false;
    const int landstatus = answerField(f, 20).trimmed().toInt(&ok);
    konto.landstatus = ok ? landstatus : 0;
    return konto;
}

std::optional<TD_C1::TrevoKonto> TD_C1::trevokontoAusDatei(int kto)
{
    const QString datei = clientSelection().tempvz() + u"/trevov1.abs"_s;
    db::Database &trevo = db::Database::define(u"TrevoV1"_s, datei);
    // The tool creates its target before it imports: a run that did not end well leaves a file
    // that must not pass for the tables, so it is removed and asked for again next time.
    if (!QFileInfo::exists(datei)) {
        const os::ProcessResult lauf = tablebridgeAufrufen(trevoTablebridgeArgumente(datei));
        if (!lauf.ok() || lauf.exitCode != 0) {
            QFile::remove(datei);
            return std::nullopt;
        }
    }
    if (!QFileInfo::exists(datei))
        return std::nullopt;
    trevo.open();
    const CloseAfterwards closing{trevo};

    db::Query kk(trevo, u"SELECT nr, art, anrede, name1, name2, matchcode, email, mahnkondition,"
                        u" ustidnr, abzugsverfahren, frei2 FROM KK WHERE nr = :nr"_s);
    kk.setParam(u"nr"_s, kto);
    kk.open();
    if (kk.eof())
        return std::nullopt;
    const auto text = [&kk](const char16_t *name) {
        return kk.fieldByName(QString::fromUtf16(name)).asString();
    };
    const int anrede = kk.fieldByName(u"anrede"_s).asInteger();
    TrevoKonto konto;
    konto.kunde = kk.fieldByName(u"art"_s).asInteger() == 1;
    konto.bezeichnung = description(anrede, text(u"name1"), text(u"name2"));
    konto.matchcode = text(u"matchcode").left(matchcodeLength);
    konto.ustidnr = text(u"ustidnr");
    konto.abzugsverfahren = kk.fieldByName(u"abzugsverfahren"_s).asInteger();

    db::Query adresse(trevo, u"SELECT KADR.strasse, KADR.intplz, KADR.ort, KADR.land, IL.status"
                             u" FROM KADR LEFT JOIN IL ON KADR.land = IL.kfz"
                             u" OR (KADR.land IS NULL AND IL.kfz IS NULL)"
                             u" WHERE KADR.nr = :nr AND KADR.art = 0"_s);
    adresse.setParam(u"nr"_s, kto);
    adresse.open();
    if (adresse.eof())
        return konto;

    const int status = adresse.field(4).asInteger();
    konto.landstatus = status == 2 ? 3 : (status == 1 && !konto.ustidnr.isEmpty() ? 2 : status);
    routines::AddressRecord a;
    a.salutation = QString::number(anrede);
    a.name1 = text(u"name1");
    a.name2 = text(u"name2");
    a.street = adresse.field(0).asString();
    a.town = adresse.field(1).asString() + u"  "_s + adresse.field(2).asString();
    konto.bezeichnung += u" ("_s + a.town + u')';

    // The fourth column of the phone table holds the number, its kind is named in `telbez`.
    const auto phone = [&](const QString &kind) {
        db::Query tel(trevo, u"SELECT * FROM KTEL WHERE nr = :nr AND telbez LIKE :kind"
                             u" ORDER BY rowid LIMIT 1"_s);
        tel.setParam(u"nr"_s, kto);
        tel.setParam(u"kind"_s, QString(u"%"_s + kind + u'%'));
        tel.open();
        return tel.eof() ? QString() : tel.field(3).asString();
    };
    a.phone = phone(u"on"_s);
    a.fax = phone(u"ax"_s);
    a.email = text(u"email");

    db::Query bank(trevo, u"SELECT * FROM KBK WHERE ktonr = :nr ORDER BY rowid LIMIT 1"_s);
    bank.setParam(u"nr"_s, kto);
    bank.open();
    if (!bank.eof()) {
        a.accountNumber = bank.field(3).asString();
        a.bankCode = bank.field(2).asString();
        if (a.bankCode.size() == 8) {
            a.iban = getibanfromkonto(a.bankCode, a.accountNumber);
            a.bic = getbicfromblz(a.bankCode);
        }
    }
    a.dunning = kk.fieldByName(u"mahnkondition"_s).asInteger() != 1;
    a.remark = text(u"frei2");
    konto.data = routines::adresseschreiben(a);
    return konto;
}

} // namespace zelto::datamodule
