// "Alle unbenutzten Konten löschen" keeps every account the books still name.
#include "core/datamodule/unused_accounts.h"

#include "core/datamodule/ledger_test_fixture.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

class UnusedAccountsTest : public LedgerFixture {
protected:
    QStringList konten() { return zeilen(u"SELECT Ktonr FROM K ORDER BY Ktonr"_s); }
    int diesesJahr = routines::jahrvon(routines::heute());
};

// 1000 was never booked, 1200 is booked this year, 8400 only next year, beyond the reach of the
// turnover test; 9000 and 9999 are kept whatever they hold.
TEST_F(UnusedAccountsTest, OnlyAnAccountNoRowNamesGoes)
{
    module->books().exec(u"DELETE FROM K WHERE Ktonr NOT IN (1000, 1200, 8400, 9000, 9999)"_s);
    module->books().exec(u"UPDATE K SET Vkto = 0"_s);
    buche({.datum = tag(diesesJahr, 1, 2), .soll = 1200, .haben = 9000, .netto = 100});
    buche({.datum = tag(diesesJahr + 1, 1, 2), .soll = 9000, .haben = 8400, .netto = 50});
    refresh();

    EXPECT_EQ(unbenutzteKontenLoeschen(*module), QList<int>{1000});
    EXPECT_EQ(konten(), (QStringList{u"1200"_s, u"8400"_s, u"9000"_s, u"9999"_s}));
    EXPECT_EQ(zeilen(u"SELECT COUNT(*) FROM J WHERE Soll NOT IN (SELECT Ktonr FROM K)"
                     u" OR Haben NOT IN (SELECT Ktonr FROM K)"_s),
              QStringList{u"0"_s});
}

// Tax accounts of a row and summary accounts stay; the rest of the unbooked chart goes. The
// booked accounts stay by their journal rows alone: their turnovers are gone.
TEST_F(UnusedAccountsTest, TaxAndSummaryAccountsStay)
{
    buche({.datum = tag(diesesJahr, 2, 1),
           .soll = 10000,
           .haben = 8400,
           .netto = 100,
           .steuer = 19,
           .ustsoll = 10000,
           .usthaben = 1776});
    module->books().exec(u"UPDATE KUMSATZ SET Soll = 0, Haben = 0"_s);
    module->books().exec(u"UPDATE K SET Saldo = 0, Ebwert = 0"_s);
    refresh();
    ASSERT_FALSE(module->wasusedext(8400));
    ASSERT_FALSE(module->wasusedext(1776));

    EXPECT_EQ(unbenutzteKontenLoeschen(*module),
              (QList<int>{1000, 1200, 1210, 1576, 4000, 10001, 70000}));
    EXPECT_EQ(konten(),
              (QStringList{u"1776"_s, u"1999"_s, u"8400"_s, u"9000"_s, u"9999"_s, u"10000"_s}));
}

} // namespace
} // namespace zelto::datamodule
