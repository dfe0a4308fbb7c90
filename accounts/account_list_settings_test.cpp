/*
 * Checks the account list's choices with plain values and without a database: the packed integer
 * in both directions, the SQL text, the summary-account item, the balance filter and the opening
 * period. Most tests walk a table of cases and name the current one through SCOPED_TRACE, so a
 * failure shows its row. The SQL is compared as whole strings, so even a changed blank or bracket
 * breaks a test.
 */
#include "accounts/account_list_settings.h"

#include "core/routines/dates.h"

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(AccountListSettings, ShippedTagIsNumberOrderSeparatedBalanceAndIncomeBookedOrNotZero)
{
    // 151657 has the bits 0, 3, 5, 6, 12, 14 and 17 set. Kinds start at bit 4, so 5 and 6 are the
    // kinds 1 and 2, and the set bit 14 means that summarised accounts are hidden.
    const KontenlistenEinstellung e = KontenlistenEinstellung::ausTag(kontenlisteStandardTag);
    EXPECT_EQ(e.sortierung, Kontensortierung::Numerisch);
    EXPECT_TRUE(e.separiert);
    EXPECT_EQ(e.arten, (std::array<bool, 6>{false, true, true, false, false, false}));
    EXPECT_EQ(e.filter, Saldofilter::BebuchtOderSaldo);
    EXPECT_FALSE(e.verdichteteAnzeigen);
    EXPECT_FALSE(e.verwaltungsdaten);
    EXPECT_FALSE(e.benutzungsdaten);
    EXPECT_TRUE(e.verkehrszahlen);
    EXPECT_FALSE(e.saldo);
    EXPECT_FALSE(e.erfolgZeitraum);
    EXPECT_EQ(e.tag(), kontenlisteStandardTag);
}

// Every one of the 20 bits comes back from the choices it was read into.
TEST(AccountListSettings, EveryButtonSurvivesTheTag)
{
    struct Case {
        const char *name;
        int tag;
    };
    // Together the four tags set each of the 20 bits at least once, bit 12 only in the shipped
    // one. Each tag has exactly one sort and one filter bit; since tag() writes one of each,
    // another mix would not come back unchanged.
    const Case cases[] = {
        {"matchcode, all kinds, balance not zero, all columns, check box",
         (1 << 1) | (0x3F << 4) | (1 << 10) | (1 << 15) | (1 << 16) | (1 << 17) | (1 << 18) |
             (1 << 19)},
        {"balance position, booked, summarised shown", (1 << 2) | (1 << 11) | (1 << 7)},
        {"number, separated, all, summarised hidden, loans",
         1 | (1 << 3) | (1 << 13) | (1 << 14) | (1 << 8)},
        {"shipped", kontenlisteStandardTag},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KontenlistenEinstellung::ausTag(c.tag).tag(), c.tag);
    }
}

TEST(AccountListSettings, TagWithoutSortOrFilterBitChoosesNumberAndAll)
{
    const KontenlistenEinstellung e = KontenlistenEinstellung::ausTag(0);
    EXPECT_EQ(e.sortierung, Kontensortierung::Numerisch);
    EXPECT_EQ(e.filter, Saldofilter::Alle);
    // A clear bit 14 means shown, so reading 0 gives true here, although a default-constructed
    // setting has false.
    EXPECT_TRUE(e.verdichteteAnzeigen);
}

TEST(AccountListSettings, ConditionOfKindsAndSummaryAccount)
{
    using Arten = std::array<bool, 6>;
    struct Case {
        const char *name;
        // Values left out of the initialiser are false, so {true, false, false, true} chooses the
        // kinds 0 and 3.
        Arten arten;
        bool verdichtete;
        int vkto;
        QString where;
    };
    // The last two cases choose no kind. The final one gives an empty condition although 1999 is
    // passed, because the summary account counts only together with a kind.
    const Case cases[] = {
        {"balance and income, summarised hidden",
         {false, true, true},
         false,
         0,
         u"WHERE (ktoart in (1,2))AND(vkto=0)"_s},
        {"summarised shown, no summary account",
         {false, true, true},
         true,
         0,
         u"WHERE (ktoart in (1,2))"_s},
        {"summarised shown under 1999",
         {true, false, false, true},
         true,
         1999,
         u"WHERE (ktoart in (0,3))AND(vkto=1999)"_s},
        {"summary account ignored while hidden",
         {false, false, false, false, false, true},
         false,
         1999,
         u"WHERE (ktoart in (5))AND(vkto=0)"_s},
        {"no kind, summarised hidden", {}, false, 0, u"WHERE (vkto=0)"_s},
        {"no kind, summarised shown: every account", {}, true, 1999, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kontenWherestring(c.arten, c.verdichtete, c.vkto), c.where);
    }
}

TEST(AccountListSettings, OrderOfSortAndSeparation)
{
    struct Case {
        Kontensortierung sortierung;
        bool separiert;
        QString order;
    };
    // Only the sort by balance position gets ktonr as a further key, which puts accounts that
    // share a position in number order.
    const Case cases[] = {
        {Kontensortierung::Numerisch, false, u"ORDER BY ktonr"_s},
        {Kontensortierung::Numerisch, true, u"ORDER BY ktoart, ktonr"_s},
        {Kontensortierung::Matchcode, false, u"ORDER BY matchcode"_s},
        {Kontensortierung::Matchcode, true, u"ORDER BY ktoart, matchcode"_s},
        {Kontensortierung::Bilanzposition, false, u"ORDER BY bilpos, ktonr"_s},
        {Kontensortierung::Bilanzposition, true, u"ORDER BY ktoart, bilpos, ktonr"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order.toStdString());
        EXPECT_EQ(kontenOrderbystring(c.sortierung, c.separiert), c.order);
    }
}

TEST(AccountListSettings, SummaryAccountOfBoxItem)
{
    // The item has no blank, so the whole text is tried as a number; that fails and gives 0.
    EXPECT_EQ(verdichtungskontoAusEintrag(u"gleichgültig"_s), 0);
    EXPECT_EQ(verdichtungskontoAusEintrag(u"1999 Banken"_s), 1999);
    EXPECT_EQ(verdichtungskontoAusEintrag(u"1999"_s), 1999);
}

TEST(AccountListSettings, BalanceFilterCountsZeroWithinTheTolerance)
{
    struct Case {
        const char *name;
        double aende, asoll, ahaben;
        bool saldo, bebucht, beides;
    };
    // "nothing" uses small amounts of both signs that must count as zero, while 0.005 in the last
    // case already counts as booked. In "turnover only" the sides cancel out, so the balance
    // filter must reject what the booked filter admits.
    const Case cases[] = {
        {"balance only", 100, 0, 0, true, false, true},
        {"turnover only", 0, 50, 50, false, true, true},
        {"nothing", 0.004, -0.0048, 0, false, false, false},
        {"credit turnover", 0, 0, 0.005, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            saldofilterLaesstDurch(Saldofilter::SaldoUngleichNull, c.aende, c.asoll, c.ahaben),
            c.saldo);
        EXPECT_EQ(saldofilterLaesstDurch(Saldofilter::Bebucht, c.aende, c.asoll, c.ahaben),
                  c.bebucht);
        EXPECT_EQ(saldofilterLaesstDurch(Saldofilter::BebuchtOderSaldo, c.aende, c.asoll, c.ahaben),
                  c.beides);
        EXPECT_TRUE(saldofilterLaesstDurch(Saldofilter::Alle, c.aende, c.asoll, c.ahaben));
    }
}

// The list opens on a period of the open fiscal year, also right after a year-end closing.
TEST(AccountListSettings, OpeningPeriodLiesInTheOpenFiscalYear)
{
    const auto d = [](int y, int m, int t) { return routines::sicheresdatum(y, m, t); };
    // In the second case today lies before the start, so the month of the start counts. In the
    // third, the end of September 2026 is cut back to the end of the fiscal year, 30 June 2026.
    const struct {
        const char *name;
        int wjstart;
        int heute;
        int bis;
    } cases[] = {
        {"during the year", d(2026, 1, 1), d(2026, 5, 12), d(2026, 5, 31)},
        {"after the closing of the year", d(2027, 1, 1), d(2026, 12, 18), d(2027, 1, 31)},
        {"after the end of the fiscal year", d(2025, 7, 1), d(2026, 9, 3), d(2026, 6, 30)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [von, bis] = kontenlistenZeitraum(c.wjstart, c.heute);
        EXPECT_EQ(von, c.wjstart);
        EXPECT_EQ(bis, c.bis);
    }
}

} // namespace
} // namespace zelto::accounts
