/*
 * Exercises the rules that `TD_B1` hooks onto its account table `K`: defaults on append, derived
 * fields before a post, the window message after it, and the clearing of loan rows before a
 * delete. The fixture maps invented positions to standard groups, so a test picks a group by
 * picking a position. Rows stored through `neuesKonto` pass through all the insert and post
 * handlers, whereas rows written by SQL bypass them and need a `refresh` before `K` can find them.
 * The field helpers read the row the cursor stands on.
 */
#include "core/datamodule/journal_data_module.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// An account maintenance window that counts its reloads.
class StandInAccountWindow : public QObject,
                             public AccountWindow,
                             public ui::WindowMessageReceiver {
public:
    StandInAccountWindow() { setAccountWindow(this); }
    // Unregistering with the object keeps `KAfterPost` from sending messages to a destroyed window
    // in later tests.
    ~StandInAccountWindow() override { setAccountWindow(nullptr); }
    QObject *messageTarget() override { return this; }
    bool automatik() const override { return eigeneAutomatik; }
    void windowMessage(const ui::WindowMessage &message) override
    {
        // Counts on delivery, not on sending, so a test must let the event loop run before it
        // reads `reloads`.
        if (message.id == WM_KONTONEULADEN)
            ++reloads;
    }
    bool eigeneAutomatik = false;
    int reloads = 0;
};

// Positions of the test, one per standard group: 9900gg is in group gg.
int pos(int gruppe)
{
    return 990000 + gruppe;
}

class AccountRulesTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        db::Database &books = module->books();
        // 3806 is the output-tax account of the client.
        books.exec(u"UPDATE ustcases SET UStKonto = 3806 WHERE Schl = 3"_s);
        // Follows the change to `ustcases`, since the tests need `ustfallfuer` to know 3806 as a
        // tax account.
        module->holeglobalwerte();
        // Group 45 appears in none of the flag rules, so an account placed there gets a flag only
        // through its asset or liabilities side.
        for (int gruppe : {1, 2, 3, 5, 6, 12, 13, 20, 33, 34, 35, 36, 45})
            books.exec(u"INSERT INTO BIL (Bilpos, Standard) VALUES (?, ?)"_s,
                       QVariantList{pos(gruppe), gruppe});
        b1 = std::make_unique<TD_B1>(*module);
    }
    void TearDown() override
    {
        // `b1` works on the books of `module`, so it has to go before the base class tears the
        // client down.
        b1.reset();
        OpenClientTest::TearDown();
    }

    // Stores a new account with the given fields set after the defaults.
    void neuesKonto(int ktonr, const QVariantMap &felder)
    {
        // `append` fires `KNewRecord`, so the given fields override the defaults. The derived
        // fields are computed only in `post`, which is why the order of the map does not matter to
        // them.
        b1->K.append();
        b1->K.fieldByName(u"Ktonr"_s).setAsInteger(ktonr);
        for (auto it = felder.begin(); it != felder.end(); ++it)
            b1->K.fieldByName(it.key()).setValue(it.value());
        b1->K.post();
    }
    QString flags()
    {
        QString s;
        for (const QString &name :
             {u"Barzahlung"_s, u"Zahlung"_s, u"Vstanzahlung"_s, u"Ustanzahlung"_s, u"Anlage"_s})
            s += b1->K.fieldByName(name).asBoolean() ? u'1' : u'0';
        return s;
    }
    int k(const QString &name) { return b1->K.fieldByName(name).asInteger(); }

    std::unique_ptr<TD_B1> b1;
};

TEST_F(AccountRulesTest, NewAccountDefaults)
{
    b1->K.append();
    EXPECT_EQ(k(u"Ktoart"_s), 1);
    EXPECT_EQ(k(u"Ustart"_s), 1);
    EXPECT_EQ(k(u"Landstatus"_s), 0);
    EXPECT_EQ(k(u"Vkto"_s), 0);
    EXPECT_EQ(flags(), u"00000"_s);
    // The row is dropped unposted: only the defaults are under test, and `KBeforePost` never runs.
    b1->K.cancel();
}

TEST_F(AccountRulesTest, FlagsByStandardGroup)
{
    struct Case {
        const char *name;
        int ktonr;
        int bilpos, aktiv, passiv, kalkulation;
        QString flags; // Barzahlung Zahlung VStAnzahlung UStAnzahlung Anlage
    };
    // Group 34 sets the cash flag by itself and the payment flag as part of 33 to 40. Account 3806
    // has the payment group 13 but loses the flag as a tax account. The last case would earn four
    // flags by its positions, yet a `Kalkulation` of 2 clears them all.
    const Case cases[] = {
        {"cash", 50001, pos(20), 0, 0, 0, u"11000"_s},
        {"bank debts lie in 33 to 40 too", 50002, pos(34), 0, 0, 0, u"11000"_s},
        {"receivables", 50003, pos(13), 0, 0, 0, u"01000"_s},
        {"a tax account is no payment account", 3806, pos(13), 0, 0, 1, u"00000"_s},
        {"prepayment made by the asset side", 50004, pos(45), pos(12), 0, 0, u"00100"_s},
        {"prepayment received by the liabilities side", 50005, pos(45), 0, pos(35), 0, u"00010"_s},
        {"fixed asset", 50006, pos(5), 0, 0, 0, u"00001"_s},
        {"an imputed account has none", 50007, pos(20), pos(12), pos(35), 2, u"00000"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes a row the client may already have under this number, so that the append cannot
        // collide with it.
        module->books().exec(u"DELETE FROM K WHERE Ktonr = ?"_s, QVariantList{c.ktonr});
        b1->K.refresh();
        neuesKonto(c.ktonr, {{u"Bilpos"_s, c.bilpos},
                             {u"Aktivbilpos"_s, c.aktiv},
                             {u"Passivbilpos"_s, c.passiv},
                             {u"Kalkulation"_s, c.kalkulation}});
        ASSERT_TRUE(b1->K.findKey({c.ktonr}));
        EXPECT_EQ(flags(), c.flags);
    }
    ASSERT_TRUE(b1->K.findKey({3806}));
    // The case stored 1, but a tax account is always reset to 0.
    EXPECT_EQ(k(u"Kalkulation"_s), 0);
    ASSERT_TRUE(b1->K.findKey({50007}));
    // The default was 1; a `Kalkulation` above 1 takes the account out of the VAT automatic. Its
    // standard groups are still derived from the positions, as the next checks show.
    EXPECT_EQ(k(u"Ustart"_s), 0);
    EXPECT_EQ(k(u"Abp"_s), 12);
    EXPECT_EQ(k(u"Pbp"_s), 35);
}

TEST_F(AccountRulesTest, PositionsGroupsAndMatchcode)
{
    neuesKonto(50010, {{u"Ktoart"_s, 2},
                       {u"Aktivbilpos"_s, pos(45)},
                       {u"Passivbilpos"_s, pos(6)},
                       {u"Bezeichnung"_s, u"Bürobedarf Öl"_s}});
    // A profit-and-loss account has one position, so the asset side overwrites the given `pos(6)`.
    // `Pbp` is first derived as 6 and then replaced by `Abp`, which is 45.
    EXPECT_EQ(k(u"Passivbilpos"_s), pos(45));
    EXPECT_EQ(k(u"Bilpos"_s), pos(45));
    EXPECT_EQ(k(u"Pbp"_s), 45);
    EXPECT_EQ(b1->K.fieldByName(u"Matchcode"_s).asString(), u"BUEROBEDARF OEL"_s);

    neuesKonto(70001, {{u"Ktoart"_s, 3},
                       {u"Passivbilpos"_s, pos(36)},
                       {u"Bilpos"_s, pos(36)},
                       {u"Matchcode"_s, u"Eigener"_s},
                       {u"Bezeichnung"_s, u"Lieferant"_s}});
    // Equal `Passivbilpos` and `Bilpos` mark a supplier. The customer below has only `Bilpos` set,
    // so the two differ and the class becomes 100.
    EXPECT_EQ(k(u"Klasse"_s), 101);
    EXPECT_EQ(b1->K.fieldByName(u"Matchcode"_s).asString(), u"Eigener"_s);
    neuesKonto(10001, {{u"Ktoart"_s, 3},
                       {u"Bilpos"_s, pos(13)},
                       {u"Matchcode"_s, u"[alt]"_s},
                       {u"Bezeichnung"_s, u"Kunde"_s}});
    EXPECT_EQ(k(u"Klasse"_s), 100);
    // A matchcode in square brackets does not count as typed by the user and is rebuilt from the
    // name, unlike `Eigener` above.
    EXPECT_EQ(b1->K.fieldByName(u"Matchcode"_s).asString(), u"KUNDE"_s);
    neuesKonto(10002, {{u"Ktoart"_s, 3}, {u"Klasse"_s, 102}});
    EXPECT_EQ(k(u"Klasse"_s), 102);

    b1->K.edit();
    // Validation runs on the assignment itself, so the flag is set without a post and outlives the
    // `cancel`.
    b1->K.fieldByName(u"Vkto"_s).setAsInteger(1999);
    EXPECT_TRUE(b1->saldenneubuchen);
    b1->K.cancel();
}

TEST_F(AccountRulesTest, LoanAccountGetsItsRowAndLosesItsRows)
{
    db::Database &books = module->books();
    // The table must be absent here, so that storing the loan account has to create it as well as
    // the row.
    ASSERT_FALSE(books.tableExists(u"DK"_s));
    neuesKonto(3150, {{u"Ktoart"_s, 4}});
    EXPECT_EQ(books
                  .selectValue(u"SELECT Tilgung || Vorauszahlungen || Zinstermine || Zinsen30"
                               " FROM DK WHERE Ktonr = 3150"_s)
                  .toString(),
              u"EKV1"_s);
    EXPECT_EQ(books.selectValue(u"SELECT Zinsen_ab FROM DK WHERE Ktonr = 3150"_s).toInt(),
              routines::heute());
    // Storing again adds no second row.
    b1->K.edit();
    b1->K.fieldByName(u"Bezeichnung"_s).setAsString(u"Darlehen Bank"_s);
    b1->K.post();
    EXPECT_EQ(books.selectValue(u"SELECT COUNT(*) FROM DK"_s).toInt(), 1);

    books.exec(u"CREATE TABLE dkzinsen (Ktonr INTEGER, Termin INTEGER, Satz FLOAT)"_s);
    // Loan 3160 is the control: its rows must survive, which shows that the delete is limited to
    // the one account.
    books.exec(u"INSERT INTO dkzinsen VALUES (3150, 1, 5), (3160, 1, 4)"_s);
    books.exec(u"INSERT INTO DKZiTi (Ktonr, Termin) VALUES (3150, 1), (3160, 1)"_s);
    ASSERT_TRUE(b1->K.findKey({3150}));
    b1->K.deleteRecord();
    EXPECT_FALSE(b1->K.findKey({3150}));
    EXPECT_EQ(books.selectValue(u"SELECT COUNT(*) FROM DK"_s).toInt(), 0);
    EXPECT_EQ(books.selectValue(u"SELECT group_concat(Ktonr) FROM dkzinsen"_s).toString(),
              u"3160"_s);
    EXPECT_EQ(books.selectValue(u"SELECT group_concat(Ktonr) FROM DKZiTi"_s).toString(), u"3160"_s);
}

TEST_F(AccountRulesTest, LoanAccountWithoutLoanTablesIsDeleted)
{
    // Written by SQL because a post through `K` would create `DK` and a loan row, and the test
    // needs a client without that table.
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart) VALUES (3170, 4)"_s);
    module->books().exec(u"INSERT INTO DKZiTi (Ktonr, Termin) VALUES (3170, 1)"_s);
    b1->K.refresh();
    ASSERT_TRUE(b1->K.findKey({3170}));
    b1->K.deleteRecord();
    EXPECT_FALSE(b1->K.findKey({3170}));
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM DKZiTi"_s).toInt(), 0);
}

TEST_F(AccountRulesTest, AccountWindowReloadsAfterASaveUnlessItSavedItself)
{
    StandInAccountWindow fenster;
    neuesKonto(50020, {});
    // The reload message is posted to the queue, so it reaches the window only when events are
    // processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(fenster.reloads, 1);
    fenster.eigeneAutomatik = true;
    neuesKonto(50021, {});
    // Events are processed here too; otherwise an unchanged count could merely mean that a message
    // is still waiting.
    QCoreApplication::processEvents();
    EXPECT_EQ(fenster.reloads, 1);
}

} // namespace
} // namespace zelto::datamodule
