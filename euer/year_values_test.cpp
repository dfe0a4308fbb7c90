/*
 * Runs the year refresh on small books and checks what it leaves in `Jahreswerte`. The journal
 * rows, and any change to an account's position, go in before `jahrAktualisieren`, since the
 * refresh takes the position values from the books as they stand then. Each test starts from a
 * fresh `Jahreswerte`, so whatever it holds afterwards came from the refresh or was set by the
 * test itself. The sign and factor rule of `formwert` needs no books and is tested on values set
 * by hand.
 */
#include "euer/year_values.h"

#include "euer/kept_entries.h"
#include "statements/statement_test_fixture.h"

#include <gtest/gtest.h>

namespace zelto::euer {

using namespace Qt::Literals::StringLiterals;
namespace {

using statements::einzelunternehmen;

// A sole trader keeping cash-basis accounts, with bookings of 2023 and 2024.
class YearValues : public statements::StatementFixture {
protected:
    void SetUp() override
    {
        StatementFixture::SetUp();
        mandant(einzelunternehmen, {1800, 2100, 2150, 4400, 6300}, true);
        module->setwjstart(datum(u"01.01.2024"_s));
    }
};

TEST_F(YearValues, RefreshGivesTheYearAndThePreviousYearOfTheBookedPositions)
{
    // Columns are date, debit, credit and amount. For 2024 the income is 5000 + 100 = 5100,
    // negative because it is a credit: the row of 31 December still counts, the one of 1 January
    // 2025 does not. The 2023 rows may only reach the previous-year values.
    buchungen(uR"(
        10.02.2023 1800 4400 3000,00
        12.03.2023 6300 1800  400,00
        10.02.2024 1800 4400 5000,00
        12.03.2024 6300 1800 1000,00
        31.12.2024 1800 4400  100,00
        01.01.2025 1800 4400 7777,00
    )"_s);
    Jahreswerte w;
    jahrAktualisieren(*module, 2024, w);
    EXPECT_EQ(w.jahr(), 2024);
    EXPECT_DOUBLE_EQ(w.positionen.getbilsumme(510101), -5100);
    EXPECT_DOUBLE_EQ(w.positionen.getbilvergleich(510101), -3000);
    EXPECT_DOUBLE_EQ(w.positionen.getbilsumme(523901), 1000);
    EXPECT_DOUBLE_EQ(w.positionen.getbilvergleich(523901), 400);
    // No expected amount differs from the booked position's: 510000 repeats 510101 and 520000
    // repeats 523901, as totals that the refresh has worked out.
    EXPECT_DOUBLE_EQ(w.positionen.getbilsumme(510000), -5100);
    EXPECT_DOUBLE_EQ(w.positionen.getbilsumme(520000), 1000);
    EXPECT_DOUBLE_EQ(w.positionen.getbilsumme(999999), 0);
    // No asset register in these books: no list, and none is tried again.
    EXPECT_TRUE(w.keineanlagenverwaltung);
    EXPECT_TRUE(w.anlagen.leer());
}

TEST_F(YearValues, InterestBookedAsWithdrawalIsNoWithdrawal)
{
    konto(2100, u"Aktivbilpos = 210110"_s);
    konto(2150, u"Aktivbilpos = 210115"_s);
    buchungen(uR"(
        05.05.2024 2100 1800 1000,00
        06.05.2024 2150 1800  100,00
    )"_s);
    Jahreswerte w;
    jahrAktualisieren(*module, 2024, w);
    // 210110 includes the 100 of 210115, so 1000 + 100 = 1100. The two checks below rest on this:
    // the withdrawals must come out as 1100 - 100 = 1000 and the 100 as interest.
    ASSERT_DOUBLE_EQ(w.positionen.getbilsumme(210110), 1100);
    const TSchuldzinsen z = makeschuldzinsen(w.positionen, w.eingaben, 2024, 1);
    EXPECT_DOUBLE_EQ(z.entnahmen, 1000);
    EXPECT_DOUBLE_EQ(z.zinsen, 100);
}

TEST_F(YearValues, KeptEntriesComeBackAtTheNextRefresh)
{
    Jahreswerte w;
    jahrAktualisieren(*module, 2024, w);
    // Nothing kept yet.
    EXPECT_EQ(w.eingaben.text(kzVorjahresentnahmen), u"0,00"_s);
    EXPECT_EQ(w.eingaben.name, QString());
    EXPECT_EQ(w.eingaben.zuordnung, 2);

    w.eingaben.name = u"Muster"_s;
    w.eingaben.vorname = u"Erika"_s;
    w.eingaben.artDesBetriebs = u"Tischlerei"_s;
    w.eingaben.zuordnung = 4;
    w.eingaben.betriebsaufgabe = true;
    // This entry belongs to the year before the statement year: saving 2024 puts the 1200 under
    // key 15 of 2023, while `z.kumuliert` goes under key 15 of 2024.
    w.eingaben.kz[kzVorjahresentnahmen] = u"1.200,00"_s;
    w.eingaben.kz[600] = u"5.000,00"_s;
    TSchuldzinsen z;
    z.kumuliert = 3456.5;
    storeformwerte(*module, 2024, 1, w.eingaben, z);
    anlvzwerteSpeichern(*module, 2024, w.eingaben);
    EXPECT_DOUBLE_EQ(module->geteuerdouble(15, 2024), 3456.5);
    EXPECT_DOUBLE_EQ(module->geteuerdouble(15, 2023), 1200);
    EXPECT_EQ(module->geteuerstring(41, 2024), u"1"_s);
    EXPECT_EQ(module->geteuerstring(42, 2024), u"0"_s);
    EXPECT_EQ(module->geteuerstring(46, 2024), u"5.000,00"_s);

    // An emptied name keeps the kept one.
    w.eingaben.name.clear();
    storeformwerte(*module, 2024, 1, w.eingaben, z);

    Jahreswerte neu;
    jahrAktualisieren(*module, 2025, neu);
    EXPECT_EQ(neu.eingaben.name, u"Muster"_s);
    EXPECT_EQ(neu.eingaben.vorname, u"Erika"_s);
    EXPECT_EQ(neu.eingaben.artDesBetriebs, u"Tischlerei"_s);
    EXPECT_EQ(neu.eingaben.zuordnung, 4);
    // The refresh of 2025 reads the amount saved for 2024, hence 3456.5 and not the 1200 typed in.
    // Field 600 is kept by year and stays empty here, whereas the name and the kind of business
    // carry over.
    EXPECT_EQ(neu.eingaben.text(kzVorjahresentnahmen), u"3.456,50"_s);
    EXPECT_EQ(neu.eingaben.text(600), QString());
    Jahreswerte alt;
    jahrAktualisieren(*module, 2024, alt);
    EXPECT_EQ(alt.eingaben.text(kzVorjahresentnahmen), u"1.200,00"_s);
    EXPECT_EQ(alt.eingaben.text(600), u"5.000,00"_s);
}

TEST(FormValues, IncomeShowsPositiveAndEverythingTakesTheFactor)
{
    Jahreswerte w;
    w.zeitraum.waehrungsfaktor = 2;
    // The cases sit at the edges of the negated ranges: 299999 keeps its sign (-5 × 2 = -10),
    // 300000 turns (-7 × 2 = -14, shown as 14), 519999 still turns and 520000 no longer does.
    const struct {
        int position;
        double summe;
        double gezeigt;
    } faelle[] = {{210110, 100, 200},    {299999, -5, -10}, {300000, -7, 14},
                  {510101, -1000, 2000}, {519999, -1, 2},   {520000, 300, 600},
                  {527101, 50, 100},     {539999, 4, 8},    {540001, -9, 18}};
    for (const auto &f : faelle)
        w.positionen.setzen(f.position, f.summe);
    for (const auto &f : faelle)
        EXPECT_DOUBLE_EQ(w.formwert(f.position), f.gezeigt) << f.position;
    // 510101 was set, but the getter adds nothing up, so 510000 reads as 0.
    EXPECT_DOUBLE_EQ(w.formwert(510000), 0);
}

TEST_F(YearValues, ZeroPreviousYearAmountWritesNoPreviousYearRow)
{
    Euereingaben e;
    // Text that is no number counts as the amount 0. The single row of key 15 is then the one for
    // 2024 itself.
    e.kz[kzVorjahresentnahmen] = u"kein Betrag"_s;
    storeformwerte(*module, 2024, 1, e, TSchuldzinsen{});
    EXPECT_EQ(rowsOf(15), 1);
}

} // namespace
} // namespace zelto::euer
