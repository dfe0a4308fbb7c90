/*
 * Imports single lines, and once a whole file, into a test client's database and compares the
 * stored accounts. The fixture holds the column connections, the last refusal reason and the
 * collected bank changes. Most cases call personenkontoeinlesen through einlesen and read the
 * result back with SQL; the last one goes through dateieinlesen with scripted dialog answers to
 * cover the question about changed bank data.
 */
#include "exchange/text/partner_import.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/address_tags.h"
#include "exchange/datev/datev_test_client.h"
#include "exchange/text/text_import_run.h"
#include "platform/db/database.h"
#include "platform/testing/test_seams.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {
namespace {

class PartnerImportTest : public testing::DatevClientTest {
protected:
    void SetUp() override
    {
        // Must come first: the base fixture sets up the client and module that the next statement
        // writes to.
        DatevClientTest::SetUp();
        // The BIC derived from a bank code is looked up, so the code used in the tests needs a row
        // here.
        module->books().exec(u"INSERT INTO "_s + module->IBK.tableName() +
                             u" (BLZ, BIC) VALUES ('37040044', 'COBADEFFXXX')"_s);
        // Account, salutation, name 1, name 2, postcode, town, bank account, bank code, IBAN,
        // dunning, remark.
        e.verbindungen = {u"01<-->01  Konto"_s,   u"02<-->03  Anrede"_s,   u"03<-->04  Name"_s,
                          u"04<-->05  Vorname"_s, u"05<-->07  PLZ"_s,      u"06<-->08  Ort"_s,
                          u"07<-->13  Konto"_s,   u"08<-->14  BLZ"_s,      u"09<-->18  IBAN"_s,
                          u"10<-->15  Mahnung"_s, u"11<-->16  Bemerkung"_s};
        // A line is split at semicolons, so each test line has to keep its empty columns for the
        // later ones to land on the right targets.
        e.trenner = u";"_s;
    }
    bool einlesen(const QString &zeile)
    {
        // Only the reason is reset; bank changes pile up in the list over several calls within a
        // test.
        grund.clear();
        return personenkontoeinlesen(*b1, e, zeile, grund, aenderungen);
    }
    // The name is put into the SELECT as it stands, so it may also be an expression joining
    // several columns. Reading by SQL shows what the table holds, not what the data set K has
    // buffered.
    QString feld(int konto, const QString &name)
    {
        return module->books()
            .selectValue(u"SELECT "_s + name + u" FROM K WHERE Ktonr = ?"_s, QVariantList{konto})
            .toString();
    }
    routines::AddressRecord adresse(int konto)
    {
        return routines::adresselesen(feld(konto, u"Data"_s));
    }

    ImportEinstellungen e;
    QString grund;
    QList<Bankaenderung> aenderungen;
};

TEST_F(PartnerImportTest, NewCustomersAndSuppliersWithTheirNamesAndPositions)
{
    // The salutation decides how the name is joined: "H" is key 3 and gives "Meier, Hans", while
    // "Herr" is no key, counts as 0 and gives "Meier Hans". Key 7 lies outside both groups, so the
    // designation is empty.
    const struct {
        QString zeile;
        int konto;
        QString positionen;
        QString name;
        QString matchcode;
    } faelle[] = {
        {u"10001;H;Meier;Hans;12345;Berlin;;;;;"_s, 10001, u"130201 240009 130201 3"_s,
         u"Meier, Hans (12345  Berlin)"_s, u"MEIER  HANS"_s},
        {u"70001;Herr;Meier;Hans;12345;Berlin;;;;;"_s, 70001, u"130206 240005 240005 3"_s,
         u"Meier Hans (12345  Berlin)"_s, u"MEIER  HANS"_s},
        {u"10002;7;Müller;;;;;;;;"_s, 10002, u"130201 240009 130201 3"_s, u""_s, u"MUELLER"_s},
    };
    for (const auto &f : faelle) {
        ASSERT_TRUE(einlesen(f.zeile)) << grund.toStdString();
        EXPECT_EQ(feld(f.konto, u"Aktivbilpos || ' ' || Passivbilpos || ' ' || Bilpos || ' ' ||"
                                u" Ktoart"_s),
                  f.positionen);
        EXPECT_EQ(feld(f.konto, u"Bezeichnung"_s), f.name);
        // Trimmed because a matchcode made from the names keeps its two separating blanks when the
        // second name is empty.
        EXPECT_EQ(feld(f.konto, u"Matchcode"_s).trimmed(), f.matchcode);
    }
    // The dunning column is blank in both lines; the difference comes from customer against
    // supplier alone.
    EXPECT_TRUE(adresse(10001).dunning);
    EXPECT_FALSE(adresse(70001).dunning);
    EXPECT_EQ(adresse(10001).salutation, u"3"_s);
}

TEST_F(PartnerImportTest, BalancePositionColumnAndDunningTexts)
{
    // With the position connected, the account number no longer decides, which is why 80001 can be
    // a customer and 10003 a supplier.
    e.verbindungen << u"12<-->02  Position"_s;
    // "n" and "FALSCH" switch dunning off, but "nein" is not among the recognised texts, so 80003
    // is still dunned. 10003 is not dunned because it is a supplier.
    const struct {
        QString zeile;
        int konto;
        bool kunde;
        bool mahnung;
    } faelle[] = {
        {u"80001;;A;;;;;;;;;kunde "_s, 80001, true, true},
        {u"80002;;A;;;;;;;n;;61"_s, 80002, true, false},
        {u"80003;;A;;;;;;;nein;;61"_s, 80003, true, true},
        {u"10003;;A;;;;;;;;;1400"_s, 10003, false, false},
        {u"10004;;A;;;;;;;FALSCH;;41"_s, 10004, true, false},
    };
    for (const auto &f : faelle) {
        ASSERT_TRUE(einlesen(f.zeile)) << grund.toStdString();
        EXPECT_EQ(feld(f.konto, u"Bilpos"_s), f.kunde ? u"130201"_s : u"240005"_s)
            << f.zeile.toStdString();
        EXPECT_EQ(adresse(f.konto).dunning, f.mahnung) << f.zeile.toStdString();
    }
}

TEST_F(PartnerImportTest, BankCodeAndAccountGiveIbanAndBic)
{
    ASSERT_TRUE(einlesen(u"10005;F;Bau GmbH;;;;532013000;37040044;;;Zahlt [spät]"_s))
        << grund.toStdString();
    const routines::AddressRecord a = adresse(10005);
    EXPECT_EQ(a.accountNumber, u"532013000"_s);
    EXPECT_EQ(a.bankCode, u"37040044"_s);
    EXPECT_EQ(a.iban, u"DE89370400440532013000"_s);
    EXPECT_EQ(a.bic, u"COBADEFFXXX"_s);
    EXPECT_EQ(a.remark, u"Zahlt spät"_s);
    // An IBAN in the line stops the derivation, so the BIC stays empty although the bank code has
    // a row in the table.
    ASSERT_TRUE(einlesen(u"10006;F;Bau AG;;;;1;37040044;DE02120300000000202051;;"_s));
    EXPECT_EQ(adresse(10006).iban, u"DE02120300000000202051"_s);
    EXPECT_EQ(adresse(10006).bic, QString());
}

TEST_F(PartnerImportTest, ExistingAccountKeepsWhatTheFileDoesNotSupply)
{
    ASSERT_TRUE(einlesen(u"10007;H;Meier;Hans;12345;Berlin;;;;;"_s));
    // Gives the stored record things the file has no column for: a mandate, a phone number and the
    // tag [ZI], which the record writer does not know.
    routines::AddressRecord a = adresse(10007);
    a.mandateReference = u"M-1"_s;
    a.mandateStatus = u'F';
    a.phone = u"030 123"_s;
    module->books().exec(u"UPDATE K SET Data = ? WHERE Ktonr = 10007"_s,
                         QVariantList{QString(routines::adresseschreiben(a) + u"[ZI]5"_s)});
    // The row was changed by SQL behind the data set, so K has to reload it before the next import
    // reads the record.
    b1->K.refresh();
    ASSERT_TRUE(einlesen(u"10007;H;Meier;Hansi;12345;Potsdam;;;;;"_s)) << grund.toStdString();
    const routines::AddressRecord nachher = adresse(10007);
    EXPECT_EQ(nachher.mandateReference, u"M-1"_s);
    EXPECT_EQ(nachher.phone, u"030 123"_s);
    EXPECT_EQ(nachher.name2, u"Hansi"_s);
    // Unknown tags are appended after the rewritten record, hence the check at its end.
    EXPECT_TRUE(feld(10007, u"Data"_s).endsWith(u"[ZI]5"_s));
    EXPECT_EQ(feld(10007, u"Bezeichnung"_s), u"Meier, Hansi (12345  Potsdam)"_s);
    // A second import of the same number must update the row, not add another.
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM K WHERE Ktonr = 10007"_s).toInt(),
              1);
}

TEST_F(PartnerImportTest, BalanceSheetAccountAndBadNumbersAreRefused)
{
    // Taken before the attempt, so the comparison afterwards shows that the refused line wrote
    // nothing to the account.
    const QString vorher = feld(1200, u"Data"_s) + feld(1200, u"Bezeichnung"_s);
    EXPECT_FALSE(einlesen(u"1200;H;Meier;Hans;;;;;;;"_s));
    EXPECT_EQ(grund, u"Konto 1200 ist kein Personenkonto"_s);
    EXPECT_EQ(feld(1200, u"Data"_s) + feld(1200, u"Bezeichnung"_s), vorher);
    EXPECT_FALSE(einlesen(u"12x;H;Meier;Hans;;;;;;;"_s));
    EXPECT_EQ(grund, u"12x ist keine gültige Kontonummer"_s);
}

// A file that changes the IBAN of an existing supplier lists the change and asks; "Nein" keeps
// the old bank data and stores the rest.
TEST_F(PartnerImportTest, ChangedBankDataIsAskedForOnce)
{
    // The account is new, so its IBAN is stored at once and no question arises yet.
    ASSERT_TRUE(einlesen(u"70002;F;Lieferant;;;;;;DE02120300000000202051;;"_s));
    const QString pfad = ordner + u"/kk.txt"_s;
    {
        // The enclosing block ends the file object's life, which flushes and closes the file
        // before the import opens it.
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("70002;F;Lieferant neu;;;;;;DE89370400440532013000;;\r\n"
                "12x;F;kaputt;;;;;;;;\r\n");
    }
    ImportLauf lauf;
    lauf.klasse = Dateiklasse::Personenkonten;
    lauf.einstellungen = e;
    lauf.ersteZeileDaten = true;
    // The answer has to be queued beforehand, because the dialog appears inside the call to
    // dateieinlesen.
    zelto::testing::scriptedDialogs().answer(ui::Button::No);
    const LaufErgebnis r = dateieinlesen(*b1, pfad, lauf);
    ASSERT_TRUE(r.ok());
    // The broken second line is listed as an error, yet the run counts as successful and the first
    // line is kept.
    ASSERT_EQ(r.fehler.size(), 1);
    EXPECT_TRUE(r.fehler[0].contains(u"12x ist keine gültige Kontonummer"_s));
    // One dialog for the run, not one per line.
    ASSERT_EQ(zelto::testing::scriptedDialogs().shown().size(), 1);
    EXPECT_TRUE(zelto::testing::scriptedDialogs().shown()[0].text.contains(
        u"Konto 70002: Bankverbindung IBAN DE02120300000000202051 → IBAN "
        u"DE89370400440532013000"_s));
    EXPECT_EQ(adresse(70002).iban, u"DE02120300000000202051"_s);
    // Refusing the bank change does not undo the rest of the line: the new name is stored beside
    // the old IBAN.
    EXPECT_EQ(adresse(70002).name1, u"Lieferant neu"_s);
    EXPECT_EQ(r.bankaenderungenGespeichert, 0);

    zelto::testing::scriptedDialogs().answer(ui::Button::Yes);
    // The old IBAN is still stored, so importing the same file again finds the same change, and
    // this time it is saved.
    EXPECT_EQ(dateieinlesen(*b1, pfad, lauf).bankaenderungenGespeichert, 1);
    EXPECT_EQ(adresse(70002).iban, u"DE89370400440532013000"_s);
}

} // namespace
} // namespace zelto::exchange
