/*
 * Runs the address and bank services against a real client file. Each test hands `session` its
 * accounts, which go into the file before the module opens, and a lambda that checks the open
 * module. The first test inspects what the opening itself left in `K`; the others call the lookups
 * or the mandate step directly. Stored records are read back as raw text, so a test can also show
 * that a record was not rewritten at all.
 */
#include "core/datamodule/client_data_module.h"

#include "core/datamodule/ledger_schema.h"
#include "core/datamodule/test_client.h"
#include "core/routines/address_tags.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"

#include <QDate>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// One row for `K`: `kind` goes into `Ktoart`, where 3 is the kind the bank completion covers, and
// `data` is stored as the tagged text it is.
struct Account {
    int nr;
    int kind;
    QString data;
};

class AddressServicesTest : public DataModuleTest {
protected:
    // Writes the accounts into a client file that has no `IBK` yet, then opens the client (so
    // the opening builds `IBK` and completes the bank data), runs `check` and closes it.
    void session(const QList<Account> &accounts, const std::function<void(TD_C1 &)> &check)
    {
        // The rows must be in the file before `oeffnen()`, because the completion runs during the
        // opening and would not see accounts inserted later.
        prepareFile(client.clientFile(), [&](db::Database &database) {
            database.createTable(schema::K());
            for (const Account &a : accounts)
                database.exec(
                    u"INSERT INTO K (Ktonr, Ktoart, Data) VALUES (:nr, :kind, :data)"_s,
                    QVariantMap{{u"nr"_s, a.nr}, {u"kind"_s, a.kind}, {u"data"_s, a.data}});
        });
        TD_C1 module;
        module.kontenrahmen = 3;
        module.gesellschaftsform = 310;
        module.laenderkennung = 1;
        module.abrechnung = 1;
        module.wjbeginn = db::dayNumber(QDate(2024, 1, 1));
        module.oeffnen();
        // A failed ASSERT inside the lambda returns from the lambda only, so both closing calls
        // below still run.
        check(module);
        module.schliessen();
        module.schliessen2();
    }

    // Returns the text without parsing it, so a comparison covers tag order and unknown tags too.
    static QString record(TD_C1 &module, int nr)
    {
        return module.books()
            .selectValue(u"SELECT Data FROM K WHERE Ktonr = :nr"_s, QVariantMap{{u"nr"_s, nr}})
            .toString();
    }

    // Builds the record with the same writer the services use; street and town are fixed because
    // only salutation and names vary between the cases.
    static QString person(int salutation, const QString &name1, const QString &name2)
    {
        routines::AddressRecord a;
        a.salutation = QString::number(salutation);
        a.name1 = name1;
        a.name2 = name2;
        a.street = u"Hauptstraße 1"_s;
        a.town = u"12345 Musterstadt"_s;
        return routines::adresseschreiben(a);
    }
};

TEST_F(AddressServicesTest, OpeningCompletesIbanAndBicWithoutOverwriting)
{
    // The IBAN names bank 37040044 while `[BLZ]` says 10000000. Taking the BIC from `[BLZ]` would
    // add MARKDEF1100 here and change the record.
    const QString withExistingIban =
        u"[ANREDE]1[N1]B[KTO]4711[BLZ]10000000[IBAN]DE89370400440532013000[MREF] [MU]"_s;
    // Without a BIC for bank 20000000 the computed IBAN is not stored either, so the record stays
    // as it was.
    const QString unknownBank = u"[ANREDE]1[N1]C[KTO]4711[BLZ]20000000[MREF] [MU]"_s;
    // Has complete bank data, but kind 4 is outside the completion's query; a rewrite would lose
    // `[KK]`.
    const QString loan = u"[ANREDE]1[N1]D[KTO]4711[BLZ]10000000[KK]5000[MREF] [MU]"_s;
    session({{10001, 3, u"[ANREDE]1[N1]A[KTO]4711[BLZ]10000000[MREF]EREF-1[MU]01.01.2024"_s},
             {10002, 3, withExistingIban},
             {10003, 3, unknownBank},
             {10004, 4, loan},
             {10005, 3, u"[ANREDE]1[N1]E[KTO]12[BLZ]10000000[BIC]OWNBICXXXXX[MREF] [MU]"_s}},
            [&](TD_C1 &module) {
                // The expectations below rest on the completion that follows the building of
                // `IBK`, so the check stops here without it.
                ASSERT_TRUE(module.bankCodesCreated());
                const routines::AddressRecord a = routines::adresselesen(record(module, 10001));
                // Bank code 10000000 is followed by account 4711 padded to ten digits, with check
                // digits 47 in front.
                EXPECT_EQ(a.iban, u"DE47100000000000004711"_s);
                EXPECT_EQ(a.bic, u"MARKDEF1100"_s);
                // The first character after `[MREF]` is the status, the rest the reference:
                // "EREF-1" splits into 'E' and "REF-1".
                EXPECT_EQ(a.mandateStatus, u'E');
                EXPECT_EQ(a.mandateReference, u"REF-1"_s);
                EXPECT_EQ(a.mandateDate, u"01.01.2024"_s);
                // The IBAN the user entered belongs to a bank the table does not know.
                EXPECT_EQ(record(module, 10002), withExistingIban);
                EXPECT_EQ(record(module, 10003), unknownBank);
                EXPECT_EQ(record(module, 10004), loan);
                const routines::AddressRecord e = routines::adresselesen(record(module, 10005));
                // IBAN and BIC are filled independently: the missing IBAN is added while the
                // entered BIC stays.
                EXPECT_EQ(e.iban, u"DE44100000000000000012"_s);
                EXPECT_EQ(e.bic, u"OWNBICXXXXX"_s);
            });
}

TEST_F(AddressServicesTest, BicLookups)
{
    session({}, [](TD_C1 &module) {
        EXPECT_EQ(module.getbicfromblz(u"10000000"_s), u"MARKDEF1100"_s);
        // Blanks are stripped before the length test, so this is the same eight-digit code as
        // above.
        EXPECT_EQ(module.getbicfromblz(u"100 000 00"_s), u"MARKDEF1100"_s);
        EXPECT_EQ(module.getbicfromblz(u"20000000"_s), QString());
        EXPECT_EQ(module.getbicfromblz(u"00000000"_s), QString());
        EXPECT_EQ(module.getbicfromiban(u"DE47100000000000004711"_s), u"MARKDEF1100"_s);
        EXPECT_EQ(module.getbicfromiban(u"AT611904300234573201"_s), QString());
        // With its blanks the text has 27 characters instead of 22 and is turned down before any
        // lookup.
        EXPECT_EQ(module.getbicfromiban(u"DE34 1000 0000 0000 0047 11"_s), QString());
        // A German IBAN whose check digits are wrong names no bank.
        EXPECT_EQ(module.getbicfromiban(u"DE48100000000000004711"_s), QString());
        EXPECT_EQ(module.getibanfromkonto(u"12345678"_s, u"1234567890"_s),
                  u"DE87123456781234567890"_s);
    });
}

TEST_F(AddressServicesTest, LetterAddressAndSalutation)
{
    session({{1, 3, person(3, u"Meyer"_s, u"Hans"_s)},
             {2, 3, person(4, u"Schulz"_s, QString())},
             {3, 3, person(1, u"Muster AG"_s, u"Einkauf"_s)},
             {4, 3, person(0, u"Muster AG"_s, QString())},
             {5, 3, person(5, u"Lehmann"_s, u"Eva und Tom"_s)},
             {6, 3, person(7, u"X"_s, u"Y"_s)}},
            [](TD_C1 &module) {
                struct Case {
                    int nr;
                    QString line1;
                    QString line2;
                    QString salutation;
                };
                // Number 99 has no account and so shows the results for a missing record. Account
                // 6 has salutation code 7, above the known range, which empties both lines but
                // still gives the general salutation.
                const Case cases[] = {
                    {1, u"Herrn"_s, u"Hans Meyer"_s, u"Sehr geehrter Herr Meyer,"_s},
                    {2, u"Frau"_s, u"Schulz"_s, u"Sehr geehrte Frau Schulz,"_s},
                    {3, u"Firma Muster AG"_s, u"Einkauf"_s, u"Sehr geehrte Damen und Herren,"_s},
                    {4, QString(), u"Muster AG"_s, u"Sehr geehrte Damen und Herren,"_s},
                    {5, QString(), u"Eva und Tom Lehmann"_s,
                     u"Sehr geehrte Dame, sehr geehrter Herr,"_s},
                    {6, QString(), QString(), u"Sehr geehrte Damen und Herren,"_s},
                    {99, QString(), QString(), u"Sehr geehrte Damen und Herren,"_s},
                };
                for (const Case &c : cases) {
                    SCOPED_TRACE(c.nr);
                    EXPECT_EQ(module.getAdressZeile(1, c.nr), c.line1);
                    EXPECT_EQ(module.getAdressZeile(2, c.nr), c.line2);
                    EXPECT_EQ(module.getBriefAnrede(c.nr), c.salutation);
                }
                EXPECT_EQ(module.getAdressZeile(3, 1), u"Hauptstraße 1"_s);
                EXPECT_EQ(module.getAdressZeile(4, 1), u"12345 Musterstadt"_s);
                // Only line kinds 1 to 4 exist; others give an empty string.
                EXPECT_EQ(module.getAdressZeile(5, 1), QString());
            });
}

TEST_F(AddressServicesTest, SetEtoFMovesFirstDebitsToFollowUps)
{
    const QString loan = u"[ANREDE]1[N1]D[KK]5000[ZI]4,5[MREF]EDAR-7[MU]01.01.2024"_s;
    const QString old = u"[ANREDE]1[N1]C[MREF]AALT-1[MU]01.01.2001"_s;
    session({{10001, 3, u"[ANREDE]1[N1]A[MREF]EREF-1[MU]01.01.2024"_s},
             {10002, 3, old},
             {10003, 4, loan}},
            [&](TD_C1 &module) {
                // Account 10001 has two orders and 99999 has no account: the first must be changed
                // just once, the second skipped without stopping the run.
                for (const int nr : {10001, 10001, 10002, 10003, 99999})
                    module.books().exec(
                        u"INSERT INTO DTA (Nummer, Referenz, Betrag) VALUES (:nr, 1, 10)"_s,
                        QVariantMap{{u"nr"_s, nr}});
                module.setEtoF();
                EXPECT_EQ(record(module, 10001), u"[ANREDE]1[N1]A[MREF]FREF-1[MU]01.01.2024"_s);
                EXPECT_EQ(record(module, 10002), old);
                // The loan data stay in the record.
                EXPECT_EQ(record(module, 10003),
                          u"[ANREDE]1[N1]D[KK]5000[ZI]4,5[MREF]FDAR-7[MU]01.01.2024"_s);
            });
}

} // namespace
} // namespace zelto::datamodule
