/*
 * Tests the journal data module on the books of an opened test client: its registration in `D_B1`,
 * the setup of the journal fields, the reading of a journal row into a `TJournalsatz` and the
 * storing of pending rows. Rows that a test reads are written by SQL before it builds `TD_B1`,
 * since `J` and `K` are already open once the constructor returns.
 */
#include "core/datamodule/journal_data_module.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

class JournalModuleTest : public OpenClientTest {};

TEST_F(JournalModuleTest, RegistersItselfAndOpensJournalAndAccounts)
{
    {
        // The inner block ends the module's life before the last check, which needs the destructor
        // to have cleared the pointer.
        TD_B1 b1(*module);
        EXPECT_EQ(D_B1, &b1);
        EXPECT_TRUE(b1.J.active());
        EXPECT_TRUE(b1.K.active());
        EXPECT_EQ(b1.J.fieldByName(u"Zaehler"_s).displayLabel(), u"Buchung"_s);
        EXPECT_TRUE(b1.J.fieldByName(u"Soll"_s).required);
        EXPECT_FALSE(b1.J.fieldByName(u"Beleg"_s).required);
        EXPECT_FALSE(b1.J.fieldByName(u"Art"_s).visible);
        EXPECT_EQ(b1.sb_merker, -1);
        EXPECT_EQ(b1.appendnr, -1);
    }
    EXPECT_EQ(D_B1, nullptr);
}

TEST_F(JournalModuleTest, JournalFieldsKeepTheTableOrder)
{
    TD_B1 b1(*module);
    // Whole lists are compared, so an added, missing or moved field fails the test.
    const QStringList expected = {u"Zaehler"_s,       u"Belegdatum"_s,
                                  u"Buchungsdatum"_s, u"Beleg"_s,
                                  u"Soll"_s,          u"Haben"_s,
                                  u"Nettobetrag"_s,   u"Bruttobetrag"_s,
                                  u"Ustsatz"_s,       u"Ustart"_s,
                                  u"UStSollkonto"_s,  u"USthabenkonto"_s,
                                  u"Steuerbetrag"_s,  u"Erfolgsrechnung"_s,
                                  u"Art"_s,           u"Kommentar"_s,
                                  u"Bmih"_s,          u"Data"_s,
                                  u"SollBez"_s,       u"HabenBez"_s,
                                  u"SollSaldo"_s,     u"HabenSaldo"_s};
    EXPECT_EQ(b1.J.fieldNames(), expected);
}

TEST_F(JournalModuleTest, JournalsatzFromTheCurrentRow)
{
    // 1200 and 1300 both name 1999 in `Vkto`, 8400 names none. Journal row 1 below thus has a
    // member on its debit side only, row 2 on both sides.
    module->books().exec(
        u"INSERT INTO K (Ktonr, Ktoart, Vkto) VALUES (1200, 1, 1999), (1300, 1, 1999),"
        u" (8400, 2, 0), (1999, 1, 0)"_s);
    module->books().exec(
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih) VALUES"
        u" (1, 45000, 45001, '    17', 1200, 8400, 100, 119, 0.19, 3, 0, 3806, 19, 'A1', 512,"
        u" 'RE 4711', 2),"
        u" (2, 45000, 45001, '    18', 1200, 1300, 50, 50, 0, 0, 0, 0, 0, '', 0, '', 0)"_s);
    TD_B1 b1(*module);
    b1.J.first();
    TJournalsatz js;
    b1.SetJournalsatz(js);
    EXPECT_EQ(js.zaehler, 1);
    EXPECT_EQ(js.belegdatum, 45000);
    EXPECT_EQ(js.buchungsdatum, 45001);
    EXPECT_EQ(js.beleg, u"    17"_s);
    EXPECT_EQ(js.soll, 1200);
    EXPECT_EQ(js.haben, 8400);
    EXPECT_EQ(js.netto, 100);
    EXPECT_EQ(js.brutto, 119);
    EXPECT_DOUBLE_EQ(js.ustsatz, 0.19);
    EXPECT_EQ(js.ustart, 3);
    EXPECT_EQ(js.usthaben, 3806);
    EXPECT_EQ(js.steuerbetrag, 19);
    EXPECT_EQ(js.erfolgsrechnung, u"A1"_s);
    EXPECT_EQ(js.art, art::sammelanfang);
    EXPECT_EQ(js.Kommentar, u"RE 4711"_s);
    EXPECT_EQ(js.bmimhaben, 2);
    EXPECT_EQ(js.sollvkto, 1999);
    EXPECT_EQ(js.habenvkto, 0);

    // Two members of one summary account: neither side carries it.
    b1.J.next();
    // `js` still holds 1999 in `sollvkto` from row 1, so the zero proves that the call resets the
    // field instead of leaving it alone.
    b1.SetJournalsatz(js);
    EXPECT_EQ(js.sollvkto, 0);
    EXPECT_EQ(js.habenvkto, 0);
}

TEST_F(JournalModuleTest, PostallStoresPendingRowsAndRefreshesTheClientTables)
{
    TD_B1 b1(*module);
    // The new account is still pending after the append; `postall` has to store it.
    b1.K.append();
    b1.K.fieldByName(u"Ktonr"_s).setAsInteger(4711);
    b1.postall();
    EXPECT_EQ(b1.K.state(), db::DataSetState::Browse);
    // This is the client module's own cursor on the accounts, not the one that took the row.
    EXPECT_TRUE(module->K.findKey({4711}));
}

} // namespace
} // namespace zelto::datamodule
