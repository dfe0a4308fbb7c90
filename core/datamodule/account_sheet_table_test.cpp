#include "core/datamodule/ledger_test_fixture.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

class AccountSheetTableTest : public LedgerFixture {
protected:
    // The sheet as "counter|ZUS|counter account|debit|credit|balance|text" lines.
    QStringList blatt(int konto, bool ustextra, bool stornos = false)
    {
        double a = 0;
        double e = 0;
        double s = 0;
        double h = 0;
        module->MakeKontoblattDatei(konto, tag(2025, 5, 1), tag(2025, 5, 31), ustextra, a, e, s, h,
                                    stornos);
        return zeilen(u"SELECT Nummer, ZUS, Gegenkonto, Soll, Haben, Saldo, Kommentar"
                      u" FROM ktoblatt ORDER BY Datum, Nummer, ZUS"_s);
    }
};

TEST_F(AccountSheetTableTest, GrossInvoiceWithAndWithoutSeparateTaxLines)
{
    module->books().exec(u"UPDATE K SET Ebwert = 10, Saldo = 10 WHERE Ktonr = 10000"_s);
    buche({.datum = tag(2025, 5, 2),
           .soll = 10000,
           .haben = 8400,
           .netto = 100,
           .steuer = 19,
           .ustsoll = 10000,
           .usthaben = 1776,
           .kommentar = u"RE 4711"_s});
    buche({.datum = tag(2025, 5, 2),
           .soll = 1200,
           .haben = 10000,
           .netto = 50,
           .kommentar = u"Zahlung"_s});
    buche({.datum = tag(2025, 5, 3), .soll = 10000, .haben = 0, .netto = 5});

    const QString opening = u"0|0||0.00|0.00|10.00|Anfangssaldo am 01.05.2025"_s;
    EXPECT_EQ(
        blatt(10000, false),
        (QStringList{opening, u"1|0|8400;1776|119.00|0.00|129.00|RE 4711"_s,
                     u"2|0|1200|0.00|50.00|79.00|Zahlung"_s, u"3|0|diverse|5.00|0.00|84.00|"_s}));
    EXPECT_EQ(blatt(10000, true), (QStringList{opening, u"1|0|8400|100.00|0.00|110.00|RE 4711"_s,
                                               u"1|1|1776|19.00|0.00|129.00|Steuerbuchung"_s,
                                               u"2|0|1200|0.00|50.00|79.00|Zahlung"_s,
                                               u"3|0|diverse|5.00|0.00|84.00|"_s}));
    EXPECT_EQ(blatt(1776, false).value(1), u"1|0|10000|0.00|19.00|-19.00|RE 4711"_s);
    EXPECT_EQ(blatt(8400, true).value(1), u"1|0|10000|0.00|100.00|-100.00|RE 4711"_s);
}

TEST_F(AccountSheetTableTest, EmptyLinesOpeningRowsAndSummaryAccounts)
{
    buche({.datum = tag(2025, 5, 1), .soll = 1200, .haben = 9000, .netto = 300});
    buche({.datum = tag(2025, 5, 4),
           .soll = 1000,
           .haben = 1200,
           .netto = 0,
           .kommentar = u"STORNIERT Abhebung"_s,
           .art = art::storniert});
    buche({.datum = tag(2025, 5, 5), .soll = 1210, .haben = 1200, .netto = 40});
    buche({.datum = tag(2025, 5, 6), .soll = 1200, .haben = 8400, .netto = 60});

    // The opening value is in the opening line; the row against 9000 is not listed.
    EXPECT_EQ(blatt(1200, false),
              (QStringList{u"0|0||0.00|0.00|300.00|Anfangssaldo am 01.05.2025"_s,
                           u"3|0|1210|0.00|40.00|260.00|"_s, u"4|0|8400|60.00|0.00|320.00|"_s}));
    EXPECT_EQ(blatt(1200, false, true).size(), 4);
    // The transfer between two members stays off the summary account.
    EXPECT_EQ(blatt(1999, false),
              (QStringList{u"0|0||0.00|0.00|300.00|Anfangssaldo am 01.05.2025"_s,
                           u"4|0|8400|60.00|0.00|360.00|"_s}));
    EXPECT_EQ(blatt(9000, false), (QStringList{u"0|0||0.00|0.00|0.00|Anfangssaldo am 01.05.2025"_s,
                                               u"1|0|1200|0.00|300.00|0.00|"_s}));
    EXPECT_EQ(blatt(4711, false).size(), 1);
}

} // namespace
} // namespace zelto::datamodule
