/*
 * Exercises the account lookups of `TD_C1` against a small fixed chart: SetUp writes two statement
 * positions and five accounts by SQL, and the tests compare what the lookups return for them. 4711
 * plays the missing account, for which the default differs from method to method. The last test
 * checks the side effect callers rely on, that a lookup leaves the table component `K` on the
 * account it found.
 */
#include "core/datamodule/client_data_module.h"

#include "core/datamodule/test_client.h"
#include "platform/db/database.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

class AccountServicesTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        db::Database &database = module->books();
        // Emptied first, so that `getstandard` finds no row and gives 0 both for 999999 and for
        // the Bilpos 0 of account 4400.
        database.exec(u"DELETE FROM BIL"_s);
        database.exec(u"INSERT INTO BIL (Bilpos, Standard) VALUES (110001, 5), (130201, 20)"_s);
        database.exec(
            u"INSERT INTO K (Ktonr, Ktoart, Ustart, Bilpos, Vkto, Isvkto, Zahlung, Kalkulation,"
            u" Datev) VALUES"
            u" (4400, 2, 1, 0, 0, 0, 0, 3, 'AM'),"
            u" (200, 1, 1, 110001, 0, 0, 0, 0, ''),"
            u" (1200, 1, 1, 130201, 0, 0, 1, 0, ''),"
            u" (10000, 3, 1, 130201, 1400, 0, 1, 0, 'X'),"
            u" (1400, 1, 0, 130201, 0, 3, 0, 0, '')"_s);
        // The table component sees rows written by statements at its next refresh.
        module->K.refresh();
    }
};

TEST_F(AccountServicesTest, VatKeyByKindAndStatementGroup)
{
    // Ustart 1 is doubled once for Ktoart 2; Bilpos 0 leads to no standard group, so the second
    // doubling does not apply.
    EXPECT_EQ(module->getktoustschl(4400), 2); // profit and loss
    EXPECT_EQ(module->getktoustschl(200), 2);  // fixed assets (group 5)
    EXPECT_EQ(module->getktoustschl(1200), 1); // group 20
    // Ustart 0 stays 0 through any doubling, which keeps it distinct from the 1 of a missing
    // account.
    EXPECT_EQ(module->getktoustschl(1400), 0);
    EXPECT_EQ(module->getktoustschl(4711), 1); // missing
}

TEST_F(AccountServicesTest, LookupsOfOneAccount)
{
    EXPECT_TRUE(module->Ktoexists(1200));
    EXPECT_FALSE(module->Ktoexists(4711));
    EXPECT_EQ(module->getstandard(130201), 20);
    EXPECT_EQ(module->getstandard(999999), 0);
    EXPECT_EQ(module->getstandardbp(200), 5);
    EXPECT_EQ(module->getstandardbp(4711), 0);
    EXPECT_EQ(module->isvkto(1400), 3);
    EXPECT_EQ(module->isvkto(4711), 0);
    EXPECT_EQ(module->getvkto(10000), 1400);
    EXPECT_EQ(module->getvkto(4711), 0);
    EXPECT_EQ(module->getvkto2(10000), 1400);
    EXPECT_EQ(module->getvkto2(1200), 1200);
    EXPECT_EQ(module->getvkto2(4711), 4711);
    EXPECT_EQ(module->getkalkstatus(4400), 3);
    EXPECT_EQ(module->getkalkstatus(4711), 0);
    EXPECT_TRUE(module->getDatevAutomat(4400));
    EXPECT_FALSE(module->getDatevAutomat(10000));
    EXPECT_FALSE(module->getDatevAutomat(4711));
}

TEST_F(AccountServicesTest, KindAndPaymentFlag)
{
    // Before each call the flag holds the opposite of the expected value, so each check proves
    // that `getktoart` wrote it.
    bool zahlung = true;
    EXPECT_EQ(module->getktoart(4400, zahlung), 2);
    EXPECT_FALSE(zahlung);
    EXPECT_EQ(module->getktoart(10000, zahlung), 3);
    EXPECT_TRUE(zahlung);
    zahlung = false;
    EXPECT_EQ(module->getktoart(4711, zahlung), 0);
    EXPECT_TRUE(zahlung);
}

TEST_F(AccountServicesTest, ALookupLeavesTheAccountsOnTheAccount)
{
    bool zahlung = false;
    module->getktoart(10000, zahlung);
    EXPECT_EQ(module->K.fieldByName(u"Ktonr"_s).asInteger(), 10000);
}

} // namespace
} // namespace zelto::datamodule
