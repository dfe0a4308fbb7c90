/*
 * Checks the account writers and the number dialog against a test client's database. The fixture
 * empties the ledger table K and replaces the rows of one chart by three known ones, so expected
 * chart values can be traced to SetUp(). Accounts are created through anlegen(), which runs a
 * writer on an appended row and reads the stored fields back by SQL. Some tests first add rows of
 * their own to BIL, emd or K.
 */
#include "accounts/account_creation_rules.h"

#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

// Chart 3 (the client's) with a revenue account, a balance account and a row above 9999.
class AccountCreationRulesTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        db::Database &books = module->books();
        // An empty ledger leaves all numbers free; chart data is not handed out for an account the
        // client already has.
        books.exec(u"DELETE FROM K"_s);
        books.exec(u"DELETE FROM Rahmen WHERE KR = 3 AND Art = 1"_s);
        books.exec(
            u"INSERT INTO Rahmen (KR, Art, Nr, Text, Akt, ABP, Pass, PBP, BP, Klasse, Ust, VG,"
            u" DATEV, Kalk, EA, NewBP, NewAkt, NewPass, BPFlag, GF1, GF2, GF3, GF4) VALUES"
            u" (3, 1, 4400, 'Erlöse 19 % USt', 310101, 28, 0, 0, 310101, 44, 2, 1, 'A', 0, 440001,"
            u"  '3111120101', '', '', 0, 1, 1, 1, 1),"
            u" (3, 1, 1800, 'Bank', 130401, 20, 240003, 34, 130401, 18, 0, 0, '', 0, 130401,"
            u"  '1424000101', '', '', 1, 1, 1, 1, 1),"
            u" (3, 1, 12000, 'Großer Kunde', 130201, 13, 0, 0, 130201, 120, 1, 0, '', 0, 0,"
            u"  '', '', '', 0, 1, 1, 1, 1)"_s);
        // The tables were changed by direct SQL, so the open table K is refreshed before TD_B1 is
        // built on the module.
        module->K.refresh();
        b1 = std::make_unique<datamodule::TD_B1>(*module);
    }

    void TearDown() override
    {
        b1.reset();
        OpenClientTest::TearDown();
    }

    // Appends a row, fills it with `fuellen`, posts it and returns the stored fields.
    QVariantMap anlegen(int nr, const std::function<void(db::Table &)> &fuellen)
    {
        // The order append, fill, post matters, as the writers only set fields of the current new
        // row. Reading back from the database shows what was really stored, and a null converts to
        // 0 or an empty text in the comparisons.
        db::Table &k = b1->K;
        k.append();
        fuellen(k);
        k.post();
        QVariantMap felder;
        for (const QString &f :
             {u"Ktoart"_s, u"Bezeichnung"_s, u"Aktivbilpos"_s, u"Passivbilpos"_s, u"Bilpos"_s,
              u"NewAktivbilpos"_s, u"NewPassivbilpos"_s, u"NewBilpos"_s, u"Klasse"_s, u"Ustart"_s,
              u"Ustvorgabe"_s, u"Datev"_s, u"Matchcode"_s, u"BilposFlag"_s})
            felder[f] = module->books().selectValue(u"SELECT "_s + f + u" FROM K WHERE Ktonr = ?"_s,
                                                    QVariantList{nr});
        return felder;
    }

    std::unique_ptr<datamodule::TD_B1> b1;
};

TEST_F(AccountCreationRulesTest, EinrichtenTakesTheChartOrMakesAPlainBalanceAccount)
{
    const struct {
        int nr;
        int art;
        QString name;
        int akt, pass, bilpos;
        QString newbp;
        int klasse, ust, vg;
    } faelle[] = {
        // Revenue: all three positions the active one; E-Bilanz from the chart.
        {4400, 2, u"Erlöse 19 % USt"_s, 310101, 310101, 310101, u"3111120101"_s, 44, 2, 1},
        {1800, 1, u"Bank"_s, 130401, 240003, 130401, u"1424000101"_s, 18, 0, 0},
        // Not in the chart: 4410 takes the row below it, in brackets.
        {4410, 2, u"[Erlöse 19 % USt]"_s, 310101, 310101, 310101, u"3111120101"_s, 44, 2, 1},
        // A chart row above 9999 gives no name.
        {12000, 1, u""_s, 130201, 0, 130201, u""_s, 120, 1, 0},
        // Neither: a plain balance account of class number div 100.
        {1234567, 1, u""_s, 0, 0, 0, u""_s, 12345, 0, 0},
    };
    // The accounts stay in the ledger from case to case. 4410 still finds the row of 4400 after
    // account 4400 has been created, since only the number asked for must be unused.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.nr);
        const QVariantMap k =
            anlegen(f.nr, [&](db::Table &t) { einrichtenFelder(*module, t, f.nr); });
        EXPECT_EQ(k[u"Ktoart"_s].toInt(), f.art);
        EXPECT_EQ(k[u"Bezeichnung"_s].toString(), f.name);
        EXPECT_EQ(k[u"Aktivbilpos"_s].toInt(), f.akt);
        EXPECT_EQ(k[u"Passivbilpos"_s].toInt(), f.pass);
        EXPECT_EQ(k[u"Bilpos"_s].toInt(), f.bilpos);
        EXPECT_EQ(k[u"NewBilpos"_s].toString(), f.newbp);
        EXPECT_EQ(k[u"Klasse"_s].toInt(), f.klasse);
        EXPECT_EQ(k[u"Ustart"_s].toInt(), f.ust);
        EXPECT_EQ(k[u"Ustvorgabe"_s].toInt(), f.vg);
        // Even 4400, whose chart row carries the key 'A', ends up with none, as einrichtenFelder()
        // writes an empty Datev with or without chart data.
        EXPECT_EQ(k[u"Datev"_s].toString(), QString());
    }
}

// Number 10000 lies above 8999, so the rows below it are not consulted and the fixed positions
// apply.
TEST_F(AccountCreationRulesTest, PresetNumberTakesTheChartOrTheDefaultPositions)
{
    const QVariantMap kunde =
        anlegen(10000, [&](db::Table &t) { vorgabeFelder(*module, t, 10000); });
    EXPECT_EQ(kunde[u"Aktivbilpos"_s].toInt(), 130401);
    EXPECT_EQ(kunde[u"Passivbilpos"_s].toInt(), 240003);
    EXPECT_EQ(kunde[u"Bilpos"_s].toInt(), 130401);
    // vorgabeFelder() sets neither kind nor name for an account without chart data, so these two
    // values come from the row as appended.
    EXPECT_EQ(kunde[u"Ktoart"_s].toInt(), 1);
    EXPECT_EQ(kunde[u"Bezeichnung"_s].toString(), QString());

    const QVariantMap erloese =
        anlegen(4400, [&](db::Table &t) { vorgabeFelder(*module, t, 4400); });
    EXPECT_EQ(erloese[u"Ktoart"_s].toInt(), 2);
    EXPECT_EQ(erloese[u"Bilpos"_s].toInt(), 310101);
    // The chart row has 0 as its passive position; 310101 appears because a bp from 300000 on puts
    // the active position in all three fields.
    EXPECT_EQ(erloese[u"Passivbilpos"_s].toInt(), 310101);
    EXPECT_EQ(erloese[u"Bezeichnung"_s].toString(), u"Erlöse 19 % USt"_s);
    EXPECT_EQ(erloese[u"Matchcode"_s].toString(), u"ERLOESE 19 % UST"_s);
    EXPECT_EQ(erloese[u"Datev"_s].toString(), u"A"_s);
    EXPECT_EQ(erloese[u"NewBilpos"_s].toString(), u"3111120101"_s);

    const QVariantMap bank = anlegen(1800, [&](db::Table &t) { vorgabeFelder(*module, t, 1800); });
    EXPECT_EQ(bank[u"Ktoart"_s].toInt(), 1);
    EXPECT_EQ(bank[u"Passivbilpos"_s].toInt(), 240003);
    EXPECT_EQ(bank[u"BilposFlag"_s].toInt(), 1);
}

TEST_F(AccountCreationRulesTest, CashBasisClientsTakeTheCashBasisPosition)
{
    module->books().exec(u"DELETE FROM emd WHERE art = 121"_s);
    module->books().exec(u"INSERT INTO emd (art, ab, texta) VALUES (121, 0, '1')"_s);
    // Both writers branch on isEA(), so the client must count as cash basis before the first one
    // runs. 440001 stands only in the EA column of the chart row, which shows that this branch was
    // taken.
    module->Fea = 0;
    const QVariantMap erloese =
        anlegen(4400, [&](db::Table &t) { vorgabeFelder(*module, t, 4400); });
    EXPECT_EQ(erloese[u"Ktoart"_s].toInt(), 2);
    for (const QString &f : {u"Aktivbilpos"_s, u"Passivbilpos"_s, u"Bilpos"_s})
        EXPECT_EQ(erloese[f].toInt(), 440001) << f.toStdString();
    const QVariantMap eingerichtet =
        anlegen(4401, [&](db::Table &t) { einrichtenFelder(*module, t, 4401); });
    EXPECT_EQ(eingerichtet[u"Bilpos"_s].toInt(), 440001);
    // einrichtenFelder() writes E-Bilanz positions only for clients that are not on cash basis, so
    // 3111120101 from the row of 4400 must not appear.
    EXPECT_EQ(eingerichtet[u"NewBilpos"_s].toString(), QString());
}

TEST_F(AccountCreationRulesTest, PositionModesTakeTheFirstPositionOfTheGroupOrTheTaxonomyRow)
{
    db::Database &books = module->books();
    // 210102 goes in before 210101, so the test fails if the lookup takes the first inserted row
    // and not the lowest.
    books.exec(u"INSERT INTO BIL (Bilpos, Standard) VALUES (210102, 22), (210101, 22),"
               u" (210201, 23)"_s);
    const QVariantMap kapital = anlegen(2, [&](db::Table &t) {
        // positionFelder() does not write Ktonr, so the test sets it; anlegen() needs it to find
        // the row again.
        t.fieldByName(u"Ktonr"_s).setAsInteger(2);
        positionFelder(*module, t, 22, {});
    });
    for (const QString &f : {u"Aktivbilpos"_s, u"Passivbilpos"_s, u"Bilpos"_s})
        EXPECT_EQ(kapital[f].toInt(), 210101) << f.toStdString();
    const QVariantMap ohneGruppe = anlegen(3, [&](db::Table &t) {
        t.fieldByName(u"Ktonr"_s).setAsInteger(3);
        positionFelder(*module, t, 47, {});
    });
    EXPECT_EQ(ohneGruppe[u"Bilpos"_s].toInt(), 0);
    const QVariantMap ebilanz = anlegen(4, [&](db::Table &t) {
        t.fieldByName(u"Ktonr"_s).setAsInteger(4);
        positionFelder(*module, t, -1, u"3111310204"_s);
    });
    for (const QString &f : {u"NewAktivbilpos"_s, u"NewPassivbilpos"_s, u"NewBilpos"_s})
        EXPECT_EQ(ebilanz[f].toString(), u"3111310204"_s) << f.toStdString();
    const QVariantMap unbekannt = anlegen(5, [&](db::Table &t) {
        t.fieldByName(u"Ktonr"_s).setAsInteger(5);
        // These ten digits pass the length check but are expected to have no taxonomy row, so the
        // field ends up empty and the unknown position is not stored.
        positionFelder(*module, t, -1, u"9999999999"_s);
    });
    EXPECT_EQ(unbekannt[u"NewBilpos"_s].toString(), QString());

    EXPECT_TRUE(positionsmodus(-1, 22, {}));
    EXPECT_TRUE(positionsmodus(-1, -1, u"2113000171"_s));
    // A negative number alone is not enough: it also takes a group of at least 0 or a
    // ten-character position. A preset number such as 10000 excludes the mode.
    EXPECT_FALSE(positionsmodus(-1, -1, {}));
    EXPECT_FALSE(positionsmodus(10000, -1, {}));
}

TEST_F(AccountCreationRulesTest, NumberDialogAdmitsUnusedNumbersBelowOneHundredMillion)
{
    EXPECT_EQ(naechsteFreieNummer(*module, u"0"_s, true), 1); // an empty table
    // Below 1 no number is left, and the search continues at 900000: that is the answer in the
    // empty table, and 899999 once 900000 is taken.
    EXPECT_EQ(naechsteFreieNummer(*module, u"1"_s, false), 900000);
    module->books().exec(u"INSERT INTO K (Ktonr) VALUES (1), (2), (900000), (99999998)"_s);
    module->K.refresh();
    // The upper bound 99999999 is itself admitted. 100000000 fails the range, 99999998 is taken,
    // and "12a" is no whole number.
    const struct {
        QString text;
        bool frei;
    } faelle[] = {{u""_s, false},         {u"0"_s, false},       {u"1"_s, false},
                  {u"3"_s, true},         {u"99999999"_s, true}, {u"100000000"_s, false},
                  {u"99999998"_s, false}, {u"12a"_s, false}};
    for (const auto &f : faelle)
        EXPECT_EQ(nummerFrei(*module, f.text), f.frei) << f.text.toStdString();
    EXPECT_EQ(naechsteFreieNummer(*module, u"1"_s, true), 3);
    EXPECT_EQ(naechsteFreieNummer(*module, u"1"_s, false), 899999);
    // Nothing above 99999999 is admitted, so the search turns round; 99999998 is taken, which
    // leaves 99999997.
    EXPECT_EQ(naechsteFreieNummer(*module, u"99999999"_s, true), 99999997);
}

} // namespace
} // namespace zelto::accounts
