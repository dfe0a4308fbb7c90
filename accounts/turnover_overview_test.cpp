/*
 * Checks the turnover grid from the outside in tables of cases: how many rows are shown, what each
 * kind of row stands for, the cut-off day and the finished cell texts. The matrix is filled by
 * hand, so no client data is needed. `tag` supplies the day numbers, and most cases sit on the
 * first or last row or day of a range, where an offset error would show.
 */
#include "accounts/turnover_overview.h"

#include "core/routines/dates.h"

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

int tag(int y, int m, int d)
{
    return routines::sicheresdatum(y, m, d);
}

TEST(TurnoverOverviewTest, RowsShownForTodayAndFiscalYearStart)
{
    // Only the distance between the two days counts. Each limit is tested on its last day and on
    // the day after: 365 still gives 54 rows, 366 gives 67.
    const int start = tag(2025, 1, 1);
    const struct {
        const char *name;
        int heute;
        int zeilen;
    } faelle[] = {
        {"before the start", start - 1, 41}, {"on the start", start, 41},
        {"the day after", start + 1, 54},    {"365 days after", start + 365, 54},
        {"366 days after", start + 366, 67}, {"730 days after", start + 730, 67},
        {"731 days after", start + 731, 80}, {"years after", start + 3000, 80},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(umsatzzeilen(f.heute, start), f.zeilen);
    }
}

// The cases take the edges of the year blocks. Row 40 closes on month -1 and row 41 opens with
// month 1, which proves that offset 0 belongs to the carried-forward row alone.
TEST(TurnoverOverviewTest, RowsStandForMonthsAndClosingRowsOfFiscalYears)
{
    using A = Umsatzzeilenart;
    const struct {
        int row;
        A art;
        int monat;
        int jahr;
    } faelle[] = {
        {0, A::Titel, 0, 0},    {1, A::Vortrag, 0, 0},  {2, A::Monat, -36, 0},
        {13, A::Monat, -25, 0}, {14, A::Jahr, -25, -3}, {15, A::Monat, -24, 0},
        {27, A::Jahr, -13, -2}, {28, A::Monat, -12, 0}, {39, A::Monat, -1, 0},
        {40, A::Jahr, -1, -1},  {41, A::Monat, 1, 0},   {52, A::Monat, 12, 0},
        {53, A::Jahr, 12, 1},   {54, A::Monat, 13, 0},  {66, A::Jahr, 24, 2},
        {67, A::Monat, 25, 0},  {78, A::Monat, 36, 0},  {79, A::Jahr, 36, 3},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.row);
        const Umsatzzeile z = umsatzzeile(f.row);
        EXPECT_EQ(z.art, f.art);
        EXPECT_EQ(z.monat, f.monat);
        EXPECT_EQ(z.jahr, f.jahr);
    }
}

TEST(TurnoverOverviewTest, CutOffDayIsTheEndOfTheMonthBeforeMonthMinus36)
{
    // The two starts cover a calendar year and a fiscal year from July, with month ends of 31 and
    // 30 days.
    EXPECT_EQ(umsatzstichtag(tag(2025, 1, 1)), tag(2021, 12, 31));
    EXPECT_EQ(umsatzstichtag(tag(2025, 7, 1)), tag(2022, 6, 30));
}

TEST(TurnoverOverviewTest, CellTexts)
{
    const int start = tag(2025, 1, 1);
    datamodule::TUMSMATRIX um{};
    // Balance 500 before month -36; March of the open year: 100 debit, 40 credit; April none.
    for (double &saldo : um[3])
        saldo = 500;
    um[0][36 + 3] = 100;
    um[1][36 + 3] = 40;
    um[2][36 + 3] = 60;
    for (int m = 3; m <= 36; ++m)
        um[3][size_t(36 + m)] = 560;
    // A credit month in the year before: the balance turns negative.
    um[1][36 - 2] = 900;
    // The net line is filled separately because `umsatzzelle` reads it as it stands and does not
    // subtract credit from debit. The balances are likewise plain input, so each expected text can
    // be traced to one slot.
    um[2][36 - 2] = -900;
    for (int m : {-2, -1, 1, 2})
        um[3][size_t(36 + m)] = -400;

    const struct {
        int row;
        QStringList zellen;
    } faelle[] = {
        {0,
         {u"Zeitraum"_s, u"Sollumsätze"_s, u"Habenumsätze"_s, u"Umsatzsaldo"_s, u"Kontensaldo"_s}},
        {1, {u"bis 12/21"_s, u""_s, u""_s, u"  "_s, u"500,00 S"_s}},
        {2, {u"01/22"_s, u""_s, u""_s, u"  "_s, u"500,00 S"_s}},
        {38, {u"11/24"_s, u""_s, u"900,00"_s, u"900,00 H"_s, u"400,00 H"_s}},
        {40, {u"01/24-12/24"_s, u""_s, u"900,00"_s, u"900,00 H"_s, u"400,00 H"_s}},
        {43, {u"03/25"_s, u"100,00"_s, u"40,00"_s, u"60,00 S"_s, u"560,00 S"_s}},
        {44, {u"04/25"_s, u""_s, u""_s, u"  "_s, u"560,00 S"_s}},
        {53, {u"01/25-12/25"_s, u"100,00"_s, u"40,00"_s, u"60,00 S"_s, u"560,00 S"_s}},
    };
    // Row 38 is month -12 + 10 = -2. Row 40 sums the whole year but finds only that month's 900,
    // and takes its balance from month -1. An empty debit or credit gives an empty text, an empty
    // net turnover two blanks.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.row);
        QStringList zellen;
        for (int c = 0; c < umsatzspalten; ++c)
            zellen << umsatzzelle(um, f.row, c, 1, start);
        EXPECT_EQ(zellen, f.zellen);
    }
    // The display currency multiplies every amount.
    EXPECT_EQ(umsatzzelle(um, 43, 1, 2, start), u"200,00"_s);
    EXPECT_EQ(umsatzzelle(um, 43, 4, 0.5, start), u"280,00 S"_s);
}

} // namespace
} // namespace zelto::accounts
