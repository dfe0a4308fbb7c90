/*
 * Checks the bulk account figures against small hand-made ledgers: the monthly matrix, the typed
 * account selection and the turnover list. The matrix test writes monthly turnovers directly,
 * while the list test books journal rows. Expected values also rest on the accounts the fixture
 * supplies, so a change to its chart can shift them.
 */
#include "core/datamodule/ledger_test_fixture.h"

#include "platform/testing/test_seams.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using TurnoverMatrixTest = LedgerFixture;

TEST_F(TurnoverMatrixTest, MonthlyTurnoversAroundTheFiscalYear)
{
    module->setwjstart(tag(2025, 1, 1));
    db::Database &books = module->books();
    books.exec(u"UPDATE K SET Ebwert = 10 WHERE Ktonr = 1000"_s);
    // There is no month 0: January 2025 is 1 and December 2024 is -1, which makes November 2023
    // month -14. January 2029 would be month 49 and is left out. The closing entry of -500 counts
    // as 500 credit in month 12.
    books.exec(u"INSERT INTO KUMSATZ (Ktonr, Jahr, Monat, Soll, Haben, Abschluss) VALUES"
               u" (1000, 2023, 11, 0, 40, 0), (1000, 2025, 3, 100, 0, 0),"
               u" (1000, 2025, 12, 0, 0, -500), (1000, 2029, 1, 1, 0, 0)"_s);
    TUMSMATRIX um{};
    // 1099 days before 1 January 2025 is 29 December 2021; its month end is the day before month
    // -36 begins.
    const int abtag = routines::monatsende(tag(2025, 1, 1) - 1099);
    // -14 / 12 is -1 with a remainder, which takes off one more: -2.
    EXPECT_EQ(module->makeumsmatrix(1000, abtag, um), -2);
    const auto at = [&](int zeile, int monat) { return um[zeile - 1][monat + 36]; };
    EXPECT_DOUBLE_EQ(at(2, -14), 40);
    EXPECT_DOUBLE_EQ(at(3, -14), -40);
    EXPECT_DOUBLE_EQ(at(1, 3), 100);
    EXPECT_DOUBLE_EQ(at(2, 12), 500);
    EXPECT_DOUBLE_EQ(at(4, -36), 10);
    EXPECT_DOUBLE_EQ(at(4, -15), 10);
    EXPECT_DOUBLE_EQ(at(4, -14), -30);
    // Column 0 keeps the starting balance 10, while the running balance passes over it: -30 + 100
    // = 70, then 70 - 500 = -430.
    EXPECT_DOUBLE_EQ(at(4, 0), 10);
    EXPECT_DOUBLE_EQ(at(4, 3), 70);
    EXPECT_DOUBLE_EQ(at(4, 12), -430);
    EXPECT_DOUBLE_EQ(at(4, 36), -430);
}

TEST_F(TurnoverMatrixTest, AccountSelections)
{
    module->books().exec(
        u"INSERT INTO K (Ktonr) VALUES (1400), (1405), (1410), (1411), (8401), (8409)"_s);
    // A range yields only existing accounts between its ends, so a reversed one is empty; a single
    // number is taken without a lookup. The second dot keeps the start 8400, a leading minus
    // starts at 0, and the typed order is kept.
    const struct {
        const char *auswahl;
        const char *konten;
    } cases[] = {
        {"1200,1400-1410", "1200,1400,1405,1410"},
        {"8400..8409", "8400,8401,8409"},
        {"8400.8409", "8400,8401,8409"},
        {"-1210", "1000,1200,1210"},
        {"4711", "4711"},
        {"1410-1400", ""},
        {"1200;;1000", "1200,1000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.auswahl);
        QStringList liste{u"alt"_s};
        const int n = module->makektoblktnliste(QString::fromLatin1(c.auswahl), liste);
        EXPECT_EQ(liste.join(u','), QString::fromLatin1(c.konten));
        EXPECT_EQ(n, liste.size());
    }
    QStringList alle;
    EXPECT_EQ(module->makektoblktnliste(u"alle"_s, alle), 19);
    EXPECT_EQ(alle.first(), u"1000"_s);
}

TEST_F(TurnoverMatrixTest, TurnoverListWithAndWithoutSummaryAccounts)
{
    // This row itself is skipped, so the 1000 must come from the opening value. February adds 119
    // before the period, giving 1119; May adds 50, giving 1169.
    buche({.datum = tag(2024, 1, 1), .soll = 1200, .haben = 9000, .netto = 1000});
    buche({.datum = tag(2024, 2, 1),
           .soll = 1200,
           .haben = 8400,
           .netto = 100,
           .steuer = 19,
           .ustsoll = 1200,
           .usthaben = 1776});
    buche({.datum = tag(2024, 5, 1), .soll = 1200, .haben = 8400, .netto = 50});
    buche({.datum = tag(2024, 12, 31),
           .soll = 8400,
           .haben = 9999,
           .netto = 150,
           .beleg = u"2024_1"_s});
    buche({.datum = tag(2025, 1, 2), .soll = 1200, .haben = 8400, .netto = 7});
    // A row on an account missing from the chart: its counter is shown, the row left out whole.
    module->books().exec(u"INSERT INTO J (Zaehler, Belegdatum, Soll, Haben, Nettobetrag)"
                         u" VALUES (77, ?, 5555, 8400, 3)"_s,
                         QVariantList{tag(2024, 6, 1)});
    const auto zeile = [](const QMap<QString, TSUS> &sl, const char *key) {
        // A missing key shows as -1 throughout, so it cannot pass for an account without turnover.
        const TSUS s = sl.value(QString::fromLatin1(key), TSUS{-1, -1, -1, -1});
        return QStringList{QString::number(s.anfang, 'f', 2), QString::number(s.sollums, 'f', 2),
                           QString::number(s.habenums, 'f', 2), QString::number(s.ende, 'f', 2)}
            .join(u'|');
    };
    QMap<QString, TSUS> mit;
    module->getumsdata2(tag(2024, 3, 1), tag(2024, 12, 31), mit, false);
    EXPECT_TRUE(mit.contains(u"0000000000"_s));
    EXPECT_FALSE(mit.contains(u"0000001200"_s));
    // The opening value against 9000 counts once; February before the period, May within.
    EXPECT_EQ(zeile(mit, "0000001999"), u"1119.00|50.00|0.00|1169.00"_s);
    EXPECT_EQ(zeile(mit, "0000001776"), u"-19.00|0.00|0.00|-19.00"_s);
    // The closing entry is left out of the turnovers.
    EXPECT_EQ(zeile(mit, "0000008400"), u"-100.00|0.00|50.00|-150.00"_s);

    QMap<QString, TSUS> ohne;
    module->getumsdata2(tag(2024, 3, 1), tag(2024, 12, 31), ohne, true);
    EXPECT_FALSE(ohne.contains(u"0000001999"_s));
    // Without summary accounts, 1200 has its own line, with the figures that counted for 1999
    // above.
    EXPECT_EQ(zeile(ohne, "0000001200"), u"1119.00|50.00|0.00|1169.00"_s);
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(), (QStringList{u"77"_s, u"77"_s}));
}

} // namespace
} // namespace zelto::datamodule
