#include "core/datamodule/client_data_module.h"

#include "core/datamodule/account_maintenance.h"
#include "core/datamodule/test_client.h"
#include "core/datamodule/trevo_server.h"
#include "platform/db/database.h"
#include "platform/os/program_folder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

class FakeTrevoServer : public TrevoServer {
public:
    FakeTrevoServer() { trevoServer = this; }
    ~FakeTrevoServer() override { trevoServer = nullptr; }
    QString holetrevokontodaten(int nr) override
    {
        asked.append(nr);
        const auto it = answers.find(nr);
        return it == answers.end() ? QString() : it->second;
    }
    std::map<int, QString> answers;
    QList<int> asked;
};

class OpenedAccounts : public AccountMaintenance {
public:
    OpenedAccounts() { accountMaintenance = this; }
    ~OpenedAccounts() override { accountMaintenance = nullptr; }
    void neuesKonto(int ktonr, int) override { calls.append(ktonr); }
    QList<int> calls;
};

// Fields 0 to 20 of a server answer.
QString answer(const QString &salutation, const QString &name1, const QString &name2,
               const QString &kto, const QString &blz, const QString &dunning, const QString &kind,
               const QString &remark = {})
{
    QStringList f(21);
    f[1] = u"MEYER HANS GMBH UND CO KG"_s;
    f[2] = salutation;
    f[3] = name1;
    f[4] = name2;
    f[5] = u"Hauptstr. 1"_s;
    f[6] = u"12345"_s;
    f[7] = u"Berlin"_s;
    f[8] = u"030 1"_s;
    f[10] = kto;
    f[11] = blz;
    f[12] = u"Bundesbank"_s;
    f[13] = u"ATU123"_s;
    f[15] = remark;
    f[16] = dunning;
    f[18] = kind;
    f[19] = u"info@meyer.de"_s;
    f[20] = u"2"_s;
    return f.join(u';');
}

class TrevoAccountsTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        // The summary accounts of customers and suppliers.
        module->books().exec(
            u"INSERT INTO K (Ktonr, Ktoart, Isvkto, Aktivbilpos, Passivbilpos, Bilpos) VALUES"
            u" (1400, 1, 3, 130201, 240009, 130201), (1600, 1, 3, 130206, 240005, 240005)"_s);
        module->K.refresh();
    }
    QVariant field(int kto, const QString &name)
    {
        return module->books().selectValue(u"SELECT "_s + name + u" FROM K WHERE Ktonr = :k"_s,
                                           QVariantMap{{u"k"_s, kto}});
    }
    bool exists(int kto) { return field(kto, u"COUNT(*)"_s).toInt() == 1; }

    FakeTrevoServer server;
    OpenedAccounts maintenance;
};

TEST_F(TrevoAccountsTest, ServerLinkCreatesCustomersAndSuppliers)
{
    module->setusetrevo(2);
    server.answers[10001] = answer(u"3 Herr"_s, u"Meyer"_s, u"Hans"_s, u"1234567"_s, u"10000000"_s,
                                   u""_s, u"KUNDE"_s, u"Stammkunde"_s);
    server.answers[70001] =
        answer(u"1"_s, u"Lief[er]"_s, u"AG"_s, u"99"_s, u"100 500 00"_s, u"K"_s, u"LIEFERANT"_s);
    module->ktonew(10001, false);
    module->ktonew(70001, false);

    EXPECT_EQ(field(10001, u"Ktoart"_s).toInt(), 3);
    EXPECT_EQ(field(10001, u"Vkto"_s).toInt(), 1400);
    EXPECT_EQ(field(10001, u"Klasse"_s).toInt(), 100);
    EXPECT_EQ(field(10001, u"Bezeichnung"_s).toString(), u"Meyer, Hans"_s);
    EXPECT_EQ(field(10001, u"Matchcode"_s).toString(), u"MEYER HANS GMBH UND "_s);
    EXPECT_EQ(field(10001, u"Landstatus"_s).toInt(), 2);
    EXPECT_EQ(field(10001, u"Ustidnr"_s).toString(), u"ATU123"_s);
    EXPECT_TRUE(field(10001, u"Zahlung"_s).toBool());
    EXPECT_EQ(field(10001, u"NewBilpos"_s).toString(), u"2490000901"_s);
    const QString kunde = field(10001, u"Data"_s).toString();
    for (const QString &part :
         {u"[ANREDE]3"_s, u"[N1]Meyer"_s, u"[ORT]12345  Berlin"_s, u"[KTO]1234567"_s,
          u"[BLZ]10000000"_s, u"[BK]Bundesbank"_s, u"[IBAN]DE"_s, u"[BIC]MARKDEF1100"_s,
          u"[M]TRUE"_s, u"[BEM]Stammkunde"_s, u"[@]info@meyer.de"_s})
        EXPECT_TRUE(kunde.contains(part)) << part.toStdString() << " in " << kunde.toStdString();

    EXPECT_EQ(field(70001, u"Vkto"_s).toInt(), 1600);
    EXPECT_EQ(field(70001, u"Bilpos"_s).toInt(), 240005);
    EXPECT_EQ(field(70001, u"Bezeichnung"_s).toString(), u"Liefer AG"_s);
    const QString lieferant = field(70001, u"Data"_s).toString();
    EXPECT_TRUE(lieferant.contains(u"[N1]Liefer[N2]"_s)) << lieferant.toStdString();
    EXPECT_TRUE(lieferant.contains(u"[BLZ]100 500 00"_s));
    EXPECT_FALSE(lieferant.contains(u"[IBAN]"_s));
    EXPECT_FALSE(lieferant.contains(u"[M]TRUE"_s));
    EXPECT_TRUE(maintenance.calls.isEmpty());
}

TEST_F(TrevoAccountsTest, UnknownToTheServerTheUserCreatesTheAccount)
{
    module->setusetrevo(2);
    module->ktonew(10002, false);
    EXPECT_FALSE(exists(10002));
    EXPECT_EQ(maintenance.calls, QList<int>{10002});
}

TEST_F(TrevoAccountsTest, RefreshKeepsMandateAndLoanTags)
{
    module->books().exec(
        u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung, Matchcode, Data) VALUES (10001, 3, 'Alt',"
        u" 'ALT', '[ANREDE]0[N1]Alt[EOSEARCHDATA][IBAN]CH9300762011623852957[M]TRUE"
        u"[MREF]EMANDAT-7[MU]01.02.2024[KK]5000[ZI]3,5')"_s);
    module->K.refresh();
    module->setusetrevo(2);
    server.answers[10001] =
        answer(u"4"_s, u"Neu[mann]"_s, u"Eva"_s, u""_s, u""_s, u""_s, u"KUNDE"_s);
    EXPECT_TRUE(module->Ktoexists(10001));
    EXPECT_EQ(field(10001, u"Bezeichnung"_s).toString(), u"Neumann, Eva"_s);
    EXPECT_EQ(field(10001, u"Matchcode"_s).toString(), u"MEYER HANS GMBH UND "_s);
    const QString data = field(10001, u"Data"_s).toString();
    for (const QString &part :
         {u"[ANREDE]4"_s, u"[N1]Neumann[N2]Eva"_s, u"[MREF]EMANDAT-7"_s, u"[MU]01.02.2024"_s,
          u"[KK]5000"_s, u"[ZI]3,5"_s, u"[IBAN]CH9300762011623852957"_s})
        EXPECT_TRUE(data.contains(part)) << part.toStdString() << " in " << data.toStdString();

    // The same answer again changes nothing.
    EXPECT_TRUE(module->Ktoexists(10001));
    EXPECT_EQ(field(10001, u"Data"_s).toString(), data);
}

TEST_F(TrevoAccountsTest, RefreshOnlyForExistingPersonalAccountsOverTheServerLink)
{
    module->books().exec(
        u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (10001, 3, 'Alt'), (1200, 1, 'Bank')"_s);
    module->K.refresh();
    server.answers[10001] = answer(u"1"_s, u"Neu"_s, u""_s, u""_s, u""_s, u""_s, u"KUNDE"_s);
    server.answers[1200] = server.answers[10001];
    server.answers[10009] = server.answers[10001];

    module->setusetrevo(1);
    EXPECT_TRUE(module->Ktoexists(10001));
    module->setusetrevo(2);
    EXPECT_TRUE(module->Ktoexists(1200));
    EXPECT_FALSE(module->Ktoexists(10009));
    EXPECT_FALSE(exists(10009));
    EXPECT_TRUE(server.asked.isEmpty());
    EXPECT_EQ(field(10001, u"Bezeichnung"_s).toString(), u"Alt"_s);
    EXPECT_EQ(field(1200, u"Bezeichnung"_s).toString(), u"Bank"_s);
}

TEST_F(TrevoAccountsTest, FileLinkWithoutConvertedFileFallsBackToTheUser)
{
    // A tablebridge that records its call and converts nothing.
    QFile tool(os::programFolder() + u"/tablebridge"_s);
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/aufruf.txt\"\n");
    tool.close();
    tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner);

    module->setusetrevo(1);
    module->ktonew(10003, false);
    EXPECT_FALSE(exists(10003));
    EXPECT_EQ(maintenance.calls, QList<int>{10003});
    QFile call(os::programFolder() + u"/aufruf.txt"_s);
    ASSERT_TRUE(call.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(call.readAll()).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{u"Trevo"_s, client.tempvz() + u"/trevov1.abs"_s,
                           u"NoDeleteTable NoLogFile NoMessage NoScreen Kk.DB KADR.DB KBK.DB"
                           u" KTEL.DB IL.db"_s}));
}

TEST_F(TrevoAccountsTest, FileLinkReadsTheConvertedTables)
{
    prepareFile(client.tempvz() + u"/trevov1.abs"_s, [](db::Database &trevo) {
        trevo.exec(u"CREATE TABLE KK (nr, art, anrede, name1, name2, matchcode, email,"
                   u" mahnkondition, ustidnr, abzugsverfahren, frei2)"_s);
        trevo.exec(
            u"INSERT INTO KK VALUES (10004, 1, 3, 'Meyer', 'Hans', 'MEYER', 'm@x.de', 1,"
            u" 'ATU1', 1, 'Notiz'), (70004, 2, 1, 'Lief', 'AG', 'LIEF', '', 0, '', 0, '')"_s);
        trevo.exec(u"CREATE TABLE KADR (nr, art, strasse, intplz, ort, land)"_s);
        trevo.exec(u"INSERT INTO KADR VALUES (10004, 0, 'Weg 2', 'A-1010', 'Wien', 'A'),"
                   u" (10004, 1, 'Post', '1', 'X', 'A')"_s);
        trevo.exec(u"CREATE TABLE IL (kfz, status)"_s);
        trevo.exec(u"INSERT INTO IL VALUES ('A', 1), ('CH', 2)"_s);
        trevo.exec(u"CREATE TABLE KTEL (nr, lfd, telbez, nummer)"_s);
        trevo.exec(u"INSERT INTO KTEL VALUES (10004, 1, 'Telefax', '01 2'),"
                   u" (10004, 2, 'Telefon', '01 1')"_s);
        trevo.exec(u"CREATE TABLE KBK (ktonr, lfd, blz, kto)"_s);
        trevo.exec(u"INSERT INTO KBK VALUES (10004, 1, '10000000', '1234567')"_s);
    });
    module->setusetrevo(1);
    module->ktonew(10004, false);
    module->ktonew(70004, false);
    EXPECT_TRUE(maintenance.calls.isEmpty());

    EXPECT_EQ(field(10004, u"Bezeichnung"_s).toString(), u"Meyer, Hans (A-1010  Wien)"_s);
    EXPECT_EQ(field(10004, u"Landstatus"_s).toInt(), 2); // EU with VAT ID
    EXPECT_EQ(field(10004, u"Abzugsverfahren"_s).toInt(), 1);
    EXPECT_EQ(field(10004, u"Vkto"_s).toInt(), 1400);
    const QString data = field(10004, u"Data"_s).toString();
    for (const QString &part : {u"[STR]Weg 2"_s, u"[TEL]01 1"_s, u"[FAX]01 2"_s, u"[KTO]1234567"_s,
                                u"[BLZ]10000000"_s, u"[BIC]MARKDEF1100"_s, u"[BEM]Notiz"_s})
        EXPECT_TRUE(data.contains(part)) << part.toStdString() << " in " << data.toStdString();
    EXPECT_FALSE(data.contains(u"[M]TRUE"_s));

    // A supplier without an address gets no record.
    EXPECT_EQ(field(70004, u"Vkto"_s).toInt(), 1600);
    EXPECT_EQ(field(70004, u"Bezeichnung"_s).toString(), u"Lief AG"_s);
    EXPECT_EQ(field(70004, u"Data"_s).toString(), u""_s);
    EXPECT_EQ(field(70004, u"Landstatus"_s).toInt(), 0);
}

} // namespace
} // namespace zelto::datamodule
